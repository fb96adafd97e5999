// The page objects script sees (page_script.cc), and what the natives behind
// them share with the other page features of script/ (XMLHttpRequest, page
// events).
#ifndef CEF_LIBCEF_SCRIPT_PAGE_SCRIPT_H_
#define CEF_LIBCEF_SCRIPT_PAGE_SCRIPT_H_

#include "duktape.h"
#include "libcef/v8/script_host.h"

namespace engine {

// Installs window, document, console, location, dialogs and window.open
// on the global object of |context_id|'s thread; the v8 folder runs it for
// every new context with a page.
void InstallPageBuiltins(duk_context* thread, int context_id);

// For the natives of page objects. The page of the context the running
// native was made for, or null once that context is gone.
FramePage* CalleePage(duk_context* ctx);
// Pushes a native function that knows its context (and |magic|, when not 0).
void PushPageFunction(duk_context* ctx, duk_c_function fn, duk_idx_t nargs,
                      int context_id, int magic);
// [api] -> []: makes the object on top the global |name|, which script can
// neither enumerate nor replace; the engine reaches the page's side of a
// feature through it.
void PublishPageApi(duk_context* ctx, const char* name);

}  // namespace engine

#endif  // CEF_LIBCEF_SCRIPT_PAGE_SCRIPT_H_
