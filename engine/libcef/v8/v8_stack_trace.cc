// CefV8StackTrace: a snapshot of the script frames on the call stack.
#include "libcef/v8/v8_stack_trace.h"

#include <string.h>

#include <vector>

#include "libcef/core/live_objects.h"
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
                   int line)
      : function_(function), script_(script), line_(line),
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
  // Duktape knows lines only.
  int GetColumn() OVERRIDE { return 0; }
  bool IsEval() OVERRIDE { return is_eval_; }
  bool IsConstructor() OVERRIDE { return false; }

 private:
  CefString function_;
  CefString script_;
  int line_;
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
  duk_uarridx_t n = 0;
  for (int level = range.from_level; static_cast<int>(n) < range.limit;
       --level) {
    int line = 0;
    if (!PushCallStackEntry(ctx, level, &line))
      break;
    if (line <= 0) {
      duk_pop(ctx);
      continue;
    }
    duk_get_prop_string(ctx, -1, "function");  // [.. entry fn]
    // The engine's own script (compiled without a file name, which Duktape
    // then calls "eval") is left out, as V8 leaves out its builtins.
    PushStringProperty(ctx, -1, "fileName");
    bool engine_script = strcmp(duk_get_string(ctx, -1), "eval") == 0;
    duk_pop(ctx);
    if (engine_script) {
      duk_pop_2(ctx);
      continue;
    }
    duk_push_array(ctx);                        // [.. entry fn frame]
    if (duk_has_prop_literal(ctx, -2, V8_KEY_PROGRAM))
      duk_push_string(ctx, "");
    else
      PushStringProperty(ctx, -2, "name");
    duk_put_prop_index(ctx, -2, 0);
    PushStringProperty(ctx, -2, "fileName");
    duk_put_prop_index(ctx, -2, 1);
    duk_push_int(ctx, line);
    duk_put_prop_index(ctx, -2, 2);
    duk_put_prop_index(ctx, frames, n++);
    duk_pop_2(ctx);
  }
  return 1;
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
                                                duk_idx_t idx) {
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
    trace->frames_.push_back(new V8StackFrameImpl(
        GetCefString(ctx, -3), GetCefString(ctx, -2), duk_get_int(ctx, -1)));
    duk_pop_n(ctx, 4);
  }
  return trace.get();
}

}  // namespace engine

CefRefPtr<CefV8StackTrace> CefV8StackTrace::GetCurrent(int frame_limit) {
  if (!engine::OnScriptThread())
    return nullptr;
  duk_context* t = engine::InnermostRunningThread();
  if (!t || frame_limit <= 0)
    return engine::StackTraceFromFrames(nullptr, 0);
  engine::ScriptEntry entry;
  engine::PushScriptFrames(t, -1, frame_limit);
  CefRefPtr<CefV8StackTrace> trace = engine::StackTraceFromFrames(t, -1);
  duk_pop(t);
  return trace;
}
