/*
 * Implements CefV8Value on top of Duktape. Primitives and dates are held as plain C++ data, while
 * an object is held as a heap pointer, normally with a slot in its context that keeps it from
 * being collected. An object operation checks that the value is usable, pushes the object and its
 * operands on the context's thread, runs a small callback under duk_safe_call, then converts the
 * result or hands the error to the exception code. Data the host ties to an object lives in a
 * V8ObjectData reached from the object itself, so separate values for one object share it.
 */
#include "libcef/v8/v8_value.h"

#include <math.h>
#include <stdint.h>

#include <new>

#include "libcef/api/required_args.h"
#include "libcef/core/block_pool.h"
#include "libcef/threads/closure_task.h"
#include "libcef/v8/v8_exception.h"
#include "libcef/v8/v8_function.h"
#include "libcef/v8/v8_heap.h"
#include "libcef/values/time_conversions.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a value made during static initialization
// elsewhere still finds its counter.
LiveCounter& ValueCounter() {
  static LiveCounter counter("CefV8Value");
  return counter;
}

LiveCounter& ObjectDataCounter() {
  static LiveCounter counter("V8ObjectData");
  return counter;
}

// Duktape's internal class number of Date objects, as duk_inspect_value
// reports it.
const int kDateClass = 6;

// True, with its time value in |ms|, when the object at |idx| is a Date.
// Dates keep their time in an internal property that script cannot reach
// (so no getter or proxy trap runs); so do the wrappers of primitives, which
// the class tells apart.
bool ReadDateObject(duk_context* ctx, duk_idx_t idx, double* ms) {
  // The pushes below would shift a negative index, so it is made absolute first.
  idx = duk_normalize_index(ctx, idx);
  duk_get_prop_literal(ctx, idx, DUK_INTERNAL_SYMBOL("Value"));
  // An object without the internal property yields undefined, and a String or Boolean wrapper
  // yields a non-number; both stop here.
  if (!duk_is_number(ctx, -1)) {
    duk_pop(ctx);
    return false;
  }
  *ms = duk_get_number(ctx, -1);
  // A Number wrapper also holds a number, so the class has to be checked before calling it a Date.
  duk_inspect_value(ctx, idx);
  duk_get_prop_string(ctx, -1, "class");
  bool date = duk_get_int(ctx, -1) == kDateClass;
  // Drops the class, the inspection object and the time value, leaving the stack as it was found.
  duk_pop_3(ctx);
  return date;
}

// The range test comes first because casting an out-of-range double is undefined; NaN fails it
// too. 2.5 casts to 2 and no longer matches, and -0 is refused since an integer cannot hold its
// sign.
bool IsInt32(double d) {
  return d >= -2147483648.0 && d <= 2147483647.0 &&
         d == static_cast<double>(static_cast<int32_t>(d)) &&
         !(d == 0 && signbit(d));
}

// Same steps as IsInt32 for the unsigned range: 3000000000 passes here and fails there, -1 the
// other way round.
bool IsUint32(double d) {
  return d >= 0 && d <= 4294967295.0 &&
         d == static_cast<double>(static_cast<uint32_t>(d)) &&
         !(d == 0 && signbit(d));
}

// ECMAScript ToUint32 (ToInt32 is the same bits read as signed).
uint32_t ToUint32(double d) {
  // NaN and the infinities have no remainder to take and become 0.
  if (!isfinite(d))
    return 0;
  // Truncates, then reduces modulo 2^32. 4294967301.7 becomes 5; -1 stays -1 after fmod, so adding
  // 2^32 gives 4294967295, which reads as -1 when taken as signed.
  double t = fmod(trunc(d), 4294967296.0);
  if (t < 0)
    t += 4294967296.0;
  return static_cast<uint32_t>(t);
}

// Protected calls (see ProtectedCall). duk_safe_call runs them in the
// caller's value stack frame, where a native function's arguments may lie
// below the object (see SafeCallArguments), so they take the object's index
// from ObjectCall; the values pushed after it follow it. Each leaves one
// result.
struct ObjectCall {
  // Absolute index of the object; a key pushed after it sits at object + 1.
  duk_idx_t object;
  // May be an integer stored in the pointer, such as property flags or an argument count, so a
  // callback must know which it gets and not dereference it.
  void* udata;  // what the call needs besides its values
};

const ObjectCall& Args(void* udata) {
  return *static_cast<const ObjectCall*>(udata);
}

// [obj key] -> [value]
duk_ret_t GetPropertyCall(duk_context* ctx, void* udata) {
  // Consumes the key and leaves the value; a getter or proxy trap may run here and throw, which is
  // why it sits inside a protected call.
  duk_get_prop(ctx, Args(udata).object);
  return 1;
}

// [obj key] -> [bool]
duk_ret_t HasPropertyCall(duk_context* ctx, void* udata) {
  duk_push_boolean(ctx, duk_has_prop(ctx, Args(udata).object));
  return 1;
}

// [obj key] -> [bool]; a property that refuses deletion counts as done.
duk_ret_t DeletePropertyCall(duk_context* ctx, void* udata) {
  const duk_idx_t obj = Args(udata).object;
  // duk_get_prop_desc consumes its key, so it works on a copy and the original stays on top for
  // duk_del_prop.
  duk_dup(ctx, obj + 1);
  duk_get_prop_desc(ctx, obj, 0);
  // The descriptor is undefined when the object has no such own property; the delete below then
  // has nothing to remove and still reports true.
  if (duk_is_object(ctx, -1)) {
    duk_get_prop_string(ctx, -1, "configurable");
    bool configurable = duk_to_boolean(ctx, -1) != 0;
    duk_pop(ctx);
    // duk_del_prop throws for a non-configurable property, so this case returns early. The
    // descriptor left under the result is discarded by duk_safe_call.
    if (!configurable) {
      duk_push_true(ctx);
      return 1;
    }
  }
  duk_pop(ctx);
  duk_del_prop(ctx, obj);
  duk_push_true(ctx);
  return 1;
}

