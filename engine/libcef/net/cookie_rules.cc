// The browser's cookie rules (RFC 6265 as the browser applies it).
#include "libcef/net/cookie_rules.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"
#include "libcef/values/time_conversions.h"

namespace engine {

namespace {

const char kWhitespace[] = " \t";
// Attributes past this many pairs are ignored.
const size_t kMaxPairs = 16;
// The latest expiry a cookie can have: the end of year 9999, so that a huge
// Max-Age neither overflows nor leaves the range of the time record.
const int64_t kMaxExpiry = 253402300799LL * 1000000;

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Characters that end a header line: nothing after them belongs to the
// cookie, and nothing a cookie carries may contain them (it would split the
// Cookie header it is sent in).
bool IsLineBreak(char c) {
  return c == '\r' || c == '\n' || c == '\0';
}

bool HasLineBreak(const std::string& text) {
  for (char c : text) {
    if (IsLineBreak(c))
      return true;
  }
  return false;
}

bool IsIpAddress(const std::string& host) {
  if (!host.empty() && host[0] == '[')
    return true;
  int dots = 0;
  bool digit = false;
  for (char c : host) {
    if (c == '.') {
      if (!digit)
        return false;
      ++dots;
      digit = false;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      return false;
    }
  }
  return dots == 3 && digit;
}

// Suffixes under which the public registers names, besides every top-level
// label: a cookie may not be set for all of "co.uk".
bool IsTwoLabelRegistry(const std::string& suffix) {
  static const char* const kRegistries[] = {
      "co.uk",  "org.uk", "ac.uk",  "gov.uk", "me.uk",  "ltd.uk", "plc.uk",
      "com.cn", "net.cn", "org.cn", "gov.cn", "edu.cn", "ac.cn",  "com.au",
      "net.au", "org.au", "edu.au", "gov.au", "co.jp",  "ne.jp",  "or.jp",
      "ac.jp",  "go.jp",  "com.tw", "org.tw", "net.tw", "com.hk", "org.hk",
      "net.hk", "co.kr",  "or.kr",  "co.nz",  "org.nz", "com.br", "com.mx",
      "co.in",  "co.za",  "com.sg", "com.tr", "com.ru"};
  for (const char* r : kRegistries) {
    if (suffix == r)
      return true;
  }
  return false;
}

// The registrable part of |host| (one label above its registry), or empty
// when |host| is a registry itself, has no dots or is an address.
std::string RegistrableDomain(const std::string& host) {
  std::string name = host;
  if (!name.empty() && name[0] == '.')
    name.erase(0, 1);
  if (name.empty() || IsIpAddress(name) || name.back() == '.')
    return std::string();
  std::vector<size_t> dots;  // positions of the dots, last one first
  for (size_t i = name.size(); i-- > 0;) {
    if (name[i] == '.')
      dots.push_back(i);
  }
  size_t registry_labels = 1;
  if (dots.size() >= 1 &&
      IsTwoLabelRegistry(dots.size() >= 2 ? name.substr(dots[1] + 1) : name))
    registry_labels = 2;
  // One label more than the registry; none when there is no such label.
  if (dots.size() < registry_labels)
    return std::string();
  return dots.size() == registry_labels
             ? name
             : name.substr(dots[registry_labels] + 1);
}

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// The token and value forms explicit attributes must already have: no
// separator, no surrounding whitespace.
bool IsWellFormedToken(const std::string& token) {
  return token.find_first_of("=;") == std::string::npos &&
         TrimChars(token, kWhitespace) == token && !HasLineBreak(token);
}
bool IsWellFormedValue(const std::string& value) {
  return value.find(';') == std::string::npos &&
         TrimChars(value, kWhitespace) == value && !HasLineBreak(value);
}

}  // namespace

CookieUrl ParseCookieUrl(const std::string& url) {
  CookieUrl result;
  const std::string canonical = CanonicalUrl(url);
  const std::string scheme = UrlScheme(canonical);
  if (scheme.empty())
    return result;
  result.scheme = scheme;
  result.secure = scheme == "https" || scheme == "wss";
  if (!IsStandardScheme(scheme)) {
    result.valid = true;
    return result;
  }
  // "scheme://authority/path?query#fragment", in canonical form.
  size_t at = scheme.size() + 1;
  while (at < canonical.size() && canonical[at] == '/')
    ++at;
  size_t authority_end = canonical.find_first_of("/?#", at);
  if (authority_end == std::string::npos)
    authority_end = canonical.size();
  std::string authority = canonical.substr(at, authority_end - at);
  size_t user_end = authority.rfind('@');
  if (user_end != std::string::npos)
    authority.erase(0, user_end + 1);
  std::string host = authority;
  if (!host.empty() && host[0] == '[') {
    size_t close = host.find(']');
    if (close == std::string::npos)
      return result;
    host.erase(close + 1);
  } else {
    size_t colon = host.find(':');
    if (colon != std::string::npos) {
      for (size_t i = colon + 1; i < host.size(); ++i) {
        if (host[i] < '0' || host[i] > '9')
          return result;
      }
      host.erase(colon);
    }
    for (char c : host) {
      if (!IsHostCharacter(c))
        return result;
    }
  }
  host = ToLowerAscii(host);
  if (host.empty() && scheme != "file")
    return result;
  size_t path_end = canonical.find_first_of("?#", authority_end);
  if (path_end == std::string::npos)
    path_end = canonical.size();
  result.path = canonical.substr(authority_end, path_end - authority_end);
  if (result.path.empty() || result.path[0] != '/')
    result.path = "/" + result.path;
  result.host = host;
  result.valid = true;
  return result;
}

bool IsDefaultCookieableScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" ||
         scheme == "wss";
}

