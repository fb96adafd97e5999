/*
 * Keeps key and value strings behind an untyped handle, where one key may hold several values. To
 * read them, a caller asks for the count under a key and then fetches each by its number, or walks
 * the whole map by position.
 */
#ifndef CEF_INCLUDE_INTERNAL_CEF_STRING_MULTIMAP_H_
#define CEF_INCLUDE_INTERNAL_CEF_STRING_MULTIMAP_H_
#pragma once

#include "include/internal/cef_export.h"
#include "include/internal/cef_string.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void* cef_string_multimap_t;

CEF_EXPORT cef_string_multimap_t cef_string_multimap_alloc();
CEF_EXPORT int cef_string_multimap_size(cef_string_multimap_t map);

CEF_EXPORT int cef_string_multimap_find_count(cef_string_multimap_t map,
                                              const cef_string_t* key);

/* `value_index` counts only within the values of `key`: if the count function gives 3, the indexes
   are 0, 1 and 2. */
CEF_EXPORT int cef_string_multimap_enumerate(cef_string_multimap_t map,
                                             const cef_string_t* key,
                                             int value_index,
                                             cef_string_t* value);

/* Here `index` runs over all entries, so a key with two values turns up twice. */
CEF_EXPORT int cef_string_multimap_key(cef_string_multimap_t map, int index,
                                       cef_string_t* key);
CEF_EXPORT int cef_string_multimap_value(cef_string_multimap_t map, int index,
                                         cef_string_t* value);

CEF_EXPORT int cef_string_multimap_append(cef_string_multimap_t map,
                                          const cef_string_t* key,
                                          const cef_string_t* value);

CEF_EXPORT void cef_string_multimap_clear(cef_string_multimap_t map);
CEF_EXPORT void cef_string_multimap_free(cef_string_multimap_t map);

#ifdef __cplusplus
}
#endif

#endif
