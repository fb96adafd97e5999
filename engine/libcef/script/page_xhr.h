// XMLHttpRequest for page script: the requests go through the loader on
// TID_IO with the document's browser and frame (RT_XHR), so the request
// handler sees and may change them like any other resource. A synchronous
// request blocks the render thread until its load ends (or its browser is
// destroyed); an asynchronous one reports back on the render thread, into
// its context if that still lives.
#ifndef CEF_LIBCEF_SCRIPT_PAGE_XHR_H_
#define CEF_LIBCEF_SCRIPT_PAGE_XHR_H_

#include "duktape.h"

namespace engine {

// Inside the set-up of a new context's page objects (page_script.cc): defines
// window.XMLHttpRequest for the context |context_id|.
void InstallPageXhr(duk_context* ctx, int context_id);

// The browser |browser_id| is being destroyed: a synchronous request of its
// pages that the render thread waits for ends at once, as aborted (script
// sees a NetworkError), and its load is cancelled. Any thread.
void AbortSynchronousXhrOf(int browser_id);

}  // namespace engine

#endif  // CEF_LIBCEF_SCRIPT_PAGE_XHR_H_
