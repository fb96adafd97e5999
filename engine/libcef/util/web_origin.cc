/*
 * Reduces URLs to origins and decides from them what script may reach. OriginOfUrl builds an
 * origin through SplitUrl, and the comparisons work on its fields alone. SetDocumentDomain records
 * a domain beside the host without changing it; CanScriptAccess heeds that domain, IsSameOrigin
 * does not.
 */
#include "libcef/util/web_origin.h"

#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

bool IsIpAddress(const std::string& host) {
  return !host.empty() &&
         (host[0] == '[' ||
          host.find_first_not_of("0123456789.") == std::string::npos);
}

}  // namespace

WebOrigin OriginOfUrl(const std::string& url) {
  WebOrigin origin;
  UrlParts parts;
  if (!SplitUrl(url, &parts))
    return origin;
  // SplitUrl has put the scheme in lower case, so plain comparison is enough.
  if (parts.scheme == "data" || parts.scheme == "about" ||
      parts.scheme == "blob" || parts.scheme == "javascript")
    return origin;
  if (parts.standard && parts.host.empty() && parts.scheme != "file")
    return origin;
  origin.unique = false;
  origin.scheme = parts.scheme;
  if (parts.standard) {
    origin.host = parts.host;
    origin.port = parts.port;
  }
  return origin;
}

bool IsSameOrigin(const WebOrigin& a, const WebOrigin& b) {
  return !a.unique && !b.unique && a.scheme == b.scheme && a.host == b.host &&
         a.port == b.port;
}

bool IsSameOrigin(const std::string& url_a, const std::string& url_b) {
  return IsSameOrigin(OriginOfUrl(url_a), OriginOfUrl(url_b));
}

bool CanScriptAccess(const WebOrigin& from, const WebOrigin& to) {
  if (from.unique || to.unique || from.scheme != to.scheme)
    return false;
  if (!from.domain_set && !to.domain_set)
    return IsSameOrigin(from, to);
  // Host and port no longer count here: "a.example.com:8080" and "b.example.com" match once both
  // set "example.com".
  return from.domain_set && to.domain_set && from.domain == to.domain;
}

std::string DocumentDomain(const WebOrigin& origin) {
  return origin.domain_set ? origin.domain : origin.host;
}

bool SetDocumentDomain(WebOrigin* origin, const std::string& domain,
                       std::string* why) {
  const std::string wanted = ToLowerAscii(domain);
  const std::string current = DocumentDomain(*origin);
  if (wanted.empty()) {
    *why = "'' is an empty domain.";
    return false;
  }
  // An IP address is no domain: it matches only itself.
  const bool subdomains = !IsIpAddress(origin->host) && !IsIpAddress(wanted);
  // Checked against the host, not the domain set earlier, so a later assignment may be narrower
  // again.
  if (origin->unique || !HostMatchesDomain(origin->host, wanted, subdomains)) {
    *why = "'" + domain + "' is not a suffix of '" + current + "'.";
    return false;
  }
  if (wanted != origin->host && wanted.find('.') == std::string::npos) {
    *why = "'" + domain + "' is a top-level domain.";
    return false;
  }
  // Setting the host's own name matters too: access then needs the other side to have set it as
  // well.
  origin->domain_set = true;
  origin->domain = wanted;
  return true;
}

bool HostMatchesDomain(const std::string& host, const std::string& domain,
                       bool subdomains) {
  if (host == domain)
    return true;
  if (!subdomains || host.size() <= domain.size())
    return false;
  const size_t dot = host.size() - domain.size() - 1;
  return host[dot] == '.' &&
         host.compare(dot + 1, std::string::npos, domain) == 0;
}

}  // namespace engine
