// The page objects script sees: window, document (title, cookie, location),
// console, location, alert/confirm/prompt and window.open. They are plain
// Duktape functions that find their frame through the id of the context
// they were made for; after the context is released they do nothing.
//
// Each native first does its Duktape work (argument conversions may run
// script and throw), then hands plain data to a helper that talks to the
// page with C++ objects and returns before anything can throw again.
#include "libcef/script/page_script.h"

#include "libcef/script/dom_binding.h"
#include "libcef/script/page_events.h"
#include "libcef/script/page_xhr.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {
// Every new context with a page gets the page objects, from the moment the
// runtime is loaded.
const bool g_page_builtins_set =
    (SetPageBuiltinsInstaller(&InstallPageBuiltins), true);
}  // namespace

FramePage* CalleePage(duk_context* ctx) {
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, V8_KEY_CONTEXT_ID);
  int id = duk_get_int(ctx, -1);
  duk_pop_2(ctx);
  V8ContextImpl* context = V8ContextImpl::FromId(id);
  return context && context->alive() ? context->page() : nullptr;
}

void PushPageFunction(duk_context* ctx, duk_c_function fn, duk_idx_t nargs,
                      int context_id, int magic) {
  duk_push_c_function(ctx, fn, nargs);
  duk_push_int(ctx, context_id);
  duk_put_prop_string(ctx, -2, V8_KEY_CONTEXT_ID);
  if (magic)
    duk_set_magic(ctx, -1, magic);
}

void PublishPageApi(duk_context* ctx, const char* name) {
  duk_push_global_object(ctx);
  duk_push_string(ctx, name);
  duk_dup(ctx, -3);
  duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE |
                            DUK_DEFPROP_CLEAR_ENUMERABLE |
                            DUK_DEFPROP_CLEAR_CONFIGURABLE);
  duk_pop_2(ctx);
}

namespace {

#define V8_KEY_LOCATION DUK_HIDDEN_SYMBOL("zincLocation")

// Leaves exactly |count| string arguments, coerced.
void StringArguments(duk_context* ctx, int count) {
  duk_set_top(ctx, count);
  for (int i = 0; i < count; ++i) {
    if (duk_is_undefined(ctx, i)) {
      duk_push_string(ctx, "");
      duk_replace(ctx, i);
    } else {
      duk_to_string(ctx, i);
    }
  }
}

// Internal names of evaluated code are not shown to the page.
CefString PublicScriptName(duk_context* ctx, duk_idx_t idx) {
  CefString name = GetCefString(ctx, idx);
  if (!name.empty() && name.c_str()[0] == 1)
    return CefString();
  return name;
}

// Helpers: C++ side.

void SendConsoleMessage(duk_context* ctx, FramePage* page, int level,
                        int line) {
  page->ConsoleMessage(level, GetCefString(ctx, 0),
                       PublicScriptName(ctx, -1), line);
}

void PushTitle(duk_context* ctx, FramePage* page) {
  PushCefString(ctx, page->GetDocumentTitle());
}

void SetTitle(duk_context* ctx, FramePage* page) {
  page->SetDocumentTitle(GetCefString(ctx, 0));
}

void PushCookies(duk_context* ctx, FramePage* page) {
  PushCefString(ctx, page->GetCookies());
}

void SetCookie(duk_context* ctx, FramePage* page) {
  page->SetCookie(GetCefString(ctx, 0));
}

void PushLocation(duk_context* ctx, FramePage* page) {
  PushCefString(ctx, page->GetLocation());
}

void Navigate(duk_context* ctx, FramePage* page) {
  page->Navigate(GetCefString(ctx, 0), false);
}

void NavigateReplacing(duk_context* ctx, FramePage* page) {
  page->Navigate(GetCefString(ctx, 0), true);
}

void Reload(FramePage* page) { page->GoHistory(0); }

// The value at index 0, thrown by page script that the engine's own script
// (a timer, an event dispatch) ran and caught, was caught by nobody else.
void ReportError(duk_context* ctx, int context_id) {
  V8ContextImpl* context = V8ContextImpl::FromId(context_id);
  if (!context || !context->alive())
    return;
  CefRefPtr<V8ContextImpl> keep(context);
  ScriptEntry entry;
  RunningThread running(ctx);
  CefString source = context->page() ? context->page()->GetLocation()
                                     : CefString();
  duk_dup(ctx, 0);
  context->ReportUncaughtException(ctx, nullptr, source);
  duk_pop(ctx);
}

void OpenWindow(duk_context* ctx, FramePage* page) {
  page->OpenWindow(GetCefString(ctx, 0), GetCefString(ctx, 1),
                   GetCefString(ctx, 2));
}

// Pushes the dialog's result for script: undefined (alert), a boolean
// (confirm), the answer or null (prompt).
void RunDialog(duk_context* ctx, FramePage* page, int type) {
  CefString answer;
  bool ok = page->RunDialog(type, GetCefString(ctx, 0),
                            type == 2 ? GetCefString(ctx, 1) : CefString(),
                            type == 2 ? &answer : nullptr);
  if (type == 0)
    duk_push_undefined(ctx);
  else if (type == 1)
    duk_push_boolean(ctx, ok);
  else if (ok)
    PushCefString(ctx, answer);
  else
    duk_push_null(ctx);
}

// Natives: Duktape side.

// __zincScript.reportError(x)
duk_ret_t ReportErrorMethod(duk_context* ctx) {
  duk_set_top(ctx, 1);
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, V8_KEY_CONTEXT_ID);
  int id = duk_get_int(ctx, -1);
  duk_pop_2(ctx);
  ReportError(ctx, id);
  return 0;
}

