// Version of the runtime these headers describe.
#ifndef CEF_INCLUDE_CEF_VERSION_H_
#define CEF_INCLUDE_CEF_VERSION_H_

#define CEF_VERSION "3.2623.1401"
#define CEF_VERSION_MAJOR 3
#define CEF_COMMIT_NUMBER 1401
#define CEF_COMMIT_HASH "b90a3be1860b0647e8a62c218ff7c054390365b1"
#define COPYRIGHT_YEAR 2016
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
// The runtime's hashes: 0 the platform API hash, 1 the universal API hash,
// 2 the commit the runtime was built from; null for other entries. The text
// belongs to the runtime.
///
CEF_EXPORT const char* cef_api_hash(int entry);

///
// The runtime's version numbers: 0 CEF_VERSION_MAJOR, 1 CEF_COMMIT_NUMBER,
// 2 to 5 the Chromium major, minor, build and patch numbers.
///
CEF_EXPORT int cef_version_info(int entry);

#ifdef __cplusplus
}
#endif

#endif