// [obj key value] -> []
duk_ret_t PutPropertyCall(duk_context* ctx, void* udata) {
  // Takes key and value from the top. Returning 0 makes duk_safe_call supply undefined as the one
  // result, which the caller still has to pop.
  duk_put_prop(ctx, Args(udata).object);
  return 0;
}

// [obj key value] or [obj key getter setter] -> []
duk_ret_t DefinePropertyCall(duk_context* ctx, void* udata) {
  const ObjectCall& args = Args(udata);
  // The flags travel inside the pointer itself. They also tell duk_def_prop whether one value or a
  // getter and setter lie above the key.
  const uintptr_t flags = reinterpret_cast<uintptr_t>(args.udata);
  duk_def_prop(ctx, args.object, static_cast<duk_uint_t>(flags));
  return 0;
}

// [obj key] -> [bool]: the property refuses writes, which a sloppy-mode
// assignment ignores without an error: the nearest one along the prototype
// chain is read-only or an accessor without a setter, or the own one cannot
// be redefined.
duk_ret_t WriteRefusedCall(duk_context* ctx, void* udata) {
  const duk_idx_t obj = Args(udata).object;
  bool refused = false;
  duk_dup(ctx, obj);  // the object looked at
  // Walks from the object towards the end of its prototype chain; the depth limit bounds the walk
  // should the chain not end.
  for (int depth = 0; depth < 10000 && duk_is_object(ctx, -1); ++depth) {
    duk_dup(ctx, obj + 1);
    duk_get_prop_desc(ctx, -2, 0);  // [.. o desc]
    if (duk_is_object(ctx, -1)) {
      // A data property's descriptor has "writable", an accessor's has "set" instead, so the
      // presence of the first tells them apart.
      if (duk_has_prop_string(ctx, -1, "writable")) {
        duk_get_prop_string(ctx, -1, "writable");
        refused = !duk_to_boolean(ctx, -1);
      } else {
        // The setter is undefined for a getter-only property, so anything but a function means
        // assignments are ignored.
        duk_get_prop_string(ctx, -1, "set");
        refused = !duk_is_function(ctx, -1);
      }
      duk_pop(ctx);
      // Only an own property can block a redefinition. An inherited non-configurable one does not,
      // but an inherited read-only one still refuses assignment: with x read-only on the
      // prototype, obj.x = 1 is refused at depth 1.
      if (depth == 0) {
        duk_get_prop_string(ctx, -1, "configurable");
        refused = refused || !duk_to_boolean(ctx, -1);
        duk_pop(ctx);
      }
      // The nearest property decides; those further up are shadowed and must not change the
      // answer.
      break;
    }
    duk_pop(ctx);
    // Replaces the object looked at by its prototype. At the end of the chain this pushes
    // undefined, which stops the loop.
    duk_get_prototype(ctx, -1);
    duk_remove(ctx, -2);
  }
  duk_push_boolean(ctx, refused);
  return 1;
}

// [obj] -> [array of the enumerable keys, inherited ones included, as
// for-in (and V8's GetPropertyNames) lists them]
duk_ret_t KeysCall(duk_context* ctx, void* udata) {
  // The fixed offsets rely on nothing having been pushed after the object, so GetKeys must pass a
  // pushed count of 0.
  const duk_idx_t obj = Args(udata).object;
  duk_push_array(ctx);    // obj + 1
  duk_enum(ctx, obj, 0);  // obj + 2
  duk_uarridx_t n = 0;
  // With the last argument 0 only the key is pushed, so no getter runs; once the keys run out
  // nothing is pushed.
  while (duk_next(ctx, obj + 2, 0)) {
    duk_safe_to_string(ctx, -1);
    duk_put_prop_index(ctx, obj + 1, n++);
  }
  // Removes the enumerator so that the array is on top as the result.
  duk_pop(ctx);
  return 1;
}

// [fn this args...] -> [result]
duk_ret_t CallFunctionCall(duk_context* ctx, void* udata) {
  // The count says how many values above the function and its this are arguments; the call
  // replaces them all with its result.
  duk_call_method(ctx, static_cast<duk_idx_t>(
                           reinterpret_cast<intptr_t>(Args(udata).udata)));
  return 1;
}

// [fn] -> [name]
duk_ret_t FunctionNameCall(duk_context* ctx, void* udata) {
  // Script can redefine "name" as a getter, so even this read may throw.
  duk_get_prop_string(ctx, Args(udata).object, "name");
  return 1;
}

// The two overloads let the property templates take a string or an index without branching. The
// index must not be negative: -1 would become the key 4294967295.
void PushKey(duk_context* t, const CefString& key) { PushCefString(t, key); }
void PushKey(duk_context* t, int index) {
  duk_push_uint(t, static_cast<duk_uint_t>(index));
}

duk_uint_t AttributeFlags(cef_v8_propertyattribute_t attribute) {
  // The HAVE bits mean "set this attribute", the plain bits give its value. DONTENUM alone
  // therefore yields a property that is explicitly not enumerable but still configurable.
  duk_uint_t flags = DUK_DEFPROP_HAVE_ENUMERABLE | DUK_DEFPROP_HAVE_CONFIGURABLE;
  if (!(attribute & V8_PROPERTY_ATTRIBUTE_DONTENUM))
    flags |= DUK_DEFPROP_ENUMERABLE;
  if (!(attribute & V8_PROPERTY_ATTRIBUTE_DONTDELETE))
    flags |= DUK_DEFPROP_CONFIGURABLE;
  return flags;
}

// The pending error of a rethrowing value; render thread only.
bool g_rethrow_pending = false;

}  // namespace

// owner is compared later with the object's heap pointer, so it must be the pointer of the very
// object the data gets attached to.
V8ObjectData::V8ObjectData(int context_id, void* owner)
    : context_id(context_id), owner(owner), live_(ObjectDataCounter()) {}

