// The runtime's value trees behind CefValue, CefBinaryValue,
// CefDictionaryValue and CefListValue.
//
// The data of a tree lives in plain records (ValueSlot, BinaryData,
// DictionaryData, ListData). A container holds the only strong pointer to
// each complex child, so removing, replacing or dropping a child frees it at
// once. The API objects are views of that data:
//   - an owner holds the only strong pointer to the root of its tree;
//   - a reference (what Get*() returns for a complex child) holds a weak
//     pointer and turns invalid as soon as its data leaves the tree or the
//     tree is freed.
// Storing an owner in a container moves its data there and leaves the owner
// invalid; storing a reference copies the data. Read-only is a property of
// the view and passes on to the references it hands out.
//
// Every tree is guarded by one process-wide lock (ValuesLock). Methods take
// it once; the Locked*() helpers below expect the caller to hold it. No
// destructor takes it, so views and data may be released under it.
#ifndef CEF_LIBCEF_VALUES_VALUES_H_
#define CEF_LIBCEF_VALUES_VALUES_H_

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_values.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"

namespace engine {

struct BinaryData;
struct DictionaryData;
struct ListData;

// One value held by a list, a dictionary or a CefValue. Only the member that
// |type| names is meaningful.
struct ValueSlot {
  cef_value_type_t type = VTYPE_NULL;
  bool bool_value = false;
  int int_value = 0;
  double double_value = 0;
  std::wstring string_value;
  std::shared_ptr<BinaryData> binary;
  std::shared_ptr<DictionaryData> dictionary;
  std::shared_ptr<ListData> list;
};

struct BinaryData {
  std::vector<char> bytes;
};

// Dictionary keys sort by code point (the order of their UTF-8 bytes), not by
// UTF-16 code unit.
struct KeyOrder {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

struct DictionaryData {
  std::map<std::wstring, ValueSlot, KeyOrder> items;
};

struct ListData {
  std::vector<ValueSlot> items;
};

Lock& ValuesLock();

// Deep copies and comparisons of data; no views involved.
ValueSlot CopySlot(const ValueSlot& slot);
std::shared_ptr<BinaryData> CopyBinary(const BinaryData& data);
std::shared_ptr<DictionaryData> CopyDictionary(const DictionaryData& data,
                                               bool exclude_empty_children);
std::shared_ptr<ListData> CopyList(const ListData& data);
bool SlotsEqual(const ValueSlot& a, const ValueSlot& b);
bool DictionariesEqual(const DictionaryData& a, const DictionaryData& b);
bool ListsEqual(const ListData& a, const ListData& b);

// True when |target| is |root| or one of the containers below it.
bool TreeContains(const ValueSlot& root, const void* target);

// The strong or weak pointer a view keeps to its data.
template <class T>
class DataHolder {
 public:
  void SetOwned(std::shared_ptr<T> data) {
    owned_ = std::move(data);
    referenced_.reset();
  }
  void SetReferenced(const std::shared_ptr<T>& data) {
    owned_.reset();
    referenced_ = data;
  }
  // Null once the data is gone.
  std::shared_ptr<T> Get() const {
    return owned_ ? owned_ : referenced_.lock();
  }
  bool IsOwner() const { return owned_ != nullptr; }
  // Gives up owned data; the view is invalid afterwards.
  std::shared_ptr<T> Release() {
    referenced_.reset();
    return std::move(owned_);
  }

 private:
  std::shared_ptr<T> owned_;
  std::weak_ptr<T> referenced_;
};

class BinaryValueImpl : public CefBinaryValue {
 public:
  static CefRefPtr<BinaryValueImpl> CreateOwner(std::shared_ptr<BinaryData> d);
  static CefRefPtr<BinaryValueImpl> CreateReference(
      const std::shared_ptr<BinaryData>& data);

