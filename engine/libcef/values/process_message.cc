/*
 * Keeps a message's name and argument list, and copies both when a message is duplicated. The
 * constructor builds one list view over the argument data, and GetArgumentList returns that same
 * view, so edits made through it are what a later CopyMessage picks up.
 */
#include "libcef/values/process_message.h"
#include "libcef/api/required_args.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {
LiveCounter g_message_counter("CefProcessMessage");
}  // namespace

ProcessMessageImpl::ProcessMessageImpl(const std::wstring& name,
                                       std::shared_ptr<ListData> args,
                                       bool read_only)
    : name_(name),
      read_only_(read_only),
      args_(std::move(args)),
      live_(g_message_counter) {
  // Built from the member args_, as the parameter args has already been moved from.
  arguments_ = ListValueImpl::CreateReference(args_, read_only_).get();
}

bool ProcessMessageImpl::IsValid() {
  return true;
}

bool ProcessMessageImpl::IsReadOnly() {
  return read_only_;
}

// The copy is writable even when this message is read-only.
CefRefPtr<CefProcessMessage> ProcessMessageImpl::Copy() {
  return CopyMessage(false).get();
}

CefString ProcessMessageImpl::GetName() {
  return CefString(name_);
}

CefRefPtr<CefListValue> ProcessMessageImpl::GetArgumentList() {
  return arguments_;
}

CefRefPtr<ProcessMessageImpl> ProcessMessageImpl::CopyMessage(bool read_only) {
  std::shared_ptr<ListData> args;
  {
    // Guards the argument data only; name_ is const and needs no lock.
    std::lock_guard<Lock> guard(ValuesLock());
    args = CopyList(*args_);
  }
  return new ProcessMessageImpl(name_, std::move(args), read_only);
}

CefRefPtr<CefProcessMessage> CopyAsReadOnly(
    CefRefPtr<CefProcessMessage> message) {
  if (!message)
    return nullptr;
  // Unchecked cast: the message must be a ProcessMessageImpl.
  return static_cast<ProcessMessageImpl*>(message.get())
      ->CopyMessage(true)
      .get();
}

}  // namespace engine

// CEF refuses a message without a name.
CefRefPtr<CefProcessMessage> CefProcessMessage::Create(const CefString& name) {
  if (engine::AnyMissing(name))
    return nullptr;
  return new engine::ProcessMessageImpl(
      name.ToWString(), std::make_shared<engine::ListData>(), false);
}
