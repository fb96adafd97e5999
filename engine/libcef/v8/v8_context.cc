#include "libcef/v8/v8_context.h"

#include <stdio.h>

#include <atomic>
#include <string>
#include <unordered_map>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "libcef/api/required_args.h"
#include "libcef/core/context.h"
#include "libcef/v8/v8_exception.h"
#include "libcef/v8/v8_heap.h"
#include "libcef/v8/v8_value.h"

namespace engine {

namespace {

LiveCounter& ContextCounter() {
  static LiveCounter counter("CefV8Context");
  return counter;
}

// Render thread only. The registry holds each context until it is released,
// so a context never goes away while script can still reach it by id. Both
// live until the process ends: nothing they hold is released from static
// destructors, after the client's code may be gone.
std::unordered_map<int, CefRefPtr<V8ContextImpl>>& g_contexts =
    *new std::unordered_map<int, CefRefPtr<V8ContextImpl>>();
int g_next_context_id = 1;
// The render thread's contexts, innermost last: those entered (by Enter, or
// by running their code from C++, as V8 enters them) and those only current
// (while a native function of theirs runs, called by another's script).
struct StackedContext {
  CefRefPtr<V8ContextImpl> context;
  bool entered;
};
std::vector<StackedContext>& g_context_stack =
    *new std::vector<StackedContext>();

// Eval code up to this size is kept compiled, per context, a bounded number
// of entries: hosts evaluate the same small expressions again and again.
const size_t kMaxCachedEvalLength = 16 * 1024;
const int kMaxCachedEvals = 64;

// The slots of a context record.
enum RecordSlot {
  kRecordThread,
  kRecordSlots,
  kRecordEvalCache,
  kRecordGlobal,
  kRecordObjectPrototype,
  kRecordArrayPrototype,
  kRecordFunctionPrototype,
  kRecordError,
  kRecordDate,
};

struct SetUpState {
  int id;
  duk_context* thread;
  void* record;
  void* slots;
  void* eval_cache;
  void* global;
  void* object_prototype;
  void* array_prototype;
  void* function_prototype;
  void* error_constructor;
  void* date_constructor;
};

// On the heap thread: the record and the new thread with its own globals.
duk_ret_t MakeContextRecord(duk_context* ctx, void* udata) {
  SetUpState* s = static_cast<SetUpState*>(udata);
  duk_push_heapptr(ctx, ScriptRoots());
  duk_push_bare_array(ctx);
  s->record = duk_get_heapptr(ctx, -1);
  duk_push_thread_new_globalenv(ctx);
  s->thread = duk_get_context(ctx, -1);
  duk_put_prop_index(ctx, -2, kRecordThread);
  duk_push_bare_array(ctx);
  s->slots = duk_get_heapptr(ctx, -1);
  duk_put_prop_index(ctx, -2, kRecordSlots);
  duk_push_bare_object(ctx);
  s->eval_cache = duk_get_heapptr(ctx, -1);
  duk_put_prop_index(ctx, -2, kRecordEvalCache);
  duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(s->id));
  duk_pop(ctx);
  return 0;
}

// Keeps global[name].prototype (or global[name] itself) in the record at
// |record|, with the global object at |global|.
void* KeepRealmObject(duk_context* ctx, duk_idx_t record, duk_idx_t global,
                      const char* name, bool prototype, int record_slot) {
  duk_get_prop_string(ctx, global, name);
  if (prototype) {
    duk_get_prop_string(ctx, -1, "prototype");
    duk_remove(ctx, -2);
  }
  void* ptr = duk_get_heapptr(ctx, -1);
  duk_put_prop_index(ctx, record, record_slot);
  return ptr;
}

// On the new thread, before any page script: capture its realm, hook
// throws, add the page built-ins.
duk_ret_t SetUpRealm(duk_context* ctx, void* udata) {
  SetUpState* s = static_cast<SetUpState*>(udata);
  const duk_idx_t record = SafeCallArguments(ctx, 0);
  const duk_idx_t global = record + 1;
  duk_push_heapptr(ctx, s->record);
  duk_push_global_object(ctx);
  s->global = duk_get_heapptr(ctx, global);
  duk_dup(ctx, global);
  duk_put_prop_index(ctx, record, kRecordGlobal);
  s->object_prototype = KeepRealmObject(ctx, record, global, "Object", true,
                                        kRecordObjectPrototype);
  s->array_prototype = KeepRealmObject(ctx, record, global, "Array", true,
                                       kRecordArrayPrototype);
  s->function_prototype = KeepRealmObject(ctx, record, global, "Function",
                                          true, kRecordFunctionPrototype);
  s->error_constructor =
      KeepRealmObject(ctx, record, global, "Error", false, kRecordError);
  s->date_constructor =
      KeepRealmObject(ctx, record, global, "Date", false, kRecordDate);
  duk_set_top(ctx, record);
  return 0;
}

struct InstallState {
  int id;
  bool page;
};

std::atomic<PageBuiltinsInstaller> g_page_builtins{nullptr};
std::atomic<UncaughtErrorListener> g_uncaught_error_listener{nullptr};

duk_ret_t SetUpPage(duk_context* ctx, void* udata) {
  InstallState* s = static_cast<InstallState*>(udata);
  if (PageBuiltinsInstaller install = g_page_builtins.load())
    install(ctx, s->id);
  return 0;
}

struct EvalState {
  void* eval_cache;
  void* global;
  unsigned hash;
  bool cache;
  bool compiled;
  bool running;  // compiled; the code itself runs
};

// [code] -> [completion value]; compiles in the calling thread's global
// environment, through the context's cache of compiled code.
duk_ret_t EvalCode(duk_context* ctx, void* udata) {
  EvalState* s = static_cast<EvalState*>(udata);
  const duk_idx_t code = SafeCallArguments(ctx, 1);
  const duk_idx_t cache = code + 1;
  duk_push_heapptr(ctx, s->eval_cache);
  bool have = false;
  if (s->cache) {
    duk_dup(ctx, code);
    duk_get_prop(ctx, cache);
    have = duk_is_function(ctx, -1) != 0;
    if (!have)
      duk_pop(ctx);
  }
  if (!have) {
    duk_dup(ctx, code);
    duk_push_sprintf(ctx, "\x01%08x", s->hash);
    duk_compile(ctx, DUK_COMPILE_EVAL);
    MarkProgram(ctx);
    if (s->cache) {
      duk_dup(ctx, code);
      duk_dup(ctx, -2);
      duk_put_prop(ctx, cache);
      s->compiled = true;
    }
  }
  s->running = true;
  duk_push_heapptr(ctx, s->global);
  duk_call_method(ctx, 0);
  return 1;
}

struct ProgramState {
  void* global;
  bool running;  // compiled; the program itself runs
};

// [source, file name] -> [completion value]
duk_ret_t RunProgram(duk_context* ctx, void* udata) {
  ProgramState* s = static_cast<ProgramState*>(udata);
  duk_compile(ctx, 0);
  MarkProgram(ctx);
  s->running = true;
  duk_push_heapptr(ctx, s->global);
  duk_call_method(ctx, 0);
  return 1;
}

// A compile error carries its own position. The throw hook only saw the
// script that called in (when C++ runs code from inside a native function),
// so its record must not name the error's line.
void ForgetThrowSiteOfCompileError(duk_context* ctx, bool running) {
  if (!running)
    ClearLastThrow(ctx);
}

// Drops what the heap keeps of a released context.
void DropContextRecord(int id) {
  duk_context* heap = ScriptHeap();
  if (!heap)
    return;
  ScriptEntry entry;
  duk_push_heapptr(heap, ScriptRoots());
  duk_del_prop_index(heap, -1, static_cast<duk_uarridx_t>(id));
  duk_pop(heap);
  ClearLastThrow(heap);
}

// Eval code is named by a hash of its text, so that an error in a function
// made by one evaluation is not matched to the text of another.
unsigned HashCode(const CefString& code) {
  unsigned h = 2166136261u;
  const wchar_t* s = code.c_str();
  for (size_t i = 0, n = code.length(); i < n; ++i)
    h = (h ^ static_cast<unsigned>(s[i])) * 16777619u;
  return h;
}

CefString EvalName(unsigned hash) {
  wchar_t name[16];
  swprintf(name, 16, L"\x01%08x", hash);
  return CefString(name);
}

bool IsLineBreak(wchar_t c) {
  return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

// Line |index| (0-based) of |code|: its text and the offset where it starts.
bool FindLine(const CefString& code, int index, CefString* text,
              int* line_start) {
  const wchar_t* s = code.c_str();
  const size_t n = code.length();
  size_t pos = 0;
  for (int line = 0; line < index; ++line) {
    while (pos < n && !IsLineBreak(s[pos]))
      ++pos;
    if (pos >= n)
      return false;
    if (s[pos] == '\r' && pos + 1 < n && s[pos + 1] == '\n')
      ++pos;
    ++pos;
  }
  size_t end = pos;
  while (end < n && !IsLineBreak(s[end]))
    ++end;
  if (text)
    *text = CefString(s + pos, end - pos, true);
  if (line_start)
    *line_start = static_cast<int>(pos);
  return true;
}

bool FindInSource(const ScriptSource& source, const CefString& name, int line,
                  CefString* text, int* line_start) {
  if (source.name != name)
    return false;
  int index = line - 1 - source.line_offset;
  if (index < 0)
    return false;
  return FindLine(source.code, index, text, line_start);
}

}  // namespace

void SetPageBuiltinsInstaller(PageBuiltinsInstaller installer) {
  g_page_builtins.store(installer);
}

void SetUncaughtErrorListener(UncaughtErrorListener listener) {
  g_uncaught_error_listener.store(listener);
}

V8ContextImpl::V8ContextImpl(CefRefPtr<CefBrowser> browser,
                             CefRefPtr<CefFrame> frame, FramePage* page)
    : id_(g_next_context_id++),
      browser_(browser),
      frame_(frame),
      page_(page),
      live_(ContextCounter()) {}

V8ContextImpl::~V8ContextImpl() {}

CefRefPtr<V8ContextImpl> V8ContextImpl::Create(CefRefPtr<CefBrowser> browser,
                                               CefRefPtr<CefFrame> frame,
                                               FramePage* page) {
  if (!OnScriptThread() || !ScriptHeap())
    return nullptr;
  CefRefPtr<V8ContextImpl> context = new V8ContextImpl(browser, frame, page);
  if (!context->SetUp()) {
    context->alive_ = false;
    int id = context->id_;
    RunWhenIdle([id] { DropContextRecord(id); });
    return nullptr;
  }
  g_contexts[context->id_] = context;
  RunExtensions(context.get());
  return context;
}

bool V8ContextImpl::SetUp() {
  ScriptEntry entry;
  duk_context* heap = ScriptHeap();
  SetUpState state = {};
  state.id = id_;
  int rc = duk_safe_call(heap, MakeContextRecord, &state, 0, 1);
  duk_pop(heap);
  if (rc != DUK_EXEC_SUCCESS || !state.thread)
    return false;
  thread_ = state.thread;
  record_ = state.record;
  slots_ = state.slots;
  eval_cache_ = state.eval_cache;

  RunningThread running(thread_);
  rc = duk_safe_call(thread_, SetUpRealm, &state, 0, 1);
  duk_pop(thread_);
  if (rc != DUK_EXEC_SUCCESS)
    return false;
  global_ = state.global;
  object_prototype_ = state.object_prototype;
  array_prototype_ = state.array_prototype;
  function_prototype_ = state.function_prototype;
  error_constructor_ = state.error_constructor;
  date_constructor_ = state.date_constructor;

  InstallThrowHook(thread_);
  if (page_) {
    InstallState install = {id_, true};
    rc = duk_safe_call(thread_, SetUpPage, &install, 0, 1);
    duk_pop(thread_);
    if (rc != DUK_EXEC_SUCCESS)
      return false;
  }
  return true;
}

V8ContextImpl* V8ContextImpl::FromId(int id) {
  auto it = g_contexts.find(id);
  return it == g_contexts.end() ? nullptr : it->second.get();
}

V8ContextImpl* V8ContextImpl::Current() {
  if (!OnScriptThread() || g_context_stack.empty())
    return nullptr;
  return g_context_stack.back().context.get();
}

duk_context* V8ContextImpl::OpsThread() const {
  if (ThreadCallable(thread_))
    return thread_;
  return InnermostRunningThread();
}

CefRefPtr<CefTaskRunner> V8ContextImpl::GetTaskRunner() {
  return CefTaskRunner::GetForThread(TID_RENDERER);
}

bool V8ContextImpl::IsValid() { return alive_ && OnScriptThread(); }

CefRefPtr<CefBrowser> V8ContextImpl::GetBrowser() {
  return IsValid() ? browser_ : nullptr;
}

CefRefPtr<CefFrame> V8ContextImpl::GetFrame() {
  return IsValid() ? frame_ : nullptr;
}

CefRefPtr<CefV8Value> V8ContextImpl::GetGlobal() {
  if (!IsValid())
    return nullptr;
  ScriptEntry entry;
  duk_context* t = OpsThread();
  duk_push_heapptr(t, global_);
  CefRefPtr<CefV8Value> global = V8ValueImpl::FromStack(this, t, -1);
  duk_pop(t);
  return global;
}

bool V8ContextImpl::Enter() {
  if (!IsValid())
    return false;
  g_context_stack.push_back({this, true});
  return true;
}

bool V8ContextImpl::Exit() {
  if (!OnScriptThread() || g_context_stack.empty() ||
      g_context_stack.back().context.get() != this)
    return false;
  g_context_stack.pop_back();
  return true;
}

bool V8ContextImpl::IsSame(CefRefPtr<CefV8Context> that) {
  if (engine::AnyMissing(that))
    return false;
  return that.get() == this;
}

bool V8ContextImpl::Eval(const CefString& code, CefRefPtr<CefV8Value>& retval,
                         CefRefPtr<CefV8Exception>& exception) {
  if (engine::AnyMissing(code))
    return false;
  retval = nullptr;
  exception = nullptr;
  if (!IsValid())
    return false;
  if (!ThreadCallable(thread_)) {
    exception = V8ExceptionImpl::FromMessage(
        "Uncaught Error: the context is running script further up the "
        "stack");
    return false;
  }
  ScriptEntry entry;
  CurrentContextScope current(this, true);
  RunningThread running(thread_);

  EvalState state = {};
  state.eval_cache = eval_cache_;
  state.global = global_;
  state.hash = HashCode(code);
  state.cache = code.length() <= kMaxCachedEvalLength;
  // The code is known by its source while it runs, for the stack traces
  // taken inside it.
  ScriptSource source;
  source.name = EvalName(state.hash);
  source.code = code;
  running_evals_.push_back(&source);
  PushCefString(thread_, code);
  int rc = duk_safe_call(thread_, EvalCode, &state, 1, 1);
  running_evals_.pop_back();
  bool ok = rc == DUK_EXEC_SUCCESS;
  if (ok) {
    retval = V8ValueImpl::FromStack(this, thread_, -1);
  } else {
    ForgetThrowSiteOfCompileError(thread_, state.running);
    exception = V8ExceptionImpl::FromThrown(this, thread_, -1, &source);
  }
  duk_pop(thread_);

  if (state.compiled && ++eval_cache_size_ >= kMaxCachedEvals && alive_) {
    duk_push_heapptr(thread_, record_);
    duk_push_bare_object(thread_);
    eval_cache_ = duk_get_heapptr(thread_, -1);
    duk_put_prop_index(thread_, -2, kRecordEvalCache);
    duk_pop(thread_);
    eval_cache_size_ = 0;
  }
  return ok;
}

uint32_t V8ContextImpl::Keep(duk_context* ctx, duk_idx_t idx) {
  uint32_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = next_slot_++;
  }
  idx = duk_normalize_index(ctx, idx);
  duk_push_heapptr(ctx, slots_);
  duk_dup(ctx, idx);
  duk_put_prop_index(ctx, -2, slot);
  duk_pop(ctx);
  return slot;
}