  // CefBinaryValue methods.
  bool IsValid() OVERRIDE;
  bool IsOwned() OVERRIDE;
  bool IsSame(CefRefPtr<CefBinaryValue> that) OVERRIDE;
  bool IsEqual(CefRefPtr<CefBinaryValue> that) OVERRIDE;
  CefRefPtr<CefBinaryValue> Copy() OVERRIDE;
  size_t GetSize() OVERRIDE;
  size_t GetData(void* buffer, size_t buffer_size,
                 size_t data_offset) OVERRIDE;

  // Callers hold the values lock.
  std::shared_ptr<BinaryData> LockedData() const { return holder_.Get(); }
  bool LockedIsOwned() const {
    return !holder_.IsOwner() && holder_.Get() != nullptr;
  }
  // The data to store in a container: moved out of an owner (which turns
  // invalid), copied from a reference. Null when this view is invalid.
  std::shared_ptr<BinaryData> LockedCopyOrDetach();

 private:
  BinaryValueImpl();

  DataHolder<BinaryData> holder_;  // under ValuesLock()
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(BinaryValueImpl);
};

class DictionaryValueImpl : public CefDictionaryValue {
 public:
  static CefRefPtr<DictionaryValueImpl> CreateOwner(
      std::shared_ptr<DictionaryData> data, bool read_only);
  static CefRefPtr<DictionaryValueImpl> CreateReference(
      const std::shared_ptr<DictionaryData>& data, bool read_only);

  // CefDictionaryValue methods.
  bool IsValid() OVERRIDE;
  bool IsOwned() OVERRIDE;
  bool IsReadOnly() OVERRIDE;
  bool IsSame(CefRefPtr<CefDictionaryValue> that) OVERRIDE;
  bool IsEqual(CefRefPtr<CefDictionaryValue> that) OVERRIDE;
  CefRefPtr<CefDictionaryValue> Copy(bool exclude_empty_children) OVERRIDE;
  size_t GetSize() OVERRIDE;
  bool Clear() OVERRIDE;
  bool HasKey(const CefString& key) OVERRIDE;
  bool GetKeys(KeyList& keys) OVERRIDE;
  bool Remove(const CefString& key) OVERRIDE;
  CefValueType GetType(const CefString& key) OVERRIDE;
  CefRefPtr<CefValue> GetValue(const CefString& key) OVERRIDE;
  bool GetBool(const CefString& key) OVERRIDE;
  int GetInt(const CefString& key) OVERRIDE;
  double GetDouble(const CefString& key) OVERRIDE;
  CefString GetString(const CefString& key) OVERRIDE;
  CefRefPtr<CefBinaryValue> GetBinary(const CefString& key) OVERRIDE;
  CefRefPtr<CefDictionaryValue> GetDictionary(const CefString& key) OVERRIDE;
  CefRefPtr<CefListValue> GetList(const CefString& key) OVERRIDE;
  bool SetValue(const CefString& key, CefRefPtr<CefValue> value) OVERRIDE;
  bool SetNull(const CefString& key) OVERRIDE;
  bool SetBool(const CefString& key, bool value) OVERRIDE;
  bool SetInt(const CefString& key, int value) OVERRIDE;
  bool SetDouble(const CefString& key, double value) OVERRIDE;
  bool SetString(const CefString& key, const CefString& value) OVERRIDE;
  bool SetBinary(const CefString& key,
                 CefRefPtr<CefBinaryValue> value) OVERRIDE;
  bool SetDictionary(const CefString& key,
                     CefRefPtr<CefDictionaryValue> value) OVERRIDE;
  bool SetList(const CefString& key, CefRefPtr<CefListValue> value) OVERRIDE;

  // Callers hold the values lock.
  std::shared_ptr<DictionaryData> LockedData() const { return holder_.Get(); }
  bool LockedIsOwned() const {
    return !holder_.IsOwner() && holder_.Get() != nullptr;
  }
  bool read_only() const { return read_only_; }
  // As BinaryValueImpl::LockedCopyOrDetach; |target| is the container the
  // data goes to, so that a tree is never stored inside itself (it is copied
  // instead).
  std::shared_ptr<DictionaryData> LockedCopyOrDetach(const void* target);