// Stores the data as a raw pointer in a property of the object, so the reference taken here stands
// for the heap object's hold on it. The finalizer is set so that the object's collection can be
// noticed.
void AttachObjectData(duk_context* ctx, duk_idx_t idx, V8ObjectData* data) {
  idx = duk_normalize_index(ctx, idx);
  data->AddRef();
  duk_push_pointer(ctx, data);
  duk_put_prop_literal(ctx, idx, V8_KEY_OBJECT_DATA);
  duk_push_heapptr(ctx, ObjectDataFinalizer());
  duk_set_finalizer(ctx, idx);
}

// Returns a borrowed pointer, good only while the object lives. The property lookup follows
// prototypes: for Object.create(host) it finds the data of host, whose owner differs, and the
// result is null.
V8ObjectData* GetObjectData(duk_context* ctx, duk_idx_t idx) {
  V8ObjectData* data = nullptr;
  if (duk_get_prop_literal(ctx, idx, V8_KEY_OBJECT_DATA))
    data = static_cast<V8ObjectData*>(duk_get_pointer(ctx, -1));
  // The lookup pushes undefined when the property is absent, so there is one value to pop either
  // way.
  duk_pop(ctx);
  if (data && data->owner != duk_get_heapptr(ctx, idx))
    data = nullptr;  // inherited from a prototype
  return data;
}

// Parks the error in the heap stash, where the collector can see it, until TakePendingRethrow
// fetches it. There is a single place for it, so a later error replaces an earlier one.
void SetPendingRethrow(duk_context* ctx, duk_idx_t idx) {
  idx = duk_normalize_index(ctx, idx);
  duk_push_heap_stash(ctx);
  duk_dup(ctx, idx);
  duk_put_prop_string(ctx, -2, "rethrow");
  duk_pop(ctx);
  g_rethrow_pending = true;
}

// Pushes the parked error and returns true, or pushes nothing and returns false. The flag spares a
// stash lookup when nothing is pending.
bool TakePendingRethrow(duk_context* ctx) {
  if (!g_rethrow_pending)
    return false;
  g_rethrow_pending = false;
  duk_push_heap_stash(ctx);
  duk_get_prop_string(ctx, -1, "rethrow");
  // Overwrites the stored error so the stash does not keep it alive after it has been taken.
  duk_push_undefined(ctx);
  duk_put_prop_string(ctx, -3, "rethrow");
  // Removes the stash from beneath the error, which stays on top for the caller.
  duk_remove(ctx, -2);
  return true;
}

// Construction.

namespace {
// Blocks fit exactly one V8ValueImpl; other sizes go through malloc, and the two operators below
// must agree on that test.
BlockPool g_value_pool(sizeof(V8ValueImpl), 1024);
}  // namespace

void* V8ValueImpl::operator new(size_t size) {
  void* block = size == g_value_pool.block_size() ? g_value_pool.Allocate()
                                                  : malloc(size);
  // A throwing operator new must not return null, because the constructor would then run on it.
  if (!block)
    throw std::bad_alloc();
  return block;
}

// The size picks the same allocator that operator new picked, so a block returns to where it came
// from.
void V8ValueImpl::operator delete(void* block, size_t size) {
  if (size == g_value_pool.block_size())
    g_value_pool.Free(block);
  else
    free(block);
}

V8ValueImpl::V8ValueImpl(Type type) : type_(type), live_(ValueCounter()) {}

// The value at idx must have a heap pointer. Without pin, nothing here keeps the object from
// collection, so it has to stay reachable, for example from the call's stack, until EndCall.
V8ValueImpl::V8ValueImpl(V8ContextImpl* context, duk_context* ctx,
                         duk_idx_t idx, bool pin)
    : type_(kObject), context_(context), live_(ValueCounter()) {
  object_ = duk_get_heapptr(ctx, idx);
  if (pin) {
    slot_ = context->Keep(ctx, idx);
    pinned_ = true;
  }
  // Both kinds are read once here, so IsArray and IsFunction need no access to the heap.
  is_array_ = duk_is_array(ctx, idx) != 0;
  is_function_ = duk_is_function(ctx, idx) != 0;
}

// Primitives, dates and unpinned objects own no slot, so there is nothing to give back.
V8ValueImpl::~V8ValueImpl() {
  if (type_ != kObject || !context_ || !pinned_)
    return;
  if (OnScriptThread()) {
    context_->Drop(slot_);
  } else {
    // The slot can only be freed on the render thread.
    CefRefPtr<V8ContextImpl> context = context_;
    // The closure runs after this value is gone, so it carries copies; its reference keeps the
    // context object around until the slot is dropped.
    uint32_t slot = slot_;
    PostClosure(TID_RENDERER, [context, slot] { context->Drop(slot); });
  }
}

CefRefPtr<CefV8Value> V8ValueImpl::MakeUndefined() {
  return new V8ValueImpl(kUndefined);
}

CefRefPtr<CefV8Value> V8ValueImpl::MakeNull() {
  return new V8ValueImpl(kNull);
}

CefRefPtr<CefV8Value> V8ValueImpl::MakeBool(bool value) {
  V8ValueImpl* v = new V8ValueImpl(kBool);
  v->bool_ = value;
  return v;
}

CefRefPtr<CefV8Value> V8ValueImpl::MakeNumber(double value) {
  V8ValueImpl* v = new V8ValueImpl(kNumber);
  v->number_ = value;
  return v;
}

CefRefPtr<CefV8Value> V8ValueImpl::MakeString(const CefString& value) {
  V8ValueImpl* v = new V8ValueImpl(kString);
  // An unset CefString can give a null c_str(), which assign must not receive; string_ is already
  // empty.
  if (!value.empty())
    v->string_.assign(value.c_str(), value.length());
  return v;
}

