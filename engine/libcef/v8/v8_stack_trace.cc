// CefV8StackTrace: a snapshot of the script frames on the call stack.
#include "libcef/v8/v8_stack_trace.h"

#include <string.h>

#include <vector>

#include "libcef/threads/live_objects.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

LiveCounter& TraceCounter() {
  static LiveCounter counter("CefV8StackTrace");
  return counter;
}

LiveCounter& FrameCounter() {
  static LiveCounter counter("CefV8StackFrame");
  return counter;
}

class V8StackFrameImpl : public CefV8StackFrame {
 public:
  V8StackFrameImpl(const CefString& function, const CefString& script,
                   int line, int column)
      : function_(function), script_(script), line_(line), column_(column),
        live_(FrameCounter()) {
    // Evaluated code goes by an internal name starting with \x01.
    if (!script_.empty() && script_.c_str()[0] == 1) {
      is_eval_ = true;
      script_ = CefString();
    }
  }

  // CefV8StackFrame:
  bool IsValid() OVERRIDE { return true; }
  CefString GetScriptName() OVERRIDE { return script_; }
  CefString GetScriptNameOrSourceURL() OVERRIDE { return script_; }
  CefString GetFunctionName() OVERRIDE { return function_; }
  int GetLineNumber() OVERRIDE { return line_; }
  int GetColumn() OVERRIDE { return column_; }
  bool IsEval() OVERRIDE { return is_eval_; }
  bool IsConstructor() OVERRIDE { return false; }

 private:
  CefString function_;
  CefString script_;
  int line_;
  int column_;
  bool is_eval_ = false;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(V8StackFrameImpl);
};

class V8StackTraceImpl : public CefV8StackTrace {
 public:
  V8StackTraceImpl() : live_(TraceCounter()) {}

  // CefV8StackTrace:
  bool IsValid() OVERRIDE { return true; }
  int GetFrameCount() OVERRIDE { return static_cast<int>(frames_.size()); }
  CefRefPtr<CefV8StackFrame> GetFrame(int index) OVERRIDE {
    if (index < 0 || index >= GetFrameCount())
      return nullptr;
    return frames_[index];
  }

  std::vector<CefRefPtr<CefV8StackFrame>> frames_;

 private:
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(V8StackTraceImpl);
};

struct FrameRange {
  int from_level;
  int limit;
};

// [] -> [[[function name, file name, line], ...]], innermost first. Levels
// count from the caller's frame: duk_safe_call adds none.
duk_ret_t CollectFrames(duk_context* ctx, void* udata) {
  const FrameRange& range = *static_cast<FrameRange*>(udata);
  const duk_idx_t frames = SafeCallArguments(ctx, 0);
  duk_push_array(ctx);
  const duk_idx_t callee = frames + 1;  // the name of the frame called
  duk_push_string(ctx, "");
  duk_uarridx_t n = 0;
  for (int level = range.from_level; static_cast<int>(n) < range.limit;
       --level) {
    int line = 0;
    if (!PushCallStackEntry(ctx, level, &line))
      break;
    duk_get_prop_string(ctx, -1, "function");  // [.. entry fn]
    // The engine's own script (compiled without a file name, which Duktape
    // then calls "eval") is left out, as V8 leaves out its builtins.
    PushStringProperty(ctx, -1, "fileName");
    bool engine_script = strcmp(duk_get_string(ctx, -1), "eval") == 0;
    duk_pop(ctx);
    if (line > 0 && !engine_script) {
      duk_push_array(ctx);  // [.. entry fn frame]
      if (duk_has_prop_literal(ctx, -2, V8_KEY_PROGRAM))
        duk_push_string(ctx, "");
      else
        PushStringProperty(ctx, -2, "name");
      duk_put_prop_index(ctx, -2, 0);
      PushStringProperty(ctx, -2, "fileName");
      duk_put_prop_index(ctx, -2, 1);
      duk_push_int(ctx, line);
      duk_put_prop_index(ctx, -2, 2);
      duk_dup(ctx, callee);
      duk_put_prop_index(ctx, -2, 3);
      duk_put_prop_index(ctx, frames, n++);
    }
    // What this frame is, the next one out called.
    PushStringProperty(ctx, -1, "name");
    duk_replace(ctx, callee);
    duk_pop_2(ctx);
  }
  duk_pop(ctx);  // callee
  return 1;
}

bool IsIdentifierPart(wchar_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '$' || c > 0x7F;
}

// Duktape records lines only. The column V8 gives a frame is where the call
// it made stands: found here as the first call of |callee| on the frame's
// source line (its name, then an opening parenthesis). 0 ("unknown") when
// the line or the call cannot be found.
int CallColumn(V8ContextImpl* context, const CefString& script, int line,
               const CefString& callee) {
  CefString text;
  if (!context || callee.empty() ||
      !context->FindSourceLine(nullptr, script, line, &text, nullptr))
    return 0;
  const std::wstring s = text.ToWString();
  const std::wstring name = callee.ToWString();
  for (size_t at = s.find(name); at != std::wstring::npos;
       at = s.find(name, at + 1)) {
    if (at > 0 && IsIdentifierPart(s[at - 1]))
      continue;
    size_t after = at + name.size();
    while (after < s.size() && (s[after] == ' ' || s[after] == '\t'))
      ++after;
    if (after < s.size() && s[after] == '(')
      return static_cast<int>(at) + 1;
  }
  return 0;
}

}  // namespace

void PushScriptFrames(duk_context* ctx, int from_level, int limit) {
  FrameRange range = {from_level, limit};
  if (duk_safe_call(ctx, CollectFrames, &range, 0, 1) != DUK_EXEC_SUCCESS) {
    duk_pop(ctx);
    duk_push_array(ctx);
  }
}

CefRefPtr<CefV8StackTrace> StackTraceFromFrames(duk_context* ctx,
                                                duk_idx_t idx,
                                                V8ContextImpl* context) {
  CefRefPtr<V8StackTraceImpl> trace = new V8StackTraceImpl();
  if (!ctx || !duk_is_array(ctx, idx))
    return trace.get();
  idx = duk_normalize_index(ctx, idx);
  duk_size_t n = duk_get_length(ctx, idx);
  for (duk_size_t i = 0; i < n; ++i) {
    duk_get_prop_index(ctx, idx, static_cast<duk_uarridx_t>(i));
    duk_get_prop_index(ctx, -1, 0);
    duk_get_prop_index(ctx, -2, 1);
    duk_get_prop_index(ctx, -3, 2);
    duk_get_prop_index(ctx, -4, 3);
    CefString script = GetCefString(ctx, -3);
    const int line = duk_get_int(ctx, -2);
    const int column = CallColumn(context, script, line, GetCefString(ctx, -1));
    trace->frames_.push_back(new V8StackFrameImpl(GetCefString(ctx, -4),
                                                  script, line, column));
    duk_pop_n(ctx, 5);
  }
  return trace.get();
}

}  // namespace engine

CefRefPtr<CefV8StackTrace> CefV8StackTrace::GetCurrent(int frame_limit) {
  if (!engine::OnScriptThread())
    return nullptr;
  duk_context* t = engine::InnermostRunningThread();
  if (!t || frame_limit <= 0)
    return engine::StackTraceFromFrames(nullptr, 0, nullptr);
  engine::ScriptEntry entry;
  engine::PushScriptFrames(t, -1, frame_limit);
  CefRefPtr<CefV8StackTrace> trace =
      engine::StackTraceFromFrames(t, -1, engine::V8ContextImpl::Current());
  duk_pop(t);
  return trace;
}
