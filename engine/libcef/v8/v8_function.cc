#include "libcef/v8/v8_function.h"

#include "libcef/api/required_args.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

// Render thread only.
int g_native_depth = 0;

enum CallOutcome { kReturnUndefined = 0, kReturnValue = 1, kThrow = -1 };

// Everything a client callback needs to run, with the references that keep
// it alive for the call.
struct NativeCall {
  CefRefPtr<V8ObjectData> data;
  CefRefPtr<V8ContextImpl> context;
};

// The engine data of the function script is calling, and its live context.
bool FindCallee(duk_context* ctx, NativeCall* call) {
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, V8_KEY_OBJECT_DATA);
  V8ObjectData* data = static_cast<V8ObjectData*>(duk_get_pointer(ctx, -1));
  duk_pop_2(ctx);
  if (!data)
    return false;
  V8ContextImpl* context = V8ContextImpl::FromId(data->context_id);
  if (!context)
    return false;
  call->data = data;
  call->context = context;
  return true;
}

// The receiver of the call: a function called without one sees the global
// object of its context, as in sloppy-mode script.
CefRefPtr<CefV8Value> Receiver(duk_context* ctx, V8ContextImpl* context) {
  duk_push_this(ctx);
  if (duk_is_null_or_undefined(ctx, -1)) {
    duk_pop(ctx);
    duk_push_heapptr(ctx, context->global());
  }
  CefRefPtr<CefV8Value> receiver =
      V8ValueImpl::FromCallStack(context, ctx, -1);
  duk_pop(ctx);
  return receiver;
}

// Pushes what a handled callback asks for; returns the outcome.
int Finish(duk_context* ctx, V8ContextImpl* context, bool handled,
           const CefRefPtr<CefV8Value>& retval, const CefString& exception,
           bool want_value) {
  if (TakePendingRethrow(ctx))
    return kThrow;
  if (!handled)
    return kReturnUndefined;
  if (!exception.empty()) {
    PushError(ctx, context, exception);
    return kThrow;
  }
  if (want_value && retval.get()) {
    V8ValueImpl::PushOrUndefined(ctx, context, retval);
    return kReturnValue;
  }
  return kReturnUndefined;
}

class NativeDepth {
 public:
  NativeDepth() { ++g_native_depth; }
  ~NativeDepth() { --g_native_depth; }
};

// The C++ side of the trampolines below: returns before they throw, so that
// no destructor is skipped by Duktape's longjmp.
int RunHandler(duk_context* ctx) {
  NativeCall call;
  if (!FindCallee(ctx, &call) || !call.data->handler.get())
    return kReturnUndefined;
  ScriptEntry entry;
  RunningThread running(ctx);
  CurrentContextScope current(call.context.get(), false);
  NativeDepth depth;

  const duk_idx_t argc = duk_get_top(ctx);
  CefV8ValueList arguments;
  arguments.reserve(argc);
  for (duk_idx_t i = 0; i < argc; ++i)
    arguments.push_back(V8ValueImpl::FromCallStack(call.context.get(), ctx, i));
  CefRefPtr<CefV8Value> receiver = Receiver(ctx, call.context.get());
  CefRefPtr<CefV8Handler> handler = call.data->handler;
  CefRefPtr<CefV8Value> retval;
  CefString exception;
  bool handled = false;
  try {
    handled = handler->Execute(call.data->function_name, receiver, arguments,
                               retval, exception);
  } catch (...) {
    handled = false;
  }
  V8ValueImpl::EndCall(receiver, ctx);
  for (const CefRefPtr<CefV8Value>& argument : arguments)
    V8ValueImpl::EndCall(argument, ctx);
  return Finish(ctx, call.context.get(), handled, retval, exception, true);
}

