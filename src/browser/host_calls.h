// How the ZincBrowserHost exports read the state CEF answers on its UI
// thread only (zoom level, windowless frame rate): on the UI thread the
// value is read at once; elsewhere the read is put to the UI thread and the
// caller waits for the answer, serving the messages other threads send to
// its windows meanwhile. The UI thread answers it in a task of its own or,
// when it is itself waiting in the library (a synchronous evaluation or
// cookie listing from a UI-thread slot), from inside that wait, so a slot
// on the thread it waits for may read too (completion.h). A task that never
// runs (CEF stopping) answers the type's zero value, and so does a browser
// that has closed, so the wait always ends.
#ifndef ZINC_SRC_BROWSER_HOST_CALLS_H_
#define ZINC_SRC_BROWSER_HOST_CALLS_H_

#include <functional>

#include "include/cef_browser.h"
#include "include/zincaro.h"
#include "src/runtime/completion.h"
#include "src/runtime/handles.h"

namespace zinc {

// |read| of |host| on the UI thread (completion.h: ReadOnUiThread), with a
// reference to the host held until it is answered.
template <typename T>
T ReadOnUiThread(CefBrowserHost& host,
                 std::function<T(CefBrowserHost&)> read) {
  CefRefPtr<CefBrowserHost> held(&host);
  return ReadOnUiThread<T>([held, read] { return read(*held); });
}

}  // namespace zinc

#endif  // ZINC_SRC_BROWSER_HOST_CALLS_H_
