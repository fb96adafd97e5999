// CefResourceBundle. The runtime packs no resources of its own: what the
// bundle has is what the application's CefResourceBundleHandler gives.
#include "include/cef_resource_bundle.h"
#include "include/cef_resource_bundle_handler.h"
#include "libcef/core/context.h"

namespace engine {

namespace {

CefRefPtr<CefResourceBundleHandler> AppHandler() {
  Context* context = GetContext();
  if (!context || !context->app.get())
    return NULL;
  return context->app->GetResourceBundleHandler();
}

class ResourceBundleImpl : public CefResourceBundle {
 public:
  // CefResourceBundle methods.
  CefString GetLocalizedString(int string_id) OVERRIDE {
    CefRefPtr<CefResourceBundleHandler> handler = AppHandler();
    CefString text;
    if (handler.get() && handler->GetLocalizedString(string_id, text))
      return text;
    return CefString();
  }
  bool GetDataResource(int resource_id, void*& data,
                       size_t& data_size) OVERRIDE {
    CefRefPtr<CefResourceBundleHandler> handler = AppHandler();
    return handler.get() &&
           handler->GetDataResource(resource_id, data, data_size);
  }
  bool GetDataResourceForScale(int resource_id, ScaleFactor scale_factor,
                               void*& data, size_t& data_size) OVERRIDE {
    CefRefPtr<CefResourceBundleHandler> handler = AppHandler();
    return handler.get() &&
           handler->GetDataResourceForScale(resource_id, scale_factor, data,
                                            data_size);
  }

 private:
  IMPLEMENT_REFCOUNTING(ResourceBundleImpl);
};

}  // namespace

}  // namespace engine

CefRefPtr<CefResourceBundle> CefResourceBundle::GetGlobal() {
  if (!engine::GetContext())
    return NULL;
  // One bundle for the process's life.
  static engine::ResourceBundleImpl* bundle = [] {
    engine::ResourceBundleImpl* made = new engine::ResourceBundleImpl();
    made->AddRef();
    return made;
  }();
  return bundle;
}