// Shares number_ with plain numbers; only type_ tells a time value from a number.
CefRefPtr<CefV8Value> V8ValueImpl::MakeDate(double ms) {
  V8ValueImpl* v = new V8ValueImpl(kDate);
  v->number_ = ms;
  return v;
}

// For values that may outlive the current stack frame: an object gets its slot at once.
CefRefPtr<CefV8Value> V8ValueImpl::FromStack(V8ContextImpl* context,
                                             duk_context* ctx,
                                             duk_idx_t idx) {
  return FromStackPinning(context, ctx, idx, true);
}

// For values seen during one call, whose stack already holds the object. This saves a slot per
// object, provided EndCall follows before the stack lets go.
CefRefPtr<CefV8Value> V8ValueImpl::FromCallStack(V8ContextImpl* context,
                                                 duk_context* ctx,
                                                 duk_idx_t idx) {
  return FromStackPinning(context, ctx, idx, false);
}

// Gives a slot to an object that a callback kept. Must run while the object is still reachable, as
// duk_push_heapptr needs a live object. If the callback stored the value, the count is above one
// and it is pinned; if it was only read, the caller's reference is the last and no slot is needed.
void V8ValueImpl::EndCall(const CefRefPtr<CefV8Value>& value,
                          duk_context* ctx) {
  V8ValueImpl* impl = From(value);
  if (!impl || impl->type_ != kObject || impl->pinned_ || impl->HasOneRef() ||
      !impl->context_->alive())
    return;
  duk_push_heapptr(ctx, impl->object_);
  impl->slot_ = impl->context_->Keep(ctx, -1);
  impl->pinned_ = true;
  duk_pop(ctx);
}

// Converts without changing the stack. Everything but objects and buffers is copied out and keeps
// no tie to the heap.
CefRefPtr<CefV8Value> V8ValueImpl::FromStackPinning(V8ContextImpl* context,
                                                    duk_context* ctx,
                                                    duk_idx_t idx, bool pin) {
  switch (duk_get_type(ctx, idx)) {
    case DUK_TYPE_NULL:
      return MakeNull();
    case DUK_TYPE_BOOLEAN:
      return MakeBool(duk_get_boolean(ctx, idx) != 0);
    case DUK_TYPE_NUMBER:
      return MakeNumber(duk_get_number(ctx, idx));
    case DUK_TYPE_STRING: {
      // Decoded straight into the new value: strings are what callbacks
      // read most, and a CefString on the way would add allocations.
      V8ValueImpl* v = new V8ValueImpl(kString);
      duk_size_t length = 0;
      const char* bytes = duk_get_lstring(ctx, idx, &length);
      CesuToUtf16(bytes, length, &v->string_);
      return v;
    }
    // A Date is reduced to its time value, so its identity and any extra properties are lost, and
    // later changes in script do not show.
    case DUK_TYPE_OBJECT: {
      double ms = 0;
      if (ReadDateObject(ctx, idx, &ms))
        return MakeDate(ms);
    }
    // fall through
    case DUK_TYPE_BUFFER:
      // An object needs a living context to hold it; otherwise the caller gets undefined, not
      // null.
      if (context && context->alive())
        return new V8ValueImpl(context, ctx, idx, pin);
      return MakeUndefined();
    default:
      // Undefined, and what script cannot make here (pointers,
      // lightweight functions).
      return MakeUndefined();
  }
}

// Unchecked cast, which relies on every CefV8Value passed in being a V8ValueImpl; null stays null.
V8ValueImpl* V8ValueImpl::From(const CefRefPtr<CefV8Value>& value) {
  return static_cast<V8ValueImpl*>(value.get());
}

// Pushes exactly one value and returns true, or leaves the stack unchanged and returns false.
// Callers count on this when they clean up.
bool V8ValueImpl::Push(duk_context* ctx, V8ContextImpl* realm) {
  switch (type_) {
    case kUndefined:
      duk_push_undefined(ctx);
      return true;
    case kNull:
      duk_push_null(ctx);
      return true;
    case kBool:
      duk_push_boolean(ctx, bool_);
      return true;
    case kNumber:
      duk_push_number(ctx, number_);
      return true;
    case kString:
      PushUtf16(ctx, string_.data(), string_.size());
      return true;
    case kDate: {
      // The running context wins over the one passed in, so the Date gets the prototype of the
      // script that will see it.
      V8ContextImpl* current = V8ContextImpl::Current();
      if (current && current->alive())
        realm = current;
      if (!realm || !realm->alive())
        return false;
      // A Date made by the constructor from a number runs no script.
      duk_push_heapptr(ctx, realm->date_constructor());
      duk_push_number(ctx, number_);
      // On failure the constructor and its argument have been replaced by an error, which is
      // popped to leave nothing behind.
      if (duk_pnew(ctx, 1) != DUK_EXEC_SUCCESS) {
        duk_pop(ctx);
        return false;
      }
      return true;
    }
    case kObject:
      if (!context_->alive())
        return false;
      duk_push_heapptr(ctx, object_);
      return true;
  }
  return false;
}

// Pushes one value in every case, so the arguments after it keep their positions.
void V8ValueImpl::PushOrUndefined(duk_context* ctx, V8ContextImpl* realm,
                                  const CefRefPtr<CefV8Value>& value) {
  V8ValueImpl* impl = From(value);
  if (!impl || !impl->Push(ctx, realm))
    duk_push_undefined(ctx);
}

bool V8ValueImpl::Usable(const CefRefPtr<CefV8Value>& value) {
  V8ValueImpl* impl = From(value);
  return impl && impl->IsValid();
}

// The type is tested first because only object values have a context to ask.
bool V8ValueImpl::UsableObject() const {
  return type_ == kObject && OnScriptThread() && context_->alive();
}

// Requires UsableObject() and a ScriptEntry in scope. The object is left on top of the returned
// thread, and the caller must pop it or have ProtectedCall consume it.
duk_context* V8ValueImpl::PushObject() {
  duk_context* t = context_->OpsThread();
  duk_push_heapptr(t, object_);
  return t;
}

