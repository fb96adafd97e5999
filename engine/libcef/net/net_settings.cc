#include "libcef/net/net_settings.h"

#include "libcef/core/context.h"

namespace engine {

bool IgnoresCertificateErrors(CefRefPtr<CefRequestContext> context) {
  if (Context* runtime = GetContext()) {
    if (runtime->settings.ignore_certificate_errors)
      return true;
  }
  CefRequestContextSettings settings;
  return GetRequestContextSettings(context, &settings) &&
         settings.ignore_certificate_errors;
}

}  // namespace engine
