// CefListValue: an indexed view of a list in a value tree.
#include <limits>
#include <new>

#include "libcef/api/required_args.h"
#include "libcef/threads/lock.h"
#include "libcef/values/values.h"

namespace engine {

namespace {
// Gives callers an indexed view onto a ListData that other views and parent containers may share.
// Public methods turn the int position into a size_t index, take ValuesLock and reach the items
// through holder_. Getters use LockedAt, which yields null out of range, while setters may write
// past the end and grow the list. Writes follow a fixed order: check that the view is writable,
// reserve room, take the incoming data, then put it in place, so that the steps that can refuse
// come before the list changes.
LiveCounter g_list_counter("CefListValue");
}  // namespace

ListValueImpl::ListValueImpl(bool read_only)
    : read_only_(read_only), live_(g_list_counter) {}

// The new view becomes the owner of data, and LockedCopyOrDetach may later move that data into
// another container.
CefRefPtr<ListValueImpl> ListValueImpl::CreateOwner(
    std::shared_ptr<ListData> data, bool read_only) {
  CefRefPtr<ListValueImpl> value = new ListValueImpl(read_only);
  value->holder_.SetOwned(std::move(data));
  return value;
}

// The new view shares data that belongs elsewhere: writes through it change the original list, and
// placing it in another container copies it.
CefRefPtr<ListValueImpl> ListValueImpl::CreateReference(
    const std::shared_ptr<ListData>& data, bool read_only) {
  CefRefPtr<ListValueImpl> value = new ListValueImpl(read_only);
  value->holder_.SetReferenced(data);
  return value;
}

// Callers must hold ValuesLock. Null means a read-only view or one whose data is gone, and setters
// return false for both.
std::shared_ptr<ListData> ListValueImpl::LockedWritable() const {
  return read_only_ ? nullptr : holder_.Get();
}

// The pointer leads into the items array, so it is good only while pin is alive, the lock is held
// and the list is not resized. The one upper bound check also covers negative positions, which
// SlotIndex turns into the largest size_t.
const ValueSlot* ListValueImpl::LockedAt(
    size_t index, std::shared_ptr<ListData>* pin) const {
  *pin = holder_.Get();
  if (!*pin || index >= (*pin)->items.size())
    return nullptr;
  return &(*pin)->items[index];
}

// Makes room for a value at |index| without changing the list yet, so that a
// store that cannot happen has no effect at all.
bool ListValueImpl::LockedReserve(ListData* data, size_t index) {
  if (index < data->items.size())
    return true;
  // Must come before index + 1 is computed. A position of -1 arrives as the largest size_t, where
  // adding 1 would wrap to 0 and the reserve would appear to succeed.
  if (index >= data->items.max_size())
    return false;
  try {
    // Reserving changes capacity but not size, so callers see the same list if a later step fails.
    // A huge position is a request for that many slots and can run out of memory, which becomes a
    // false result instead of an exception.
    data->items.reserve(index + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Puts |slot| at |index| after LockedReserve, padding with nulls up to it.
void ListValueImpl::LockedPut(ListData* data, size_t index, ValueSlot slot) {
  // In a list of 3, putting at index 5 resizes to 6: slots 3 and 4 become nulls and slot 5
  // receives the value. The earlier reserve means this resize needs no new array, so it does not
  // fail once the incoming data has been taken.
  if (index >= data->items.size())
    data->items.resize(index + 1);
  data->items[index] = std::move(slot);
}

// Serves the setters whose slot is built without taking data from another view. Those that do take
// data run the same steps themselves, with the take between reserve and put.
bool ListValueImpl::Store(size_t index, ValueSlot slot) {
  std::shared_ptr<ListData> data = LockedWritable();
  if (!data || !LockedReserve(data.get(), index))
    return false;
  LockedPut(data.get(), index, std::move(slot));
  return true;
}

// Supplies the data for placing this list inside another container whose data is target. An owner
// releases its data to the caller; a reference, or an owner whose tree holds target, yields a
// copy.
std::shared_ptr<ListData> ListValueImpl::LockedCopyOrDetach(
    const void* target) {
  std::shared_ptr<ListData> mine = holder_.Get();
  if (!mine)
    return nullptr;
  if (holder_.IsOwner()) {
    ValueSlot root;
    root.type = VTYPE_LIST;
    root.list = mine;
    // If list A holds list B and A is being set into B, target is B's data and is found under A.
    // Moving A would close a loop, so it falls through to the copy and A remains an owner.
    if (!TreeContains(root, target))
      return holder_.Release();
  }
  return CopyList(*mine);
}

bool ListValueImpl::IsValid() {
  std::lock_guard<Lock> guard(ValuesLock());
  return holder_.Get() != nullptr;
}

bool ListValueImpl::IsOwned() {
  std::lock_guard<Lock> guard(ValuesLock());
  return LockedIsOwned();
}

bool ListValueImpl::IsReadOnly() {
  std::lock_guard<Lock> guard(ValuesLock());
  // Also true when the data is gone, matching the writes that LockedWritable would refuse.
  return read_only_ || !holder_.Get();
}

bool ListValueImpl::IsSame(CefRefPtr<CefListValue> that) {
  if (engine::AnyMissing(that))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> mine = holder_.Get();
  // Identity of the shared data decides, so two lists with the same contents but separate data are
  // not the same. The null test comes first so that two views without data do not match.
  return mine && mine == static_cast<ListValueImpl*>(that.get())->LockedData();
}

bool ListValueImpl::IsEqual(CefRefPtr<CefListValue> that) {
  if (engine::AnyMissing(that))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> mine = holder_.Get();
  std::shared_ptr<ListData> theirs =
      static_cast<ListValueImpl*>(that.get())->LockedData();
  // The pointer test avoids walking a list against itself; otherwise the contents are compared. If
  // either side has lost its data the answer is false.
  return mine && theirs && (mine == theirs || ListsEqual(*mine, *theirs));
}

CefRefPtr<CefListValue> ListValueImpl::Copy() {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> mine = holder_.Get();
  if (!mine)
    return nullptr;
  // The copy is writable and owns its data whatever this view's read-only flag, because it shares
  // nothing with the original.
  return CreateOwner(CopyList(*mine), false).get();
}

bool ListValueImpl::SetSize(size_t size) {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> data = LockedWritable();
  if (!data)
    return false;
  // A size equal to max_size is allowed here, whereas LockedReserve refuses an index equal to it,
  // since that index would need one slot more. Without this check resize would throw
  // std::length_error, which the handler below does not catch.
  if (size > data->items.max_size())
    return false;
  try {
    // Growing pads with null slots and shrinking drops the slots at the end: going from 5 to 2
    // keeps indices 0 and 1.
    data->items.resize(size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

size_t ListValueImpl::GetSize() {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> data = holder_.Get();
  // Zero is returned both for an empty list and for a view without data.
  return data ? data->items.size() : 0;
}

bool ListValueImpl::Clear() {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> data = LockedWritable();
  if (!data)
    return false;
  data->items.clear();
  return true;
}

namespace {

// CEF's list indices are ints; a negative one names no slot, and maps to a
// position no list reaches.
size_t SlotIndex(int position) {
  return position < 0 ? std::numeric_limits<size_t>::max()
                      : static_cast<size_t>(position);
}

}  // namespace

bool ListValueImpl::Remove(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> data = LockedWritable();
  // Unlike the setters, removal never grows the list: a position at or past the end, or a negative
  // one, returns false.
  if (!data || index >= data->items.size())
    return false;
  // Later items move down by one, so removing position 1 from three items leaves the former item 2
  // at position 1. A caller removing several positions in a loop should go from the highest down.
  data->items.erase(data->items.begin() + index);
  return true;
}

CefValueType ListValueImpl::GetType(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> pin;
  const ValueSlot* slot = LockedAt(index, &pin);
  // VTYPE_INVALID marks a position with no slot. A padded position does have a slot and reports
  // that slot's type.
  return slot ? slot->type : VTYPE_INVALID;
}

CefRefPtr<CefValue> ListValueImpl::GetValue(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> pin;
  const ValueSlot* slot = LockedAt(index, &pin);
  if (!slot)
    return nullptr;
  // A container is wrapped as a reference to the stored data with this view's read-only flag, so
  // edits through it reach this list; a simple value is a detached copy.
  return ValueImpl::LockedFromSlot(*slot, read_only_).get();
}

bool ListValueImpl::GetBool(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  // Holds the list alive until SlotBool has read the slot. An out-of-range position is passed on
  // as a null slot, here and in the other typed getters.
  std::shared_ptr<ListData> pin;
  return SlotBool(LockedAt(index, &pin));
}

int ListValueImpl::GetInt(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> pin;
  return SlotInt(LockedAt(index, &pin));
}

double ListValueImpl::GetDouble(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> pin;
  return SlotDouble(LockedAt(index, &pin));
}

CefString ListValueImpl::GetString(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> pin;
  return SlotString(LockedAt(index, &pin));
}

CefRefPtr<CefBinaryValue> ListValueImpl::GetBinary(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> pin;
  return LockedBinaryView(LockedAt(index, &pin));
}

CefRefPtr<CefDictionaryValue> ListValueImpl::GetDictionary(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> pin;
  // The read-only flag goes down with the child view, so a read-only list does not open a way to
  // change what it contains.
  return LockedDictionaryView(LockedAt(index, &pin), read_only_);
}

CefRefPtr<CefListValue> ListValueImpl::GetList(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> pin;
  return LockedListView(LockedAt(index, &pin), read_only_);
}

bool ListValueImpl::SetValue(int position, CefRefPtr<CefValue> value) {
  if (engine::AnyMissing(value))
    return false;
  const size_t index = SlotIndex(position);
  if (!value)
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> data = LockedWritable();
  if (!data)
    return false;
  ValueImpl* impl = static_cast<ValueImpl*>(value.get());
  ValueSlot slot;
  // Reserve comes first because it can fail without side effects, while LockedTake may empty the
  // view that owns the data. In the other order, a failed reserve would lose the caller's data.
  if (!LockedReserve(data.get(), index) ||
      !impl->LockedTake(data.get(), &slot))
    return false;
  LockedPut(data.get(), index, std::move(slot));
  // Uses the slot in its final place, since the local one has been moved from. For a container,
  // the caller's value then refers to the data in this list, so later edits through it show here.
  impl->LockedRebind(data->items[index], read_only_);
  return true;
}

bool ListValueImpl::SetNull(int position) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  // Grows the list like any other setter: SetNull(3) on an empty list leaves four null items.
  return Store(index, NullSlot());
}

bool ListValueImpl::SetBool(int position, bool value) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  return Store(index, BoolSlot(value));
}

bool ListValueImpl::SetInt(int position, int value) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  return Store(index, IntSlot(value));
}

bool ListValueImpl::SetDouble(int position, double value) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  return Store(index, DoubleSlot(value));
}

bool ListValueImpl::SetString(int position, const CefString& value) {
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  return Store(index, StringSlot(value));
}

bool ListValueImpl::SetBinary(int position, CefRefPtr<CefBinaryValue> value) {
  if (engine::AnyMissing(value))
    return false;
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> data = LockedWritable();
  ValueSlot slot;
  // The list's room is secured before the binary is taken, so a refused position leaves the
  // caller's binary alone.
  if (!data || !LockedReserve(data.get(), index) ||
      !LockedTakeBinary(value, &slot))
    return false;
  LockedPut(data.get(), index, std::move(slot));
  return true;
}

bool ListValueImpl::SetDictionary(int position,
                                  CefRefPtr<CefDictionaryValue> value) {
  if (engine::AnyMissing(value))
    return false;
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> data = LockedWritable();
  ValueSlot slot;
  // The raw pointer to this list's data tells the take where the dictionary is going; a dictionary
  // that already contains this list must be copied, not moved.
  if (!data || !LockedReserve(data.get(), index) ||
      !LockedTakeDictionary(value, data.get(), &slot))
    return false;
  LockedPut(data.get(), index, std::move(slot));
  return true;
}

bool ListValueImpl::SetList(int position, CefRefPtr<CefListValue> value) {
  if (engine::AnyMissing(value))
    return false;
  const size_t index = SlotIndex(position);
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<ListData> data = LockedWritable();
  ValueSlot slot;
  // This also covers setting a list into itself or into a list nested in it, which must not create
  // a cycle.
  if (!data || !LockedReserve(data.get(), index) ||
      !LockedTakeList(value, data.get(), &slot))
    return false;
  LockedPut(data.get(), index, std::move(slot));
  return true;
}

}  // namespace engine

// A new list is empty, writable and the owner of its data, ready to be moved into a container
// without a copy.
CefRefPtr<CefListValue> CefListValue::Create() {
  return engine::ListValueImpl::CreateOwner(
             std::make_shared<engine::ListData>(), false)
      .get();
}