// The global object of |context|, or null. Contexts share one heap, so the
// other context's global object is the value itself.
void PushWindowOf(duk_context* ctx, CefRefPtr<CefV8Context> context) {
  // Every context the engine makes is a V8ContextImpl.
  V8ContextImpl* impl = static_cast<V8ContextImpl*>(context.get());
  if (impl && impl->alive())
    duk_push_heapptr(ctx, impl->global());
  else
    duk_push_null(ctx);
}

// __zincScript.childWindow(index): the window of the document's index-th
// child frame, or null (see FramePage::ChildFrameContext).
duk_ret_t ChildWindowMethod(duk_context* ctx) {
  const int index = duk_to_int(ctx, 0);
  FramePage* page = CalleePage(ctx);
  CefRefPtr<CefV8Context> child =
      page ? page->ChildFrameContext(index) : nullptr;
  PushWindowOf(ctx, child);
  return 1;
}

const char* const kAncestorNames[] = {"parent", "top"};

// window.parent and window.top (magic 0 and 1): the window of the parent
// frame's or the main frame's document, null when its origin is not one
// this document may reach (see FramePage::AncestorFrameContext).
duk_ret_t AncestorGetter(duk_context* ctx) {
  FramePage* page = CalleePage(ctx);
  PushWindowOf(ctx, page ? page->AncestorFrameContext(
                               duk_get_current_magic(ctx) == 1)
                         : nullptr);
  return 1;
}

// As in Chromium, an assignment replaces either with a plain property, so
// that a page's own global variable of that name keeps its value.
duk_ret_t AncestorSetter(duk_context* ctx) {
  duk_push_this(ctx);
  duk_push_string(ctx, kAncestorNames[duk_get_current_magic(ctx) == 1]);
  duk_dup(ctx, 0);
  duk_def_prop(ctx, -3,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_WRITABLE |
                   DUK_DEFPROP_SET_ENUMERABLE | DUK_DEFPROP_SET_CONFIGURABLE);
  return 0;
}

// __zincScript.domain(): what document.domain reads.
duk_ret_t DomainMethod(duk_context* ctx) {
  FramePage* page = CalleePage(ctx);
  PushCefString(ctx, CefString(page ? page->GetDocumentDomain()
                                    : std::string()));
  return 1;
}

// __zincScript.setDomain(domain): document.domain = domain; the reason it
// was refused, or "" when it was set.
duk_ret_t SetDomainMethod(duk_context* ctx) {
  StringArguments(ctx, 1);
  const std::string domain = GetCefString(ctx, 0).ToString();
  FramePage* page = CalleePage(ctx);
  std::string why = "Assignment is forbidden without a document.";
  if (page && page->SetDocumentDomain(domain, &why))
    why.clear();
  PushCefString(ctx, CefString(why));
  return 1;
}

duk_ret_t CloseMethod(duk_context* ctx) {
  if (FramePage* page = CalleePage(ctx))
    page->CloseWindow();
  return 0;
}

// __zincScript.loadChild(index, url): an iframe's src changed.
duk_ret_t LoadChildMethod(duk_context* ctx) {
  StringArguments(ctx, 2);
  if (FramePage* page = CalleePage(ctx))
    page->LoadChildFrame(duk_to_int(ctx, 0), GetCefString(ctx, 1));
  return 0;
}

