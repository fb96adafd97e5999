// The process-wide state of the runtime: what CefInitialize was given.
#ifndef CEF_LIBCEF_CORE_CONTEXT_H_
#define CEF_LIBCEF_CORE_CONTEXT_H_

#include <atomic>
#include <map>

#include "include/cef_app.h"
#include "libcef/threads/lock.h"

namespace engine {

struct Context {
  CefSettings settings;  // A copy of what CefInitialize received.
  CefRefPtr<CefApp> app;
  CefRefPtr<CefBrowserProcessHandler> browser_process_handler;
  CefRefPtr<CefRenderProcessHandler> render_process_handler;
  // The render side has been started (with the first browser).
  std::atomic<bool> render_side_started{false};
  // The handlers of the render processes started after the first, by the
  // identifier of the browser each serves; under |process_lock|.
  Lock process_lock;
  std::map<int, CefRefPtr<CefRenderProcessHandler>> browser_processes;
};

// Null until CefInitialize succeeded, and again after CefShutdown.
Context* GetContext();

// The application's render-process handler, or null (no runtime or none
// given).
CefRefPtr<CefRenderProcessHandler> RenderProcessHandler();

// The render-process handler serving browser |browser_id|: its own render
// process's when it was given one, the first render process's otherwise.
// Any thread.
CefRefPtr<CefRenderProcessHandler> RenderProcessHandlerFor(int browser_id);

// Browser |browser_id| is served by a render process of its own with
// |handler| from now on; null gives it back to the first one.
void SetRenderProcessHandlerFor(int browser_id,
                                CefRefPtr<CefRenderProcessHandler> handler);

// Sets the context CefInitialize made (null at CefShutdown); returns the
// one it replaces.
Context* ExchangeContext(Context* context);

// Whether the runtime's API hash is the one its headers were built with.
bool ApiHashMatches();

// CefInitialize counts each call, successful or not.
void CountInitializeCall();

// How many times CefInitialize was called, successful or not.
int InitializeCallCount();

// The API hash the runtime reports; tests may replace it to see a client
// refuse a mismatching runtime. Null restores the built-in one.
void SetApiHashForTesting(const char* hash);

}  // namespace engine

#endif  // CEF_LIBCEF_CORE_CONTEXT_H_
