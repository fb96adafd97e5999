/*
 * Keeps key and value strings behind an untyped handle that lasts from the alloc function to the
 * free function. Entries are reached either by key or by position, and text comes back through a
 * caller's cef_string_t.
 */
#ifndef CEF_INCLUDE_INTERNAL_CEF_STRING_MAP_H_
#define CEF_INCLUDE_INTERNAL_CEF_STRING_MAP_H_
#pragma once

#include "include/internal/cef_export.h"
#include "include/internal/cef_string.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void* cef_string_map_t;

CEF_EXPORT cef_string_map_t cef_string_map_alloc();
CEF_EXPORT int cef_string_map_size(cef_string_map_t map);

CEF_EXPORT int cef_string_map_find(cef_string_map_t map,
                                   const cef_string_t* key,
                                   cef_string_t* value);

/* The same index given to cef_string_map_value yields the value of this key, provided the map is
   not changed in between. */
CEF_EXPORT int cef_string_map_key(cef_string_map_t map, int index,
                                  cef_string_t* key);

CEF_EXPORT int cef_string_map_value(cef_string_map_t map, int index,
                                    cef_string_t* value);

CEF_EXPORT int cef_string_map_append(cef_string_map_t map,
                                     const cef_string_t* key,
                                     const cef_string_t* value);

CEF_EXPORT void cef_string_map_clear(cef_string_map_t map);
CEF_EXPORT void cef_string_map_free(cef_string_map_t map);

#ifdef __cplusplus
}
#endif

#endif
