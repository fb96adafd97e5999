/*
 * Carries engine events into page script and the script's requests back out. InstallPageEvents
 * runs the prelude once per context and publishes the dispatcher it returns as a hidden global.
 * From then on, DispatchPageEvent and DeliverChosenFiles turn their C++ data into script values
 * and call a dispatcher method by name through CallPage. The other way, the prelude calls small
 * native functions, which find their page through the context id stored on them and do nothing
 * useful once that page is gone.
 */
#include "libcef/script/page_events.h"

#include "libcef/script/page_script.h"
#include "libcef/v8/script_host.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

// The global through which the engine reaches a page's dispatcher. Script
// can neither see it in a for-in walk nor replace it.
const char kPageApi[] = "__zincPage";

// The page's side, run once per context: (window, document, choose, state,
// listened) -> the dispatcher. choose(id, multiple, accept) opens the file
// chooser (the DOM's file inputs call it, and take the answer as
// api.chosen); state(n) reads the view: 0 width, 1 height, 2 device pixel
// ratio, 3 hidden, 4 focused; listened() tells the browser side that the
// window has a beforeunload or unload listener (the DOM's addEventListener
// calls it as api.listened for the window's).
const char kPrelude[] =
    "(function (w, d, choose, state, listened) {\n"
    "'use strict';\n"
    "function hide(o, name, value) {\n"
    "  Object.defineProperty(o, name, {value: value, writable: true,\n"
    "                                  configurable: true});\n"
    "}\n"
    "function getter(o, name, fn) {\n"
    "  Object.defineProperty(o, name, {get: fn, configurable: true});\n"
    "}\n"
    "function listenersOf(o) {\n"
    "  if (!Object.prototype.hasOwnProperty.call(o, '__zincListeners'))\n"
    "    Object.defineProperty(o, '__zincListeners', {value: {}});\n"
    "  return o.__zincListeners;\n"
    "}\n"
    "function makeTarget(o) {\n"
    "  hide(o, 'addEventListener', function (type, fn) {\n"
    "    if (typeof fn !== 'function' &&\n"
    "        !(fn && typeof fn.handleEvent === 'function')) return;\n"
    "    var all = listenersOf(this === undefined ? o : this);\n"
    "    var list = all[type] || (all[type] = []);\n"
    "    if (list.indexOf(fn) < 0) list.push(fn);\n"
    "    if (this === undefined || this === w) {\n"
    "      if (leaving(type)) listened();\n"
    "    }\n"
    "  });\n"
    "  hide(o, 'removeEventListener', function (type, fn) {\n"
    "    var list = listenersOf(this === undefined ? o : this)[type];\n"
    "    if (!list) return;\n"
    "    var i = list.indexOf(fn);\n"
    "    if (i >= 0) list.splice(i, 1);\n"
    "  });\n"
    "  hide(o, 'dispatchEvent', function (e) {\n"
    "    fire(e, [this === undefined ? o : this]);\n"
    "    return !e.defaultPrevented;\n"
    "  });\n"
    "}\n"
    "function PageEvent(type, init, cancelable, bubbles) {\n"
    "  this.type = type;\n"
    "  this.bubbles = bubbles;\n"
    "  this.cancelable = cancelable;\n"
    "  this.defaultPrevented = false;\n"
    "  this.target = null;\n"
    "  this.currentTarget = null;\n"
    "  this.timeStamp = Date.now();\n"
    "  this.returnValue = type === 'beforeunload' ? '' : true;\n"
    "  for (var k in init) this[k] = init[k];\n"
    "  hide(this, '__stop', 0);\n"
    "}\n"
    "PageEvent.prototype.preventDefault = function () {\n"
    "  if (this.cancelable) this.defaultPrevented = true;\n"
    "};\n"
    "PageEvent.prototype.stopPropagation = function () {\n"
    "  if (!this.__stop) this.__stop = 1;\n"
    "};\n"
    "PageEvent.prototype.stopImmediatePropagation = function () {\n"
    "  this.__stop = 2;\n"
    "};\n"
    "function report(x) {\n"
    "  try { w.__zincScript.reportError(x); } catch (ignored) {}\n"
    "}\n"
    "function settle(e, r) {\n"
    "  if (e.type === 'beforeunload') {\n"
    "    if (r !== undefined && r !== null) e.returnValue = String(r);\n"
    "  } else if (r === false) {\n"
    "    e.preventDefault();\n"
    "  }\n"
    "}\n"
    "function fire(e, path) {\n"
    "  if (e.target === null) e.target = path[0];\n"
    "  for (var p = 0; p < path.length && !e.__stop; ++p) {\n"
    "    var t = path[p];\n"
    "    e.currentTarget = t;\n"
    "    var list = (listenersOf(t)[e.type] || []).slice();\n"
    "    for (var i = 0; i < list.length && e.__stop < 2; ++i) {\n"
    "      try {\n"
    "        var f = list[i];\n"
    "        settle(e, typeof f === 'function' ? f.call(t, e)\n"
    "                                          : f.handleEvent(e));\n"
    "      } catch (x) { report(x); }\n"
    "    }\n"
    "    var h = t['on' + e.type];\n"
    "    if (typeof h === 'function' && e.__stop < 2) {\n"
    "      try { settle(e, h.call(t, e)); } catch (x) { report(x); }\n"
    "    }\n"
    "    if (!e.bubbles) break;\n"
    "  }\n"
    "  e.currentTarget = null;\n"
    "}\n"
    "function leaving(type) {\n"
    "  return type === 'beforeunload' || type === 'unload';\n"
    "}\n"
    "['onbeforeunload', 'onunload'].forEach(function (name) {\n"
    "  var handler = null;\n"
    "  Object.defineProperty(w, name, {\n"
    "    get: function () { return handler; },\n"
    "    set: function (fn) {\n"
    "      handler = typeof fn === 'function' ? fn : null;\n"
    "      if (handler) listened();\n"
    "    },\n"
    "    enumerable: true, configurable: true});\n"
    "});\n"
    "makeTarget(w);\n"
    "makeTarget(d);\n"
    "getter(w, 'innerWidth', function () { return state(0); });\n"
    "getter(w, 'innerHeight', function () { return state(1); });\n"
    "getter(w, 'devicePixelRatio', function () { return state(2); });\n"
    "var hidden = state(3) !== 0;\n"
    "getter(d, 'hidden', function () { return hidden; });\n"
    "getter(d, 'visibilityState', function () {\n"
    "  return hidden ? 'hidden' : 'visible';\n"
    "});\n"
    "hide(d, 'hasFocus', function () { return state(4) !== 0; });\n"
    "var api = {};\n"
    "var unloaded = false;\n"
    "api.dispatch = function (target, type, init, cancelable) {\n"
    "  if (type === 'unload') {\n"
    "    if (unloaded) return [false, ''];\n"
    "    unloaded = true;\n"
    "  }\n"
    "  if ('__hidden' in init) {\n"
    "    hidden = init.__hidden;\n"
    "    delete init.__hidden;\n"
    "  }\n"
    "  var bubbles = target === 'document';\n"
    "  var e = new PageEvent(type, init, cancelable, bubbles);\n"
    "  fire(e, bubbles ? [d, w] : [target === 'window' ? w : d]);\n"
    "  var message = e.type === 'beforeunload' &&\n"
    "      typeof e.returnValue === 'string' ? e.returnValue : '';\n"
    "  return [e.defaultPrevented, message];\n"
    "};\n"
    "api.choose = choose;\n"
    "api.listened = function (type) { if (leaving(type)) listened(); };\n"
    "return api;\n"
    "})";