ParsedCookieLine ParseCookieLine(const std::string& raw_line) {
  ParsedCookieLine parsed;
  if (raw_line.size() > kMaxCookieLineSize)
    return parsed;
  std::string line = raw_line;
  for (size_t i = 0; i < line.size(); ++i) {
    if (IsLineBreak(line[i])) {
      line.erase(i);
      break;
    }
  }
  if (TrimChars(line, kWhitespace).empty())
    return parsed;

  size_t pos = 0;
  size_t pairs = 0;
  while (pos <= line.size() && pairs < kMaxPairs) {
    size_t end = line.find(';', pos);
    if (end == std::string::npos)
      end = line.size();
    const std::string pair = line.substr(pos, end - pos);
    const size_t equals = pair.find('=');
    std::string token, value;
    bool has_value = equals != std::string::npos;
    if (has_value) {
      token = TrimChars(pair.substr(0, equals), kWhitespace);
      value = TrimChars(pair.substr(equals + 1), kWhitespace);
    } else {
      token = TrimChars(pair, kWhitespace);
    }
    if (pairs == 0) {
      // The first pair is the cookie; a lone token is a value without a
      // name.
      if (has_value) {
        parsed.name = token;
        parsed.value = value;
      } else {
        parsed.value = token;
      }
    } else if (!token.empty()) {
      // The last of an attribute counts.
      const std::string name = ToLowerAscii(token);
      if (name == "domain") {
        parsed.has_domain = true;
        parsed.domain = value;
      } else if (name == "path") {
        parsed.has_path = true;
        parsed.path = value;
      } else if (name == "expires") {
        parsed.has_expires = true;
        parsed.expires = value;
      } else if (name == "max-age") {
        parsed.has_max_age = true;
        parsed.max_age = value;
      } else if (name == "secure") {
        parsed.secure = true;
      } else if (name == "httponly") {
        parsed.httponly = true;
      }
    }
    ++pairs;
    if (end == line.size())
      break;
    pos = end + 1;
  }
  // A cookie needs a name or a value.
  parsed.valid = !parsed.name.empty() || !parsed.value.empty();
  return parsed;
}

