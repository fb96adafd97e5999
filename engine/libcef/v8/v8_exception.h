// What script threw, captured as plain data the moment it was caught, and
// the throw hook that remembers where a value was thrown (Duktape gives
// primitive throw values no position of their own).
#ifndef CEF_LIBCEF_V8_V8_EXCEPTION_H_
#define CEF_LIBCEF_V8_V8_EXCEPTION_H_

#include "duktape.h"
#include "include/cef_v8.h"
#include "libcef/threads/live_objects.h"
#include "libcef/v8/v8_context.h"

namespace engine {

class V8ExceptionImpl : public CefV8Exception {
 public:
  // Describes the error at |idx| of |ctx| thrown in |context|. |running| is
  // the code being run when it was caught (may be null). |trace|, when
  // given, gets the script frames where it was thrown (empty unless
  // uncaught exceptions are watched).
  static CefRefPtr<V8ExceptionImpl> FromThrown(
      V8ContextImpl* context, duk_context* ctx, duk_idx_t idx,
      const ScriptSource* running,
      CefRefPtr<CefV8StackTrace>* trace = nullptr);
  // An exception raised by the engine itself (no script position).
  static CefRefPtr<V8ExceptionImpl> FromMessage(const CefString& message);

  // CefV8Exception:
  CefString GetMessage() OVERRIDE { return message_; }
  CefString GetSourceLine() OVERRIDE { return source_line_; }
  CefString GetScriptResourceName() OVERRIDE { return resource_name_; }
  int GetLineNumber() OVERRIDE { return line_; }
  int GetStartPosition() OVERRIDE { return start_position_; }
  int GetEndPosition() OVERRIDE { return end_position_; }
  int GetStartColumn() OVERRIDE { return start_column_; }
  int GetEndColumn() OVERRIDE { return end_column_; }

 private:
  V8ExceptionImpl();

  CefString message_;
  CefString source_line_;
  CefString resource_name_;
  int line_ = 0;
  int start_position_ = 0;
  int end_position_ = 0;
  int start_column_ = 0;
  int end_column_ = 0;

  LiveObject live_;
  IMPLEMENT_REFCOUNTING(V8ExceptionImpl);
};

// Sets the throw hook on |thread|'s Duktape object (each global environment
// has its own).
void InstallThrowHook(duk_context* thread);

// Forgets the last throw (so that it keeps nothing alive).
void ClearLastThrow(duk_context* ctx);

}  // namespace engine

#endif  // CEF_LIBCEF_V8_V8_EXCEPTION_H_