// C++ side of choose(): the arguments are plain values by now.
void OpenChooser(duk_context* ctx, FramePage* page, int id, bool multiple) {
  page->ChooseFiles(id, multiple, GetCefString(ctx, 2));
}

duk_ret_t ChooseNative(duk_context* ctx) {
  // Pads missing arguments with undefined, so that indexes 0 to 2 exist whatever the caller
  // passed.
  duk_set_top(ctx, 3);
  int id = duk_to_int(ctx, 0);
  bool multiple = duk_to_boolean(ctx, 1) != 0;
  duk_to_string(ctx, 2);
  // Looked up after the conversions, since those may run page script; no script runs between the
  // lookup and the use of the pointer.
  if (FramePage* page = CalleePage(ctx))
    OpenChooser(ctx, page, id, multiple);
  return 0;
}

// Reached when window gets a beforeunload or unload listener, when onbeforeunload or onunload is
// set to a function, and through api.listened. It is not limited to the first listener, and adding
// the same one again also calls it, so UnloadListenerAdded has to bear repeated calls.
duk_ret_t ListenedNative(duk_context* ctx) {
  if (FramePage* page = CalleePage(ctx))
    page->UnloadListenerAdded();
  return 0;
}

duk_ret_t StateNative(duk_context* ctx) {
  int which = duk_to_int(ctx, 0);
  FramePage* page = CalleePage(ctx);
  // Without a page each reading is 0, so the window measures 0 by 0 and has no focus. Size, pixel
  // ratio and focus are asked anew at each read, while the hidden state (3) is read only when the
  // prelude runs and is later changed by events.
  duk_push_number(ctx, page ? page->ViewState(which) : 0);
  return 1;
}


