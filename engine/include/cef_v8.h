// The JavaScript engine's API: contexts, values, native handlers and
// accessors, exceptions and stack traces. Script objects live on the render
// thread (TID_RENDERER); call these methods there unless a method says
// otherwise.
#ifndef CEF_INCLUDE_CEF_V8_H_
#define CEF_INCLUDE_CEF_V8_H_
#pragma once

#include <vector>

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_task.h"
#include "include/internal/cef_time.h"

class CefBrowser;
class CefFrame;
class CefV8Exception;
class CefV8Handler;
class CefV8StackFrame;
class CefV8Value;

// Registers a script extension: |javascript_code| runs in every new context,
// and functions it declares with the 'native' keyword are served by
// |handler|. Render thread only.
bool CefRegisterExtension(const CefString& extension_name,
                          const CefString& javascript_code,
                          CefRefPtr<CefV8Handler> handler);

// A script context: one global object and everything made inside it. A
// context handle belongs to the thread it was made on; GetTaskRunner() posts
// work there.
class CefV8Context : public virtual CefBase {
 public:
  // The innermost context on this thread's context stack (the one entered
  // last, or whose script is running), or null.
  static CefRefPtr<CefV8Context> GetCurrentContext();

  // The outermost context on this thread's context stack, or null.
  static CefRefPtr<CefV8Context> GetEnteredContext();

  // True while any context is on this thread's stack.
  static bool InContext();

  // The runner of the context's thread. Any render-side thread may call it.
  virtual CefRefPtr<CefTaskRunner> GetTaskRunner() = 0;

  // False once the context is gone or when called on another thread; no
  // other method should be used then.
  virtual bool IsValid() = 0;

  // The browser and frame of the document; empty for worker contexts.
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual CefRefPtr<CefFrame> GetFrame() = 0;

  // The global object (window).
  virtual CefRefPtr<CefV8Value> GetGlobal() = 0;

  // Pushes the context on / pops it off this thread's context stack. Values
  // made outside a callback need an entered context; every Enter() needs its
  // Exit(). Both return false when refused.
  virtual bool Enter() = 0;
  virtual bool Exit() = 0;

  // True when |that| is the same context.
  virtual bool IsSame(CefRefPtr<CefV8Context> that) = 0;

  // Runs |code| with the context's global object as 'this'. Success: true,
  // |retval| holds the completion value. Failure: false, |exception| holds
  // what was thrown (when known).
  virtual bool Eval(const CefString& code,
                    CefRefPtr<CefV8Value>& retval,
                    CefRefPtr<CefV8Exception>& exception) = 0;
};

typedef std::vector<CefRefPtr<CefV8Value> > CefV8ValueList;

// Implemented by the client to serve calls of native functions made with
// CefV8Value::CreateFunction. Called on the function's thread.
class CefV8Handler : public virtual CefBase {
 public:
  // |name| is the function's name, |object| the receiver of the call (its
  // 'this'), |arguments| what script passed. Set |retval| to the result, or
  // |exception| to the message of an error to throw. Return false when the
  // call was not handled (script then sees undefined).
  virtual bool Execute(const CefString& name,
                       CefRefPtr<CefV8Value> object,
                       const CefV8ValueList& arguments,
                       CefRefPtr<CefV8Value>& retval,
                       CefString& exception) = 0;
};

// Implemented by the client to serve properties registered with
// CefV8Value::SetValue(key, settings, attribute) on an object made with
// CefV8Value::CreateObject(accessor). Called on the object's thread.
class CefV8Accessor : public virtual CefBase {
 public:
  // A read of property |name| of |object|. Set |retval| (or |exception|) and
  // return true when handled.
  virtual bool Get(const CefString& name,
                   const CefRefPtr<CefV8Value> object,
                   CefRefPtr<CefV8Value>& retval,
                   CefString& exception) = 0;

