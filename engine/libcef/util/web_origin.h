// The origin of a document or a URL as the page's security checks compare
// it (what requests of page script may read, which frames' script may reach
// each other): the scheme, host and port of a standard URL. The URLs of a
// non-standard scheme have no host and share their scheme's origin, so a
// page of a custom non-standard scheme reaches its own scheme's resources;
// data:, about:, blob: and javascript: URLs, and anything that does not
// parse, are each an origin of their own (unique), same as no other.
#ifndef CEF_LIBCEF_UTIL_WEB_ORIGIN_H_
#define CEF_LIBCEF_UTIL_WEB_ORIGIN_H_

#include <string>

namespace engine {

struct WebOrigin {
  bool unique = true;
  std::string scheme;  // Lower case.
  std::string host;    // Lower case; empty for a non-standard scheme.
  std::string port;    // Digits; empty when absent or the default.
  // document.domain: what script set it to, once it did.
  bool domain_set = false;
  std::string domain;
};

WebOrigin OriginOfUrl(const std::string& url);

// The same scheme, host and port, neither unique: what a request's target
// is compared by (document.domain plays no part).
bool IsSameOrigin(const WebOrigin& a, const WebOrigin& b);
bool IsSameOrigin(const std::string& url_a, const std::string& url_b);

// Whether script of a document of origin |from| may reach into a document
// of origin |to|: the same origin while neither set document.domain, the
// same scheme and domain when both did, never when only one did.
bool CanScriptAccess(const WebOrigin& from, const WebOrigin& to);

// What document.domain reads: the domain script set, else the host.
std::string DocumentDomain(const WebOrigin& origin);

// document.domain = |domain|. The new domain must be the host or a suffix of
// it after a dot (an IP address only itself), and no top-level domain:
// without a list of public suffixes, a single label other than the host
// stands for one. False with the reason script is told otherwise.
bool SetDocumentDomain(WebOrigin* origin, const std::string& domain,
                       std::string* why);

// Whether |host| is |domain| or, with |subdomains|, a name below it.
bool HostMatchesDomain(const std::string& host, const std::string& domain,
                       bool subdomains);

}  // namespace engine

#endif  // CEF_LIBCEF_UTIL_WEB_ORIGIN_H_
