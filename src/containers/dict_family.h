// What the two dictionary families share: ZincStrDict (unique keys) and
// ZincStrDictEx (repeated keys) each have their own export of every one of
// these operations, and both forward here.
#ifndef ZINC_SRC_CONTAINERS_DICT_FAMILY_H_
#define ZINC_SRC_CONTAINERS_DICT_FAMILY_H_

#include "src/containers/containers.h"
#include "src/runtime/guard.h"
#include "src/runtime/text.h"

namespace zinc {

template <class Dict, class Handle, class Cursor>
struct DictFamily {
  using Entry = typename Dict::value_type;

  static Dict* Of(Handle* dict) { return ObjectOf(dict); }

  // The entry a cursor denotes, or null.
  static Entry* EntryAt(Cursor* cursor) { return EntryOf(ObjectOf(cursor)); }

  static Handle* Copy(Handle* dict) { return CopyObject(dict); }

  static void Destroy(Handle* dict) {
    if (!dict)
      return;
    InvalidateCursors(dict);
    delete Of(dict);
  }

  static void Clear(Handle* dict) {
    if (!dict)
      return;
    InvalidateCursors(dict);
    Of(dict)->clear();
  }

  static int Bound(Handle* dict) {
    return dict ? static_cast<int>(Of(dict)->size()) : 0;
  }

  static Cursor* First(Handle* dict) {
    return Guarded<Cursor*>(nullptr, [&]() -> Cursor* {
      Dict* entries = Of(dict);
      if (!entries || entries->empty())
        return nullptr;
      return ToHandle(NewCursor(entries, entries->begin()));
    });
  }

  static int Next(Handle* dict, Cursor* cursor) {
    return MoveToNext(Of(dict), ObjectOf(cursor));
  }

  static void Erase(Cursor* cursor) {
    FreeCursor(ObjectOf(cursor));
  }

  static int KeyA(Cursor* cursor, char* buffer, int size) {
    return Guarded(0, [&] {
      Entry* entry = EntryAt(cursor);
      return entry ? CopyOutAnsi(entry->first, buffer, size) : 0;
    });
  }

  static int KeyW(Cursor* cursor, wchar_t* buffer, int size) {
    Entry* entry = EntryAt(cursor);
    return entry ? CopyOutUtf16(entry->first, buffer, size) : 0;
  }

  static int ValueA(Cursor* cursor, char* buffer, int size) {
    return Guarded(0, [&] {
      Entry* entry = EntryAt(cursor);
      return entry ? CopyOutAnsi(entry->second, buffer, size) : 0;
    });
  }

  static int ValueW(Cursor* cursor, wchar_t* buffer, int size) {
    Entry* entry = EntryAt(cursor);
    return entry ? CopyOutUtf16(entry->second, buffer, size) : 0;
  }

  // Replaces the value of the cursor's entry; the key and place stay.
  // |convert| turns the host's text into a CefString (FromAnsi, FromUtf16).
  template <class Char>
  static void SetValue(Cursor* cursor, const Char* value,
                       CefString (*convert)(const Char*)) {
    Guarded([&] {
      if (Entry* entry = EntryAt(cursor))
        AssignText(entry->second, convert(value));
    });
  }
};

using StrDictFamily = DictFamily<StrDict, ZincStrDict, ZincStrDictCursor>;
using StrDictExFamily =
    DictFamily<StrDictEx, ZincStrDictEx, ZincStrDictExCursor>;

}  // namespace zinc

#endif  // ZINC_SRC_CONTAINERS_DICT_FAMILY_H_
