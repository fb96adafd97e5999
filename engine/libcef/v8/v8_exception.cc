#include "libcef/v8/v8_exception.h"

#include <string.h>

#include "libcef/core/context.h"
#include "libcef/v8/v8_heap.h"
#include "libcef/v8/v8_stack_trace.h"

namespace engine {

namespace {

LiveCounter& ExceptionCounter() {
  static LiveCounter counter("CefV8Exception");
  return counter;
}

// [thrown value, line, file name, script frames] of the last throw,
// written by the hook.
void* g_last_throw = nullptr;

// How many frames an uncaught exception's trace keeps (CefSettings'
// uncaught_exception_stack_size); none are taken when it is 0.
int UncaughtStackSize() {
  Context* context = GetContext();
  return context ? context->settings.uncaught_exception_stack_size : 0;
}

// Duktape.errThrow: called with every value about to be thrown, it records
// where script threw it (and, when uncaught exceptions are watched, the
// script frames there, as V8 captures them) and hands it back unchanged.
duk_ret_t RecordThrow(duk_context* ctx) {
  if (g_last_throw) {
    duk_push_heapptr(ctx, g_last_throw);
    duk_dup(ctx, 0);
    duk_put_prop_index(ctx, -2, 0);
    // Level -1 is this hook; the thrower is below it.
    int line = PushCallerPosition(ctx, -2);
    duk_put_prop_index(ctx, -2, 2);
    duk_push_int(ctx, line);
    duk_put_prop_index(ctx, -2, 1);
    const int frames = UncaughtStackSize();
    if (frames > 0)
      PushScriptFrames(ctx, -2, frames);
    else
      duk_push_undefined(ctx);
    duk_put_prop_index(ctx, -2, 3);
    duk_pop(ctx);
  }
  duk_set_top(ctx, 1);
  return 1;
}

// [error] -> [error]: gives the message of an undefined identifier V8's
// wording ("x is not defined" for Duktape's "identifier 'x' undefined"),
// which pages and their error reports see.
duk_ret_t RewordError(duk_context* ctx, void*) {
  const duk_idx_t error = SafeCallArguments(ctx, 1);
  if (!duk_is_error(ctx, error))
    return 1;
  duk_get_prop_string(ctx, error, "name");
  const char* name = duk_get_string(ctx, -1);
  bool reference = name && strcmp(name, "ReferenceError") == 0;
  duk_pop(ctx);
  if (!reference)
    return 1;
  duk_get_prop_string(ctx, error, "message");
  duk_size_t length = 0;
  const char* text = duk_get_lstring(ctx, -1, &length);
  static const char kPrefix[] = "identifier '";
  static const char kSuffix[] = "' undefined";
  const size_t prefix = sizeof(kPrefix) - 1, suffix = sizeof(kSuffix) - 1;
  if (text && length > prefix + suffix &&
      memcmp(text, kPrefix, prefix) == 0 &&
      memcmp(text + length - suffix, kSuffix, suffix) == 0) {
    duk_push_lstring(ctx, text + prefix, length - prefix - suffix);
    duk_push_string(ctx, " is not defined");
    duk_concat(ctx, 2);
    duk_put_prop_string(ctx, error, "message");
  }
  duk_pop(ctx);
  return 1;
}

// Duktape.errCreate: called with every error as it is made.
duk_ret_t RecordCreate(duk_context* ctx) {
  duk_set_top(ctx, 1);
  duk_dup(ctx, 0);
  duk_safe_call(ctx, RewordError, nullptr, 1, 1);
  duk_pop(ctx);
  return 1;
}

duk_ret_t InstallHook(duk_context* ctx, void*) {
  if (!g_last_throw) {
    duk_push_heap_stash(ctx);
    duk_push_bare_array(ctx);
    g_last_throw = duk_get_heapptr(ctx, -1);
    duk_put_prop_string(ctx, -2, "lastThrow");
    duk_pop(ctx);
  }
  duk_push_global_object(ctx);
  if (duk_get_prop_string(ctx, -1, "Duktape")) {
    duk_push_c_function(ctx, RecordThrow, 1);
    duk_put_prop_string(ctx, -2, "errThrow");
    duk_push_c_function(ctx, RecordCreate, 1);
    duk_put_prop_string(ctx, -2, "errCreate");
  }
  duk_pop(ctx);
  // Pages do not see the engine's own namespace; the hook stays reachable
  // through the thread's built-ins.
  duk_del_prop_string(ctx, -1, "Duktape");
  duk_pop(ctx);
  return 0;
}

// [error] -> [lineNumber, fileName]
duk_ret_t ReadErrorPosition(duk_context* ctx, void*) {
  const duk_idx_t error = SafeCallArguments(ctx, 1);
  duk_get_prop_string(ctx, error, "lineNumber");
  duk_get_prop_string(ctx, error, "fileName");
  return 2;
}

bool IsBlank(wchar_t c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0xA0 ||
         c == 0xFEFF;
}

}  // namespace

V8ExceptionImpl::V8ExceptionImpl() : live_(ExceptionCounter()) {}

CefRefPtr<V8ExceptionImpl> V8ExceptionImpl::FromMessage(
    const CefString& message) {
  CefRefPtr<V8ExceptionImpl> e = new V8ExceptionImpl();
  e->message_ = message;
  return e;
}

CefRefPtr<V8ExceptionImpl> V8ExceptionImpl::FromThrown(
    V8ContextImpl* context, duk_context* ctx, duk_idx_t idx,
    const ScriptSource* running, CefRefPtr<CefV8StackTrace>* trace) {
  idx = duk_normalize_index(ctx, idx);
  CefRefPtr<V8ExceptionImpl> e = new V8ExceptionImpl();

  // V8's message text: "Uncaught " and the thrown value as a string.
  duk_dup(ctx, idx);
  duk_size_t length = 0;
  const char* text = duk_safe_to_lstring(ctx, -1, &length);
  std::wstring message = L"Uncaught ";
  message += CesuToCefString(text, length).ToWString();
  duk_pop(ctx);
  e->message_ = message;

  // Where: the throw hook's record when it is about this value (the only
  // source for thrown primitives, and the throwing line for errors made
  // elsewhere); else the error's own position, which compile errors carry.
  int line = 0;
  CefString file;
  if (g_last_throw) {
    duk_push_heapptr(ctx, g_last_throw);
    duk_get_prop_index(ctx, -1, 0);
    if (duk_strict_equals(ctx, -1, idx)) {
      duk_get_prop_index(ctx, -2, 1);
      line = duk_get_int(ctx, -1);
      duk_get_prop_index(ctx, -3, 2);
      if (duk_is_string(ctx, -1))
        file = GetCefString(ctx, -1);
      duk_pop_2(ctx);
      if (trace) {
        duk_get_prop_index(ctx, -2, 3);
        *trace = StackTraceFromFrames(ctx, -1, context);
        duk_pop(ctx);
      }
    }
    duk_pop_2(ctx);
    ClearLastThrow(ctx);
  }
  if (trace && !trace->get())
    *trace = StackTraceFromFrames(nullptr, 0, nullptr);
  if (line <= 0 && duk_is_object(ctx, idx)) {
    duk_dup(ctx, idx);
    if (duk_safe_call(ctx, ReadErrorPosition, nullptr, 1, 2) ==
            DUK_EXEC_SUCCESS &&
        duk_is_number(ctx, -2) && duk_is_string(ctx, -1)) {
      CefString error_file = GetCefString(ctx, -1);
      CefString unused;
      int error_line = duk_get_int(ctx, -2);
      // Errors raised inside the engine name a C source file; only a
      // position in known script counts.
      if (context && context->FindSourceLine(running, error_file, error_line,
                                             &unused, nullptr)) {
        line = error_line;
        file = error_file;
      }
    }
    duk_pop_2(ctx);
  }

  e->line_ = line > 0 ? line : 0;
  // Code run through Eval has no resource name; inside the engine it goes
  // by an internal name that starts with \x01.
  if (!file.empty() && file.c_str()[0] != 1)
    e->resource_name_ = file;

  // Duktape reports lines only. The columns name the first non-blank
  // character of the line (start) and the one after it (end); positions
  // are the same two points counted from the start of the script.
  CefString source_line;
  int line_offset = 0;
  if (context && line > 0 &&
      context->FindSourceLine(running, file, line, &source_line,
                              &line_offset)) {
    e->source_line_ = source_line;
    int column = 0;
    const wchar_t* s = source_line.c_str();
    int n = static_cast<int>(source_line.length());
    while (column < n && IsBlank(s[column]))
      ++column;
    if (column == n)
      column = 0;
    e->start_column_ = column;
    e->end_column_ = column + 1;
    e->start_position_ = line_offset + column;
    e->end_position_ = line_offset + column + 1;
  }
  return e;
}

void InstallThrowHook(duk_context* thread) {
  duk_safe_call(thread, InstallHook, nullptr, 0, 1);
  duk_pop(thread);
}

void ClearLastThrow(duk_context* ctx) {
  if (!g_last_throw)
    return;
  duk_push_heapptr(ctx, g_last_throw);
  duk_push_undefined(ctx);
  duk_put_prop_index(ctx, -2, 0);
  duk_push_undefined(ctx);
  duk_put_prop_index(ctx, -2, 3);
  duk_pop(ctx);
}

}  // namespace engine
