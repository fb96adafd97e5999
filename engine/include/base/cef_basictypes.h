// Fixed-size integer names and the 16-bit character type the API uses.
#ifndef CEF_INCLUDE_BASE_CEF_BASICTYPES_H_
#define CEF_INCLUDE_BASE_CEF_BASICTYPES_H_
#pragma once

#include <limits.h>
#include <stddef.h>
#include <stdint.h>

#include "include/base/cef_build.h"

// On i386 Windows `long long` is the one 64-bit integer; `int` is 32 bits.
typedef long long int64;
typedef unsigned long long uint64;
typedef int int32;
typedef unsigned int uint32;
typedef short int16;
typedef unsigned short uint16;
typedef signed char int8;
typedef unsigned char uint8;

// Windows' wchar_t already holds UTF-16 code units.
#if defined(WCHAR_T_IS_UTF16)
typedef wchar_t char16;
#else
typedef unsigned short char16;
#endif

#endif
