// The host's resource registrations (ZincExRegisterResourceHandlerW): which
// scheme and domain each serves, and the gate its handler calls pass.
//
// A registration lives while the registry lists it or a job of it runs: the
// registry and every job each hold a shared reference, so the host's
// |release| runs in the destructor, once, when the last of them lets go.
#ifndef ZINC_SRC_EXT_RESOURCE_REGISTRY_H_
#define ZINC_SRC_EXT_RESOURCE_REGISTRY_H_

#include <atomic>
#include <memory>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_request.h"
#include "include/zincaro_ext.h"
#include "src/runtime/slim_lock.h"

namespace zinc {

class Registration {
 public:
  Registration(const ZincExResourceCallbacks& callbacks, void* user);
  ~Registration();  // runs the host's release

  // Asks the host's handler to take |job|: 1 when it did. 0 once the
  // registration has been removed: no call starts after that. IO thread.
  int CallHandler(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                  CefRefPtr<CefRequest> request, ZincExResourceJob* job);
  // The host's other callbacks; nothing when it gave none.
  void CallCancelled(ZincExResourceJob* job);
  void CallWritable(ZincExResourceJob* job);

  // Called once the registry no longer lists it. Waits for a handler call
  // already running on the IO thread, unless called there (from inside a
  // handler): then no other call can be running. Any thread.
  void Remove();

 private:
  ZincExResourceCallbacks callbacks_;
  void* user_;
  // Held around each handler call (IO thread) and by Remove on other
  // threads, so that once Remove returns no call is running or starts.
  SlimLock gate_;
  std::atomic<bool> removed_{false};
};

// The registration that serves |url|: the exact (scheme, host) one of a
// standard scheme first, then the scheme's one for every domain. Null when
// none does. Any thread.
std::shared_ptr<Registration> FindRegistration(const std::string& url);

}  // namespace zinc

#endif  // ZINC_SRC_EXT_RESOURCE_REGISTRY_H_
