// URLs, handled just far enough for the pages the engine loads: schemes,
// the canonical form Chromium reports for the URLs hosts use, resolution of
// relative references against a page, data: URLs and file: paths; and a URL
// split into its parts and put back together in canonical form (the scheme
// and host in lower case, a default port dropped, a standard URL's path made
// absolute with its dot segments resolved, and the characters a URL cannot
// carry as they are percent-escaped). All text is UTF-8.
#ifndef CEF_LIBCEF_UTIL_URL_H_
#define CEF_LIBCEF_UTIL_URL_H_

#include <string>

namespace engine {

// |url| without leading and trailing controls and spaces, and without the
// tabs and line breaks inside it, as the URL parser reads it.
std::string TrimUrl(const std::string& url);

// The length of |url|'s scheme (without ':'), or 0 when it has none.
size_t SchemeLength(const std::string& url);

// |path| (absolute) without its "." and ".." segments; the first
// |keep_prefix| characters (a drive) are never left.
std::string RemoveDotSegments(const std::string& path, size_t keep_prefix);

// The scheme in lower case, without the colon; empty when |url| has none.
std::string UrlScheme(const std::string& url);

// Schemes whose URLs have an authority and a path ("scheme://host/path"):
// the built-in ones and the custom schemes registered as standard.
bool IsStandardScheme(const std::string& scheme);
// Only the custom schemes registered as standard.
bool IsCustomStandardScheme(const std::string& scheme);

// Records whether the application registered the custom |scheme| (lower
// case) as standard; the scheme registry calls it, so that the URL code
// needs no registry of its own.
void SetCustomStandardScheme(const std::string& scheme, bool standard);

// The form Chromium reports for |url|: surrounding spaces and control
// characters trimmed, the scheme in lower case, a standard URL's host in
// lower case with at least "/" as path, backslashes in its path turned into
// slashes. Empty when |url| has no scheme.
std::string CanonicalUrl(const std::string& url);

// What a navigation to |url| loads: a URL without a scheme is taken as an
// http:// one, as CEF's LoadURL does. Empty when nothing is left.
std::string NavigationUrl(const std::string& url);

// |relative| resolved against |base|; empty when it cannot be (a relative
// reference in a page whose URL has no path, such as a data: URL).
std::string ResolveUrl(const std::string& base, const std::string& relative);

// The host of a standard URL in lower case, without user info or port;
// empty for other URLs.
std::string UrlHost(const std::string& url);

// |url| without its "#fragment".
std::string UrlWithoutFragment(const std::string& url);

// %XX escapes replaced by their bytes; malformed escapes kept as they are.
std::string PercentDecode(const std::string& text);

// Splits a data: URL into its media type ("text/plain" by default, in lower
// case, parameters dropped) and its decoded bytes (percent escapes, then
// base64 when ";base64" is given). False when |url| is no data: URL or its
// base64 is broken.
bool DecodeDataUrl(const std::string& url, std::string* mime_type,
                   std::string* body);

// Where a file: URL's path begins in |after_scheme| (what follows "file:")
// when the URL names no host, or npos when it does: two leading slashes
// ("file://server/x") or four and more ("file:////server/x") give a host,
// any other count a local path ("file:///c/x" is the path "/c/x").
size_t FileUrlLocalPathStart(const std::string& after_scheme);

// The Windows path a file: URL names ("file:///C:/a%20b/c.html" ->
// "C:\a b\c.html", "file://server/share/x" -> "\\server\share\x"). False when
// |url| is no file: URL or names no path.
bool FileUrlToPath(const std::string& url, std::wstring* path);

// The media type a file's extension suggests: "text/plain" for plain text
// files (.txt, .log, .csv, .js, .css, .json, .md), "text/html" otherwise.
std::string MimeTypeForPath(const std::wstring& path);

// Split and joined URLs (url_parts.cc).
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

// Splits |url|; false when it is not a valid URL (no scheme, a standard URL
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

#endif  // CEF_LIBCEF_UTIL_URL_H_