  // An assignment of |value| to property |name| of |object|. Return true
  // when handled; set |exception| to throw instead.
  virtual bool Set(const CefString& name,
                   const CefRefPtr<CefV8Value> object,
                   const CefRefPtr<CefV8Value> value,
                   CefString& exception) = 0;
};

// What a script threw, with where it happened. A snapshot: any thread may
// read it.
class CefV8Exception : public virtual CefBase {
 public:
  // The message as the console shows it ("Uncaught Error: text").
  virtual CefString GetMessage() = 0;

  // The text of the source line the error happened on.
  virtual CefString GetSourceLine() = 0;

  // The script's resource name (its URL; empty for Eval).
  virtual CefString GetScriptResourceName() = 0;

  // 1-based line, 0 when unknown.
  virtual int GetLineNumber() = 0;

  // Offsets within the whole script of the first and last character of the
  // failing code.
  virtual int GetStartPosition() = 0;
  virtual int GetEndPosition() = 0;

  // Offsets within the line of the first and last character of the failing
  // code.
  virtual int GetStartColumn() = 0;
  virtual int GetEndColumn() = 0;
};

// A script value. Values belong to the context they were made in and to its
// thread; once the context is released IsValid() turns false and every other
// method fails harmlessly.
class CefV8Value : public virtual CefBase {
 public:
  typedef cef_v8_accesscontrol_t AccessControl;
  typedef cef_v8_propertyattribute_t PropertyAttribute;

  // Primitive values; they need no entered context.
  static CefRefPtr<CefV8Value> CreateUndefined();
  static CefRefPtr<CefV8Value> CreateNull();
  static CefRefPtr<CefV8Value> CreateBool(bool value);
  static CefRefPtr<CefV8Value> CreateInt(int32 value);
  static CefRefPtr<CefV8Value> CreateUInt(uint32 value);
  static CefRefPtr<CefV8Value> CreateDouble(double value);
  static CefRefPtr<CefV8Value> CreateString(const CefString& value);

  // Object values, made in the current context (inside a handler, accessor
  // or render-process callback, or between Enter() and Exit()); null when
  // there is none.
  static CefRefPtr<CefV8Value> CreateDate(const CefTime& date);
  // |accessor| (optional) serves the properties registered with
  // SetValue(key, settings, attribute).
  static CefRefPtr<CefV8Value> CreateObject(CefRefPtr<CefV8Accessor> accessor);
  // A negative |length| makes an empty array.
  static CefRefPtr<CefV8Value> CreateArray(int length);
  static CefRefPtr<CefV8Value> CreateFunction(const CefString& name,
                                              CefRefPtr<CefV8Handler> handler);

  // False once the value's context is gone or on another thread.
  virtual bool IsValid() = 0;

  // Kind tests. Numbers: IsDouble holds for every number, IsInt for those
  // that fit int32, IsUInt for those that fit uint32. IsObject holds for
  // arrays, functions and dates too.
  virtual bool IsUndefined() = 0;
  virtual bool IsNull() = 0;
  virtual bool IsBool() = 0;
  virtual bool IsInt() = 0;
  virtual bool IsUInt() = 0;
  virtual bool IsDouble() = 0;
  virtual bool IsDate() = 0;
  virtual bool IsString() = 0;
  virtual bool IsObject() = 0;
  virtual bool IsArray() = 0;
  virtual bool IsFunction() = 0;

  // True when |that| holds the same value (the same object for objects).
  virtual bool IsSame(CefRefPtr<CefV8Value> that) = 0;

  // Primitive reads, converting where needed.
  virtual bool GetBoolValue() = 0;
  virtual int32 GetIntValue() = 0;
  virtual uint32 GetUIntValue() = 0;
  virtual double GetDoubleValue() = 0;
  virtual CefTime GetDateValue() = 0;
  virtual CefString GetStringValue() = 0;

  // Object methods: for objects, arrays and functions. String keys and
  // index keys name the same properties.

  // True for objects made through CefV8Value::Create*.
  virtual bool IsUserCreated() = 0;