int64_t ParseCookieDate(const std::string& text) {
  static const char kDelimiters[] = "\t !\"#$%&'()*+,-./;<=>?@[\\]^_`{|}~";
  static const char* const kMonths[] = {"jan", "feb", "mar", "apr",
                                        "may", "jun", "jul", "aug",
                                        "sep", "oct", "nov", "dec"};
  bool found_month = false, found_time = false, found_day = false,
       found_year = false;
  int month = 0, day = 0, year = 0;
  unsigned hour = 0, minute = 0, second = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t begin = text.find_first_not_of(kDelimiters, pos);
    if (begin == std::string::npos)
      break;
    size_t end = text.find_first_of(kDelimiters, begin);
    if (end == std::string::npos)
      end = text.size();
    const std::string token = text.substr(begin, end - begin);
    pos = end;
    if (token[0] < '0' || token[0] > '9') {
      if (!found_month && token.size() >= 3) {
        const std::string prefix = ToLowerAscii(token.substr(0, 3));
        for (int i = 0; i < 12; ++i) {
          if (prefix == kMonths[i]) {
            month = i + 1;
            found_month = true;
            break;
          }
        }
      }
      // Anything else (the weekday, "GMT") says nothing.
    } else if (token.find(':') != std::string::npos) {
      if (!found_time &&
          sscanf(token.c_str(), "%2u:%2u:%2u", &hour, &minute, &second) == 3)
        found_time = true;
    } else if (!found_day && token.size() <= 2) {
      day = atoi(token.c_str());
      found_day = true;
    } else if (!found_year && token.size() <= 5) {
      year = atoi(token.c_str());
      found_year = true;
    }
  }
  if (!found_month || !found_time || !found_day || !found_year)
    return kNoTime;
  if (year >= 69 && year <= 99)
    year += 1900;
  else if (year >= 0 && year <= 68)
    year += 2000;
  if (day < 1 || day > 31 || year < 1601 || year > 30827 || hour > 23 ||
      minute > 59 || second > 59)
    return kNoTime;
  cef_time_t fields = {};
  fields.year = year;
  fields.month = month;
  fields.day_of_month = day;
  fields.hour = static_cast<int>(hour);
  fields.minute = static_cast<int>(minute);
  fields.second = static_cast<int>(second);
  double ms = 0;
  if (!JsTimeFromCefTime(fields, &ms))
    return kNoTime;
  int64_t result = static_cast<int64_t>(ms) * 1000;
  // The epoch itself would read as "no time".
  return result == kNoTime ? 1 : result;
}

bool CookieDomainFor(const CookieUrl& url,
                     const std::string& domain_attribute,
                     std::string* result) {
  const std::string& host = url.host;
  const std::string attribute = ToLowerAscii(domain_attribute);
  if (attribute.empty() || (IsIpAddress(host) && attribute == host)) {
    *result = host;
    return !host.empty();
  }
  if (attribute.find('%') != std::string::npos)
    return false;
  std::string domain = attribute;
  for (char c : domain) {
    if (!IsHostCharacter(c))
      return false;
  }
  if (domain[0] != '.')
    domain = "." + domain;
  if (domain.size() < 2)
    return false;
  const std::string host_registrable = RegistrableDomain(host);
  if (host_registrable.empty()) {
    // Addresses, intranet names and registries set host cookies only, and
    // only by naming themselves.
    if (attribute == host) {
      *result = host;
      return true;
    }
    return false;
  }
  if (RegistrableDomain(domain) != host_registrable)
    return false;
  if (host != domain.substr(1) && !EndsWith(host, domain))
    return false;
  *result = domain;
  return true;
}

std::string CookiePathFor(const CookieUrl& url, const std::string& path) {
  if (!path.empty() && path[0] == '/')
    return path;
  // The default: the request path up to, not including, its last slash.
  const std::string& url_path = url.path;
  if (url_path.empty() || url_path[0] != '/')
    return "/";
  size_t last = url_path.rfind('/');
  if (last == 0)
    return "/";
  return url_path.substr(0, last);
}

