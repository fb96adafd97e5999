// The data of value trees: copies, comparisons, typed reads, and the hand-over
// of complex views into containers.
#include "libcef/threads/lock.h"
#include "libcef/values/values.h"

namespace engine {

Lock& ValuesLock() {
  static Lock lock;
  return lock;
}

namespace {

// Moves surrogates above U+E000..U+FFFF so that code-unit order becomes
// code-point order.
inline unsigned CodePointRank(wchar_t unit) {
  unsigned u = static_cast<unsigned short>(unit);
  if (u >= 0xD800 && u <= 0xDFFF)
    return u + 0x2000;
  if (u >= 0xE000)
    return u - 0x800;
  return u;
}

bool IsEmptyContainer(const ValueSlot& slot) {
  if (slot.type == VTYPE_DICTIONARY)
    return slot.dictionary->items.empty();
  if (slot.type == VTYPE_LIST)
    return slot.list->items.empty();
  return false;
}

// A copy of |slot| whose dictionaries and lists leave out the children that
// are empty (or become empty once their own empty children are left out).
ValueSlot CopySlotWithoutEmptyChildren(const ValueSlot& slot) {
  if (slot.type == VTYPE_DICTIONARY) {
    ValueSlot out;
    out.type = VTYPE_DICTIONARY;
    out.dictionary = CopyDictionary(*slot.dictionary, true);
    return out;
  }
  if (slot.type == VTYPE_LIST) {
    ValueSlot out;
    out.type = VTYPE_LIST;
    out.list = std::make_shared<ListData>();
    for (const ValueSlot& item : slot.list->items) {
      ValueSlot copy = CopySlotWithoutEmptyChildren(item);
      if (!IsEmptyContainer(copy))
        out.list->items.push_back(std::move(copy));
    }
    return out;
  }
  return CopySlot(slot);
}

}  // namespace

bool KeyOrder::operator()(const std::wstring& a, const std::wstring& b) const {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned ra = CodePointRank(a[i]), rb = CodePointRank(b[i]);
    if (ra != rb)
      return ra < rb;
  }
  return a.size() < b.size();
}

std::shared_ptr<BinaryData> CopyBinary(const BinaryData& data) {
  return std::make_shared<BinaryData>(data);
}

std::shared_ptr<DictionaryData> CopyDictionary(const DictionaryData& data,
                                               bool exclude_empty_children) {
  auto copy = std::make_shared<DictionaryData>();
  for (const auto& item : data.items) {
    if (!exclude_empty_children) {
      copy->items.emplace(item.first, CopySlot(item.second));
      continue;
    }
    ValueSlot child = CopySlotWithoutEmptyChildren(item.second);
    if (!IsEmptyContainer(child))
      copy->items.emplace(item.first, std::move(child));
  }
  return copy;
}

std::shared_ptr<ListData> CopyList(const ListData& data) {
  auto copy = std::make_shared<ListData>();
  copy->items.reserve(data.items.size());
  for (const ValueSlot& item : data.items)
    copy->items.push_back(CopySlot(item));
  return copy;
}

ValueSlot CopySlot(const ValueSlot& slot) {
  ValueSlot copy;
  copy.type = slot.type;
  switch (slot.type) {
    case VTYPE_BOOL:
      copy.bool_value = slot.bool_value;
      break;
    case VTYPE_INT:
      copy.int_value = slot.int_value;
      break;
    case VTYPE_DOUBLE:
      copy.double_value = slot.double_value;
      break;
    case VTYPE_STRING:
      copy.string_value = slot.string_value;
      break;
    case VTYPE_BINARY:
      copy.binary = CopyBinary(*slot.binary);
      break;
    case VTYPE_DICTIONARY:
      copy.dictionary = CopyDictionary(*slot.dictionary, false);
      break;
    case VTYPE_LIST:
      copy.list = CopyList(*slot.list);
      break;
    default:
      break;
  }
  return copy;
}

bool DictionariesEqual(const DictionaryData& a, const DictionaryData& b) {
  if (a.items.size() != b.items.size())
    return false;
  auto ia = a.items.begin();
  auto ib = b.items.begin();
  for (; ia != a.items.end(); ++ia, ++ib) {
    if (ia->first != ib->first || !SlotsEqual(ia->second, ib->second))
      return false;
  }
  return true;
}

bool ListsEqual(const ListData& a, const ListData& b) {
  if (a.items.size() != b.items.size())
    return false;
  for (size_t i = 0; i < a.items.size(); ++i) {
    if (!SlotsEqual(a.items[i], b.items[i]))
      return false;
  }
  return true;
}

