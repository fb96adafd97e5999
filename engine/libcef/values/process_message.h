// The runtime's CefProcessMessage: a name and a list of arguments.
#ifndef CEF_LIBCEF_VALUES_PROCESS_MESSAGE_H_
#define CEF_LIBCEF_VALUES_PROCESS_MESSAGE_H_

#include <memory>
#include <string>

#include "include/cef_process_message.h"
#include "libcef/threads/live_objects.h"
#include "libcef/values/values.h"

namespace engine {

class ProcessMessageImpl : public CefProcessMessage {
 public:
  ProcessMessageImpl(const std::wstring& name, std::shared_ptr<ListData> args,
                     bool read_only);

  // CefProcessMessage methods.
  bool IsValid() OVERRIDE;
  bool IsReadOnly() OVERRIDE;
  CefRefPtr<CefProcessMessage> Copy() OVERRIDE;
  CefString GetName() OVERRIDE;
  CefRefPtr<CefListValue> GetArgumentList() OVERRIDE;

  // A copy of this message's name and arguments; read-only if asked.
  CefRefPtr<ProcessMessageImpl> CopyMessage(bool read_only);

 private:
  const std::wstring name_;
  const bool read_only_;
  // The argument data is owned here; |arguments_| is the one view of it that
  // GetArgumentList hands out, owned by this message and turning invalid with
  // it. Both are set once in the constructor; the data is read and changed
  // under ValuesLock() by whichever thread uses the view.
  std::shared_ptr<ListData> args_;
  CefRefPtr<CefListValue> arguments_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(ProcessMessageImpl);
};

// What the receiving side of SendProcessMessage gets: a read-only copy of
// |message|, so that neither side sees the other's later changes. Null for a
// null message.
CefRefPtr<CefProcessMessage> CopyAsReadOnly(
    CefRefPtr<CefProcessMessage> message);

}  // namespace engine

#endif  // CEF_LIBCEF_VALUES_PROCESS_MESSAGE_H_