 private:
  explicit DictionaryValueImpl(bool read_only);
  // The data when it may be changed, else null.
  std::shared_ptr<DictionaryData> LockedWritable() const;
  // The slot under |key| or null; |pin| keeps the data alive while it is used.
  const ValueSlot* LockedFind(const CefString& key,
                              std::shared_ptr<DictionaryData>* pin) const;
  bool Store(const CefString& key, ValueSlot slot);

  DataHolder<DictionaryData> holder_;  // under ValuesLock()
  const bool read_only_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(DictionaryValueImpl);
};

class ListValueImpl : public CefListValue {
 public:
  static CefRefPtr<ListValueImpl> CreateOwner(std::shared_ptr<ListData> data,
                                              bool read_only);
  static CefRefPtr<ListValueImpl> CreateReference(
      const std::shared_ptr<ListData>& data, bool read_only);

  // CefListValue methods.
  bool IsValid() OVERRIDE;
  bool IsOwned() OVERRIDE;
  bool IsReadOnly() OVERRIDE;
  bool IsSame(CefRefPtr<CefListValue> that) OVERRIDE;
  bool IsEqual(CefRefPtr<CefListValue> that) OVERRIDE;
  CefRefPtr<CefListValue> Copy() OVERRIDE;
  bool SetSize(size_t size) OVERRIDE;
  size_t GetSize() OVERRIDE;
  bool Clear() OVERRIDE;
  bool Remove(int index) OVERRIDE;
  CefValueType GetType(int index) OVERRIDE;
  CefRefPtr<CefValue> GetValue(int index) OVERRIDE;
  bool GetBool(int index) OVERRIDE;
  int GetInt(int index) OVERRIDE;
  double GetDouble(int index) OVERRIDE;
  CefString GetString(int index) OVERRIDE;
  CefRefPtr<CefBinaryValue> GetBinary(int index) OVERRIDE;
  CefRefPtr<CefDictionaryValue> GetDictionary(int index) OVERRIDE;
  CefRefPtr<CefListValue> GetList(int index) OVERRIDE;
  bool SetValue(int index, CefRefPtr<CefValue> value) OVERRIDE;
  bool SetNull(int index) OVERRIDE;
  bool SetBool(int index, bool value) OVERRIDE;
  bool SetInt(int index, int value) OVERRIDE;
  bool SetDouble(int index, double value) OVERRIDE;
  bool SetString(int index, const CefString& value) OVERRIDE;
  bool SetBinary(int index, CefRefPtr<CefBinaryValue> value) OVERRIDE;
  bool SetDictionary(int index,
                     CefRefPtr<CefDictionaryValue> value) OVERRIDE;
  bool SetList(int index, CefRefPtr<CefListValue> value) OVERRIDE;

  // Callers hold the values lock.
  std::shared_ptr<ListData> LockedData() const { return holder_.Get(); }
  bool LockedIsOwned() const {
    return !holder_.IsOwner() && holder_.Get() != nullptr;
  }
  bool read_only() const { return read_only_; }
  // As DictionaryValueImpl::LockedCopyOrDetach.
  std::shared_ptr<ListData> LockedCopyOrDetach(const void* target);

 private:
  explicit ListValueImpl(bool read_only);
  std::shared_ptr<ListData> LockedWritable() const;
  // The slot at |index| or null; |pin| keeps the data alive while it is used.
  const ValueSlot* LockedAt(size_t index,
                            std::shared_ptr<ListData>* pin) const;
  static bool LockedReserve(ListData* data, size_t index);
  static void LockedPut(ListData* data, size_t index, ValueSlot slot);
  // Stores |slot| at |index|, padding the list with nulls up to it. False when
  // the list is read-only or invalid, or when it cannot grow that far.
  bool Store(size_t index, ValueSlot slot);

  DataHolder<ListData> holder_;  // under ValuesLock()
  const bool read_only_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(ListValueImpl);
};

class ValueImpl : public CefValue {
 public:
  ValueImpl();