// Types must match exactly: the int 1 and the double 1.0 differ.
bool SlotsEqual(const ValueSlot& a, const ValueSlot& b) {
  if (a.type != b.type)
    return false;
  switch (a.type) {
    case VTYPE_BOOL:
      return a.bool_value == b.bool_value;
    case VTYPE_INT:
      return a.int_value == b.int_value;
    case VTYPE_DOUBLE:
      return a.double_value == b.double_value;
    case VTYPE_STRING:
      return a.string_value == b.string_value;
    case VTYPE_BINARY:
      return a.binary == b.binary || a.binary->bytes == b.binary->bytes;
    case VTYPE_DICTIONARY:
      return a.dictionary == b.dictionary ||
             DictionariesEqual(*a.dictionary, *b.dictionary);
    case VTYPE_LIST:
      return a.list == b.list || ListsEqual(*a.list, *b.list);
    default:
      return true;
  }
}

bool TreeContains(const ValueSlot& root, const void* target) {
  if (root.type == VTYPE_DICTIONARY) {
    if (root.dictionary.get() == target)
      return true;
    for (const auto& item : root.dictionary->items) {
      if (TreeContains(item.second, target))
        return true;
    }
  } else if (root.type == VTYPE_LIST) {
    if (root.list.get() == target)
      return true;
    for (const ValueSlot& item : root.list->items) {
      if (TreeContains(item, target))
        return true;
    }
  }
  return false;
}

bool SlotBool(const ValueSlot* slot) {
  return slot && slot->type == VTYPE_BOOL && slot->bool_value;
}

int SlotInt(const ValueSlot* slot) {
  return slot && slot->type == VTYPE_INT ? slot->int_value : 0;
}

double SlotDouble(const ValueSlot* slot) {
  if (!slot)
    return 0;
  if (slot->type == VTYPE_DOUBLE)
    return slot->double_value;
  if (slot->type == VTYPE_INT)
    return slot->int_value;
  return 0;
}

CefString SlotString(const ValueSlot* slot) {
  if (!slot || slot->type != VTYPE_STRING)
    return CefString();
  return CefString(slot->string_value);
}

ValueSlot NullSlot() {
  return ValueSlot();
}

ValueSlot BoolSlot(bool value) {
  ValueSlot slot;
  slot.type = VTYPE_BOOL;
  slot.bool_value = value;
  return slot;
}

ValueSlot IntSlot(int value) {
  ValueSlot slot;
  slot.type = VTYPE_INT;
  slot.int_value = value;
  return slot;
}

ValueSlot DoubleSlot(double value) {
  ValueSlot slot;
  slot.type = VTYPE_DOUBLE;
  slot.double_value = value;
  return slot;
}

ValueSlot StringSlot(const CefString& value) {
  ValueSlot slot;
  slot.type = VTYPE_STRING;
  slot.string_value = value.ToWString();
  return slot;
}

bool LockedTakeBinary(CefRefPtr<CefBinaryValue> value, ValueSlot* out) {
  if (!value)
    return false;
  std::shared_ptr<BinaryData> data =
      static_cast<BinaryValueImpl*>(value.get())->LockedCopyOrDetach();
  if (!data)
    return false;
  out->type = VTYPE_BINARY;
  out->binary = std::move(data);
  return true;
}

bool LockedTakeDictionary(CefRefPtr<CefDictionaryValue> value,
                          const void* target, ValueSlot* out) {
  if (!value)
    return false;
  std::shared_ptr<DictionaryData> data =
      static_cast<DictionaryValueImpl*>(value.get())->LockedCopyOrDetach(
          target);
  if (!data)
    return false;
  out->type = VTYPE_DICTIONARY;
  out->dictionary = std::move(data);
  return true;
}

bool LockedTakeList(CefRefPtr<CefListValue> value, const void* target,
                    ValueSlot* out) {
  if (!value)
    return false;
  std::shared_ptr<ListData> data =
      static_cast<ListValueImpl*>(value.get())->LockedCopyOrDetach(target);
  if (!data)
    return false;
  out->type = VTYPE_LIST;
  out->list = std::move(data);
  return true;
}

CefRefPtr<CefBinaryValue> LockedBinaryView(const ValueSlot* slot) {
  if (!slot || slot->type != VTYPE_BINARY)
    return nullptr;
  return BinaryValueImpl::CreateReference(slot->binary).get();
}

CefRefPtr<CefDictionaryValue> LockedDictionaryView(const ValueSlot* slot,
                                                   bool read_only) {
  if (!slot || slot->type != VTYPE_DICTIONARY)
    return nullptr;
  return DictionaryValueImpl::CreateReference(slot->dictionary, read_only)
      .get();
}

CefRefPtr<CefListValue> LockedListView(const ValueSlot* slot, bool read_only) {
  if (!slot || slot->type != VTYPE_LIST)
    return nullptr;
  return ListValueImpl::CreateReference(slot->list, read_only).get();
}

}  // namespace engine
