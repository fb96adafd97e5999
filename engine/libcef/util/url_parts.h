// A URL split into its parts and put back together in canonical form: the
// scheme and host in lower case, a default port dropped, a standard URL's
// path made absolute with its dot segments resolved, and the characters a
// URL cannot carry as they are percent-escaped. All text is UTF-8.
#ifndef CEF_LIBCEF_UTIL_URL_PARTS_H_
#define CEF_LIBCEF_UTIL_URL_PARTS_H_

#include <string>

namespace engine {

struct UrlParts {
  std::string scheme;    // Lower case, without ':'.
  bool standard = false; // "scheme://authority/path" form.
  std::string username;
  std::string password;
  std::string host;      // Lower case; an IPv6 address keeps its brackets.
  std::string port;      // Digits; empty when absent or the default.
  std::string path;      // A standard URL's begins with '/'.
  std::string query;     // Without '?'.
  bool has_query = false;
  std::string fragment;  // Without '#'.
  bool has_fragment = false;
};

// Splits `url`; false when it is not a valid URL (no scheme, a standard URL
// without a host, a bad port or host).
bool SplitUrl(const std::string& url, UrlParts* parts);

// The whole URL the parts describe.
std::string JoinUrl(const UrlParts& parts);

// "scheme://host[:port]/" of a standard URL, "file:///" of a file URL, empty
// for other URLs.
std::string UrlOrigin(const UrlParts& parts);

// The port a scheme uses when a URL names none, or -1.
int DefaultPortOf(const std::string& scheme);

}  // namespace engine

#endif  // CEF_LIBCEF_UTIL_URL_PARTS_H_
