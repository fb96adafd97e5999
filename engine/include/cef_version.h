// Version of the runtime these headers describe.
#ifndef CEF_INCLUDE_CEF_VERSION_H_
#define CEF_INCLUDE_CEF_VERSION_H_

#define CEF_VERSION "3.2623.1401"
#define CEF_VERSION_MAJOR 3
#define CEF_COMMIT_NUMBER 1401
#define CHROME_VERSION_MAJOR 49
#define CHROME_VERSION_MINOR 0
#define CHROME_VERSION_BUILD 2623
#define CHROME_VERSION_PATCH 110

#include "include/internal/cef_export.h"

#ifdef __cplusplus
extern "C" {
#endif

// The API version these headers were written for. The runtime compares it
// with its own before it runs anything.
#define CEF_API_HASH_UNIVERSAL "zincengine-3.2623.1401-api"
#if defined(OS_WIN)
#define CEF_API_HASH_PLATFORM "zincengine-3.2623.1401-api-win32"
#endif

///
// Returns CEF API hashes for the libcef library. The returned string is owned
// by the library and should not be freed. 0 = platform hash, 1 = universal.
///
CEF_EXPORT const char* cef_api_hash(int entry);

///
// Returns CEF version information for the libcef library.
///
CEF_EXPORT int cef_version_info(int entry);

#ifdef __cplusplus
}
#endif

#endif  // CEF_INCLUDE_CEF_VERSION_H_
