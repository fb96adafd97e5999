// The containers behind the vector and dictionary handles. A handle is the
// address of CEF's own container type, so lists and maps pass to and from
// CEF unchanged: ZincStrVector is a std::vector<CefString> (CEF's argument
// and frame-name lists), ZincInt64Vector a std::vector<int64> (frame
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

namespace zinc {

using StrVector = std::vector<CefString>;
using Int64Vector = std::vector<int64>;
using StrDict = std::map<CefString, CefString>;
using StrDictEx = std::multimap<CefString, CefString>;

// Handle casts; a null handle gives a null container.
inline StrVector* AsStrVector(ZincStrVector* list) {
  return reinterpret_cast<StrVector*>(list);
}
inline Int64Vector* AsInt64Vector(ZincInt64Vector* list) {
  return reinterpret_cast<Int64Vector*>(list);
}
inline StrDict* AsStrDict(ZincStrDict* dict) {
  return reinterpret_cast<StrDict*>(dict);
}
inline StrDictEx* AsStrDictEx(ZincStrDictEx* dict) {
  return reinterpret_cast<StrDictEx*>(dict);
}

inline ZincStrVector* ToHandle(StrVector* list) {
  return reinterpret_cast<ZincStrVector*>(list);
}
inline ZincInt64Vector* ToHandle(Int64Vector* list) {
  return reinterpret_cast<ZincInt64Vector*>(list);
}
inline ZincStrDict* ToHandle(StrDict* dict) {
  return reinterpret_cast<ZincStrDict*>(dict);
}
inline ZincStrDictEx* ToHandle(StrDictEx* dict) {
  return reinterpret_cast<ZincStrDictEx*>(dict);
}

// Gives |target| the text of |text|, a converted input, without copying the
// text again (CefString has no move).
inline void AssignText(CefString& target, CefString text) noexcept {
  target.swap(text);
}

// New, empty containers owned by the host (freed by the family's Destory
// export). Every export that returns a list or a dictionary makes it here.
// They throw std::bad_alloc like any allocation; call them inside Guarded.
ZincStrVector* NewStrVector();
ZincInt64Vector* NewInt64Vector();
ZincStrDict* NewStrDict();
ZincStrDictEx* NewStrDictEx();

// The element at |index| of a list, or null for a null list or an index
// outside 0 .. count-1.
template <class List>
inline typename List::value_type* ElementAt(List* list, int index) {
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size())
    return nullptr;
  return &(*list)[index];
}

// A new, independent copy of a container handle, or null for null.
// Throws std::bad_alloc; call it inside Guarded.
template <class Container, class Handle>
inline Handle* CopyOf(Handle* handle) {
  const Container* source = reinterpret_cast<const Container*>(handle);
  return source ? ToHandle(new Container(*source)) : nullptr;
}

// A new host-owned container that |fill| (typically a CEF method taking the
// container by reference) has filled. If |fill| throws, the container is
// freed and the exception goes on to the caller's Guarded.
template <class Container, class Fill>
inline auto NewFilledBy(Fill fill) -> decltype(ToHandle((Container*)nullptr)) {
  std::unique_ptr<Container> container(new Container);
  fill(*container);
  return ToHandle(container.release());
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

inline StrDictCursor* AsCursor(ZincStrDictCursor* cursor) {
  return reinterpret_cast<StrDictCursor*>(cursor);
}
inline StrDictExCursor* AsCursor(ZincStrDictExCursor* cursor) {
  return reinterpret_cast<StrDictExCursor*>(cursor);
}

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
