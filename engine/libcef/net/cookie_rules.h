// The cookie rules of the browser, taken apart from any store: the parts of
// a URL cookies look at, Set-Cookie lines and their dates, domain and path
// canonicalisation, and which request a cookie goes with. All text is UTF-8;
// times are microseconds since 1970-01-01 UTC.
#ifndef CEF_LIBCEF_NET_COOKIE_RULES_H_
#define CEF_LIBCEF_NET_COOKIE_RULES_H_

#include <stdint.h>

#include <string>

namespace engine {

// No time: a session cookie's expiry.
const int64_t kNoTime = 0;

// The parts of a URL that cookies look at.
struct CookieUrl {
  bool valid = false;   // a URL the browser would accept at all
  std::string scheme;   // lower case
  std::string host;     // lower case, without port or user info
  std::string path;     // "/" at least for standard URLs; no query
  bool secure = false;  // https: or wss:
};

CookieUrl ParseCookieUrl(const std::string& url);

// Schemes whose URLs carry cookies unless a manager says otherwise.
bool IsDefaultCookieableScheme(const std::string& scheme);

// One cookie as a store keeps it.
struct Cookie {
  std::string name;
  std::string value;
  std::string domain;  // host-only: the host; domain cookie: ".example.com"
  std::string path;
  int64_t creation = kNoTime;
  int64_t last_access = kNoTime;
  int64_t expiry = kNoTime;  // kNoTime for a session cookie
  bool secure = false;
  bool httponly = false;

  bool IsPersistent() const { return expiry != kNoTime; }
  bool IsExpired(int64_t now) const {
    return expiry != kNoTime && now >= expiry;
  }
  bool IsHostOnly() const { return domain.empty() || domain[0] != '.'; }
  // Same name, domain and path: a new one replaces the old.
  bool IsEquivalent(const Cookie& other) const {
    return name == other.name && domain == other.domain &&
           path == other.path;
  }
};

// A Set-Cookie line taken apart. |valid| false: the line sets nothing.
struct ParsedCookieLine {
  bool valid = false;
  std::string name;
  std::string value;
  bool has_domain = false;
  std::string domain;
  bool has_path = false;
  std::string path;
  bool has_expires = false;
  std::string expires;
  bool has_max_age = false;
  std::string max_age;
  bool secure = false;
  bool httponly = false;
};

// Longer lines are ignored whole.
const size_t kMaxCookieLineSize = 4096;

ParsedCookieLine ParseCookieLine(const std::string& line);

// The date of an Expires attribute; kNoTime when it is not one.
int64_t ParseCookieDate(const std::string& text);

// The domain a cookie set from |url| with the Domain attribute |domain|
// (empty: none) gets: the host for a host-only cookie, ".domain" for a
// domain cookie. False when |url| may not set a cookie for that domain.
bool CookieDomainFor(const CookieUrl& url, const std::string& domain,
                     std::string* result);

// The path of a cookie set from |url| with the Path attribute |path|.
std::string CookiePathFor(const CookieUrl& url, const std::string& path);

// The expiry a cookie line asks for, at |now|: Max-Age before Expires;
// kNoTime for a session cookie. An expiry at or before |now| deletes.
int64_t CookieExpiryFor(const ParsedCookieLine& line, int64_t now);

// Makes the cookie a Set-Cookie line from |url| sets at |now|. False when it
// sets none. |from_script|: a document.cookie write, which cannot set an
// HttpOnly cookie.
bool CookieFromLine(const CookieUrl& url, const std::string& line,
                    int64_t now, bool from_script, Cookie* cookie);

// Makes the cookie of explicit attributes (the cookie manager's SetCookie):
// each must be well-formed as it stands. |domain| and |path| may be empty.
bool CookieFromFields(const CookieUrl& url, const std::string& name,
                      const std::string& value, const std::string& domain,
                      const std::string& path, int64_t expiry, bool secure,
                      bool httponly, int64_t now, Cookie* cookie);

// Whether |host| is the cookie's domain or, for a domain cookie, below it.
bool DomainMatches(const Cookie& cookie, const std::string& host);
// Whether |path| is the cookie's path or below it.
bool PathMatches(const std::string& cookie_path, const std::string& path);
// Whether the cookie goes with a request to |url|.
bool CookieMatchesUrl(const Cookie& cookie, const CookieUrl& url,
                      bool include_httponly);

// The order cookies are visited and sent in: longest path first, then the
// earliest created.
bool CookieSendsBefore(const Cookie& a, const Cookie& b);

// Now, in the cookie clock's units.
int64_t CookieClockNow();

}  // namespace engine

#endif  // CEF_LIBCEF_NET_COOKIE_RULES_H_
