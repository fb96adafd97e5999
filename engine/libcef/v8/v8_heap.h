// The one Duktape heap behind every script context of the render thread, and
// the small set of rules all script code follows:
//  - Duktape reports errors with longjmp, so C++ code never lets a Duktape
//    error cross a frame that holds objects with destructors: everything that
//    may run script (getters, proxies, calls, conversions) goes through
//    duk_safe_call with a plain C callback, and native functions called by
//    script do their C++ work in a helper that returns before they throw.
//  - Finalizers only queue work; client objects are released when the
//    outermost script entry returns (ScriptEntry), never from inside Duktape.
//  - A Duktape thread may only be called while it is idle or the innermost
//    running one (RunningThread keeps that list).
// Everything here runs on TID_RENDERER.
#ifndef CEF_LIBCEF_V8_V8_HEAP_H_
#define CEF_LIBCEF_V8_V8_HEAP_H_

#include <functional>
#include <string>

#include "duktape.h"
#include "include/cef_base.h"

namespace engine {

// Hidden keys the engine keeps on script objects; script cannot see them.
#define V8_KEY_OBJECT_DATA DUK_HIDDEN_SYMBOL("zincObjectData")
#define V8_KEY_CONTEXT_ID DUK_HIDDEN_SYMBOL("zincContextId")
#define V8_KEY_GETTER DUK_HIDDEN_SYMBOL("zincGetter")
#define V8_KEY_SETTER DUK_HIDDEN_SYMBOL("zincSetter")
// Marks the function of a whole compiled script (a page script or Eval
// code): its frames have no function name, as V8's top-level code has none.
#define V8_KEY_PROGRAM DUK_HIDDEN_SYMBOL("zincProgram")

// Marks the function on top of |ctx| as a whole compiled script.
inline void MarkProgram(duk_context* ctx) {
  duk_push_true(ctx);
  duk_put_prop_literal(ctx, -2, V8_KEY_PROGRAM);
}

bool OnScriptThread();

// The heap's own thread, made on first use. Used for work that belongs to no
// context.
duk_context* ScriptHeap();

// Roots: a bare array in the heap stash that keeps whatever the engine holds
// (one entry per context record).
void* ScriptRoots();

// The finalizer every engine-created object carries (see V8ObjectData).
void* ObjectDataFinalizer();

// Marks a Duktape thread as running while C++ calls into it or while a
// native function called on it runs.
class RunningThread {
 public:
  explicit RunningThread(duk_context* thread);
  ~RunningThread();

 private:
  RunningThread(const RunningThread&) = delete;
  RunningThread& operator=(const RunningThread&) = delete;
};

// The innermost running thread, or null when no script runs.
duk_context* InnermostRunningThread();

// True when |thread| may be called now: it is idle or the innermost running
// one.
bool ThreadCallable(duk_context* thread);

// duk_safe_call opens no value stack frame of its own: its function runs in
// the caller's frame and sees what lies below its arguments as well. Inside
// a native function, where the engine does most of its work, index 0 is
// that function's first argument. Safe-call functions therefore find their
// |nargs| arguments from here, never at fixed indices.
inline duk_idx_t SafeCallArguments(duk_context* ctx, duk_idx_t nargs) {
  return duk_get_top(ctx) - nargs;
}

// Brackets every entry from C++ into script. When the outermost one ends,
// queued releases and context teardowns run.
class ScriptEntry {
 public:
  ScriptEntry();
  ~ScriptEntry();

 private:
  ScriptEntry(const ScriptEntry&) = delete;
  ScriptEntry& operator=(const ScriptEntry&) = delete;
};

// True while some ScriptEntry is open.
bool InsideScript();

// Releases |object| when the outermost ScriptEntry ends (used by
// finalizers, which run inside Duktape).
void ReleaseWhenIdle(CefBase* object);

// Runs |work| once no script runs: now when idle.
void RunWhenIdle(std::function<void()> work);

// Collects garbage now (no script may be running) and runs what the
// finalizers queued.
void CollectGarbageNow();

// Text: Duktape keeps strings as CESU-8 (surrogates encoded one by one);
// these convert exactly from and to UTF-16, non-BMP characters and lone
// surrogates included.
void PushCefString(duk_context* ctx, const CefString& text);
void PushUtf16(duk_context* ctx, const wchar_t* text, size_t length);
CefString CesuToCefString(const char* bytes, size_t length);
// The same into |out| (replacing what it held), for callers that keep the
// text: a CefString copy costs two allocations, a short std::wstring none.
void CesuToUtf16(const char* bytes, size_t length, std::wstring* out);
// The string at |idx| (which must be a string), as UTF-16.
CefString GetCefString(duk_context* ctx, duk_idx_t idx);

// Pushes property |key| of the object at |idx| when it is a string, else
// the empty string.
void PushStringProperty(duk_context* ctx, duk_idx_t idx, const char* key);

// Pushes the call-stack entry at |level| (-1 the innermost) and sets |line|
// to its line, 0 for a native function. False, with nothing pushed, past
// the outermost entry.
bool PushCallStackEntry(duk_context* ctx, int level, int* line);

// The ECMAScript caller nearest the top of the call stack (levels from
// |from_level| downwards): its line, and its function's file name pushed on
// the stack (an empty string when there is none). Returns the line, 0 when
// no script frame is found.
int PushCallerPosition(duk_context* ctx, int from_level);

}  // namespace engine

#endif  // CEF_LIBCEF_V8_V8_HEAP_H_
