// CefV8StackTrace: a snapshot of the script frames on the call stack (the
// engine's own native frames are left out, as V8 leaves out its builtins).
#include <vector>

#include "include/cef_v8.h"
#include "libcef/threads/live_objects.h"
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

// [] -> [[[function name, file name, line], ...]], innermost first.
duk_ret_t CollectFrames(duk_context* ctx, void* udata) {
  const int limit = *static_cast<int*>(udata);
  const duk_idx_t frames = SafeCallArguments(ctx, 0);
  duk_push_array(ctx);
  duk_uarridx_t n = 0;
  for (int level = -1; static_cast<int>(n) < limit; --level) {
    int line = 0;
    if (!PushCallStackEntry(ctx, level, &line))
      break;
    if (line <= 0) {
      duk_pop(ctx);
      continue;
    }
    duk_get_prop_string(ctx, -1, "function");  // [.. entry fn]
    duk_push_array(ctx);                        // [.. entry fn frame]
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

}  // namespace engine

CefRefPtr<CefV8StackTrace> CefV8StackTrace::GetCurrent(int frame_limit) {
  if (!engine::OnScriptThread())
    return nullptr;
  CefRefPtr<engine::V8StackTraceImpl> trace = new engine::V8StackTraceImpl();
  duk_context* t = engine::InnermostRunningThread();
  if (!t || frame_limit <= 0)
    return trace.get();
  engine::ScriptEntry entry;
  if (duk_safe_call(t, engine::CollectFrames, &frame_limit, 0, 1) ==
      DUK_EXEC_SUCCESS) {
    duk_size_t n = duk_get_length(t, -1);
    for (duk_size_t i = 0; i < n; ++i) {
      duk_get_prop_index(t, -1, static_cast<duk_uarridx_t>(i));
      duk_get_prop_index(t, -1, 0);
      duk_get_prop_index(t, -2, 1);
      duk_get_prop_index(t, -3, 2);
      trace->frames_.push_back(new engine::V8StackFrameImpl(
          engine::GetCefString(t, -3), engine::GetCefString(t, -2),
          duk_get_int(t, -1)));
      duk_pop_n(t, 4);
    }
  }
  duk_pop(t);
  return trace.get();
}
