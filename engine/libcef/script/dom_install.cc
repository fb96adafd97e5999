// Runs the DOM's scripts in a new context.
#include "libcef/script/dom_binding.h"

#include "libcef/script/page_script.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

const char* const kScripts[] = {kDomScriptNodes, kDomScriptElements,
                                kDomScriptEvents, kDomScriptWindow};

}  // namespace

void InstallDom(duk_context* ctx, int context_id) {
  // [natives]: each script is (N, window, document, api) -> api.
  PushDomNatives(ctx, context_id);
  const duk_idx_t natives = duk_get_top_index(ctx);
  duk_push_undefined(ctx);  // No api before the first script.
  for (const char* script : kScripts) {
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

}  // namespace engine