// Gives NULL until the dispatcher has been published in this context, which callers treat as a
// page that hears nothing.
CefRefPtr<CefV8Value> PageApi(CefRefPtr<CefV8Context> context) {
  CefRefPtr<CefV8Value> global = context->GetGlobal();
  CefRefPtr<CefV8Value> api = global.get() ? global->GetValue(kPageApi) : NULL;
  return api.get() && api->IsObject() ? api : NULL;
}

// Integers and booleans travel in the double |number|: an int fits in it exactly, and a boolean is
// stored as 1.0 or 0.0.
CefRefPtr<CefV8Value> ToValue(const PageEvent::Value& value) {
  switch (value.kind) {
    case PageEvent::Field::kInt:
      return CefV8Value::CreateInt(static_cast<int32>(value.number));
    case PageEvent::Field::kDouble:
      return CefV8Value::CreateDouble(value.number);
    case PageEvent::Field::kBool:
      return CefV8Value::CreateBool(value.number != 0);
    case PageEvent::Field::kString:
      return CefV8Value::CreateString(CefString(value.text));
  }
  // Reached only by a kind outside the enumeration.
  return CefV8Value::CreateUndefined();
}

// Calls method |name| of the page's dispatcher inside |context|.
CefRefPtr<CefV8Value> CallPage(CefRefPtr<CefV8Context> context,
                               const char* name,
                               const CefV8ValueList& arguments) {
  // The tests run left to right, so a null context is never dereferenced, and a failed Enter
  // returns without owing an Exit. Callers have already entered the same context; the entries
  // nest, and each is matched by its own Exit.
  if (!context.get() || !context->IsValid() || !context->Enter())
    return NULL;
  CefRefPtr<CefV8Value> result;
  if (CefRefPtr<CefV8Value> api = PageApi(context)) {
    CefRefPtr<CefV8Value> method = api->GetValue(name);
    if (method.get() && method->IsFunction())
      result = method->ExecuteFunction(api, arguments);
  }
  context->Exit();
  return result;
}

}  // namespace

