// ZincCallRenderer's render side: script contexts reach the host through
// slots 16 and 17, and "EVAL" requests (and the JSON evaluations of
// zincaro_ext.h) are evaluated here. Everything runs on CEF's render
// thread.
#include <wchar.h>

#include "include/cef_process_message.h"
#include "include/cef_task.h"
#include "src/ext/eval_json.h"
#include "src/js/evaluation.h"
#include "src/runtime/application.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"

namespace {

// The context slot 16 is running for, borrowed from that call's argument;
// null outside it. Render thread only.
CefV8Context* g_current_context = nullptr;

}  // namespace

void ZincCallRenderer::OnContextCreated(CefRefPtr<CefBrowser> browser,
                                        CefRefPtr<CefFrame> frame,
                                        CefRefPtr<CefV8Context> context) {
  ZincOnContextCreatedFn slot = ZINC_SLOT(OnContextCreated);
  if (!slot)
    return;
  // The host installs its bindings into this context from inside the call;
  // entered, so that the objects and functions it makes belong to it.
  CefV8Context* const outer = g_current_context;
  g_current_context = context.get();
  const bool entered = context.get() && context->Enter();
  slot(zinc::Lend<ZincBrowser>(browser));
  if (entered)
    context->Exit();
  g_current_context = outer;
}

CefRefPtr<CefV8Context> ZincCallRenderer::CurrentContext() {
  // Only the render thread has a current context to read.
  if (!CefCurrentlyOn(TID_RENDERER))
    return NULL;
  return g_current_context;
}

void ZincCallRenderer::OnContextReleased(CefRefPtr<CefBrowser> browser,
                                         CefRefPtr<CefFrame> frame,
                                         CefRefPtr<CefV8Context> context) {
  if (ZincOnContextReleasedFn slot = ZINC_SLOT(OnContextReleased))
    slot(zinc::Lend<ZincBrowser>(browser));
}

bool ZincCallRenderer::OnProcessMessageReceived(
    CefRefPtr<CefBrowser> browser, CefProcessId source_process,
    CefRefPtr<CefProcessMessage> message) {
  if (!message.get())
    return false;
  const CefString name = message->GetName();
  const auto named = [&name](const wchar_t* expected) {
    const size_t length = wcslen(expected);
    return name.length() == length &&
           wmemcmp(name.c_str(), expected, length) == 0;
  };
  if (named(zinc::kEvalMessageName)) {
    zinc::Guarded(
        [&] { zinc::RunEvalRequest(browser, message, zinc::EvalReply); });
  } else if (named(zinc::kEvalJsonMessageName)) {
    zinc::Guarded(
        [&] { zinc::RunEvalRequest(browser, message, zinc::JsonReply); });
  }
  // The message counts as unhandled either way.
  return false;
}