// Getters receive the property name as their argument, setters the value
// and then the name.
int RunAccessor(duk_context* ctx, bool get) {
  NativeCall call;
  if (!FindCallee(ctx, &call) || !call.data->accessor.get())
    return kReturnUndefined;
  ScriptEntry entry;
  RunningThread running(ctx);
  CurrentContextScope current(call.context.get(), false);
  NativeDepth depth;

  const duk_idx_t name_idx = get ? 0 : 1;
  CefString name;
  if (duk_is_string(ctx, name_idx))
    name = GetCefString(ctx, name_idx);
  CefRefPtr<CefV8Value> receiver = Receiver(ctx, call.context.get());
  CefRefPtr<CefV8Accessor> accessor = call.data->accessor;
  CefRefPtr<CefV8Value> value;
  if (!get)
    value = V8ValueImpl::FromCallStack(call.context.get(), ctx, 0);
  CefRefPtr<CefV8Value> retval;
  CefString exception;
  bool handled = false;
  try {
    // Script can take the getter or setter off the property and call it
    // with no name; CEF's translation calls no accessor without one.
    if (engine::AnyMissing(name, receiver))
      handled = false;
    else if (get)
      handled = accessor->Get(name, receiver, retval, exception);
    else
      handled = accessor->Set(name, receiver, value, exception);
  } catch (...) {
    handled = false;
  }
  V8ValueImpl::EndCall(receiver, ctx);
  V8ValueImpl::EndCall(value, ctx);
  return Finish(ctx, call.context.get(), handled, retval, exception, get);
}

duk_ret_t CallNativeFunction(duk_context* ctx) {
  int outcome = RunHandler(ctx);
  if (outcome == kThrow)
    return duk_throw(ctx);
  return outcome;
}

duk_ret_t CallAccessorGetter(duk_context* ctx) {
  int outcome = RunAccessor(ctx, true);
  if (outcome == kThrow)
    return duk_throw(ctx);
  return outcome;
}

duk_ret_t CallAccessorSetter(duk_context* ctx) {
  int outcome = RunAccessor(ctx, false);
  if (outcome == kThrow)
    return duk_throw(ctx);
  return 0;
}

// Gives the new function on top of |ctx| its context's Function.prototype
// when made on another context's thread, and a reference to |data|.
void FinishFunction(duk_context* ctx, V8ContextImpl* context,
                    V8ObjectData* data) {
  if (ctx != context->thread()) {
    duk_push_heapptr(ctx, context->function_prototype());
    duk_set_prototype(ctx, -2);
  }
  AttachObjectData(ctx, -1, data);
}

}  // namespace

void PushNativeFunction(duk_context* ctx, V8ContextImpl* context,
                        const CefString& name,
                        CefRefPtr<CefV8Handler> handler) {
  duk_push_c_function(ctx, CallNativeFunction, DUK_VARARGS);
  V8ObjectData* data =
      new V8ObjectData(context->id(), duk_get_heapptr(ctx, -1));
  data->handler = handler;
  data->function_name = name;
  FinishFunction(ctx, context, data);
  duk_push_string(ctx, "name");
  PushCefString(ctx, name);
  duk_def_prop(ctx, -3,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE |
                   DUK_DEFPROP_HAVE_ENUMERABLE | DUK_DEFPROP_SET_CONFIGURABLE);
}

void PushAccessorFunctions(duk_context* ctx, duk_idx_t obj_idx,
                           V8ContextImpl* context, V8ObjectData* data) {
  obj_idx = duk_normalize_index(ctx, obj_idx);
  if (!data->getter) {
    duk_push_c_function(ctx, CallAccessorGetter, 1);
    data->getter = duk_get_heapptr(ctx, -1);
    FinishFunction(ctx, context, data);
    duk_put_prop_string(ctx, obj_idx, V8_KEY_GETTER);
    duk_push_c_function(ctx, CallAccessorSetter, 2);
    data->setter = duk_get_heapptr(ctx, -1);
    FinishFunction(ctx, context, data);
    duk_put_prop_string(ctx, obj_idx, V8_KEY_SETTER);
  }
  duk_push_heapptr(ctx, data->getter);
  duk_push_heapptr(ctx, data->setter);
}

void PushError(duk_context* ctx, V8ContextImpl* context,
               const CefString& message) {
  duk_push_heapptr(ctx, context->error_constructor());
  PushCefString(ctx, message);
  // Made by a call from here, the error takes the position of the script
  // that called the native function.
  duk_pnew(ctx, 1);
}

bool InsideNativeCallback() { return g_native_depth > 0; }

}  // namespace engine
