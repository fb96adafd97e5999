// The ZincStrDict exports: CEF's command-line switch map
// (std::map<CefString, CefString>, unique keys) and its cursors.
#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/containers/dict_family.h"
#include "src/runtime/guard.h"
#include "src/runtime/text.h"

namespace {

using zinc::StrDict;

// Adds the entry or, when the key exists, replaces its value.
void Insert(ZincStrDict* handle, CefString key, CefString value) {
  // The handle must not be null; the exports test it first.
  StrDict* dict = zinc::ObjectOf(handle);
  // One search serves both cases, since lower_bound gives the equal key or the place for a new
  // one. With keys a and c, inserting b stops at c, and b < c adds it before c; inserting c stops
  // at c too, but c < c is false, so the value is replaced.
  auto entry = dict->lower_bound(key);
  if (entry == dict->end() || key < entry->first)
    entry = dict->emplace_hint(entry, key, CefString());
  // A replaced value stays in its existing node, so cursors on the entry remain usable and read
  // the new text.
  zinc::AssignText(entry->second, value);
}

// The value of |key|, by the out-buffer rule of |CopyOut|.
template <typename Char>
int Find(ZincStrDict* handle, const CefString& key, Char* buffer, int size,
         int (*copy_out)(const CefString&, Char*, int)) {
  StrDict* dict = zinc::ObjectOf(handle);
  // Uses find rather than operator[], which would add an empty entry for a missing key.
  auto entry = dict->find(key);
  return entry == dict->end() ? 0 : copy_out(entry->second, buffer, size);
}

void Remove(ZincStrDict* handle, const CefString& key) {
  StrDict* dict = zinc::ObjectOf(handle);
  auto entry = dict->find(key);
  if (entry == dict->end())
    return;
  // Runs while the iterator is still valid to compare. Cursors on other entries are kept, because
  // erasing from a map leaves the other iterators valid.
  zinc::InvalidateCursorsOnEntries(
      dict, [&](StrDict::iterator denoted) { return denoted == entry; });
  dict->erase(entry);
}

}  // namespace

extern "C" {

ZincStrDict* ZINC_API ZincStrDictAlloc(void) {
  return zinc::NewObject<ZincStrDict>();
}

ZincStrDict* ZINC_API ZincStrDictCopy(ZincStrDict* dict) {
  return zinc::StrDictFamily::Copy(dict);
}

// Cursors on the dictionary are made to denote nothing before it is freed, but the host still has
// to free the cursors themselves.
void ZINC_API ZincStrDictDestory(ZincStrDict* dict) {
  zinc::StrDictFamily::Destroy(dict);
}

// The handle stays usable and can be filled again; cursors from before the clear do not come back
// to life.
void ZINC_API ZincStrDicClear(ZincStrDict* dict) {
  zinc::StrDictFamily::Clear(dict);
}

int ZINC_API ZincStrDictGetBound(ZincStrDict* dict) {
  return zinc::StrDictFamily::Bound(dict);
}

// Starts at the lowest key, since the map is walked in key order and not in order of insertion.
// The caller owns the cursor and frees it with ZincStrDictErase.
ZincStrDictCursor* ZINC_API ZincStrDictGetFirst(ZincStrDict* dict) {
  return zinc::StrDictFamily::First(dict);
}

// A cursor taken from another dictionary gives 0 and is not moved.
int ZINC_API ZincStrDictGetNext(ZincStrDict* dict, ZincStrDictCursor* cursor) {
  return zinc::StrDictFamily::Next(dict, cursor);
}

// Frees the cursor, not the entry it denotes; to drop an entry, use the Remove exports.
void ZINC_API ZincStrDictErase(ZincStrDictCursor* cursor) {
  zinc::StrDictFamily::Erase(cursor);
}

int ZINC_API ZincStrDictGetKeyA(ZincStrDictCursor* cursor, char* buffer,
                                int size) {
  return zinc::StrDictFamily::KeyA(cursor, buffer, size);
}

int ZINC_API ZincStrDictGetKeyW(ZincStrDictCursor* cursor, wchar_t* buffer,
                                int size) {
  return zinc::StrDictFamily::KeyW(cursor, buffer, size);
}

int ZINC_API ZincStrDictGetValueA(ZincStrDictCursor* cursor, char* buffer,
                                  int size) {
  return zinc::StrDictFamily::ValueA(cursor, buffer, size);
}

int ZINC_API ZincStrDictGetValueW(ZincStrDictCursor* cursor, wchar_t* buffer,
                                  int size) {
  return zinc::StrDictFamily::ValueW(cursor, buffer, size);
}

// The new text goes to the entry the cursor denotes; a null cursor, or one that denotes nothing,
// changes nothing.
int ZINC_API ZincStrDictSetValueA(ZincStrDictCursor* cursor,
                                  const char* value) {
  zinc::StrDictFamily::SetValue(cursor, value, &zinc::FromAnsi);
  return 0;  // The result never says whether a value was set.
}

// Inserting a key twice leaves one entry with the second value, so the bound grows by one, not
// two.
void ZINC_API ZincStrDictInsertA(ZincStrDict* dict, const char* key,
                                 const char* value) {
  zinc::Guarded([&] {
    if (dict)
      Insert(dict, zinc::FromAnsi(key), zinc::FromAnsi(value));
  });
}

void ZINC_API ZincStrDictInsertW(ZincStrDict* dict, const wchar_t* key,
                                 const wchar_t* value) {
  zinc::Guarded([&] {
    if (dict)
      Insert(dict, zinc::FromUtf16(key), zinc::FromUtf16(value));
  });
}

// A null dictionary and a missing key both give 0, and neither touches the buffer.
int ZINC_API ZincStrDictFindA(ZincStrDict* dict, const char* key, char* buffer,
                              int size) {
  return zinc::Guarded(0, [&] {
    return dict ? Find(dict, zinc::FromAnsi(key), buffer, size,
                       &zinc::CopyOutAnsi)
                : 0;
  });
}

int ZINC_API ZincStrDictFindW(ZincStrDict* dict, const wchar_t* key,
                              wchar_t* buffer, int size) {
  return zinc::Guarded(0, [&] {
    return dict ? Find(dict, zinc::FromUtf16(key), buffer, size,
                       &zinc::CopyOutUtf16)
                : 0;
  });
}

int ZINC_API ZincStrDictAtA(ZincStrDict* dict, const char* key, char* buffer,
                            int size) {
  return ZincStrDictFindA(dict, key, buffer, size);
}

// The key is narrow UTF-8 text while the value comes out as UTF-16. ZincStrDictAtA reads its key
// as ANSI, so the same non-ASCII bytes can name different keys in the two calls.
int ZINC_API ZincStrDictAtW(ZincStrDict* dict, const char* key, wchar_t* buffer,
                            int size) {
  return zinc::Guarded(0, [&] {
    return dict ? Find(dict, zinc::FromUtf8(key), buffer, size,
                       &zinc::CopyOutUtf16)
                : 0;
  });
}

// A key that is not present leaves the dictionary and its cursors as they are.
void ZINC_API ZincStrDictRemoveA(ZincStrDict* dict, const char* key) {
  zinc::Guarded([&] {
    if (dict)
      Remove(dict, zinc::FromAnsi(key));
  });
}

void ZINC_API ZincStrDictRemoveW(ZincStrDict* dict, const wchar_t* key) {
  zinc::Guarded([&] {
    if (dict)
      Remove(dict, zinc::FromUtf16(key));
  });
}

}  // extern "C"
