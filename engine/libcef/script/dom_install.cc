// Runs the DOM's scripts in a new context.
#include "libcef/script/dom_binding.h"

#include "libcef/script/page_script.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

const char* const kScripts[] = {kDomScriptNodes, kDomScriptElements,
                                kDomScriptEvents, kDomScriptWindow,
                                kDomScriptHistory, kDomScriptLoader};

// An error nobody caught: the window's error event, as Chromium fires it
// before the console hears of it; true when the page cancelled it.
bool FireUncaughtError(CefRefPtr<CefV8Context> context,
                       CefRefPtr<CefV8Exception> exception,
                       CefRefPtr<CefV8Value> error) {
  CefV8ValueList args;
  args.push_back(CefV8Value::CreateString(exception->GetMessage()));
  args.push_back(CefV8Value::CreateString(exception->GetScriptResourceName()));
  args.push_back(CefV8Value::CreateInt(exception->GetLineNumber()));
  args.push_back(CefV8Value::CreateInt(exception->GetStartColumn() + 1));
  args.push_back(error.get() ? error : CefV8Value::CreateNull());
  CefRefPtr<CefV8Value> cancelled;
  return CallDomApi(context, "uncaught", args, &cancelled) &&
         cancelled.get() && cancelled->IsBool() && cancelled->GetBoolValue();
}

const bool g_uncaught_error_listener_set =
    (SetUncaughtErrorListener(&FireUncaughtError), true);

}  // namespace

void InstallDom(duk_context* ctx, int context_id) {
  // [natives]: each script is (N, window, document, api) -> api.
  PushDomNatives(ctx, context_id);
  AddHistoryNatives(ctx, context_id);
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

bool CallDomApi(CefRefPtr<CefV8Context> context, const char* name,
                const CefV8ValueList& args, CefRefPtr<CefV8Value>* result) {
  if (!context.get() || !context->IsValid() || !context->Enter())
    return false;
  CefRefPtr<CefV8Value> api = context->GetGlobal()->GetValue(kDomApi);
  CefRefPtr<CefV8Value> fn =
      api.get() && api->IsObject() ? api->GetValue(name) : NULL;
  const bool found = fn.get() && fn->IsFunction();
  if (found) {
    CefRefPtr<CefV8Value> returned = fn->ExecuteFunction(api, args);
    if (result)
      *result = returned;
  }
  context->Exit();
  return found;
}

void FireHistoryTraversal(CefRefPtr<CefV8Context> context,
                          const std::string& old_url,
                          const std::string& new_url,
                          const std::string& state) {
  CefV8ValueList args;
  args.push_back(CefV8Value::CreateString(old_url));
  args.push_back(CefV8Value::CreateString(new_url));
  args.push_back(CefV8Value::CreateString(state));
  CallDomApi(context, "traversed", args);
}

bool FireFragmentNavigation(CefRefPtr<CefV8Context> context,
                            const std::string& url) {
  CefV8ValueList args;
  args.push_back(CefV8Value::CreateString(url));
  return CallDomApi(context, "toFragment", args);
}

}  // namespace engine
