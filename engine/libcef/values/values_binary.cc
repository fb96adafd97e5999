// CefBinaryValue: an immutable block of bytes, copied in on creation.
#include <string.h>

#include "libcef/api/required_args.h"
#include "libcef/threads/lock.h"
#include "libcef/values/values.h"

namespace engine {

namespace {
LiveCounter g_binary_counter("CefBinaryValue");
}  // namespace

BinaryValueImpl::BinaryValueImpl() : live_(g_binary_counter) {}

CefRefPtr<BinaryValueImpl> BinaryValueImpl::CreateOwner(
    std::shared_ptr<BinaryData> data) {
  CefRefPtr<BinaryValueImpl> value = new BinaryValueImpl();
  value->holder_.SetOwned(std::move(data));
  return value;
}

CefRefPtr<BinaryValueImpl> BinaryValueImpl::CreateReference(
    const std::shared_ptr<BinaryData>& data) {
  CefRefPtr<BinaryValueImpl> value = new BinaryValueImpl();
  value->holder_.SetReferenced(data);
  return value;
}

bool BinaryValueImpl::IsValid() {
  std::lock_guard<Lock> guard(ValuesLock());
  return holder_.Get() != nullptr;
}

bool BinaryValueImpl::IsOwned() {
  std::lock_guard<Lock> guard(ValuesLock());
  return LockedIsOwned();
}

bool BinaryValueImpl::IsSame(CefRefPtr<CefBinaryValue> that) {
  if (engine::AnyMissing(that))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<BinaryData> mine = holder_.Get();
  return mine &&
         mine == static_cast<BinaryValueImpl*>(that.get())->LockedData();
}

bool BinaryValueImpl::IsEqual(CefRefPtr<CefBinaryValue> that) {
  if (engine::AnyMissing(that))
    return false;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<BinaryData> mine = holder_.Get();
  std::shared_ptr<BinaryData> theirs =
      static_cast<BinaryValueImpl*>(that.get())->LockedData();
  return mine && theirs && mine->bytes == theirs->bytes;
}

CefRefPtr<CefBinaryValue> BinaryValueImpl::Copy() {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<BinaryData> mine = holder_.Get();
  if (!mine)
    return nullptr;
  return CreateOwner(CopyBinary(*mine)).get();
}

size_t BinaryValueImpl::GetSize() {
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<BinaryData> mine = holder_.Get();
  return mine ? mine->bytes.size() : 0;
}

size_t BinaryValueImpl::GetData(void* buffer, size_t buffer_size,
                                size_t data_offset) {
  if (!buffer || buffer_size == 0)
    return 0;
  std::lock_guard<Lock> guard(ValuesLock());
  std::shared_ptr<BinaryData> mine = holder_.Get();
  if (!mine || data_offset >= mine->bytes.size())
    return 0;
  size_t count = mine->bytes.size() - data_offset;
  if (count > buffer_size)
    count = buffer_size;
  memcpy(buffer, mine->bytes.data() + data_offset, count);
  return count;
}

std::shared_ptr<BinaryData> BinaryValueImpl::LockedCopyOrDetach() {
  if (holder_.IsOwner())
    return holder_.Release();
  std::shared_ptr<BinaryData> mine = holder_.Get();
  return mine ? CopyBinary(*mine) : nullptr;
}

}  // namespace engine

// CEF refuses null data and empty blocks.
CefRefPtr<CefBinaryValue> CefBinaryValue::Create(const void* data,
                                                 size_t data_size) {
  if (!data || data_size == 0)
    return nullptr;
  auto block = std::make_shared<engine::BinaryData>();
  const char* bytes = static_cast<const char*>(data);
  block->bytes.assign(bytes, bytes + data_size);
  return engine::BinaryValueImpl::CreateOwner(std::move(block)).get();
}
