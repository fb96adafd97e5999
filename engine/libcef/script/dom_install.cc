// Runs the DOM's scripts in a new context and fires the document's load
// events.
#include "libcef/script/dom_binding.h"

#include <string.h>

#include <string>

#include "libcef/script/page_script.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

// The global through which the engine reaches the DOM's own side (timers,
// load events); hidden from for-in walks and not replaceable.
const char kDomApi[] = "__zincDom";

const char* const kScripts[] = {kDomScriptNodes, kDomScriptElements,
                                kDomScriptEvents, kDomScriptWindow};
const size_t kScriptCount = sizeof(kScripts) / sizeof(kScripts[0]);

// Pushes script |index| as a function. The scripts are compiled once, in
// the first context, and every later context loads their bytecode: a page
// load then costs no compilation and none of its garbage. Render thread
// only, like the one heap they belong to.
void PushScript(duk_context* ctx, size_t index) {
  static std::string bytecode[kScriptCount];
  std::string& code = bytecode[index];
  if (code.empty()) {
    duk_eval_string(ctx, kScripts[index]);
    duk_dup_top(ctx);
    duk_dump_function(ctx);
    duk_size_t size = 0;
    const char* bytes =
        static_cast<const char*>(duk_get_buffer(ctx, -1, &size));
    code.assign(bytes, size);
    duk_pop(ctx);
    return;
  }
  void* buffer = duk_push_fixed_buffer(ctx, code.size());
  memcpy(buffer, code.data(), code.size());
  duk_load_function(ctx);
}

}  // namespace

void InstallDom(duk_context* ctx, int context_id) {
  // [natives]: each script is (N, window, document, api) -> api.
  PushDomNatives(ctx, context_id);
  const duk_idx_t natives = duk_get_top_index(ctx);
  duk_push_undefined(ctx);  // No api before the first script.
  for (const char* script : {kDomScriptNodes, kDomScriptElements,
                             kDomScriptEvents,
                             kDomScriptWindow}) {
    duk_eval_string(ctx, script);  // [natives api fn]
    duk_dup(ctx, natives);
    duk_push_global_object(ctx);
    duk_get_prop_string(ctx, -1, "document");
    duk_dup(ctx, natives + 1);
    duk_call(ctx, 4);     // [natives api result]
    duk_remove(ctx, -2);  // [natives api]
  }
  PublishPageApi(ctx, kDomApi);  // Takes the api.
  duk_pop(ctx);  // natives
}

void FireDocumentLoaded(CefRefPtr<CefV8Context> context) {
  if (!context.get() || !context->IsValid() || !context->Enter())
    return;
  CefRefPtr<CefV8Value> api = context->GetGlobal()->GetValue(kDomApi);
  CefRefPtr<CefV8Value> loaded =
      api.get() && api->IsObject() ? api->GetValue("loaded") : NULL;
  if (loaded.get() && loaded->IsFunction())
    loaded->ExecuteFunction(api, CefV8ValueList());
  context->Exit();
}

}  // namespace engine