// Consumes the object and the pushed values above it and leaves one value: the result, or the
// error if it returns false. SetValue pushes a key and a value, passes 2, and three entries are
// replaced by one.
bool V8ValueImpl::ProtectedCall(duk_context* t, duk_safe_call_function call,
                                void* udata, int pushed) {
  RunningThread running(t);
  ObjectCall args = {SafeCallArguments(t, pushed + 1), udata};
  return duk_safe_call(t, call, &args, pushed + 1, 1) == DUK_EXEC_SUCCESS;
}

// Takes the error off the top. With rethrow set, and inside a native callback, it is parked for
// rethrowing and not recorded on this value; otherwise it becomes what GetException returns.
void V8ValueImpl::TakeException(duk_context* t) {
  if (rethrow_ && InsideNativeCallback())
    SetPendingRethrow(t, -1);
  else
    last_exception_ = V8ExceptionImpl::FromThrown(context_.get(), t, -1,
                                                  nullptr);
  duk_pop(t);
}

// The pointer outlasts the pop because the object itself is still held, by this value's slot or by
// the running call.
V8ObjectData* V8ValueImpl::ObjectData() {
  if (!UsableObject())
    return nullptr;
  ScriptEntry entry;
  duk_context* t = PushObject();
  V8ObjectData* data = GetObjectData(t, -1);
  duk_pop(t);
  return data;
}

// Kinds.

bool V8ValueImpl::IsValid() {
  return type_ != kObject || UsableObject();
}

bool V8ValueImpl::IsUndefined() { return type_ == kUndefined; }
bool V8ValueImpl::IsNull() { return type_ == kNull; }
bool V8ValueImpl::IsBool() { return type_ == kBool; }
// The number tests overlap: 5 answers true to IsInt, IsUInt and IsDouble, -1 only to the first and
// last, 2.5 only to the last.
bool V8ValueImpl::IsInt() { return type_ == kNumber && IsInt32(number_); }
bool V8ValueImpl::IsUInt() { return type_ == kNumber && IsUint32(number_); }
bool V8ValueImpl::IsDouble() { return type_ == kNumber; }
bool V8ValueImpl::IsString() { return type_ == kString; }
bool V8ValueImpl::IsObject() { return UsableObject(); }
bool V8ValueImpl::IsArray() { return UsableObject() && is_array_; }
bool V8ValueImpl::IsFunction() { return UsableObject() && is_function_; }

// Dates have their own type, so IsObject answers false for them.
bool V8ValueImpl::IsDate() { return type_ == kDate; }

bool V8ValueImpl::IsSame(CefRefPtr<CefV8Value> that) {
  if (engine::AnyMissing(that))
    return false;
  V8ValueImpl* other = From(that);
  if (!other || other->type_ != type_)
    return false;
  switch (type_) {
    case kUndefined:
    case kNull:
      return true;
    case kBool:
      return bool_ == other->bool_;
    // Plain double comparison: NaN is not the same as itself, while 0 and -0 are the same.
    case kNumber:
    case kDate:
      return number_ == other->number_;
    case kString:
      return string_ == other->string_;
    // Heap pointers identify an object only while its context lives, so both sides must be usable
    // before they are compared.
    case kObject:
      return UsableObject() && other->UsableObject() &&
             object_ == other->object_;
  }
  return false;
}

// Primitive reads.

bool V8ValueImpl::GetBoolValue() { return type_ == kBool && bool_; }

// Wraps instead of clamping: 2.9 gives 2, 4294967295 gives -1 and NaN gives 0. Strings are not
// parsed and give 0.
int32 V8ValueImpl::GetIntValue() {
  if (type_ == kNumber)
    return static_cast<int32>(ToUint32(number_));
  if (type_ == kBool)
    return bool_ ? 1 : 0;
  return 0;
}

uint32 V8ValueImpl::GetUIntValue() {
  if (type_ == kNumber)
    return ToUint32(number_);
  if (type_ == kBool)
    return bool_ ? 1 : 0;
  return 0;
}

double V8ValueImpl::GetDoubleValue() {
  if (type_ == kNumber)
    return number_;
  if (type_ == kBool)
    return bool_ ? 1 : 0;
  return 0;
}

// Anything but a date, or a time value that cannot be converted, gives a default CefTime.
CefTime V8ValueImpl::GetDateValue() {
  CefTime time;
  cef_time_t value;
  if (type_ == kDate && CefTimeFromJsTime(number_, &value))
    time = value;
  return time;
}

CefString V8ValueImpl::GetStringValue() {
  // The last argument asks for a copy, so the string stays good after this value is gone.
  return type_ == kString ? CefString(string_.data(), string_.size(), true)
                          : CefString();
}

// Objects.

bool V8ValueImpl::IsUserCreated() { return ObjectData() != nullptr; }

bool V8ValueImpl::HasException() { return last_exception_.get() != nullptr; }

// Later successful operations do not reset the exception; it stays until ClearException or until
// another error replaces it.
CefRefPtr<CefV8Exception> V8ValueImpl::GetException() {
  return last_exception_;
}

bool V8ValueImpl::ClearException() {
  last_exception_ = nullptr;
  return true;
}

bool V8ValueImpl::WillRethrowExceptions() { return rethrow_; }

bool V8ValueImpl::SetRethrowExceptions(bool rethrow) {
  rethrow_ = rethrow;
  return true;
}

// The key and index overloads share these; |key| is a CefString or an index
// the caller checked.

template <typename Key>
bool V8ValueImpl::HasProperty(const Key& key) {
  // False can mean that the property is absent, that the value is unusable, or that a proxy trap
  // threw; only the last reaches TakeException.
  if (!UsableObject())
    return false;
  ScriptEntry entry;
  duk_context* t = PushObject();
  PushKey(t, key);
  bool has = false;
  if (ProtectedCall(t, HasPropertyCall, nullptr, 1)) {
    has = duk_get_boolean(t, -1) != 0;
    duk_pop(t);
  } else {
    TakeException(t);
  }
  return has;
}

