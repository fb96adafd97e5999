// CefV8Value on Duktape. Primitive values are copied out of the heap and
// stay usable after their context goes, as V8's do; objects are held in a
// slot of their context and turn invalid with it. A date is a kind of its
// own, as in CEF: its time is copied out, it is no object (IsObject is
// false), and each use in script makes a new Date of it.
#ifndef CEF_LIBCEF_V8_V8_VALUE_H_
#define CEF_LIBCEF_V8_V8_VALUE_H_

#include <stdint.h>

#include <string>

#include "duktape.h"
#include "include/cef_v8.h"
#include "libcef/threads/live_objects.h"
#include "libcef/v8/v8_context.h"

namespace engine {

// What the engine attaches to the objects it makes for the client (and to
// the getter/setter functions of their accessor properties). The object's
// finalizer gives its reference back; the client objects go with the last
// one.
class V8ObjectData : public CefBase {
 public:
  V8ObjectData(int context_id, void* owner);

  const int context_id;
  void* const owner;  // the object itself, to tell own data from inherited
  CefRefPtr<CefV8Accessor> accessor;
  CefRefPtr<CefV8Handler> handler;  // functions made by CreateFunction
  CefString function_name;
  CefRefPtr<CefBase> user_data;
  int external_memory = 0;
  // The accessor-property functions of the owner, once made; the owner
  // keeps them reachable.
  void* getter = nullptr;
  void* setter = nullptr;

 private:
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(V8ObjectData);
};

// Gives the object at |idx| a reference to |data| and the engine finalizer.
void AttachObjectData(duk_context* ctx, duk_idx_t idx, V8ObjectData* data);

// The engine data of the object at |idx| when it is the object's own.
V8ObjectData* GetObjectData(duk_context* ctx, duk_idx_t idx);

class V8ValueImpl : public CefV8Value {
 public:
  // Wraps the value at |idx| of |ctx|; an object is tied to |context|.
  static CefRefPtr<CefV8Value> FromStack(V8ContextImpl* context,
                                         duk_context* ctx, duk_idx_t idx);

  // The same for the receiver and arguments of a native call, which the
  // call keeps reachable: an object is pinned only if the value outlives
  // the call (EndCall).
  static CefRefPtr<CefV8Value> FromCallStack(V8ContextImpl* context,
                                             duk_context* ctx, duk_idx_t idx);
  // When the call is over: pins an object made by FromCallStack that is
  // still referenced from elsewhere. The caller drops its own reference
  // after this.
  static void EndCall(const CefRefPtr<CefV8Value>& value, duk_context* ctx);

  // The engine's value behind |value|, or null. Every CefV8Value is the
  // engine's, as in CEF.
  static V8ValueImpl* From(const CefRefPtr<CefV8Value>& value);

  ~V8ValueImpl() override;

  // Values are made and dropped on every call between script and client;
  // they come from a pool of their own.
  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size);

  // Pushes the value on |ctx|; a date becomes a new Date of the current
  // context, else of |realm|. False, with nothing pushed, for an object
  // whose context is gone (or a date with no live context to make it in).
  bool Push(duk_context* ctx, V8ContextImpl* realm);
  // Pushes the value, or undefined when it cannot be used; null |value|
  // pushes undefined too.
  static void PushOrUndefined(duk_context* ctx, V8ContextImpl* realm,
                              const CefRefPtr<CefV8Value>& value);
  // True when |value| is empty, a primitive or a live object.
  static bool Usable(const CefRefPtr<CefV8Value>& value);

  // CefV8Value:
  bool IsValid() OVERRIDE;
  bool IsUndefined() OVERRIDE;
  bool IsNull() OVERRIDE;
  bool IsBool() OVERRIDE;
  bool IsInt() OVERRIDE;
  bool IsUInt() OVERRIDE;
  bool IsDouble() OVERRIDE;
  bool IsDate() OVERRIDE;
  bool IsString() OVERRIDE;
  bool IsObject() OVERRIDE;
  bool IsArray() OVERRIDE;
  bool IsFunction() OVERRIDE;
  bool IsSame(CefRefPtr<CefV8Value> that) OVERRIDE;
  bool GetBoolValue() OVERRIDE;
  int32 GetIntValue() OVERRIDE;
  uint32 GetUIntValue() OVERRIDE;
  double GetDoubleValue() OVERRIDE;
  CefTime GetDateValue() OVERRIDE;
  CefString GetStringValue() OVERRIDE;
  bool IsUserCreated() OVERRIDE;
  bool HasException() OVERRIDE;
  CefRefPtr<CefV8Exception> GetException() OVERRIDE;
  bool ClearException() OVERRIDE;
  bool WillRethrowExceptions() OVERRIDE;
  bool SetRethrowExceptions(bool rethrow) OVERRIDE;
  bool HasValue(const CefString& key) OVERRIDE;
  bool HasValue(int index) OVERRIDE;
  bool DeleteValue(const CefString& key) OVERRIDE;
  bool DeleteValue(int index) OVERRIDE;
  CefRefPtr<CefV8Value> GetValue(const CefString& key) OVERRIDE;
  CefRefPtr<CefV8Value> GetValue(int index) OVERRIDE;
  bool SetValue(const CefString& key, CefRefPtr<CefV8Value> value,
                PropertyAttribute attribute) OVERRIDE;
  bool SetValue(int index, CefRefPtr<CefV8Value> value) OVERRIDE;
  bool SetValue(const CefString& key, AccessControl settings,
                PropertyAttribute attribute) OVERRIDE;
  bool GetKeys(std::vector<CefString>& keys) OVERRIDE;
  bool SetUserData(CefRefPtr<CefBase> user_data) OVERRIDE;
  CefRefPtr<CefBase> GetUserData() OVERRIDE;
  int GetExternallyAllocatedMemory() OVERRIDE;
  int AdjustExternallyAllocatedMemory(int change_in_bytes) OVERRIDE;
  int GetArrayLength() OVERRIDE;
  CefString GetFunctionName() OVERRIDE;
  CefRefPtr<CefV8Handler> GetFunctionHandler() OVERRIDE;
  CefRefPtr<CefV8Value> ExecuteFunction(
      CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) OVERRIDE;
  CefRefPtr<CefV8Value> ExecuteFunctionWithContext(
      CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> object,
      const CefV8ValueList& arguments) OVERRIDE;

