// How the ZincBrowserHost exports call their host: with a reference held
// for the call, and, for the state CEF answers on its UI thread only (zoom
// level, windowless frame rate), through that thread: on the UI thread the
// value is read at once; elsewhere a task asks the UI thread and the caller
// waits for the answer, serving the messages other threads send to its
// windows meanwhile. A task that never runs (CEF stopping) answers the
// type's zero value, and so does a browser that has closed, so the wait
// always ends.
#ifndef ZINC_SRC_BROWSER_HOST_CALLS_H_
#define ZINC_SRC_BROWSER_HOST_CALLS_H_

#include <functional>
#include <memory>

#include "include/cef_browser.h"
#include "include/cef_task.h"
#include "include/zincaro.h"
#include "src/runtime/completion.h"
#include "src/runtime/handles.h"

namespace zinc {

template <typename T>
class ZincCallUiQuery : public CefTask {
 public:
  typedef std::function<T(CefBrowserHost&)> Read;

  ZincCallUiQuery(CefRefPtr<CefBrowserHost> host,
                  Read read,
                  std::shared_ptr<Completion<T>> answer)
      : host_(host), read_(read), answer_(answer) {}
  ~ZincCallUiQuery() OVERRIDE { answer_->Complete(T()); }

  // CefTask methods. UI thread.
  void Execute() OVERRIDE {
    T value = T();
    Guarded([&] { value = read_(*host_); });
    answer_->Complete(value);
  }

 private:
  const CefRefPtr<CefBrowserHost> host_;
  const Read read_;
  const std::shared_ptr<Completion<T>> answer_;
  IMPLEMENT_REFCOUNTING(ZincCallUiQuery);
};

template <typename T>
T ReadOnUiThread(CefBrowserHost& host, typename ZincCallUiQuery<T>::Read read) {
  if (CefCurrentlyOn(TID_UI))
    return read(host);
  std::shared_ptr<Completion<T>> answer = Completion<T>::Create();
  {
    CefRefPtr<CefTask> task(new ZincCallUiQuery<T>(&host, read, answer));
    CefPostTask(TID_UI, task);
  }  // A task CEF refused is released here, which answers at once.
  return answer->Wait();
}

}  // namespace zinc

#endif  // ZINC_SRC_BROWSER_HOST_CALLS_H_
