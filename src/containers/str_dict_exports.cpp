// The ZincStrDict exports: CEF's command-line switch map
// (std::map<CefString, CefString>, unique keys) and its cursors.
#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/runtime/guard.h"
#include "src/runtime/text.h"

namespace {

using zinc::StrDict;

// Adds the entry or, when the key exists, replaces its value.
void Insert(ZincStrDict* handle, CefString key, CefString value) {
  StrDict* dict = zinc::AsStrDict(handle);
  auto entry = dict->lower_bound(key);
  if (entry == dict->end() || key < entry->first)
    entry = dict->emplace_hint(entry, key, CefString());
  zinc::AssignText(entry->second, value);
}

// The value of |key|, by the out-buffer rule of |CopyOut|.
template <typename Char>
int Find(ZincStrDict* handle, const CefString& key, Char* buffer, int size,
         int (*copy_out)(const CefString&, Char*, int)) {
  StrDict* dict = zinc::AsStrDict(handle);
  auto entry = dict->find(key);
  return entry == dict->end() ? 0 : copy_out(entry->second, buffer, size);
}

void Remove(ZincStrDict* handle, const CefString& key) {
  StrDict* dict = zinc::AsStrDict(handle);
  auto entry = dict->find(key);
  if (entry == dict->end())
    return;
  zinc::InvalidateCursorsOnEntries(
      dict, [&](StrDict::iterator denoted) { return denoted == entry; });
  dict->erase(entry);
}

// The entry a cursor denotes, or null.
StrDict::value_type* Entry(ZincStrDictCursor* cursor) {
  return zinc::EntryOf(zinc::AsCursor(cursor));
}

}  // namespace

extern "C" {

ZincStrDict* ZINC_API ZincStrDictAlloc(void) {
  return zinc::Guarded<ZincStrDict*>(nullptr,
                                     [] { return zinc::NewStrDict(); });
}

ZincStrDict* ZINC_API ZincStrDictCopy(ZincStrDict* dict) {
  return zinc::Guarded<ZincStrDict*>(nullptr, [&]() -> ZincStrDict* {
    StrDict* source = zinc::AsStrDict(dict);
    return source ? zinc::ToHandle(new StrDict(*source)) : nullptr;
  });
}

void ZINC_API ZincStrDictDestory(ZincStrDict* dict) {
  if (!dict)
    return;
  zinc::InvalidateCursors(dict);
  delete zinc::AsStrDict(dict);
}

void ZINC_API ZincStrDicClear(ZincStrDict* dict) {
  if (!dict)
    return;
  zinc::InvalidateCursors(dict);
  zinc::AsStrDict(dict)->clear();
}

int ZINC_API ZincStrDictGetBound(ZincStrDict* dict) {
  return dict ? static_cast<int>(zinc::AsStrDict(dict)->size()) : 0;
}

ZincStrDictCursor* ZINC_API ZincStrDictGetFirst(ZincStrDict* dict) {
  return zinc::Guarded<ZincStrDictCursor*>(
      nullptr, [&]() -> ZincStrDictCursor* {
        StrDict* entries = zinc::AsStrDict(dict);
        if (!entries || entries->empty())
          return nullptr;
        return reinterpret_cast<ZincStrDictCursor*>(
            zinc::NewCursor(entries, entries->begin()));
      });
}

int ZINC_API ZincStrDictGetNext(ZincStrDict* dict, ZincStrDictCursor* cursor) {
  return zinc::MoveToNext(zinc::AsStrDict(dict), zinc::AsCursor(cursor));
}

void ZINC_API ZincStrDictErase(ZincStrDictCursor* cursor) {
  zinc::FreeCursor(zinc::AsCursor(cursor));
}

int ZINC_API ZincStrDictGetKeyA(ZincStrDictCursor* cursor, char* buffer,
                                int size) {
  return zinc::Guarded(0, [&] {
    StrDict::value_type* entry = Entry(cursor);
    return entry ? zinc::CopyOutAnsi(entry->first, buffer, size) : 0;
  });
}

int ZINC_API ZincStrDictGetKeyW(ZincStrDictCursor* cursor, wchar_t* buffer,
                                int size) {
  StrDict::value_type* entry = Entry(cursor);
  return entry ? zinc::CopyOutUtf16(entry->first, buffer, size) : 0;
}

int ZINC_API ZincStrDictGetValueA(ZincStrDictCursor* cursor, char* buffer,
                                  int size) {
  return zinc::Guarded(0, [&] {
    StrDict::value_type* entry = Entry(cursor);
    return entry ? zinc::CopyOutAnsi(entry->second, buffer, size) : 0;
  });
}

int ZINC_API ZincStrDictGetValueW(ZincStrDictCursor* cursor, wchar_t* buffer,
                                  int size) {
  StrDict::value_type* entry = Entry(cursor);
  return entry ? zinc::CopyOutUtf16(entry->second, buffer, size) : 0;
}

int ZINC_API ZincStrDictSetValueA(ZincStrDictCursor* cursor,
                                  const char* value) {
  zinc::Guarded([&] {
    if (StrDict::value_type* entry = Entry(cursor))
      zinc::AssignText(entry->second, zinc::FromAnsi(value));
  });
  return 0;  // The result never says whether a value was set.
}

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

int ZINC_API ZincStrDictAtW(ZincStrDict* dict, const char* key, wchar_t* buffer,
                            int size) {
  return zinc::Guarded(0, [&] {
    return dict ? Find(dict, zinc::FromUtf8(key), buffer, size,
                       &zinc::CopyOutUtf16)
                : 0;
  });
}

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
