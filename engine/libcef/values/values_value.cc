// CefValue: a value of any type. Simple values are held here; binary,
// dictionary and list values are held as the view objects they were set
// with, so that changes made through those views show here.
#include "libcef/api/required_args.h"
#include "libcef/threads/lock.h"
#include "libcef/values/values.h"

namespace engine {

namespace {
// Holds one value of any type and converts between that form and the ValueSlot form used inside
// containers. At most one of binary_, dictionary_ and list_ is set; when none is, the value is in
// simple_. Setting a container only keeps the view object, and its data moves or is copied when
// this value is itself stored: the container calls LockedTake to get the data, stores it, then
// calls LockedRebind so that this object follows it. ValuesLock guards the members, and the Locked
// methods expect it to be held.
LiveCounter g_value_counter("CefValue");

// The downcast is unchecked and relies on the object behind the interface being the engine's own
// implementation class.
BinaryValueImpl* AsImpl(CefBinaryValue* value) {
  return static_cast<BinaryValueImpl*>(value);
}
DictionaryValueImpl* AsImpl(CefDictionaryValue* value) {
  return static_cast<DictionaryValueImpl*>(value);
}
ListValueImpl* AsImpl(CefListValue* value) {
  return static_cast<ListValueImpl*>(value);
}
}  // namespace

ValueImpl::ValueImpl() : live_(g_value_counter) {}

// Clearing all three views keeps the rule that at most one is set; methods test them in turn and
// would otherwise report a stale container.
void ValueImpl::LockedSetSimple(ValueSlot slot) {
  binary_ = nullptr;
  dictionary_ = nullptr;
  list_ = nullptr;
  simple_ = std::move(slot);
}

// Fills out with a snapshot that shares a container's data rather than copying it. False means
// that the held view has lost its data; the type is set even then, so callers must test the result
// first. A simple value always succeeds.
bool ValueImpl::LockedCurrent(ValueSlot* out) const {
  if (binary_) {
    out->type = VTYPE_BINARY;
    out->binary = AsImpl(binary_.get())->LockedData();
    return out->binary != nullptr;
  }
  if (dictionary_) {
    out->type = VTYPE_DICTIONARY;
    out->dictionary = AsImpl(dictionary_.get())->LockedData();
    return out->dictionary != nullptr;
  }
  if (list_) {
    out->type = VTYPE_LIST;
    out->list = AsImpl(list_.get())->LockedData();
    return out->list != nullptr;
  }
  *out = simple_;
  return true;
}

// Makes the value object that container getters return. Containers are attached as references, so
// the slot's owner keeps its data, and read_only is applied to the new view.
CefRefPtr<ValueImpl> ValueImpl::LockedFromSlot(const ValueSlot& slot,
                                               bool read_only) {
  CefRefPtr<ValueImpl> value = new ValueImpl();
  switch (slot.type) {
    case VTYPE_BINARY:
      value->binary_ = BinaryValueImpl::CreateReference(slot.binary).get();
      break;
    case VTYPE_DICTIONARY:
      value->dictionary_ =
          DictionaryValueImpl::CreateReference(slot.dictionary, read_only)
              .get();
      break;
    case VTYPE_LIST:
      value->list_ = ListValueImpl::CreateReference(slot.list, read_only).get();
      break;
    default:
      // Simple values share nothing with the slot, so setting the returned object later does not
      // write back to the container.
      value->simple_ = CopySlot(slot);
      break;
  }
  return value;
}

// Produces a slot to store in the container whose data is target. The held view may lose its data
// in the process, so a successful store is followed by LockedRebind. Binaries need no target,
// since they cannot contain it.
bool ValueImpl::LockedTake(const void* target, ValueSlot* out) {
  if (binary_)
    return LockedTakeBinary(binary_, out);
  if (dictionary_)
    return LockedTakeDictionary(dictionary_, target, out);
  if (list_)
    return LockedTakeList(list_, target, out);
  *out = CopySlot(simple_);
  return true;
}

// Swaps the held view for a reference to the data in its new place. The slot came from LockedTake
// on this same object, so its type matches the view already set and the other two are null.
void ValueImpl::LockedRebind(const ValueSlot& stored, bool read_only) {
  switch (stored.type) {
    case VTYPE_BINARY:
      binary_ = BinaryValueImpl::CreateReference(stored.binary).get();
      break;
    case VTYPE_DICTIONARY:
      dictionary_ =
          DictionaryValueImpl::CreateReference(stored.dictionary, read_only)
              .get();
      break;
    case VTYPE_LIST:
      list_ = ListValueImpl::CreateReference(stored.list, read_only).get();
      break;
    // A simple value was copied into the container and stays independent of it.
    default:
      break;
  }
}

bool ValueImpl::IsValid() {
  std::lock_guard<Lock> guard(ValuesLock());
  ValueSlot current;
  return LockedCurrent(&current);
}

bool ValueImpl::IsOwned() {
  std::lock_guard<Lock> guard(ValuesLock());
  // Uses the Locked form because ValuesLock is already held here and the public IsOwned takes it
  // itself. A simple value has no container data to be owned, so it falls through to false.
  if (binary_)
    return AsImpl(binary_.get())->LockedIsOwned();
  if (dictionary_)
    return AsImpl(dictionary_.get())->LockedIsOwned();
  if (list_)
    return AsImpl(list_.get())->LockedIsOwned();
  return false;
}

// A binary cannot be changed through any view, so a value holding one is
// read-only; a dictionary or list is as writable as the view held.
bool ValueImpl::IsReadOnly() {
  std::lock_guard<Lock> guard(ValuesLock());
  if (binary_)
    return true;
  if (dictionary_)
    return AsImpl(dictionary_.get())->read_only();
  if (list_)
    return AsImpl(list_.get())->read_only();
  return false;
}

// Only complex values can be the same; two simple values never are, unless
// they are one object.
bool ValueImpl::IsSame(CefRefPtr<CefValue> that) {
  if (engine::AnyMissing(that))
    return false;
  // Comes before the data is looked at, so an object is the same as itself even when it is simple
  // or its data is gone.
  if (that.get() == this)
    return true;
  std::lock_guard<Lock> guard(ValuesLock());
  ValueImpl* other = static_cast<ValueImpl*>(that.get());
  ValueSlot mine, theirs;
  if (!LockedCurrent(&mine) || !other->LockedCurrent(&theirs))
    return false;
  // Only the member that matches the type is filled in, so the pointers are comparable only once
  // the types agree.
  if (mine.type != theirs.type)
    return false;
  switch (mine.type) {
    case VTYPE_BINARY:
      return mine.binary == theirs.binary;
    case VTYPE_DICTIONARY:
      return mine.dictionary == theirs.dictionary;
    case VTYPE_LIST:
      return mine.list == theirs.list;
    default:
      return false;
  }
}

bool ValueImpl::IsEqual(CefRefPtr<CefValue> that) {
  if (engine::AnyMissing(that))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  ValueImpl* other = static_cast<ValueImpl*>(that.get());
  ValueSlot mine, theirs;
  // There is no identity shortcut as in IsSame: a value whose data is gone is not equal even to
  // itself.
  if (!LockedCurrent(&mine) || !other->LockedCurrent(&theirs))
    return false;
  return SlotsEqual(mine, theirs);
}

// A copy of a value whose data is gone is a null value.
CefRefPtr<CefValue> ValueImpl::Copy() {
  std::lock_guard<Lock> guard(ValuesLock());
  CefRefPtr<ValueImpl> copy = new ValueImpl();
  ValueSlot current;
  if (!LockedCurrent(&current))
    return copy.get();
  // The snapshot still shares data with the held view, so it is copied before a new owner is built
  // on it. The result is writable even if the source was read-only.
  ValueSlot data = CopySlot(current);
  switch (data.type) {
    case VTYPE_BINARY:
      copy->binary_ = BinaryValueImpl::CreateOwner(data.binary).get();
      break;
    case VTYPE_DICTIONARY:
      copy->dictionary_ =
          DictionaryValueImpl::CreateOwner(data.dictionary, false).get();
      break;
    case VTYPE_LIST:
      copy->list_ = ListValueImpl::CreateOwner(data.list, false).get();
      break;
    default:
      copy->simple_ = std::move(data);
      break;
  }
  return copy.get();
}

// Goes by which view is held without checking its data, so a dictionary value whose data is gone
// still reports VTYPE_DICTIONARY while IsValid returns false.
CefValueType ValueImpl::GetType() {
  std::lock_guard<Lock> guard(ValuesLock());
  if (binary_)
    return VTYPE_BINARY;
  if (dictionary_)
    return VTYPE_DICTIONARY;
  if (list_)
    return VTYPE_LIST;
  return simple_.type;
}

bool ValueImpl::GetBool() {
  std::lock_guard<Lock> guard(ValuesLock());
  // Reads simple_ whatever is held. While a container is held simple_ is a null slot, so an
  // earlier bool does not show through.
  return SlotBool(&simple_);
}

int ValueImpl::GetInt() {
  std::lock_guard<Lock> guard(ValuesLock());
  return SlotInt(&simple_);
}

double ValueImpl::GetDouble() {
  std::lock_guard<Lock> guard(ValuesLock());
  return SlotDouble(&simple_);
}

CefString ValueImpl::GetString() {
  std::lock_guard<Lock> guard(ValuesLock());
  return SlotString(&simple_);
}

CefRefPtr<CefBinaryValue> ValueImpl::GetBinary() {
  std::lock_guard<Lock> guard(ValuesLock());
  // Hands back the held object itself, or null if the value is of another type. The dictionary and
  // list getters below do the same, so edits through the result show here.
  return binary_;
}

CefRefPtr<CefDictionaryValue> ValueImpl::GetDictionary() {
  std::lock_guard<Lock> guard(ValuesLock());
  return dictionary_;
}

CefRefPtr<CefListValue> ValueImpl::GetList() {
  std::lock_guard<Lock> guard(ValuesLock());
  return list_;
}

bool ValueImpl::SetNull() {
  std::lock_guard<Lock> guard(ValuesLock());
  LockedSetSimple(NullSlot());
  return true;
}

bool ValueImpl::SetBool(bool value) {
  std::lock_guard<Lock> guard(ValuesLock());
  LockedSetSimple(BoolSlot(value));
  return true;
}

bool ValueImpl::SetInt(int value) {
  std::lock_guard<Lock> guard(ValuesLock());
  LockedSetSimple(IntSlot(value));
  return true;
}

bool ValueImpl::SetDouble(double value) {
  std::lock_guard<Lock> guard(ValuesLock());
  LockedSetSimple(DoubleSlot(value));
  return true;
}

bool ValueImpl::SetString(const CefString& value) {
  // The slot is built before the lock is taken, so the string work does not hold up other users of
  // the value tree.
  ValueSlot slot = StringSlot(value);
  std::lock_guard<Lock> guard(ValuesLock());
  LockedSetSimple(std::move(slot));
  return true;
}

bool ValueImpl::SetBinary(CefRefPtr<CefBinaryValue> value) {
  if (engine::AnyMissing(value))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  // Must run before the assignment, because it clears binary_ along with the other views.
  LockedSetSimple(NullSlot());
  binary_ = value;
  return true;
}

bool ValueImpl::SetDictionary(CefRefPtr<CefDictionaryValue> value) {
  if (engine::AnyMissing(value))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  LockedSetSimple(NullSlot());
  // Keeps the caller's view without moving or copying its data, so ownership does not change yet.
  // That happens when this value is stored in a dictionary or list.
  dictionary_ = value;
  return true;
}

bool ValueImpl::SetList(CefRefPtr<CefListValue> value) {
  if (engine::AnyMissing(value))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  // Drops whatever was held before, so a value that held a dictionary now reports only the list.
  LockedSetSimple(NullSlot());
  list_ = value;
  return true;
}

}  // namespace engine

// A new value is null.
CefRefPtr<CefValue> CefValue::Create() {
  return new engine::ValueImpl();
}
