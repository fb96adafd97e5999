// String lists, maps and multimaps of the C API, held as the C++ containers
// that the object interfaces use.
#include <map>
#include <vector>

#include "include/internal/cef_string.h"
#include "include/internal/cef_string_list.h"
#include "include/internal/cef_string_map.h"
#include "include/internal/cef_string_multimap.h"

namespace {

// Handles of the C API are pointers to these containers, cast back without a check, so a handle
// must go only to functions of its own kind. The multimap keeps several entries under one key; the
// map keeps one.
typedef std::vector<CefString> StringList;
typedef std::map<CefString, CefString> StringMap;
typedef std::multimap<CefString, CefString> StringMultimap;

// Copies |from| into a caller's structure, which keeps its own copy.
void CopyOut(const CefString& from, cef_string_t* to) {
  // The set call releases text that |to| already owns, so |to| must be zeroed or hold a valid
  // string beforehand.
  cef_string_set(from.c_str(), from.length(), to, true);
}

// The index counts in key order, not in order of insertion: after appending "b" and then "a",
// index 0 gives "a". The iterators cannot jump, so a call walks from the start and a loop over all
// indexes takes quadratic time.
template <typename Map>
int KeyAt(Map* map, int index, cef_string_t* key) {
  // Rejecting index == size here keeps the walk from reaching end(), which must not be
  // dereferenced. |key| is left untouched on failure.
  if (!map || !key || index < 0 || index >= static_cast<int>(map->size()))
    return 0;
  typename Map::const_iterator it = map->begin();
  for (int i = 0; i < index; ++i)
    ++it;
  CopyOut(it->first, key);
  return 1;
}

// Same order as KeyAt, so one index names a matching key and value as long as the map is not
// changed between the two calls.
template <typename Map>
int ValueAt(Map* map, int index, cef_string_t* value) {
  if (!map || !value || index < 0 || index >= static_cast<int>(map->size()))
    return 0;
  typename Map::const_iterator it = map->begin();
  for (int i = 0; i < index; ++i)
    ++it;
  CopyOut(it->second, value);
  return 1;
}

}  // namespace

