// The file a persistent cookie store keeps in its folder ("Cookies"). It is
// replaced whole on every write: the new cookies go to a temporary file that
// is flushed to disk and then moved over the old one, so that a crash at any
// point leaves either the old file or the new one, never a part of either.
#ifndef CEF_LIBCEF_NET_COOKIE_FILE_H_
#define CEF_LIBCEF_NET_COOKIE_FILE_H_

#include <string>
#include <vector>

#include "libcef/net/cookie_rules.h"

namespace engine {

// The cookie file of |folder|, and the temporary file a write goes through.
std::wstring CookieFilePath(const std::wstring& folder);
std::wstring CookieTempFilePath(const std::wstring& folder);

// Reads the cookies of |folder|'s file; none when there is no file. Lines
// that do not read as a cookie are skipped. A temporary file that a write
// left behind is removed.
std::vector<Cookie> ReadCookieFile(const std::wstring& folder);

// Replaces |folder|'s file with |cookies|, making the folder when needed.
// False, with the old file left as it was, when the write fails.
bool WriteCookieFile(const std::wstring& folder,
                     const std::vector<Cookie>& cookies);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_COOKIE_FILE_H_