template <typename Key>
bool V8ValueImpl::DeleteProperty(const Key& key) {
  if (!UsableObject())
    return false;
  ScriptEntry entry;
  duk_context* t = PushObject();
  PushKey(t, key);
  // True covers missing and undeletable properties as well; false after this point means that
  // something threw.
  if (!ProtectedCall(t, DeletePropertyCall, nullptr, 1)) {
    TakeException(t);
    return false;
  }
  duk_pop(t);
  return true;
}

template <typename Key>
CefRefPtr<CefV8Value> V8ValueImpl::GetProperty(const Key& key) {
  // Null means the read could not be done; a property that is merely missing comes back as an
  // undefined value.
  if (!UsableObject())
    return nullptr;
  ScriptEntry entry;
  duk_context* t = PushObject();
  PushKey(t, key);
  if (!ProtectedCall(t, GetPropertyCall, nullptr, 1)) {
    TakeException(t);
    return nullptr;
  }
  // The value must be taken before the pop, since the stack may hold the only reference to an
  // object a getter just made.
  CefRefPtr<CefV8Value> value = FromStack(context_.get(), t, -1);
  duk_pop(t);
  return value;
}

template <typename Key>
bool V8ValueImpl::FinishWrite(duk_context* t, bool written, const Key& key) {
  // The top of the stack is the undefined left by a finished write, or the error of a failed one.
  if (written) {
    duk_pop(t);
    return true;
  }
  // A property that refuses the write (read-only, a getter alone, or on a
  // sealed object) stays as it is; that counts as done, as a sloppy-mode
  // assignment would.
  duk_push_heapptr(t, object_);
  // The original error stays beneath this second call, so it can still be reported.
  PushKey(t, key);
  bool locked = ProtectedCall(t, WriteRefusedCall, nullptr, 1) &&
                duk_get_boolean(t, -1);
  // Drops the answer, or the error if the check itself threw; either way the write's own error is
  // on top again. A setter that threw on an ordinary property is not locked, so its error is
  // reported.
  duk_pop(t);
  if (locked) {
    duk_pop(t);
    return true;
  }
  TakeException(t);
  return false;
}

bool V8ValueImpl::HasValue(const CefString& key) { return HasProperty(key); }

// A negative index is turned away before PushKey would make a large unsigned key of it.
bool V8ValueImpl::HasValue(int index) {
  return index >= 0 && HasProperty(index);
}

bool V8ValueImpl::DeleteValue(const CefString& key) {
  return DeleteProperty(key);
}

bool V8ValueImpl::DeleteValue(int index) {
  return index >= 0 && DeleteProperty(index);
}

CefRefPtr<CefV8Value> V8ValueImpl::GetValue(const CefString& key) {
  return GetProperty(key);
}

CefRefPtr<CefV8Value> V8ValueImpl::GetValue(int index) {
  return index >= 0 ? GetProperty(index) : nullptr;
}

bool V8ValueImpl::SetValue(const CefString& key, CefRefPtr<CefV8Value> value,
                           PropertyAttribute attribute) {
  if (engine::AnyMissing(value))
    return false;
  // Both sides are checked before anything is pushed, so these exits need no cleanup.
  V8ValueImpl* impl = From(value);
  if (!UsableObject() || !impl || !impl->IsValid())
    return false;
  ScriptEntry entry;
  duk_context* t = PushObject();
  PushKey(t, key);
  // Push can still fail after the check, for instance when a Date cannot be constructed; the
  // object and key are then removed.
  if (!impl->Push(t, context_.get())) {
    duk_pop_2(t);
    return false;
  }
  bool written;
  if (attribute == V8_PROPERTY_ATTRIBUTE_NONE) {
    // As CEF does: a plain assignment, which runs accessors and setters
    // and leaves a read-only property as it is.
    written = ProtectedCall(t, PutPropertyCall, nullptr, 2);
  } else {
    // Like V8's ForceSet: an own property is (re)defined with the
    // attributes whatever its current ones.
    duk_uint_t flags = AttributeFlags(attribute) | DUK_DEFPROP_HAVE_VALUE |
                       DUK_DEFPROP_HAVE_WRITABLE | DUK_DEFPROP_FORCE;
    // HAVE_WRITABLE without WRITABLE makes the property read-only. READONLY with DONTDELETE thus
    // gives one that is enumerable but neither writable nor configurable.
    if (!(attribute & V8_PROPERTY_ATTRIBUTE_READONLY))
      flags |= DUK_DEFPROP_WRITABLE;
    written = ProtectedCall(
        t, DefinePropertyCall,
        reinterpret_cast<void*>(static_cast<uintptr_t>(flags)), 2);
  }
  return FinishWrite(t, written, key);
}

// Takes no attributes, so it is a plain assignment that may run setters, like the string overload
// with NONE.
bool V8ValueImpl::SetValue(int index, CefRefPtr<CefV8Value> value) {
  if (engine::AnyMissing(value))
    return false;
  V8ValueImpl* impl = From(value);
  if (!UsableObject() || index < 0 || !impl || !impl->IsValid())
    return false;
  ScriptEntry entry;
  duk_context* t = PushObject();
  PushKey(t, index);
  if (!impl->Push(t, context_.get())) {
    duk_pop_2(t);
    return false;
  }
  bool written = ProtectedCall(t, PutPropertyCall, nullptr, 2);
  return FinishWrite(t, written, index);
}

