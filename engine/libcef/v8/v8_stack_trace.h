// Stack traces as plain data: the script frames of the call stack, taken
// when asked for (CefV8StackTrace::GetCurrent) or where a value was thrown
// (the trace OnUncaughtException gets). The engine's own native frames are
// left out, as V8 leaves out its builtins.
#ifndef CEF_LIBCEF_V8_V8_STACK_TRACE_H_
#define CEF_LIBCEF_V8_V8_STACK_TRACE_H_

#include "duktape.h"
#include "include/cef_v8.h"

namespace engine {

class V8ContextImpl;

// Pushes [[function name, file name, line, name of the function it called],
// ...]: the script frames from
// call-stack level |from_level| (-1 the innermost) outwards, at most
// |limit| of them. Pushes an empty array when reading them fails.
void PushScriptFrames(duk_context* ctx, int from_level, int limit);

// The trace of the frames at |idx| (as PushScriptFrames makes them); an
// empty trace when |idx| holds none or |ctx| is null. The columns come from
// the sources |context| knows (none when null).
CefRefPtr<CefV8StackTrace> StackTraceFromFrames(duk_context* ctx,
                                                duk_idx_t idx,
                                                V8ContextImpl* context);

}  // namespace engine

#endif  // CEF_LIBCEF_V8_V8_STACK_TRACE_H_
