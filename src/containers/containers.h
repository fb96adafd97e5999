// The containers behind the vector and dictionary handles, and the cursors
// of the dictionaries. A handle is the address of CEF's own container type
// (runtime/handles.h says which), so lists and maps pass to and from CEF
// unchanged: ZincStrVector is a std::vector<CefString> (CEF's argument and
// frame-name lists), ZincInt64Vector a std::vector<int64> (frame
// identifiers), ZincStrDict a std::map<CefString, CefString> (the switch
// map) and ZincStrDictEx a std::multimap<CefString, CefString> (the header
// map).
#ifndef ZINC_SRC_CONTAINERS_CONTAINERS_H_
#define ZINC_SRC_CONTAINERS_CONTAINERS_H_

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"
#include "include/zincaro.h"
#include "src/runtime/handles.h"

namespace zinc {

// Gives |target| the text of |text|, a converted input, without copying the
// text again (CefString has no move).
inline void AssignText(CefString& target, CefString text) noexcept {
  target.swap(text);
}

// The element at |index| of a list, or null for a null list or an index
// outside 0 .. count-1.
template <class List>
inline typename List::value_type* ElementAt(List* list, int index) {
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size())
    return nullptr;
  return &(*list)[index];
}

// Makes every cursor on |dict| (a StrDict or StrDictEx) denote nothing.
// Call it before a dictionary that cursors may walk is cleared, refilled or
// freed by anything other than the dictionary exports, e.g. when CEF fills
// a host dictionary or when a dictionary lent to a callback goes away.
// Costs one atomic load while no cursor exists anywhere.
void InvalidateCursors(const void* dict);

// Cursors.
//
// A cursor denotes one entry of one dictionary, or nothing. The dictionary
// handle must be exactly the std container, so the cursors of a dictionary
// are kept in a process-wide registry keyed by the dictionary's address:
// whatever removes entries first makes the cursors on them denote nothing,
// and such a cursor never touches its dictionary again. A cursor that has
// moved past the last entry denotes nothing too (an end position never
// comes back to an entry).

struct CursorRecord {
  // The dictionary whose entry this cursor denotes; null once it denotes
  // nothing. Written only by the thread that uses the dictionary.
  const void* dict = nullptr;
};

template <class Dict>
struct DictCursor : CursorRecord {
  typename Dict::iterator entry;
};
using StrDictCursor = DictCursor<StrDict>;
using StrDictExCursor = DictCursor<StrDictEx>;

ZINC_OBJECT_HANDLE(StrDictCursor, ZincStrDictCursor);
ZINC_OBJECT_HANDLE(StrDictExCursor, ZincStrDictExCursor);

// The entry a cursor denotes, or null for a null cursor or one that denotes
// nothing.
template <class Dict>
inline typename Dict::value_type* EntryOf(DictCursor<Dict>* cursor) {
  return cursor && cursor->dict ? &*cursor->entry : nullptr;
}

// Records |cursor| (its dict and entry set) as a live cursor of its
// dictionary. Throws std::bad_alloc; the caller still owns the cursor then.
void TrackCursor(CursorRecord* cursor);

// Makes |cursor| denote nothing and drops it from the registry. Used when it
// moves past the end and before Erase frees it.
void ForgetCursor(CursorRecord* cursor) noexcept;

namespace internal {
extern std::atomic<int> live_cursor_count;
using CursorTest = bool (*)(CursorRecord* cursor, void* context);
void InvalidateCursorsWhere(const void* dict, CursorTest doomed,
                            void* context) noexcept;
}  // namespace internal

// Makes the cursors of |dict| whose entry (an iterator) satisfies |doomed|
// denote nothing. Call it before erasing those entries.
template <class Dict, class Predicate>
inline void InvalidateCursorsOnEntries(Dict* dict, Predicate doomed) noexcept {
  if (internal::live_cursor_count.load(std::memory_order_acquire) == 0)
    return;
  internal::InvalidateCursorsWhere(
      dict,
      [](CursorRecord* cursor, void* context) {
        return (*static_cast<Predicate*>(context))(
            static_cast<DictCursor<Dict>*>(cursor)->entry);
      },
      &doomed);
}

// A new cursor at |entry| of |dict|, tracked. Throws std::bad_alloc.
template <class Dict>
DictCursor<Dict>* NewCursor(Dict* dict, typename Dict::iterator entry) {
  std::unique_ptr<DictCursor<Dict>> cursor(new DictCursor<Dict>);
  cursor->dict = dict;
  cursor->entry = entry;
  TrackCursor(cursor.get());
  return cursor.release();
}

// Moves |cursor| on to the next entry of |dict|: 1 when it denotes an
// entry, 0 once past the last, for a null argument or for a cursor that
// denotes nothing or belongs to another dictionary.
template <class Dict>
int MoveToNext(Dict* dict, DictCursor<Dict>* cursor) noexcept {
  if (!dict || !cursor || cursor->dict != dict)
    return 0;
  if (++cursor->entry != dict->end())
    return 1;
  ForgetCursor(cursor);
  return 0;
}

// Erase: frees the cursor whatever it denotes; the dictionary is untouched.
template <class Dict>
void FreeCursor(DictCursor<Dict>* cursor) noexcept {
  if (!cursor)
    return;
  ForgetCursor(cursor);
  delete cursor;
}

}  // namespace zinc

#endif  // ZINC_SRC_CONTAINERS_CONTAINERS_H_
