// The ZincStrDictEx exports: CEF's header multimap
// (std::multimap<CefString, CefString>, repeated keys in insertion order)
// and its cursors.
#include <iterator>

#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/containers/dict_family.h"
#include "src/runtime/guard.h"
#include "src/runtime/text.h"

namespace {

using zinc::StrDictEx;

// Always adds: std::multimap places a new entry after the equal keys.
void Insert(ZincStrDictEx* handle, const CefString& key, CefString value) {
  // With (a,1), (b,2) in the map, inserting (a,3) gives (a,1), (a,3), (b,2). Inserting into a
  // multimap leaves existing iterators valid, so no cursor needs invalidating.
  auto entry = zinc::ObjectOf(handle)->emplace(key, CefString());
  zinc::AssignText(entry->second, value);
}

// The values of every entry with |key| as a new list, null when there is
// none; |cursor| (when not null) receives a new cursor at the first of them.
ZincStrVector* Find(ZincStrDictEx* handle, const CefString& key,
                    ZincStrDictExCursor** cursor) {
  // The handle must not be null here; both exports test it before they convert the key and call
  // this.
  StrDictEx* dict = zinc::ObjectOf(handle);
  const auto matches = dict->equal_range(key);
  // With no match, *cursor is left as the caller set it, so the host should go by the returned
  // list.
  if (matches.first == matches.second)
    return nullptr;
  return zinc::NewFilledBy<zinc::StrVector>([&](zinc::StrVector& values) {
    for (auto entry = matches.first; entry != matches.second; ++entry)
      values.push_back(entry->second);
    // Last, so that nothing can fail once the host owns a cursor.
    if (cursor) {
      *cursor = zinc::ToHandle(zinc::NewCursor(dict, matches.first));
    }
  });
}

// Removes the entries from |first| up to |last|.
void Erase(StrDictEx* dict, StrDictEx::iterator first,
           StrDictEx::iterator last) {
  // An empty range means that no key matched, and the registry need not be searched.
  if (first == last)
    return;
  // Cursors are matched by entry, not by key, since equal keys may stay behind: removing the first
  // of three equal entries leaves a cursor on the third alone. Multimap iterators have no order,
  // so the range is walked for each cursor of this dictionary.
  zinc::InvalidateCursorsOnEntries(dict, [&](StrDictEx::iterator denoted) {
    for (auto entry = first; entry != last; ++entry) {
      if (denoted == entry)
        return true;
    }
    return false;
  });
  // Must follow the invalidation, which compares iterators that this erase makes invalid.
  dict->erase(first, last);
}

}  // namespace

