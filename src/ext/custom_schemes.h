// The custom schemes the host asked for (ZincExRegisterCustomSchemeW): kept
// until CEF asks the application object for its schemes, then registered
// with CEF and closed to further additions.
#ifndef ZINC_SRC_EXT_CUSTOM_SCHEMES_H_
#define ZINC_SRC_EXT_CUSTOM_SCHEMES_H_

#include <string>

#include "include/cef_cookie.h"
#include "include/cef_scheme.h"

namespace zinc {

// Registers every custom scheme the host added with |registrar|, once a
// process; later additions are refused from then on. The thread that
// starts CEF (CefApp::OnRegisterCustomSchemes).
void RegisterHostSchemes(CefRefPtr<CefSchemeRegistrar> registrar);

// Lets |manager| keep cookies for the standard schemes the host added, as
// http's (CefCookieManager::SetSupportedSchemes); nothing when it added
// none. Any thread.
void SupportCookiesOnHostSchemes(CefRefPtr<CefCookieManager> manager);

// Whether URLs of |scheme| (lower case) have a host: http, https, and the
// custom schemes the host registered as standard. Any thread.
bool IsStandardScheme(const std::string& scheme);

// A scheme name as URLs allow it once lower-cased (a letter, then letters,
// digits, "+", "-" and "."), or empty when |scheme| is none.
std::string ValidSchemeName(const CefString& scheme);

}  // namespace zinc

#endif  // ZINC_SRC_EXT_CUSTOM_SCHEMES_H_