bool V8ValueImpl::SetValue(const CefString& key, AccessControl settings,
                           PropertyAttribute attribute) {
  if (!UsableObject())
    return false;
  ScriptEntry entry;
  duk_context* t = PushObject();
  // An absolute index, still right after the key and the two functions are pushed above the
  // object.
  duk_idx_t obj = duk_get_top_index(t);
  V8ObjectData* data = GetObjectData(t, obj);
  // Needs an object whose own data carries an accessor, as CreateObject attaches when given one;
  // other objects are refused without an exception.
  if (!data || !data->accessor.get()) {
    duk_pop(t);
    return false;
  }
  // The order matters to duk_def_prop: key, getter, setter. With those three pushed, ProtectedCall
  // consumes four entries.
  PushKey(t, key);
  PushAccessorFunctions(t, obj, context_.get(), data);  // getter, setter
  // A read-only accessor property has no setter: assignments are ignored.
  if (attribute & V8_PROPERTY_ATTRIBUTE_READONLY) {
    // Swaps the setter for undefined, keeping the count at three.
    duk_pop(t);
    duk_push_undefined(t);
  }
  duk_uint_t flags = AttributeFlags(attribute) | DUK_DEFPROP_HAVE_GETTER |
                     DUK_DEFPROP_HAVE_SETTER;
  if (ProtectedCall(t, DefinePropertyCall,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(flags)),
                    3)) {
    duk_pop(t);
    return true;
  }
  TakeException(t);
  return false;
}

// Appends to keys without clearing it, and leaves it untouched on failure.
bool V8ValueImpl::GetKeys(std::vector<CefString>& keys) {
  if (!UsableObject())
    return false;
  ScriptEntry entry;
  duk_context* t = PushObject();
  if (!ProtectedCall(t, KeysCall, nullptr, 0)) {
    TakeException(t);
    return false;
  }
  duk_size_t n = duk_get_length(t, -1);
  // The array was filled by KeysCall with strings only, so reading it back runs no script.
  for (duk_size_t i = 0; i < n; ++i) {
    duk_get_prop_index(t, -1, static_cast<duk_uarridx_t>(i));
    keys.push_back(GetCefString(t, -1));
    duk_pop(t);
  }
  duk_pop(t);
  return true;
}

// Stored with the object, not with this value, so another V8ValueImpl for the same object returns
// it too. Fails for objects without host data, such as those script made.
bool V8ValueImpl::SetUserData(CefRefPtr<CefBase> user_data) {
  V8ObjectData* data = ObjectData();
  if (!data)
    return false;
  data->user_data = user_data;
  return true;
}

CefRefPtr<CefBase> V8ValueImpl::GetUserData() {
  V8ObjectData* data = ObjectData();
  return data ? data->user_data : nullptr;
}

int V8ValueImpl::GetExternallyAllocatedMemory() {
  V8ObjectData* data = ObjectData();
  return data ? data->external_memory : 0;
}

int V8ValueImpl::AdjustExternallyAllocatedMemory(int change_in_bytes) {
  V8ObjectData* data = ObjectData();
  if (!data)
    return 0;
  // A total below zero is stored as 0: with 100 recorded, a change of -150 leaves 0, not -50.
  long long total =
      static_cast<long long>(data->external_memory) + change_in_bytes;
  data->external_memory = total < 0 ? 0 : static_cast<int>(total);
  return data->external_memory;
}

int V8ValueImpl::GetArrayLength() {
  if (!IsArray())
    return 0;
  ScriptEntry entry;
  duk_context* t = PushObject();
  duk_size_t n = duk_get_length(t, -1);
  duk_pop(t);
  return static_cast<int>(n);
}

CefString V8ValueImpl::GetFunctionName() {
  if (!IsFunction())
    return CefString();
  V8ObjectData* data = ObjectData();
  // A function with a handler reports the name stored for it, whatever script has done to its
  // "name" property.
  if (data && data->handler.get())
    return data->function_name;
  ScriptEntry entry;
  duk_context* t = PushObject();
  CefString name;
  // An error from a "name" getter is dropped and does not touch the recorded exception; a name
  // that is not a string gives an empty result.
  if (ProtectedCall(t, FunctionNameCall, nullptr, 0)) {
    if (duk_is_string(t, -1))
      name = GetCefString(t, -1);
    duk_pop(t);
  } else {
    duk_pop(t);
  }
  return name;
}

CefRefPtr<CefV8Handler> V8ValueImpl::GetFunctionHandler() {
  if (!IsFunction())
    return nullptr;
  // Functions written in script have no host data and so give null.
  V8ObjectData* data = ObjectData();
  return data ? data->handler : nullptr;
}

CefRefPtr<CefV8Value> V8ValueImpl::ExecuteFunction(
    CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) {
  return CallFunction(nullptr, object, arguments);
}

CefRefPtr<CefV8Value> V8ValueImpl::ExecuteFunctionWithContext(
    CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> object,
    const CefV8ValueList& arguments) {
  if (engine::AnyMissing(context))
    return nullptr;
  return CallFunction(context, object, arguments);
}

// In |context|, or the current one when null.
CefRefPtr<CefV8Value> V8ValueImpl::CallFunction(
    CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> object,
    const CefV8ValueList& arguments) {
  if (!IsFunction())
    return nullptr;
  // Picks the context given, then the current one, then the function's own. It decides the thread,
  // the default this and the owner of the result.
  V8ContextImpl* cx = nullptr;
  if (context.get())
    cx = dynamic_cast<V8ContextImpl*>(context.get());
  else
    cx = V8ContextImpl::Current();
  if (!cx)
    cx = context_.get();
  if (!cx->IsValid())
    return nullptr;
  // A null object is allowed and means the global object; one that is given but unusable fails the
  // call.
  if (object.get() && !Usable(object))
    return nullptr;
  // All arguments are checked before the first push, so a bad one leaves the stack alone and runs
  // no script.
  for (const CefRefPtr<CefV8Value>& argument : arguments) {
    if (!Usable(argument))
      return nullptr;
  }

  ScriptEntry entry;
  // The function may release its context while running, and this reference keeps the object until
  // the result is taken.
  CefRefPtr<V8ContextImpl> keep(cx);
  CurrentContextScope current(cx, true);
  duk_context* t = cx->OpsThread();
  const int argc = static_cast<int>(arguments.size());
  // Duktape reserves only limited stack space and the argument count is open-ended. Two arguments
  // ask for six entries, of which the function, its this and the arguments fill four.
  if (!duk_check_stack(t, argc + 4))
    return nullptr;
  duk_push_heapptr(t, object_);
  if (object.get())
    V8ValueImpl::PushOrUndefined(t, cx, object);
  else
    duk_push_heapptr(t, cx->global());
  for (const CefRefPtr<CefV8Value>& argument : arguments)
    V8ValueImpl::PushOrUndefined(t, cx, argument);
  // [fn this args...]: the function is the "object" of the call.
  if (!ProtectedCall(t, CallFunctionCall,
                     reinterpret_cast<void*>(static_cast<intptr_t>(argc)),
                     argc + 1)) {
    // The error is recorded on the function's value, not on the receiver or the arguments.
    TakeException(t);
    return nullptr;
  }
  // The result belongs to the context the call ran in, which may differ from the function's own.
  CefRefPtr<CefV8Value> result = FromStack(cx, t, -1);
  duk_pop(t);
  return result;
}

}  // namespace engine

