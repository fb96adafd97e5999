#include "src/js/bindings.h"

#include <string>

#include "include/zincaro.h"
#include "src/js/v8_value_list.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/text.h"

const wchar_t kZincBindingNameProperty[] = L"__v8_spec_";

namespace {

// The name a binding reports for |object|: its "__v8_spec_" string, read
// afresh at every access, or the empty text (a detached call's receiver is
// the global object, which has none).
CefString BindingNameOf(const CefRefPtr<CefV8Value>& object) {
  // Made once: every call of a binding reads the property.
  static const CefString* const key = new CefString(kZincBindingNameProperty);
  if (object.get()) {
    CefRefPtr<CefV8Value> name = object->GetValue(*key);  // null: no object
    if (name.get() && name->IsString())
      return name->GetStringValue();
  }
  return CefString();
}

// The host's result list: the first value it appended, if any, becomes the
// script's value.
void TakeFirstResult(const CefV8ValueList& result,
                     CefRefPtr<CefV8Value>& retval) {
  if (!result.empty())
    retval = result.front();
}

}  // namespace

bool ZincCallV8Accessor::Get(const CefString& name,
                             const CefRefPtr<CefV8Value> object,
                             CefRefPtr<CefV8Value>& retval,
                             CefString& exception) {
  ZincV8AccessorGetFn slot = ZINC_SLOT(V8AccessorGet);
  if (!slot || name.empty())
    return false;
  return zinc::Guarded(false, [&] {
    const zinc::AnsiArg property(name);
    const zinc::AnsiArg object_name(BindingNameOf(object));
    CefV8ValueList result;
    const bool handled = zinc::HostBool(
        slot(object_name.text(), property.text(), zinc::AsHandle(&result)));
    TakeFirstResult(result, retval);
    return handled;
  });
}

bool ZincCallV8Accessor::Set(const CefString& name,
                             const CefRefPtr<CefV8Value> object,
                             const CefRefPtr<CefV8Value> value,
                             CefString& exception) {
  ZincV8AccessorSetFn slot = ZINC_SLOT(V8AccessorSet);
  if (!slot || name.empty())
    return false;
  return zinc::Guarded(false, [&] {
    const zinc::AnsiArg property(name);
    const zinc::AnsiArg object_name(BindingNameOf(object));
    CefV8ValueList assigned(1, value);
    return zinc::HostBool(
        slot(object_name.text(), property.text(), zinc::AsHandle(&assigned)));
  });
}

bool ZincCallV8Handler::Execute(const CefString& name,
                                CefRefPtr<CefV8Value> object,
                                const CefV8ValueList& arguments,
                                CefRefPtr<CefV8Value>& retval,
                                CefString& exception) {
  ZincV8HandlerExecuteFn slot = ZINC_SLOT(V8HandlerExecute);
  if (!slot || name.empty())
    return false;
  return zinc::Guarded(false, [&] {
    const zinc::AnsiArg function(name);
    const zinc::AnsiArg object_name(BindingNameOf(object));
    CefV8ValueList result;
    const bool handled = zinc::HostBool(
        slot(object_name.text(), function.text(),
             static_cast<int>(arguments.size()), zinc::AsHandle(&arguments),
             zinc::AsHandle(&result)));
    TakeFirstResult(result, retval);
    return handled;
  });
}
