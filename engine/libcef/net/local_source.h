// Bodies the runtime reads itself: file: URLs from disk (read on TID_FILE)
// and data: URLs from the URL. They sit behind the application's handlers
// (resource_handler_source.h), so a handler may serve these schemes too.
#ifndef CEF_LIBCEF_NET_LOCAL_SOURCE_H_
#define CEF_LIBCEF_NET_LOCAL_SOURCE_H_

#include <string>

namespace engine {

// CefInitialize: adds the source (once a process), after the handlers.
void InstallLocalSource();

// Reads a whole file; 0, or a net error code on failure.
int ReadWholeFile(const std::wstring& path, std::string* bytes);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_LOCAL_SOURCE_H_