extern "C" {

cef_string_list_t cef_string_list_alloc() { return new StringList; }

int cef_string_list_size(cef_string_list_t list) {
  return list ? static_cast<int>(static_cast<StringList*>(list)->size()) : 0;
}

int cef_string_list_value(cef_string_list_t list, int index,
                          cef_string_t* value) {
  StringList* impl = static_cast<StringList*>(list);
  // A bad index returns 0 and leaves |value| as it was; an empty string at a valid index returns
  // 1.
  if (!impl || !value || index < 0 ||
      index >= static_cast<int>(impl->size()))
    return 0;
  CopyOut((*impl)[index], value);
  return 1;
}

void cef_string_list_append(cef_string_list_t list,
                            const cef_string_t* value) {
  if (!list)
    return;
  // A null value still adds an element, an empty string. The flag true copies the text, so the
  // caller may free its own afterwards.
  static_cast<StringList*>(list)->push_back(
      value ? CefString(value->str, value->length, true) : CefString());
}

void cef_string_list_clear(cef_string_list_t list) {
  if (list)
    static_cast<StringList*>(list)->clear();
}

void cef_string_list_free(cef_string_list_t list) {
  delete static_cast<StringList*>(list);
}

cef_string_list_t cef_string_list_copy(cef_string_list_t list) {
  if (!list)
    return NULL;
  return new StringList(*static_cast<StringList*>(list));
}

cef_string_map_t cef_string_map_alloc() { return new StringMap; }

int cef_string_map_size(cef_string_map_t map) {
  return map ? static_cast<int>(static_cast<StringMap*>(map)->size()) : 0;
}

int cef_string_map_find(cef_string_map_t map, const cef_string_t* key,
                        cef_string_t* value) {
  StringMap* impl = static_cast<StringMap*>(map);
  if (!impl || !key || !value)
    return 0;
  StringMap::const_iterator it = impl->find(CefString(key));
  if (it == impl->end())
    return 0;
  CopyOut(it->second, value);
  return 1;
}

int cef_string_map_key(cef_string_map_t map, int index, cef_string_t* key) {
  return KeyAt(static_cast<StringMap*>(map), index, key);
}

int cef_string_map_value(cef_string_map_t map, int index,
                         cef_string_t* value) {
  return ValueAt(static_cast<StringMap*>(map), index, value);
}

int cef_string_map_append(cef_string_map_t map, const cef_string_t* key,
                          const cef_string_t* value) {
  StringMap* impl = static_cast<StringMap*>(map);
  if (!impl || !key)
    return 0;
  // insert leaves an existing entry alone: after "a"=1, appending "a"=2 still returns 1, but the
  // size stays 1 and find gives 1.
  impl->insert(std::make_pair(CefString(key->str, key->length, true),
                              value ? CefString(value->str, value->length, true)
                                    : CefString()));
  return 1;
}

void cef_string_map_clear(cef_string_map_t map) {
  if (map)
    static_cast<StringMap*>(map)->clear();
}

void cef_string_map_free(cef_string_map_t map) {
  delete static_cast<StringMap*>(map);
}

cef_string_multimap_t cef_string_multimap_alloc() {
  return new StringMultimap;
}

int cef_string_multimap_size(cef_string_multimap_t map) {
  return map ? static_cast<int>(static_cast<StringMultimap*>(map)->size())
             : 0;
}

int cef_string_multimap_find_count(cef_string_multimap_t map,
                                   const cef_string_t* key) {
  StringMultimap* impl = static_cast<StringMultimap*>(map);
  if (!impl || !key)
    return 0;
  return static_cast<int>(impl->count(CefString(key)));
}

int cef_string_multimap_enumerate(cef_string_multimap_t map,
                                  const cef_string_t* key, int value_index,
                                  cef_string_t* value) {
  StringMultimap* impl = static_cast<StringMultimap*>(map);
  if (!impl || !key || !value || value_index < 0)
    return 0;
  CefString key_str(key);
  std::pair<StringMultimap::const_iterator, StringMultimap::const_iterator>
      range = impl->equal_range(key_str);
  // |value_index| counts within the entries of this key, which stand in the order they were
  // appended. With a=1, a=2, b=3, key a and index 1 give 2, while index 2 runs off the range and
  // returns 0.
  int i = 0;
  for (StringMultimap::const_iterator it = range.first; it != range.second;
       ++it, ++i) {
    if (i == value_index) {
      CopyOut(it->second, value);
      return 1;
    }
  }
  return 0;
}

// A key with several values comes up once for each: with a=1, a=2, b=3, indexes 0 and 1 give a,
// index 2 gives b.
int cef_string_multimap_key(cef_string_multimap_t map, int index,
                            cef_string_t* key) {
  return KeyAt(static_cast<StringMultimap*>(map), index, key);
}

int cef_string_multimap_value(cef_string_multimap_t map, int index,
                              cef_string_t* value) {
  return ValueAt(static_cast<StringMultimap*>(map), index, value);
}

int cef_string_multimap_append(cef_string_multimap_t map,
                               const cef_string_t* key,
                               const cef_string_t* value) {
  StringMultimap* impl = static_cast<StringMultimap*>(map);
  if (!impl || !key)
    return 0;
  // Unlike the map, this adds an entry even when the key, or the same pair, is already there.
  impl->insert(std::make_pair(
      CefString(key->str, key->length, true),
      value ? CefString(value->str, value->length, true) : CefString()));
  return 1;
}

void cef_string_multimap_clear(cef_string_multimap_t map) {
  if (map)
    static_cast<StringMultimap*>(map)->clear();
}

void cef_string_multimap_free(cef_string_multimap_t map) {
  delete static_cast<StringMultimap*>(map);
}

}  // extern "C"
