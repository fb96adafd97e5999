// base::string16: a string of UTF-16 code units. On Windows that is
// std::wstring.
#ifndef CEF_INCLUDE_BASE_CEF_STRING16_H_
#define CEF_INCLUDE_BASE_CEF_STRING16_H_
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>

#include "include/base/cef_basictypes.h"

namespace base {

#if defined(WCHAR_T_IS_UTF16)
typedef wchar_t char16;
typedef std::wstring string16;
typedef std::char_traits<wchar_t> string16_char_traits;
#else
typedef uint16_t char16;
typedef std::basic_string<char16> string16;
typedef std::char_traits<char16> string16_char_traits;
#endif

}

#endif
