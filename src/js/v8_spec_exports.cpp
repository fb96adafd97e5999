// ZincV8Spec: the host installs binding objects, their accessor-backed
// variables and their native functions into a new script context, from
// inside callback slot 16. Render thread only.
#include "include/zincaro.h"
#include "src/js/bindings.h"
#include "src/runtime/application.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

extern "C" {

// The handle returned carries a new reference of its own, apart from the one the page's global
// object holds. Null means that nothing was published.
ZincV8Object* ZINC_API ZincV8SpecCreateAccessor(const char* name) {
  if (!name)
    return nullptr;
  return zinc::Guarded<ZincV8Object*>(nullptr, [&]() -> ZincV8Object* {
    CefRefPtr<CefV8Context> context = ZincCallRenderer::CurrentContext();
    if (!context.get())
      return nullptr;  // not inside a slot-16 call
    CefRefPtr<CefV8Value> global = context->GetGlobal();
    if (!global.get())
      return nullptr;
    const CefString binding_name = zinc::FromUtf8(name);
    CefRefPtr<CefV8Value> object =
        CefV8Value::CreateObject(new ZincCallV8Accessor());
    if (!object.get())
      return nullptr;
    // BindingNameOf reads this property back on each access or call to tell the host which object
    // is meant, so it is set before script can reach the object.
    object->SetValue(kZincBindingNameProperty,
                     CefV8Value::CreateString(binding_name),
                     V8_PROPERTY_ATTRIBUTE_NONE);
    global->SetValue(binding_name, object, V8_PROPERTY_ATTRIBUTE_NONE);
    return zinc::ReturnNewReference<ZincV8Object>(object);
  });
}

int ZINC_API ZincV8SpecRegisterVar(ZincV8Object* object, const char* name) {
  if (!name)
    return 0;
  return zinc::WithHandle(object, 0, [&](CefV8Value& target) {
    target.SetValue(zinc::FromUtf8(name), V8_ACCESS_CONTROL_DEFAULT,
                    V8_PROPERTY_ATTRIBUTE_NONE);
    return 1;
  });
}

int ZINC_API ZincV8SpecRegisterFunction(ZincV8Object* object,
                                        const char* name) {
  if (!name)
    return 0;
  return zinc::WithHandle(object, 0, [&](CefV8Value& target) {
    const CefString function_name = zinc::FromUtf8(name);
    target.SetValue(function_name,
                    CefV8Value::CreateFunction(function_name,
                                               new ZincCallV8Handler()),
                    V8_PROPERTY_ATTRIBUTE_NONE);
    return 1;
  });
}

}  // extern "C"
