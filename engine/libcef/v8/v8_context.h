// Script contexts: each one is a Duktape thread with its own global
// environment (its own global object and built-ins), so frames cannot see one
// another's globals. A context keeps the values its CefV8Value handles refer
// to in a slot array of its record; releasing the context drops the record
// and with it everything only the context held.
#ifndef CEF_LIBCEF_V8_V8_CONTEXT_H_
#define CEF_LIBCEF_V8_V8_CONTEXT_H_

#include <stdint.h>

#include <vector>

#include "duktape.h"
#include "include/cef_v8.h"
#include "libcef/threads/live_objects.h"
#include "libcef/v8/script_host.h"

namespace engine {

// Code being compiled or run, for finding the source line of an error.
struct ScriptSource {
  CefString name;       // resource name (empty for Eval)
  CefString code;       // the code as given
  int line_offset = 0;  // lines added in front of it when compiling
};

class V8ContextImpl : public CefV8Context {
 public:
  // Makes a new context with page built-ins wired to |page| (none when
  // null). Render thread only; null when the heap cannot be made.
  static CefRefPtr<V8ContextImpl> Create(CefRefPtr<CefBrowser> browser,
                                         CefRefPtr<CefFrame> frame,
                                         FramePage* page);

  // The live (not yet released) context with |id|, or null.
  static V8ContextImpl* FromId(int id);

  // The innermost context on the render thread's context stack, or null.
  static V8ContextImpl* Current();

  ~V8ContextImpl() override;

  // CefV8Context:
  CefRefPtr<CefTaskRunner> GetTaskRunner() OVERRIDE;
  bool IsValid() OVERRIDE;
  CefRefPtr<CefBrowser> GetBrowser() OVERRIDE;
  CefRefPtr<CefFrame> GetFrame() OVERRIDE;
  CefRefPtr<CefV8Value> GetGlobal() OVERRIDE;
  bool Enter() OVERRIDE;
  bool Exit() OVERRIDE;
  bool IsSame(CefRefPtr<CefV8Context> that) OVERRIDE;
  bool Eval(const CefString& code, CefRefPtr<CefV8Value>& retval,
            CefRefPtr<CefV8Exception>& exception) OVERRIDE;

  int id() const { return id_; }
  // False once released.
  bool alive() const { return alive_; }
  FramePage* page() const { return page_; }
  duk_context* thread() const { return thread_; }

  // The thread to work on now: the context's own when it may be called,
  // else the innermost running one.
  duk_context* OpsThread() const;

  // Objects of the context's realm, captured before any page script ran.
  void* global() const { return global_; }
  void* object_prototype() const { return object_prototype_; }
  void* array_prototype() const { return array_prototype_; }
  void* function_prototype() const { return function_prototype_; }
  void* error_constructor() const { return error_constructor_; }
  void* date_constructor() const { return date_constructor_; }

  // Keeps the value at |idx| of |ctx| reachable until Drop(slot).
  uint32_t Keep(duk_context* ctx, duk_idx_t idx);
  void Drop(uint32_t slot);

  // Runs a page script; an uncaught exception goes to the page's console
  // (and on as ReportUncaughtException says).
  void RunPageScript(const CefString& code, const CefString& script_url,
                     int start_line);

  // The error on top of |thread| was thrown by page script of this context
  // and caught by nobody (a page script, a timer or an event handler): it
  // goes to the page's console (|source_url| when the error names no
  // script) and, when uncaught exceptions are watched, to the render
  // process handler's OnUncaughtException with the script frames where it
  // was thrown. |running| is the code that was run, when known. Leaves the
  // error where it is.
  void ReportUncaughtException(duk_context* thread,
                               const ScriptSource* running,
                               const CefString& source_url);

  // Line |line| (1-based, as script numbers it) of the script named |name|:
  // |running| first, then the Eval code running now, then the page scripts
  // run so far. False when unknown.
  bool FindSourceLine(const ScriptSource* running, const CefString& name,
                      int line, CefString* text, int* line_offset) const;

  // The document goes: the context turns invalid at once; its script state
  // is dropped as soon as no script runs.
  void ReleaseContext();

 private:
  V8ContextImpl(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                FramePage* page);
  bool SetUp();

  // Render thread only, like everything below.
  const int id_;
  bool alive_ = true;
  // While the page hears of an uncaught error: one its handler throws goes
  // to the console only.
  bool telling_page_ = false;
  CefRefPtr<CefBrowser> browser_;
  CefRefPtr<CefFrame> frame_;
  FramePage* page_;

  duk_context* thread_ = nullptr;
  void* record_ = nullptr;  // [thread, slots, eval cache]
  void* slots_ = nullptr;
  void* eval_cache_ = nullptr;
  int eval_cache_size_ = 0;
  void* global_ = nullptr;
  void* object_prototype_ = nullptr;
  void* array_prototype_ = nullptr;
  void* function_prototype_ = nullptr;
  void* error_constructor_ = nullptr;
  void* date_constructor_ = nullptr;

  std::vector<uint32_t> free_slots_;
  uint32_t next_slot_ = 0;
  std::vector<ScriptSource> page_scripts_;
  std::vector<const ScriptSource*> running_evals_;  // innermost last

  LiveObject live_;
  IMPLEMENT_REFCOUNTING(V8ContextImpl);
};

// Puts |context| on the render thread's context stack for a scope: while
// its script runs from C++ (|entered|: it becomes the entered context too,
// as V8 enters it), or while one of its native functions runs (current
// only: the entered context stays the one whose script called).
class CurrentContextScope {
 public:
  CurrentContextScope(V8ContextImpl* context, bool entered);
  ~CurrentContextScope();

 private:
  CurrentContextScope(const CurrentContextScope&) = delete;
  CurrentContextScope& operator=(const CurrentContextScope&) = delete;
};

// Runs the registered extensions in a new context (v8_extension.cc).
void RunExtensions(V8ContextImpl* context);

// What a new context with a page runs on the global object of its thread
// before any script: the page objects, which sit above script (the
// script/ folder sets it as it loads). Until one is set, a page's context
// starts as a bare one.
typedef void (*PageBuiltinsInstaller)(duk_context* thread, int context_id);
void SetPageBuiltinsInstaller(PageBuiltinsInstaller installer);

// What a page hears of an error nobody caught, before the console does: the
// window's error event, which the script/ folder sets up. Returns true when
// the page cancelled it (onerror returning true, preventDefault()); then the
// console hears nothing, as in Chromium.
typedef bool (*UncaughtErrorListener)(CefRefPtr<CefV8Context> context,
                                      CefRefPtr<CefV8Exception> exception,
                                      CefRefPtr<CefV8Value> error);
void SetUncaughtErrorListener(UncaughtErrorListener listener);

}  // namespace engine

#endif  // CEF_LIBCEF_V8_V8_CONTEXT_H_