  enum Type { kUndefined, kNull, kBool, kNumber, kString, kDate, kObject };

  // Primitive values; they need no context.
  static CefRefPtr<CefV8Value> MakeBool(bool value);
  static CefRefPtr<CefV8Value> MakeNumber(double value);
  static CefRefPtr<CefV8Value> MakeString(const CefString& value);
  // |ms|: the script time value (milliseconds since 1970 UTC).
  static CefRefPtr<CefV8Value> MakeDate(double ms);
  static CefRefPtr<CefV8Value> MakeUndefined();
  static CefRefPtr<CefV8Value> MakeNull();

 private:
  CefRefPtr<CefV8Value> CallFunction(CefRefPtr<CefV8Context> context,
                                     CefRefPtr<CefV8Value> object,
                                     const CefV8ValueList& arguments);
  explicit V8ValueImpl(Type type);
  V8ValueImpl(V8ContextImpl* context, duk_context* ctx, duk_idx_t idx,
              bool pin);

  static CefRefPtr<CefV8Value> FromStackPinning(V8ContextImpl* context,
                                                duk_context* ctx,
                                                duk_idx_t idx, bool pin);

  // Object operations share this: a live object on the render thread.
  bool UsableObject() const;
  // Pushes the object on the thread to work on now and returns that thread.
  duk_context* PushObject();
  // Runs |call| on [object, |pushed| values] in a protected call that leaves
  // one value: the result, or (returning false) the error. |call| gets an
  // ObjectCall (v8_value.cc) with the object's index and |udata|.
  bool ProtectedCall(duk_context* t, duk_safe_call_function call, void* udata,
                     int pushed);
  // After a failed protected call with the error on top of |thread|: keeps
  // it as this value's exception, or hands it on to the calling script when
  // rethrowing is on. Pops the error.
  void TakeException(duk_context* thread);
  // The engine data of a user-created object, else null.
  V8ObjectData* ObjectData();
  // The property operations of the key and index overloads (|key| is a
  // CefString or an index).
  template <typename Key>
  bool HasProperty(const Key& key);
  template <typename Key>
  bool DeleteProperty(const Key& key);
  template <typename Key>
  CefRefPtr<CefV8Value> GetProperty(const Key& key);
  // Ends a write to property |key| of this object: |written| tells whether
  // the protected call on |t| succeeded (its result or error is on top).
  // True when the property now holds the value or refuses the write.
  template <typename Key>
  bool FinishWrite(duk_context* t, bool written, const Key& key);

  const Type type_;
  bool bool_ = false;
  double number_ = 0;  // numbers, and the time value of dates
  // Kept as std::wstring: short strings then need no allocation of their
  // own, where a CefString always makes two.
  std::wstring string_;

  // Objects only.
  CefRefPtr<V8ContextImpl> context_;
  void* object_ = nullptr;
  uint32_t slot_ = 0;
  bool pinned_ = false;  // |slot_| keeps the object reachable
  bool is_array_ = false;
  bool is_function_ = false;

  CefRefPtr<CefV8Exception> last_exception_;
  bool rethrow_ = false;

  LiveObject live_;
  IMPLEMENT_REFCOUNTING(V8ValueImpl);
};

// Hands a caught script error on to the script that called the native
// function currently running (rethrowing values); the native trampolines
// throw it when the handler returns.
void SetPendingRethrow(duk_context* ctx, duk_idx_t idx);
// Pushes and clears the pending error; false when there is none.
bool TakePendingRethrow(duk_context* ctx);

}  // namespace engine

#endif  // CEF_LIBCEF_V8_V8_VALUE_H_