  // The exception of this value's last call, kept on the value itself.
  virtual bool HasException() = 0;
  virtual CefRefPtr<CefV8Exception> GetException() = 0;
  virtual bool ClearException() = 0;

  // Whether exceptions of later calls go on to the calling script instead of
  // being kept here. Off by default.
  virtual bool WillRethrowExceptions() = 0;
  virtual bool SetRethrowExceptions(bool rethrow) = 0;

  // Own or inherited property |key| / |index| exists.
  virtual bool HasValue(const CefString& key) = 0;
  virtual bool HasValue(int index) = 0;

  // Removes a property. A property that refuses deletion still reports true;
  // false means misuse or an exception.
  virtual bool DeleteValue(const CefString& key) = 0;
  virtual bool DeleteValue(int index) = 0;

  // The property's value, or null on misuse or exception.
  virtual CefRefPtr<CefV8Value> GetValue(const CefString& key) = 0;
  virtual CefRefPtr<CefV8Value> GetValue(int index) = 0;

  // Stores a property (with |attribute| for keyed ones). Assignments to
  // read-only properties report true though nothing changed.
  virtual bool SetValue(const CefString& key,
                        CefRefPtr<CefV8Value> value,
                        PropertyAttribute attribute) = 0;
  virtual bool SetValue(int index, CefRefPtr<CefV8Value> value) = 0;

  // Registers |key| as a property served by the object's CefV8Accessor.
  virtual bool SetValue(const CefString& key, AccessControl settings,
                        PropertyAttribute attribute) = 0;

  // The enumerable property names, inherited ones included (as for-in
  // lists them), index keys as strings.
  virtual bool GetKeys(std::vector<CefString>& keys) = 0;

  // Client data carried by a user-created object and released with it.
  virtual bool SetUserData(CefRefPtr<CefBase> user_data) = 0;
  virtual CefRefPtr<CefBase> GetUserData() = 0;

  // External memory the client accounts to this object (user-created objects
  // only); Adjust returns the new total.
  virtual int GetExternallyAllocatedMemory() = 0;
  virtual int AdjustExternallyAllocatedMemory(int change_in_bytes) = 0;

  // Array methods.
  virtual int GetArrayLength() = 0;

  // Function methods.
  virtual CefString GetFunctionName() = 0;
  // The handler of a function made by CreateFunction, else null.
  virtual CefRefPtr<CefV8Handler> GetFunctionHandler() = 0;

  // Calls the function in the current context with |object| as 'this' (the
  // global object when empty). Returns the result, or null on misuse or
  // exception.
  virtual CefRefPtr<CefV8Value> ExecuteFunction(
      CefRefPtr<CefV8Value> object,
      const CefV8ValueList& arguments) = 0;

  // The same, with |context| entered for the call.
  virtual CefRefPtr<CefV8Value> ExecuteFunctionWithContext(
      CefRefPtr<CefV8Context> context,
      CefRefPtr<CefV8Value> object,
      const CefV8ValueList& arguments) = 0;
};

// The call stack of the running script.
class CefV8StackTrace : public virtual CefBase {
 public:
  // At most |frame_limit| frames of the current context's stack.
  static CefRefPtr<CefV8StackTrace> GetCurrent(int frame_limit);

  virtual bool IsValid() = 0;
  virtual int GetFrameCount() = 0;
  // 0 is the innermost frame.
  virtual CefRefPtr<CefV8StackFrame> GetFrame(int index) = 0;
};

// One frame of a CefV8StackTrace.
class CefV8StackFrame : public virtual CefBase {
 public:
  virtual bool IsValid() = 0;
  virtual CefString GetScriptName() = 0;
  // The script name, or the script's sourceURL annotation when it has none.
  virtual CefString GetScriptNameOrSourceURL() = 0;
  virtual CefString GetFunctionName() = 0;
  // 1-based; 0 when unknown.
  virtual int GetLineNumber() = 0;
  virtual int GetColumn() = 0;
  virtual bool IsEval() = 0;
  virtual bool IsConstructor() = 0;
};

#endif
