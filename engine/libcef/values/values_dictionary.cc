// CefDictionaryValue: a keyed view of a dictionary in a value tree. Keys are
// taken as they are: a dot in a key is part of the key, not a path.
#include "libcef/api/required_args.h"
#include "libcef/threads/lock.h"
#include "libcef/values/values.h"

namespace engine {

namespace {
// Gives callers a keyed view onto a DictionaryData that other views and parent containers may
// share. Public methods reject missing arguments first, then take ValuesLock, and only then reach
// the data through holder_; the Locked helpers and Store take no lock and rely on the caller's.
// Getters go through LockedFind, and setters build a ValueSlot and place it in the map. A view
// either owns its data or refers to data held elsewhere, and the data can go away while the view
// lives, so methods handle a null holder_ result.
LiveCounter g_dictionary_counter("CefDictionaryValue");
}  // namespace

DictionaryValueImpl::DictionaryValueImpl(bool read_only)
    : read_only_(read_only), live_(g_dictionary_counter) {}

// The new view becomes the owner of data, which later lets LockedCopyOrDetach hand that data over
// without copying it.
CefRefPtr<DictionaryValueImpl> DictionaryValueImpl::CreateOwner(
    std::shared_ptr<DictionaryData> data, bool read_only) {
  CefRefPtr<DictionaryValueImpl> value = new DictionaryValueImpl(read_only);
  value->holder_.SetOwned(std::move(data));
  return value;
}

// The new view shares data that belongs elsewhere, so changes made through it show in the tree it
// came from. LockedCopyOrDetach copies from such a view and does not detach.
CefRefPtr<DictionaryValueImpl> DictionaryValueImpl::CreateReference(
    const std::shared_ptr<DictionaryData>& data, bool read_only) {
  CefRefPtr<DictionaryValueImpl> value = new DictionaryValueImpl(read_only);
  value->holder_.SetReferenced(data);
  return value;
}

// Null means either that the view is read-only or that its data is gone; callers treat both as a
// refused write. The returned shared_ptr also keeps the data alive for the rest of the caller's
// work.
std::shared_ptr<DictionaryData> DictionaryValueImpl::LockedWritable() const {
  return read_only_ ? nullptr : holder_.Get();
}

// Returns a pointer into the map itself, not a copy. The caller's pin keeps the dictionary alive,
// so the pointer may be used only while pin exists, ValuesLock is held and the entry is not
// erased. Null covers both a missing key and missing data.
const ValueSlot* DictionaryValueImpl::LockedFind(
    const CefString& key, std::shared_ptr<DictionaryData>* pin) const {
  *pin = holder_.Get();
  if (!*pin)
    return nullptr;
  auto it = (*pin)->items.find(key.ToWString());
  return it == (*pin)->items.end() ? nullptr : &it->second;
}

// Inserts the key or replaces what was stored under it, whatever its type was. Storing under "a.b"
// makes one entry named "a.b", with no nested "a". The slot is dropped if the view cannot be
// written.
bool DictionaryValueImpl::Store(const CefString& key, ValueSlot slot) {
  std::shared_ptr<DictionaryData> data = LockedWritable();
  if (!data)
    return false;
  data->items[key.ToWString()] = std::move(slot);
  return true;
}

// Supplies the data for placing this dictionary inside another container whose data is target. An
// owner gives its data away, leaving the caller to attach it; a reference yields a copy, because
// its data still belongs to another tree.
std::shared_ptr<DictionaryData> DictionaryValueImpl::LockedCopyOrDetach(
    const void* target) {
  std::shared_ptr<DictionaryData> mine = holder_.Get();
  if (!mine)
    return nullptr;
  if (holder_.IsOwner()) {
    // TreeContains walks from a slot, so the data is wrapped in a temporary one.
    ValueSlot root;
    root.type = VTYPE_DICTIONARY;
    root.dictionary = mine;
    // Moving a dictionary into its own descendant would make the tree contain itself. If A holds B
    // and A is being set into B, target is B's data and is found under A, so A is copied and keeps
    // its data.
    if (!TreeContains(root, target))
      return holder_.Release();
  }
  // Passing false keeps empty children, so the stored copy matches the source.
  return CopyDictionary(*mine, false);
}

bool DictionaryValueImpl::IsValid() {
  std::lock_guard<Lock> guard(ValuesLock());
  return holder_.Get() != nullptr;
}

bool DictionaryValueImpl::IsOwned() {
  std::lock_guard<Lock> guard(ValuesLock());
  return LockedIsOwned();
}

bool DictionaryValueImpl::IsReadOnly() {
  std::lock_guard<Lock> guard(ValuesLock());
  // A view whose data is gone reports read-only too, in line with LockedWritable, which refuses
  // it.
  return read_only_ || !holder_.Get();
}

bool DictionaryValueImpl::IsSame(CefRefPtr<CefDictionaryValue> that) {
  if (engine::AnyMissing(that))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> mine = holder_.Get();
  // Compares data identity, not contents: two different view objects on one dictionary are the
  // same. Testing mine first stops two views that have both lost their data from matching as null
  // against null.
  return mine &&
         mine == static_cast<DictionaryValueImpl*>(that.get())->LockedData();
}

bool DictionaryValueImpl::IsEqual(CefRefPtr<CefDictionaryValue> that) {
  if (engine::AnyMissing(that))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> mine = holder_.Get();
  std::shared_ptr<DictionaryData> theirs =
      static_cast<DictionaryValueImpl*>(that.get())->LockedData();
  // Shared data is equal without a walk through it. A view without data equals nothing, not even
  // itself. The single ValuesLock covers both sides of the comparison.
  return mine && theirs &&
         (mine == theirs || DictionariesEqual(*mine, *theirs));
}

// The copy owns its data and is writable even when this view is read-only, since changing it
// cannot affect the original tree.
CefRefPtr<CefDictionaryValue> DictionaryValueImpl::Copy(
    bool exclude_empty_children) {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> mine = holder_.Get();
  if (!mine)
    return nullptr;
  return CreateOwner(CopyDictionary(*mine, exclude_empty_children), false)
      .get();
}

size_t DictionaryValueImpl::GetSize() {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> data = holder_.Get();
  // Zero stands for both an empty dictionary and a view without data; IsValid tells them apart.
  return data ? data->items.size() : 0;
}

bool DictionaryValueImpl::Clear() {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> data = LockedWritable();
  if (!data)
    return false;
  data->items.clear();
  return true;
}

// True for a key that holds a null value as well, because the test is for a slot and not for its
// content.
bool DictionaryValueImpl::HasKey(const CefString& key) {
  if (engine::AnyMissing(key))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> pin;
  return LockedFind(key, &pin) != nullptr;
}

// Appends to |keys|, in key order, as CEF does.
bool DictionaryValueImpl::GetKeys(KeyList& keys) {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> data = holder_.Get();
  // On failure keys is left untouched. An empty dictionary is a success that adds nothing.
  if (!data)
    return false;
  for (const auto& item : data->items)
    keys.push_back(CefString(item.first));
  return true;
}

bool DictionaryValueImpl::Remove(const CefString& key) {
  if (engine::AnyMissing(key))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> data = LockedWritable();
  // The erase count is 1 or 0 here, so removing a key that is not present returns false, as does a
  // view that cannot be written.
  return data && data->items.erase(key.ToWString()) > 0;
}

CefValueType DictionaryValueImpl::GetType(const CefString& key) {
  if (engine::AnyMissing(key))
    return VTYPE_INVALID;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> pin;
  const ValueSlot* slot = LockedFind(key, &pin);
  // VTYPE_INVALID means that no slot was found; a stored null has a slot and gives that slot's own
  // type.
  return slot ? slot->type : VTYPE_INVALID;
}

CefRefPtr<CefValue> DictionaryValueImpl::GetValue(const CefString& key) {
  if (engine::AnyMissing(key))
    return nullptr;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> pin;
  const ValueSlot* slot = LockedFind(key, &pin);
  if (!slot)
    return nullptr;
  // Containers come back as references to the stored data, carrying this view's read-only flag, so
  // a read-only parent does not give out writable children. Simple values are copied, so changing
  // the returned value does not change the entry.
  return ValueImpl::LockedFromSlot(*slot, read_only_).get();
}

bool DictionaryValueImpl::GetBool(const CefString& key) {
  if (engine::AnyMissing(key))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  // pin must be declared outside the call below, so that the slot is still alive while SlotBool
  // reads it. A missing key reaches SlotBool as a null pointer; the other typed getters work the
  // same way.
  std::shared_ptr<DictionaryData> pin;
  return SlotBool(LockedFind(key, &pin));
}

int DictionaryValueImpl::GetInt(const CefString& key) {
  if (engine::AnyMissing(key))
    return 0;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> pin;
  return SlotInt(LockedFind(key, &pin));
}

double DictionaryValueImpl::GetDouble(const CefString& key) {
  if (engine::AnyMissing(key))
    return 0;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> pin;
  return SlotDouble(LockedFind(key, &pin));
}

CefString DictionaryValueImpl::GetString(const CefString& key) {
  if (engine::AnyMissing(key))
    return CefString();
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> pin;
  return SlotString(LockedFind(key, &pin));
}

CefRefPtr<CefBinaryValue> DictionaryValueImpl::GetBinary(
    const CefString& key) {
  if (engine::AnyMissing(key))
    return nullptr;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> pin;
  // No read-only flag is passed, unlike for dictionaries and lists, because a binary cannot be
  // changed through any view.
  return LockedBinaryView(LockedFind(key, &pin));
}

CefRefPtr<CefDictionaryValue> DictionaryValueImpl::GetDictionary(
    const CefString& key) {
  if (engine::AnyMissing(key))
    return nullptr;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> pin;
  return LockedDictionaryView(LockedFind(key, &pin), read_only_);
}

CefRefPtr<CefListValue> DictionaryValueImpl::GetList(const CefString& key) {
  if (engine::AnyMissing(key))
    return nullptr;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> pin;
  return LockedListView(LockedFind(key, &pin), read_only_);
}

bool DictionaryValueImpl::SetValue(const CefString& key,
                                   CefRefPtr<CefValue> value) {
  if (engine::AnyMissing(key, value))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  // Writability is settled before LockedTake, because taking can move the data out of the view
  // that owns it. Failing afterwards would leave the caller's value emptied with nothing stored.
  std::shared_ptr<DictionaryData> data = LockedWritable();
  if (!data)
    return false;
  ValueImpl* impl = static_cast<ValueImpl*>(value.get());
  ValueSlot slot;
  // The target passed here is this dictionary's data, so a value whose tree already contains this
  // dictionary is copied and not moved.
  if (!impl->LockedTake(data.get(), &slot))
    return false;
  // Keeps a reference to the slot inside the map, because slot is moved from on the next line and
  // LockedRebind needs the data where it now lives.
  ValueSlot& stored = data->items[key.ToWString()];
  stored = std::move(slot);
  // Points a container value at the stored data, so later changes through the caller's value show
  // in this dictionary. A read-only flag cannot be set here, since LockedWritable has already
  // succeeded.
  impl->LockedRebind(stored, read_only_);
  return true;
}

bool DictionaryValueImpl::SetNull(const CefString& key) {
  if (engine::AnyMissing(key))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  return Store(key, NullSlot());
}

bool DictionaryValueImpl::SetBool(const CefString& key, bool value) {
  if (engine::AnyMissing(key))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  return Store(key, BoolSlot(value));
}

bool DictionaryValueImpl::SetInt(const CefString& key, int value) {
  if (engine::AnyMissing(key))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  return Store(key, IntSlot(value));
}

bool DictionaryValueImpl::SetDouble(const CefString& key, double value) {
  if (engine::AnyMissing(key))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  return Store(key, DoubleSlot(value));
}

bool DictionaryValueImpl::SetString(const CefString& key,
                                    const CefString& value) {
  // Only the key is required; value is not checked as missing.
  if (engine::AnyMissing(key))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  return Store(key, StringSlot(value));
}

bool DictionaryValueImpl::SetBinary(const CefString& key,
                                    CefRefPtr<CefBinaryValue> value) {
  if (engine::AnyMissing(key, value))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  ValueSlot slot;
  // The short-circuit keeps value from being taken when this view cannot be written. No target is
  // needed, since a binary has no children that could lead back here.
  if (!LockedWritable() || !LockedTakeBinary(value, &slot))
    return false;
  return Store(key, std::move(slot));
}

bool DictionaryValueImpl::SetDictionary(const CefString& key,
                                        CefRefPtr<CefDictionaryValue> value) {
  if (engine::AnyMissing(key, value))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> data = LockedWritable();
  ValueSlot slot;
  // data stays pinned through the take, so the raw target pointer remains valid. It lets the take
  // detect a dictionary being set into itself or into something beneath it.
  if (!data || !LockedTakeDictionary(value, data.get(), &slot))
    return false;
  return Store(key, std::move(slot));
}

bool DictionaryValueImpl::SetList(const CefString& key,
                                  CefRefPtr<CefListValue> value) {
  if (engine::AnyMissing(key, value))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<DictionaryData> data = LockedWritable();
  ValueSlot slot;
  // The same order as SetDictionary: a refused write must leave the caller's list as it was.
  if (!data || !LockedTakeList(value, data.get(), &slot))
    return false;
  return Store(key, std::move(slot));
}

}  // namespace engine

// Starts as an empty, writable dictionary that owns its data, so the first container it is set
// into can take that data without a copy.
CefRefPtr<CefDictionaryValue> CefDictionaryValue::Create() {
  return engine::DictionaryValueImpl::CreateOwner(
             std::make_shared<engine::DictionaryData>(), false)
      .get();
}
