// Native bindings: objects the host publishes on a page's window, whose
// properties (accessor) and methods (handler) call back into the host
// through slots 18-20. Render thread only.
#ifndef ZINC_SRC_JS_BINDINGS_H_
#define ZINC_SRC_JS_BINDINGS_H_

#include "include/cef_v8.h"

// The property every binding object carries: its name, as slots 18-20
// report it. Page script may change it.
extern const wchar_t kZincBindingNameProperty[];

// Serves the accessor-backed properties of one binding object.
class ZincCallV8Accessor : public CefV8Accessor {
 public:
  // CefV8Accessor methods.
  bool Get(const CefString& name, const CefRefPtr<CefV8Value> object,
           CefRefPtr<CefV8Value>& retval, CefString& exception) OVERRIDE;
  bool Set(const CefString& name, const CefRefPtr<CefV8Value> object,
           const CefRefPtr<CefV8Value> value, CefString& exception) OVERRIDE;

 private:
  IMPLEMENT_REFCOUNTING(ZincCallV8Accessor);
};

// Serves one native function.
class ZincCallV8Handler : public CefV8Handler {
 public:
  // CefV8Handler methods.
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object,
               const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
               CefString& exception) OVERRIDE;

 private:
  IMPLEMENT_REFCOUNTING(ZincCallV8Handler);
};

#endif  // ZINC_SRC_JS_BINDINGS_H_