extern "C" {

ZincStrDictEx* ZINC_API ZincStrDictExAlloc(void) {
  return zinc::NewObject<ZincStrDictEx>();
}

// Cursors are registered by dictionary address, so those on the source stay with the source and
// the copy starts with none.
ZincStrDictEx* ZINC_API ZincStrDictExCopy(ZincStrDictEx* dict) {
  return zinc::StrDictExFamily::Copy(dict);
}

// Cursors on the dictionary outlive it but denote nothing from then on; the host still has to free
// them with ZincStrDictExErase.
void ZINC_API ZincStrDictExDestory(ZincStrDictEx* dict) {
  zinc::StrDictExFamily::Destroy(dict);
}

void ZINC_API ZincStrDictExClear(ZincStrDictEx* dict) {
  zinc::StrDictExFamily::Clear(dict);
}

// Counts entries, not distinct keys: a, a, b gives 3.
int ZINC_API ZincStrDictExGetBound(ZincStrDictEx* dict) {
  return zinc::StrDictExFamily::Bound(dict);
}

// The caller owns the cursor and frees it with ZincStrDictExErase. A null or empty dictionary
// gives null, so a walk reads the first entry before it asks for the next.
ZincStrDictExCursor* ZINC_API ZincStrDictExGetFirst(ZincStrDictEx* dict) {
  return zinc::StrDictExFamily::First(dict);
}

// After a 0 at the end of the dictionary the cursor denotes nothing and cannot be restarted, but
// it still has to be freed.
int ZINC_API ZincStrDictExGetNext(ZincStrDictEx* dict,
                                  ZincStrDictExCursor* cursor) {
  return zinc::StrDictExFamily::Next(dict, cursor);
}

// Frees the cursor and leaves its entry in the dictionary; entries are removed by key with the
// Remove exports.
void ZINC_API ZincStrDictExErase(ZincStrDictExCursor* cursor) {
  zinc::StrDictExFamily::Erase(cursor);
}

// A cursor that is null or denotes nothing gives 0, as it does for the other key and value
// readers.
int ZINC_API ZincStrDictExGetKeyA(ZincStrDictExCursor* cursor, char* buffer,
                                  int size) {
  return zinc::StrDictExFamily::KeyA(cursor, buffer, size);
}

int ZINC_API ZincStrDictExGetKeyW(ZincStrDictExCursor* cursor, wchar_t* buffer,
                                  int size) {
  return zinc::StrDictExFamily::KeyW(cursor, buffer, size);
}

int ZINC_API ZincStrDictExGetValueA(ZincStrDictExCursor* cursor, char* buffer,
                                    int size) {
  return zinc::StrDictExFamily::ValueA(cursor, buffer, size);
}

int ZINC_API ZincStrDictExGetValueW(ZincStrDictExCursor* cursor,
                                    wchar_t* buffer, int size) {
  return zinc::StrDictExFamily::ValueW(cursor, buffer, size);
}

int ZINC_API ZincStrDictExSetValueA(ZincStrDictExCursor* cursor,
                                    const char* value) {
  zinc::StrDictExFamily::SetValue(cursor, value, &zinc::FromAnsi);
  return 0;  // The result never says whether a value was set.
}

void ZINC_API ZincStrDictExInsertA(ZincStrDictEx* dict, const char* key,
                                   const char* value) {
  // Converting the text and adding the node can both allocate, so both run inside the guard.
  zinc::Guarded([&] {
    if (dict)
      Insert(dict, zinc::FromAnsi(key), zinc::FromAnsi(value));
  });
}

void ZINC_API ZincStrDictExInsertW(ZincStrDictEx* dict, const wchar_t* key,
                                   const wchar_t* value) {
  zinc::Guarded([&] {
    if (dict)
      Insert(dict, zinc::FromUtf16(key), zinc::FromUtf16(value));
  });
}

// The list holds copies of the values, so later changes to the dictionary do not reach it. The
// cursor denotes the first match, and moving it on goes past the equal keys into the rest of the
// dictionary.
ZincStrVector* ZINC_API ZincStrDictExFindA(ZincStrDictEx* dict, const char* key,
                                           ZincStrDictExCursor** cursor) {
  return zinc::Guarded<ZincStrVector*>(nullptr, [&]() -> ZincStrVector* {
    return dict ? Find(dict, zinc::FromAnsi(key), cursor) : nullptr;
  });
}

ZincStrVector* ZINC_API ZincStrDictExFindW(ZincStrDictEx* dict,
                                           const wchar_t* key,
                                           ZincStrDictExCursor** cursor) {
  return zinc::Guarded<ZincStrVector*>(nullptr, [&]() -> ZincStrVector* {
    return dict ? Find(dict, zinc::FromUtf16(key), cursor) : nullptr;
  });
}

// Removes every entry with the key, while the W form removes the first one: from (a,1), (a,2),
// (b,3), removing a leaves (b,3) here and (a,2), (b,3) there.
void ZINC_API ZincStrDictExRemoveA(ZincStrDictEx* dict, const char* key) {
  zinc::Guarded([&] {
    if (!dict)
      return;
    StrDictEx* entries = zinc::ObjectOf(dict);
    const auto matches = entries->equal_range(zinc::FromAnsi(key));
    Erase(entries, matches.first, matches.second);
  });
}

void ZINC_API ZincStrDictExRemoveW(ZincStrDictEx* dict, const wchar_t* key) {
  zinc::Guarded([&] {
    if (!dict)
      return;
    // lower_bound, not find: find may return any of the equal keys.
    StrDictEx* entries = zinc::ObjectOf(dict);
    const CefString wanted = zinc::FromUtf16(key);
    // lower_bound stops at the first key that is not less than the wanted one, which may be a
    // greater key. With keys a and c, looking for b stops at c; b < c then shows that b is absent,
    // and nothing is removed.
    auto first = entries->lower_bound(wanted);
    if (first != entries->end() && !(wanted < first->first))
      Erase(entries, first, std::next(first));
  });
}

void ZINC_API ZincStrDictExReplaceA(ZincStrDictExCursor* cursor,
                                    const char* value) {
  zinc::StrDictExFamily::SetValue(cursor, value, &zinc::FromAnsi);
}

// Changes the value in place, so other cursors on the same entry read the new text and the order
// of equal keys is kept.
void ZINC_API ZincStrDictExReplaceW(ZincStrDictExCursor* cursor,
                                    const wchar_t* value) {
  zinc::StrDictExFamily::SetValue(cursor, value, &zinc::FromUtf16);
}

}  // extern "C"
