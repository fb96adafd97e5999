// Settings that change how the loader talks to servers.
#ifndef CEF_LIBCEF_NET_NET_SETTINGS_H_
#define CEF_LIBCEF_NET_NET_SETTINGS_H_

#include "include/cef_request_context.h"

namespace engine {

// Whether certificate errors are ignored for loads in |context|: set in the
// global settings or in the context's own. Any thread.
bool IgnoresCertificateErrors(CefRefPtr<CefRequestContext> context);

// The settings |context| was made with (request_context_impl.cc); the
// global context's are all defaults. False for a null context.
bool GetRequestContextSettings(CefRefPtr<CefRequestContext> context,
                               CefRequestContextSettings* settings);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_NET_SETTINGS_H_