  // CefValue methods.
  bool IsValid() OVERRIDE;
  bool IsOwned() OVERRIDE;
  bool IsReadOnly() OVERRIDE;
  bool IsSame(CefRefPtr<CefValue> that) OVERRIDE;
  bool IsEqual(CefRefPtr<CefValue> that) OVERRIDE;
  CefRefPtr<CefValue> Copy() OVERRIDE;
  CefValueType GetType() OVERRIDE;
  bool GetBool() OVERRIDE;
  int GetInt() OVERRIDE;
  double GetDouble() OVERRIDE;
  CefString GetString() OVERRIDE;
  CefRefPtr<CefBinaryValue> GetBinary() OVERRIDE;
  CefRefPtr<CefDictionaryValue> GetDictionary() OVERRIDE;
  CefRefPtr<CefListValue> GetList() OVERRIDE;
  bool SetNull() OVERRIDE;
  bool SetBool(bool value) OVERRIDE;
  bool SetInt(int value) OVERRIDE;
  bool SetDouble(double value) OVERRIDE;
  bool SetString(const CefString& value) OVERRIDE;
  bool SetBinary(CefRefPtr<CefBinaryValue> value) OVERRIDE;
  bool SetDictionary(CefRefPtr<CefDictionaryValue> value) OVERRIDE;
  bool SetList(CefRefPtr<CefListValue> value) OVERRIDE;

  // Callers hold the values lock.
  // A CefValue for a slot read out of a container: simple values are copied,
  // complex ones referenced (read-only when the container is).
  static CefRefPtr<ValueImpl> LockedFromSlot(const ValueSlot& slot,
                                             bool read_only);
  // The slot to store in the container |target|: a copy of simple data; for
  // complex data what the held view gives up (see LockedCopyOrDetach).
  // False when nothing valid is held.
  bool LockedTake(const void* target, ValueSlot* out);
  // After LockedTake: this value now refers to |stored|, the slot as it sits
  // in its container, so that changes made through it reach the container.
  void LockedRebind(const ValueSlot& stored, bool read_only);

 private:
  void LockedSetSimple(ValueSlot slot);
  // The value as a slot that shares the held view's data (no copy). False
  // when the held view is invalid.
  bool LockedCurrent(ValueSlot* out) const;

  // All under ValuesLock(). At most one of the views is set; when none is,
  // |simple_| holds the value.
  ValueSlot simple_;
  CefRefPtr<CefBinaryValue> binary_;
  CefRefPtr<CefDictionaryValue> dictionary_;
  CefRefPtr<CefListValue> list_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(ValueImpl);
};

// Typed reads of a slot with the defaults a missing or mistyped value gives:
// false, 0, 0.0, empty. An int reads as a double too.
bool SlotBool(const ValueSlot* slot);
int SlotInt(const ValueSlot* slot);
double SlotDouble(const ValueSlot* slot);
CefString SlotString(const ValueSlot* slot);

// The slots the typed setters store.
ValueSlot NullSlot();
ValueSlot BoolSlot(bool value);
ValueSlot IntSlot(int value);
ValueSlot DoubleSlot(double value);
ValueSlot StringSlot(const CefString& value);

// Under the values lock: the slot a complex view becomes when stored in the
// container |target|. False for a null or invalid view.
bool LockedTakeBinary(CefRefPtr<CefBinaryValue> value, ValueSlot* out);
bool LockedTakeDictionary(CefRefPtr<CefDictionaryValue> value,
                          const void* target, ValueSlot* out);
bool LockedTakeList(CefRefPtr<CefListValue> value, const void* target,
                    ValueSlot* out);

// The views of a complex slot, as the containers' Get*() return them; null
// when the slot holds another type.
CefRefPtr<CefBinaryValue> LockedBinaryView(const ValueSlot* slot);
CefRefPtr<CefDictionaryValue> LockedDictionaryView(const ValueSlot* slot,
                                                   bool read_only);
CefRefPtr<CefListValue> LockedListView(const ValueSlot* slot, bool read_only);

}  // namespace engine

#endif  // CEF_LIBCEF_VALUES_VALUES_H_