// console.log/info/warn/error (magic: the level).
duk_ret_t ConsoleMethod(duk_context* ctx) {
  const int level = duk_get_current_magic(ctx);
  const duk_idx_t n = duk_get_top(ctx);
  for (duk_idx_t i = 0; i < n; ++i)
    duk_to_string(ctx, i);
  duk_push_string(ctx, " ");
  duk_insert(ctx, 0);
  duk_join(ctx, n);  // the message, at 0
  // Level -1 is this function; its caller is the script that logs.
  int line = PushCallerPosition(ctx, -2);
  if (FramePage* page = CalleePage(ctx))
    SendConsoleMessage(ctx, page, level, line);
  return 0;
}

// A string property of the page (document.title, document.cookie,
// location.href and location.toString()): "" once the context is gone.
template <void (*Push)(duk_context*, FramePage*)>
duk_ret_t StringGetter(duk_context* ctx) {
  FramePage* page = CalleePage(ctx);
  if (!page) {
    duk_push_string(ctx, "");
    return 1;
  }
  Push(ctx, page);
  return 1;
}

// A setter or method that takes one string: the title and cookie setters,
// and navigation (location.href = url, location.assign(url),
// location.replace(url), and assignments to window.location /
// document.location).
template <void (*Take)(duk_context*, FramePage*)>
duk_ret_t StringSetter(duk_context* ctx) {
  StringArguments(ctx, 1);
  if (FramePage* page = CalleePage(ctx))
    Take(ctx, page);
  return 0;
}

const duk_c_function TitleGetter = StringGetter<PushTitle>;
const duk_c_function TitleSetter = StringSetter<SetTitle>;
const duk_c_function CookieGetter = StringGetter<PushCookies>;
const duk_c_function CookieSetter = StringSetter<SetCookie>;
const duk_c_function HrefGetter = StringGetter<PushLocation>;
const duk_c_function NavigateMethod = StringSetter<Navigate>;
const duk_c_function ReplaceMethod = StringSetter<NavigateReplacing>;

duk_ret_t ReloadMethod(duk_context* ctx) {
  if (FramePage* page = CalleePage(ctx))
    Reload(page);
  return 0;
}

// window.location / document.location: the location object.
duk_ret_t LocationGetter(duk_context* ctx) {
  duk_push_current_function(ctx);
  duk_get_prop_string(ctx, -1, V8_KEY_LOCATION);
  return 1;
}

duk_ret_t OpenMethod(duk_context* ctx) {
  StringArguments(ctx, 3);
  if (FramePage* page = CalleePage(ctx))
    OpenWindow(ctx, page);
  duk_push_null(ctx);
  return 1;
}

// alert, confirm, prompt (magic: the dialog type).
duk_ret_t DialogMethod(duk_context* ctx) {
  const int type = duk_get_current_magic(ctx);
  StringArguments(ctx, 2);
  FramePage* page = CalleePage(ctx);
  if (!page) {
    if (type == 1)
      duk_push_false(ctx);
    else if (type == 2)
      duk_push_null(ctx);
    else
      duk_push_undefined(ctx);
    return 1;
  }
  RunDialog(ctx, page, type);
  return 1;
}

// Building the objects.


void DefineMethod(duk_context* ctx, duk_idx_t obj, const char* name,
                  duk_c_function fn, duk_idx_t nargs, int context_id,
                  int magic = 0) {
  PushPageFunction(ctx, fn, nargs, context_id, magic);
  duk_push_string(ctx, "name");
  duk_push_string(ctx, name);
  duk_def_prop(ctx, -3,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE |
                   DUK_DEFPROP_HAVE_ENUMERABLE | DUK_DEFPROP_SET_CONFIGURABLE);
  duk_put_prop_string(ctx, obj, name);
}

// Defines an enumerable, configurable accessor property. The getter and
// setter are pushed by the caller (setter may be undefined).
void DefineAccessor(duk_context* ctx, duk_idx_t obj, const char* name) {
  duk_push_string(ctx, name);
  duk_insert(ctx, -3);
  duk_def_prop(ctx, obj,
               DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER |
                   DUK_DEFPROP_SET_ENUMERABLE | DUK_DEFPROP_SET_CONFIGURABLE);
}

void DefineLocationProperty(duk_context* ctx, duk_idx_t obj,
                            duk_idx_t location, int id) {
  PushPageFunction(ctx, LocationGetter, 0, id, 0);
  duk_dup(ctx, location);
  duk_put_prop_string(ctx, -2, V8_KEY_LOCATION);
  PushPageFunction(ctx, NavigateMethod, 1, id, 0);
  DefineAccessor(ctx, obj, "location");
}

}  // namespace

