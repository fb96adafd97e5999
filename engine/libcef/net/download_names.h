// Where a download goes: the file name a response suggests, made safe to
// use as one name inside a folder, the default download folder, and the
// temporary name a download is written under until it completes.
#ifndef CEF_LIBCEF_NET_DOWNLOAD_NAMES_H_
#define CEF_LIBCEF_NET_DOWNLOAD_NAMES_H_

#include <string>

namespace engine {

// The file name for a download of |url| (UTF-8) with the response's
// Content-Disposition value: the disposition's filename*
// (RFC 5987) or filename parameter, else the URL's last path segment, else
// the URL's host, else "download". Always a single safe name (see
// SafeFileName), never empty.
std::wstring SuggestedFileName(const std::string& url,
                               const std::string& content_disposition);

// The disposition's file name as the server gave it, decoded to UTF-16 but
// not yet made safe; empty when it names none.
std::wstring DispositionFileName(const std::string& content_disposition);

// Whether the disposition asks for the body to be saved ("attachment").
bool IsAttachmentDisposition(const std::string& content_disposition);

// |name| reduced to one name that stays inside the folder it is put in:
// only what follows its last slash or backslash, characters Windows forbids
// in names and control characters replaced by '_', leading and trailing
// spaces and dots dropped, device names (CON, NUL, COM1, ...) prefixed with
// '_', at most 200 characters. Empty when nothing usable is left.
std::wstring SafeFileName(const std::wstring& name);

// The folder a download goes to when the handler names no path: a
// "Downloads" folder under the cache path when one is set, else the
// system's temporary folder. With a trailing backslash.
std::wstring DefaultDownloadFolder();

// The file a download is written to before it completes: beside |target|.
std::wstring TemporaryPathFor(const std::wstring& target);

// |folder| + |name|, or with " (1)", " (2)", ... before the extension when
// |taken| says the plain one is in use.
std::wstring UniquePathIn(const std::wstring& folder, const std::wstring& name,
                          bool (*taken)(const std::wstring& path));

// |path| made absolute (relative to the current folder); |path| itself when
// that fails.
std::wstring AbsolutePath(const std::wstring& path);

// Creates |folder| and its missing parents. True when it exists afterwards.
bool CreateFolders(const std::wstring& folder);

// The folder part of |path| ("C:\a\b.txt" -> "C:\a"); empty when none.
std::wstring ParentFolder(const std::wstring& path);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_DOWNLOAD_NAMES_H_