// CefV8Value statics.

CefRefPtr<CefV8Value> CefV8Value::CreateUndefined() {
  return engine::V8ValueImpl::MakeUndefined();
}

CefRefPtr<CefV8Value> CefV8Value::CreateNull() {
  return engine::V8ValueImpl::MakeNull();
}

CefRefPtr<CefV8Value> CefV8Value::CreateBool(bool value) {
  return engine::V8ValueImpl::MakeBool(value);
}

// A double holds every 32-bit integer exactly, and the signed origin is not kept: CreateInt(5)
// also answers true to IsUInt and IsDouble.
CefRefPtr<CefV8Value> CefV8Value::CreateInt(int32 value) {
  return engine::V8ValueImpl::MakeNumber(value);
}

CefRefPtr<CefV8Value> CefV8Value::CreateUInt(uint32 value) {
  return engine::V8ValueImpl::MakeNumber(value);
}

CefRefPtr<CefV8Value> CefV8Value::CreateDouble(double value) {
  return engine::V8ValueImpl::MakeNumber(value);
}

CefRefPtr<CefV8Value> CefV8Value::CreateString(const CefString& value) {
  return engine::V8ValueImpl::MakeString(value);
}

namespace {

// The context new objects belong to; null outside any.
engine::V8ContextImpl* CreationContext() {
  engine::V8ContextImpl* context = engine::V8ContextImpl::Current();
  return context && context->IsValid() ? context : nullptr;
}

// Gives the new object on top of |t| the prototype of |context|'s realm
// when it was made on another context's thread.
void AdoptRealm(duk_context* t, engine::V8ContextImpl* context,
                void* prototype) {
  // On its own thread the context's new objects already have the right prototype.
  if (t == context->thread())
    return;
  duk_push_heapptr(t, prototype);
  duk_set_prototype(t, -2);
}

CefRefPtr<CefV8Value> TakeNewObject(duk_context* t,
                                    engine::V8ContextImpl* context) {
  // Pins the object before the pop takes away what may be its only reference.
  CefRefPtr<CefV8Value> value =
      engine::V8ValueImpl::FromStack(context, t, -1);
  duk_pop(t);
  return value;
}

}  // namespace

// Like CEF, only inside a context, though the date keeps no tie to it.
CefRefPtr<CefV8Value> CefV8Value::CreateDate(const CefTime& date) {
  double ms = 0;
  // Fails both outside a context and for a time that cannot be converted.
  if (!CreationContext() || !engine::JsTimeFromCefTime(date, &ms))
    return nullptr;
  return engine::V8ValueImpl::MakeDate(ms);
}

CefRefPtr<CefV8Value> CefV8Value::CreateObject(
    CefRefPtr<CefV8Accessor> accessor) {
  engine::V8ContextImpl* context = CreationContext();
  if (!context)
    return nullptr;
  engine::ScriptEntry entry;
  duk_context* t = context->OpsThread();
  duk_push_object(t);
  AdoptRealm(t, context, context->object_prototype());
  // The data needs the object's heap pointer as owner, so the object has to exist first;
  // GetObjectData would otherwise reject it.
  engine::V8ObjectData* data =
      new engine::V8ObjectData(context->id(), duk_get_heapptr(t, -1));
  // May be null; SetValue with access settings then returns false for this object.
  data->accessor = accessor;
  engine::AttachObjectData(t, -1, data);
  return TakeNewObject(t, context);
}

CefRefPtr<CefV8Value> CefV8Value::CreateArray(int length) {
  engine::V8ContextImpl* context = CreationContext();
  if (!context)
    return nullptr;
  engine::ScriptEntry entry;
  duk_context* t = context->OpsThread();
  duk_push_array(t);
  AdoptRealm(t, context, context->array_prototype());
  // Zero and negative lengths give an empty array. A length of 3 sets only "length":
  // GetArrayLength returns 3, but no element exists yet.
  if (length > 0) {
    duk_push_uint(t, static_cast<duk_uint_t>(length));
    duk_put_prop_string(t, -2, "length");
  }
  engine::AttachObjectData(
      t, -1, new engine::V8ObjectData(context->id(), duk_get_heapptr(t, -1)));
  return TakeNewObject(t, context);
}

CefRefPtr<CefV8Value> CefV8Value::CreateFunction(
    const CefString& name, CefRefPtr<CefV8Handler> handler) {
  if (engine::AnyMissing(name, handler))
    return nullptr;
  engine::V8ContextImpl* context = CreationContext();
  // Tested again so that a null handler never reaches PushNativeFunction.
  if (!context || !handler.get())
    return nullptr;
  engine::ScriptEntry entry;
  duk_context* t = context->OpsThread();
  engine::PushNativeFunction(t, context, name, handler);
  return TakeNewObject(t, context);
}
