// The page side's entry points into the script engine (script_host.h).
#include "libcef/v8/script_host.h"

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

// A null context and a CefV8Context of some other class both come out as null, which the callers
// below turn into a quiet no-op.
V8ContextImpl* ContextOf(const CefRefPtr<CefV8Context>& context) {
  return context.get() ? dynamic_cast<V8ContextImpl*>(context.get())
                       : nullptr;
}

}  // namespace

CefRefPtr<CefV8Context> CreateFrameContext(CefRefPtr<CefBrowser> browser,
                                           CefRefPtr<CefFrame> frame,
                                           FramePage* page) {
  return V8ContextImpl::Create(browser, frame, page).get();
}

// The parameter holds its own reference, so the context object outlives the script run even if the
// script makes others drop theirs.
void RunPageScript(CefRefPtr<CefV8Context> context, const CefString& code,
                   const CefString& script_url, int start_line) {
  if (V8ContextImpl* impl = ContextOf(context))
    impl->RunPageScript(code, script_url, start_line);
}

// Ends the context through its implementation; references held elsewhere stay valid pointers.
void ReleaseFrameContext(CefRefPtr<CefV8Context> context) {
  if (V8ContextImpl* impl = ContextOf(context))
    impl->ReleaseContext();
}

}  // namespace engine