void InstallPageBuiltins(duk_context* ctx, int id) {
  duk_push_global_object(ctx);  // 0: window
  const duk_idx_t window = duk_get_top_index(ctx);

  duk_push_string(ctx, "window");
  duk_dup(ctx, window);
  duk_def_prop(ctx, window,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE |
                   DUK_DEFPROP_SET_ENUMERABLE |
                   DUK_DEFPROP_HAVE_CONFIGURABLE);
  duk_dup(ctx, window);
  duk_put_prop_string(ctx, window, "self");

  // console
  duk_push_object(ctx);
  const duk_idx_t console = duk_get_top_index(ctx);
  DefineMethod(ctx, console, "log", ConsoleMethod, DUK_VARARGS, id, 0);
  DefineMethod(ctx, console, "debug", ConsoleMethod, DUK_VARARGS, id, 0);
  DefineMethod(ctx, console, "info", ConsoleMethod, DUK_VARARGS, id, 1);
  DefineMethod(ctx, console, "warn", ConsoleMethod, DUK_VARARGS, id, 2);
  DefineMethod(ctx, console, "error", ConsoleMethod, DUK_VARARGS, id, 3);
  duk_put_prop_string(ctx, window, "console");

  // location
  duk_push_object(ctx);
  const duk_idx_t location = duk_get_top_index(ctx);
  PushPageFunction(ctx, HrefGetter, 0, id, 0);
  PushPageFunction(ctx, NavigateMethod, 1, id, 0);
  DefineAccessor(ctx, location, "href");
  DefineMethod(ctx, location, "assign", NavigateMethod, 1, id);
  DefineMethod(ctx, location, "replace", ReplaceMethod, 1, id);
  DefineMethod(ctx, location, "reload", ReloadMethod, 0, id);
  DefineMethod(ctx, location, "toString", HrefGetter, 0, id);
  DefineLocationProperty(ctx, window, location, id);

  // document
  duk_push_object(ctx);
  const duk_idx_t document = duk_get_top_index(ctx);
  PushPageFunction(ctx, TitleGetter, 0, id, 0);
  PushPageFunction(ctx, TitleSetter, 1, id, 0);
  DefineAccessor(ctx, document, "title");
  PushPageFunction(ctx, CookieGetter, 0, id, 0);
  PushPageFunction(ctx, CookieSetter, 1, id, 0);
  DefineAccessor(ctx, document, "cookie");
  DefineLocationProperty(ctx, document, location, id);
  duk_put_prop_string(ctx, window, "document");
  duk_pop(ctx);  // location

  // window.parent and window.top
  for (int magic = 0; magic < 2; ++magic) {
    PushPageFunction(ctx, AncestorGetter, 0, id, magic);
    PushPageFunction(ctx, AncestorSetter, 1, id, magic);
    DefineAccessor(ctx, window, kAncestorNames[magic]);
  }

  // window.open, window.close and the dialogs
  DefineMethod(ctx, window, "open", OpenMethod, 3, id);
  DefineMethod(ctx, window, "close", CloseMethod, 0, id);
  DefineMethod(ctx, window, "alert", DialogMethod, 1, id, 0);
  DefineMethod(ctx, window, "confirm", DialogMethod, 1, id, 1);
  DefineMethod(ctx, window, "prompt", DialogMethod, 2, id, 2);

  duk_pop(ctx);  // window

  // What the engine's own page script (timers, event dispatch) reaches of
  // the script engine: the report of an error nobody caught, which goes to
  // the console and to OnUncaughtException as a page script's would; and
  // the windows of the document's child frames and their loads.
  duk_push_object(ctx);
  DefineMethod(ctx, duk_get_top_index(ctx), "reportError", ReportErrorMethod,
               1, id);
  DefineMethod(ctx, duk_get_top_index(ctx), "childWindow", ChildWindowMethod,
               1, id);
  DefineMethod(ctx, duk_get_top_index(ctx), "loadChild", LoadChildMethod, 2,
               id);
  DefineMethod(ctx, duk_get_top_index(ctx), "domain", DomainMethod, 0, id);
  DefineMethod(ctx, duk_get_top_index(ctx), "setDomain", SetDomainMethod, 1,
               id);
  PublishPageApi(ctx, "__zincScript");

  // Event listeners, the view's state and file inputs.
  InstallPageEvents(ctx, id);
  // XMLHttpRequest.
  InstallPageXhr(ctx, id);
  // The document's nodes, events and the window's timers.
  InstallDom(ctx, id);
}

}  // namespace engine
