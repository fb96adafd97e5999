// Included before every C++ source built against a CEF distribution.
//
// The distribution's cef_export.h leaves CEF_CALLBACK empty under GCC, which
// would make every callback of CEF's C structures cdecl, while libcef.dll
// calls them __stdcall. Defining the header's guard and both macros here
// keeps it from being read at all. cmake/check_stdcall.cmake proves the
// result on a built callback.
// Sources without the CEF headers on their path (GoogleTest) are left alone.
#if __has_include("include/base/cef_build.h")
#ifndef CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_
#define CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_

#include "include/base/cef_build.h"

#define CEF_EXPORT __declspec(dllimport)
#define CEF_CALLBACK __stdcall

#endif  // CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_

// cef_string_wrappers.h calls strlen without including its header.
#include <cstring>
#endif
