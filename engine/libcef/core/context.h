// The process-wide state of the runtime: what CefInitialize was given.
#ifndef CEF_LIBCEF_CORE_CONTEXT_H_
#define CEF_LIBCEF_CORE_CONTEXT_H_

#include <atomic>

#include "include/cef_app.h"

namespace engine {

struct Context {
  CefSettings settings;  // A copy of what CefInitialize received.
  CefRefPtr<CefApp> app;
  CefRefPtr<CefBrowserProcessHandler> browser_process_handler;
  CefRefPtr<CefRenderProcessHandler> render_process_handler;
  // The render side has been started (with the first browser).
  std::atomic<bool> render_side_started{false};
};

// Null until CefInitialize succeeded, and again after CefShutdown.
Context* GetContext();

// The application's render-process handler, or null (no runtime or none
// given).
CefRefPtr<CefRenderProcessHandler> RenderProcessHandler();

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