void V8ContextImpl::Drop(uint32_t slot) {
  if (!alive_ || !OnScriptThread())
    return;
  ScriptEntry entry;
  duk_context* t = OpsThread();
  duk_push_heapptr(t, slots_);
  duk_push_undefined(t);
  duk_put_prop_index(t, -2, slot);
  duk_pop(t);
  free_slots_.push_back(slot);
}

void V8ContextImpl::RunPageScript(const CefString& code,
                                  const CefString& script_url,
                                  int start_line) {
  if (!IsValid() || !ThreadCallable(thread_))
    return;
  ScriptEntry entry;
  CurrentContextScope current(this, true);
  RunningThread running(thread_);

  ScriptSource source;
  source.name = script_url;
  source.code = code;
  source.line_offset = start_line > 1 ? start_line - 1 : 0;
  page_scripts_.push_back(source);

  // Lines are numbered from |start_line|: the code is compiled behind that
  // many line breaks.
  duk_push_lstring(thread_, std::string(source.line_offset, '\n').data(),
                   source.line_offset);
  PushCefString(thread_, code);
  duk_concat(thread_, 2);
  PushCefString(thread_, script_url);
  ProgramState program = {global_, false};
  int rc = duk_safe_call(thread_, RunProgram, &program, 2, 1);
  if (rc != DUK_EXEC_SUCCESS) {
    ForgetThrowSiteOfCompileError(thread_, program.running);
    ReportUncaughtException(thread_, &source, script_url);
  }
  duk_pop(thread_);
}