PageEventResult DispatchPageEvent(CefRefPtr<CefV8Context> context,
                                  const PageEvent& event) {
  PageEventResult result;
  // Entered here as well as in CallPage, because the init object below has to be created inside a
  // context.
  if (!context.get() || !context->IsValid() || !context->Enter())
    return result;
  CefRefPtr<CefV8Value> init = CefV8Value::CreateObject(NULL);
  // The prelude copies these fields onto the event after setting its own defaults, so a field with
  // the name of a default, such as "returnValue", replaces it. A "__hidden" field is the
  // exception: it is taken out first and updates document.hidden before any listener runs.
  for (const auto& field : event.fields) {
    init->SetValue(CefString(field.first), ToValue(field.second),
                   V8_PROPERTY_ATTRIBUTE_NONE);
  }
  // The order is that of the parameters of api.dispatch: target, type, init, cancelable.
  CefV8ValueList arguments;
  arguments.push_back(CefV8Value::CreateString(CefString(event.target)));
  arguments.push_back(CefV8Value::CreateString(CefString(event.type)));
  arguments.push_back(init);
  arguments.push_back(CefV8Value::CreateBool(event.cancelable));
  // Target "document" fires on document and then on window, unless a listener stops it; "window"
  // fires on window alone. On each object the added listeners run before the on<type> handler, and
  // an exception in one is reported without keeping the next from running.
  CefRefPtr<CefV8Value> answer = CallPage(context, "dispatch", arguments);
  context->Exit();
  // The answer is the pair [defaultPrevented, message]. If an onbeforeunload handler just returns
  // "Stay?", it is [false, "Stay?"]: default_prevented stays false and the text lands in
  // unload_message, so a caller has to look at both. A second unload fires nothing but still
  // answers [false, ""], and so counts as dispatched. Anything but an array leaves the result at
  // its defaults.
  if (answer.get() && answer->IsArray()) {
    result.dispatched = true;
    CefRefPtr<CefV8Value> prevented = answer->GetValue(0);
    CefRefPtr<CefV8Value> message = answer->GetValue(1);
    result.default_prevented = prevented.get() && prevented->GetBoolValue();
    if (message.get() && message->IsString())
      result.unload_message = message->GetStringValue().ToString();
  }
  return result;
}

PageEvent UnloadEvent() {
  PageEvent event("unload", "window");
  // With this off, preventDefault() does nothing, and neither does a handler that returns false.
  event.cancelable = false;
  return event;
}

// The result is dropped, as an unload asks the page for no decision.
void DispatchUnload(CefRefPtr<CefV8Context> context) {
  DispatchPageEvent(context, UnloadEvent());
}

// Calls api.chosen, which the prelude does not define itself. As long as no other script has put a
// function there, CallPage finds none and the answer is dropped.
void DeliverChosenFiles(CefRefPtr<CefV8Context> context, int chooser_id,
                        const std::vector<CefString>& paths) {
  if (!context.get() || !context->IsValid() || !context->Enter())
    return;
  CefV8ValueList arguments;
  arguments.push_back(CefV8Value::CreateInt(chooser_id));
  if (paths.empty()) {
    // No files are sent as null rather than as an empty array, so the receiving script must expect
    // both types.
    arguments.push_back(CefV8Value::CreateNull());
  } else {
    CefRefPtr<CefV8Value> names =
        CefV8Value::CreateArray(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
      std::wstring path = paths[i].ToWString();
      // Cuts at the last separator of either kind, so the folder is not shown to the page: in
      // "C:\docs\a.txt" it is at index 7, and the name starts at 8, "a.txt". A path without a
      // separator is passed whole.
      size_t slash = path.find_last_of(L"\\/");
      CefString name(slash == std::wstring::npos ? path
                                                 : path.substr(slash + 1));
      names->SetValue(static_cast<int>(i), CefV8Value::CreateString(name));
    }
    arguments.push_back(names);
  }
  CallPage(context, "chosen", arguments);
  context->Exit();
}

void InstallPageEvents(duk_context* ctx, int context_id) {
  // Evaluating the text only leaves the prelude's function on the stack; its body runs at duk_call
  // below.
  duk_eval_string(ctx, kPrelude);
  duk_push_global_object(ctx);
  // The document object must already be on the global object: the prelude defines properties on it
  // and would throw on undefined.
  duk_get_prop_string(ctx, -1, "document");
  // The three functions are pushed in the order of the prelude's last parameters: choose, state,
  // listened. Swapping them would raise no error here, but script would then call the wrong one.
  PushPageFunction(ctx, ChooseNative, 3, context_id, 0);
  PushPageFunction(ctx, StateNative, 1, context_id, 0);
  PushPageFunction(ctx, ListenedNative, 0, context_id, 0);
  // The prelude calls state(3) while it runs, so the context id must already lead to its page, or
  // the document starts out as visible.
  duk_call(ctx, 5);  // [prelude] -> [api]
  // Takes the dispatcher off the stack, leaving it as it was on entry. The property is neither
  // writable nor configurable, so a second install on the same global object throws.
  PublishPageApi(ctx, kPageApi);
}

}  // namespace engine
