// Well-known folders and files of the running program. Any thread.
#ifndef CEF_INCLUDE_CEF_PATH_UTIL_H_
#define CEF_INCLUDE_CEF_PATH_UTIL_H_
#pragma once

#include "include/cef_base.h"

typedef cef_path_key_t PathKey;

// Sets `path` to the folder or file `key` names; false when it has none.
bool CefGetPath(PathKey key, CefString& path);

#endif