void V8ContextImpl::ReportUncaughtException(duk_context* thread,
                                            const ScriptSource* running,
                                            const CefString& source_url) {
  CefRefPtr<CefV8StackTrace> trace;
  CefRefPtr<V8ExceptionImpl> e =
      V8ExceptionImpl::FromThrown(this, thread, -1, running, &trace);
  bool cancelled = false;
  UncaughtErrorListener listener = g_uncaught_error_listener.load();
  if (alive_ && page_ && listener && !telling_page_) {
    CefRefPtr<V8ContextImpl> self(this);
    CefRefPtr<CefV8Value> error = V8ValueImpl::FromStack(this, thread, -1);
    telling_page_ = true;
    cancelled = listener(self.get(), e.get(), error);
    telling_page_ = false;
  }
  if (alive_ && page_ && !cancelled) {
    CefString where = e->GetScriptResourceName();
    page_->ConsoleMessage(3, e->GetMessage(),
                          where.empty() ? source_url : where,
                          e->GetLineNumber());
  }
  // As in CEF, the render process handler hears of it only when uncaught
  // exceptions are watched (a stack size in the settings).
  Context* process = GetContext();
  if (!alive_ || !process ||
      process->settings.uncaught_exception_stack_size <= 0)
    return;
  CefRefPtr<CefRenderProcessHandler> handler =
      browser_.get() ? RenderProcessHandlerFor(browser_->GetIdentifier())
                     : process->render_process_handler;
  if (!handler.get())
    return;
  CefRefPtr<V8ContextImpl> self(this);
  CefRefPtr<CefBrowser> browser = browser_;
  CefRefPtr<CefFrame> frame = frame_;
  CurrentContextScope current(this, true);
  handler->OnUncaughtException(browser, frame, self.get(), e.get(), trace);
}