int64_t CookieExpiryFor(const ParsedCookieLine& line, int64_t now) {
  if (line.has_max_age) {
    const std::string text = TrimChars(line.max_age, kWhitespace);
    bool numeric = !text.empty();
    size_t first = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (first == text.size())
      numeric = false;
    for (size_t i = first; i < text.size() && numeric; ++i)
      numeric = text[i] >= '0' && text[i] <= '9';
    if (numeric) {
      // Zero or less expires the cookie at once.
      if (first == 1)
        return now;
      const long long seconds =
          text.size() > 12 ? 999999999999LL : atoll(text.c_str());
      const int64_t expiry = now + static_cast<int64_t>(seconds) * 1000000;
      return expiry > kMaxExpiry ? kMaxExpiry : expiry;
    }
  }
  if (line.has_expires && !line.expires.empty()) {
    const int64_t expiry = ParseCookieDate(line.expires);
    if (expiry != kNoTime)
      return expiry > kMaxExpiry ? kMaxExpiry : expiry;
  }
  return kNoTime;
}

bool CookieFromLine(const CookieUrl& url,
                    const std::string& line,
                    int64_t now,
                    bool from_script,
                    Cookie* cookie) {
  if (!url.valid)
    return false;
  const ParsedCookieLine parsed = ParseCookieLine(line);
  if (!parsed.valid)
    return false;
  if (from_script && parsed.httponly)
    return false;
  Cookie made;
  if (!CookieDomainFor(url, parsed.has_domain ? parsed.domain : std::string(),
                       &made.domain))
    return false;
  made.name = parsed.name;
  made.value = parsed.value;
  made.path = CookiePathFor(url, parsed.has_path ? parsed.path : std::string());
  made.creation = now;
  made.last_access = now;
  made.expiry = CookieExpiryFor(parsed, now);
  made.secure = parsed.secure;
  made.httponly = parsed.httponly;
  *cookie = made;
  return true;
}

bool CookieFromFields(const CookieUrl& url,
                      const std::string& name,
                      const std::string& value,
                      const std::string& domain,
                      const std::string& path,
                      int64_t expiry,
                      bool secure,
                      bool httponly,
                      int64_t now,
                      Cookie* cookie) {
  if (!url.valid || !IsWellFormedToken(name) || !IsWellFormedValue(value) ||
      !IsWellFormedValue(domain) || !IsWellFormedValue(path))
    return false;
  Cookie made;
  if (!CookieDomainFor(url, domain, &made.domain))
    return false;
  made.path = CookiePathFor(url, path);
  if (!path.empty() && made.path != path)
    return false;
  made.name = name;
  made.value = value;
  made.creation = now;
  made.last_access = now;
  made.expiry = expiry > kMaxExpiry ? kMaxExpiry : expiry;
  made.secure = secure;
  made.httponly = httponly;
  *cookie = made;
  return true;
}

bool DomainMatches(const Cookie& cookie, const std::string& host) {
  if (host == cookie.domain)
    return true;
  if (cookie.IsHostOnly())
    return false;
  return host == cookie.domain.substr(1) || EndsWith(host, cookie.domain);
}

bool PathMatches(const std::string& cookie_path, const std::string& path) {
  if (path.compare(0, cookie_path.size(), cookie_path) != 0)
    return false;
  return path.size() == cookie_path.size() ||
         (!cookie_path.empty() && cookie_path.back() == '/') ||
         path[cookie_path.size()] == '/';
}

bool CookieMatchesUrl(const Cookie& cookie,
                      const CookieUrl& url,
                      bool include_httponly) {
  if (cookie.secure && !url.secure)
    return false;
  if (cookie.httponly && !include_httponly)
    return false;
  return !url.host.empty() && DomainMatches(cookie, url.host) &&
         PathMatches(cookie.path, url.path);
}

bool CookieSendsBefore(const Cookie& a, const Cookie& b) {
  if (a.path.size() != b.path.size())
    return a.path.size() > b.path.size();
  return a.creation < b.creation;
}

int64_t CookieClockNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const int64_t ticks =
      (static_cast<int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // FILETIME counts 100 ns from 1601; the cookie clock microseconds from
  // 1970.
  return ticks / 10 - 11644473600LL * 1000000;
}

}  // namespace engine