bool V8ContextImpl::FindSourceLine(const ScriptSource* running,
                                   const CefString& name, int line,
                                   CefString* text, int* line_start) const {
  if (line <= 0)
    return false;
  if (running && FindInSource(*running, name, line, text, line_start))
    return true;
  for (auto it = running_evals_.rbegin(); it != running_evals_.rend(); ++it) {
    if (FindInSource(**it, name, line, text, line_start))
      return true;
  }
  for (auto it = page_scripts_.rbegin(); it != page_scripts_.rend(); ++it) {
    if (FindInSource(*it, name, line, text, line_start))
      return true;
  }
  return false;
}

void V8ContextImpl::ReleaseContext() {
  if (!alive_ || !OnScriptThread())
    return;
  alive_ = false;
  page_ = nullptr;
  page_scripts_.clear();
  free_slots_.clear();
  CefRefPtr<CefBrowser> browser;
  CefRefPtr<CefFrame> frame;
  browser.swap(browser_);
  frame.swap(frame_);
  const int id = id_;
  // Keeps this object alive to the end of the call even when the registry
  // held the last reference.
  CefRefPtr<V8ContextImpl> self = this;
  g_contexts.erase(id);
  RunWhenIdle([id] {
    DropContextRecord(id);
    CollectGarbageNow();
  });
}

CurrentContextScope::CurrentContextScope(V8ContextImpl* context,
                                         bool entered) {
  g_context_stack.push_back({context, entered});
}

CurrentContextScope::~CurrentContextScope() { g_context_stack.pop_back(); }

}  // namespace engine

// CefV8Context statics.

CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext() {
  return engine::V8ContextImpl::Current();
}

CefRefPtr<CefV8Context> CefV8Context::GetEnteredContext() {
  if (!engine::OnScriptThread() || engine::g_context_stack.empty())
    return nullptr;
  for (auto it = engine::g_context_stack.rbegin();
       it != engine::g_context_stack.rend(); ++it) {
    if (it->entered)
      return it->context.get();
  }
  return engine::g_context_stack.front().context.get();
}

bool CefV8Context::InContext() {
  return engine::OnScriptThread() && !engine::g_context_stack.empty();
}
