// The preferences of a request context's storage, and the context's network
// housekeeping (certificate exceptions, idle connections, host lookups).
// Contexts that share storage share one preference store.
#ifndef CEF_LIBCEF_BROWSER_REQUEST_CONTEXT_PREFS_H_
#define CEF_LIBCEF_BROWSER_REQUEST_CONTEXT_PREFS_H_

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_request_context.h"
#include "include/cef_values.h"

namespace engine {

// The registered preferences: a fixed set of names, each with a default of a
// fixed type, and the values set over those defaults. The switch
// "enable-preference-testing" adds the "test.*" preferences CEF's own tests
// use. As in CEF every method
// is for the UI thread; elsewhere each refuses (false, null).
class PreferenceStore {
 public:
  // |accept_languages| is the default of "intl.accept_languages".
  explicit PreferenceStore(const CefString& accept_languages);

  bool Has(const CefString& name);
  CefRefPtr<CefValue> Get(const CefString& name);
  // Every value (set ones only unless |include_defaults|) with the parts of
  // its dotted name as nested dictionaries.
  CefRefPtr<CefDictionaryValue> GetAll(bool include_defaults);
  bool CanSet(const CefString& name);
  // A null |value| puts the default back.
  bool Set(const CefString& name, CefRefPtr<CefValue> value,
           CefString& error);

 private:
  struct Entry {
    CefRefPtr<CefValue> default_value;
    CefRefPtr<CefValue> user_value;  // Null while the default holds.
  };
  std::map<std::string, Entry> entries_;  // UI thread only.
};

// CefRequestContext's network methods; the same for every context.
void ClearCertificateExceptions(CefRefPtr<CefCompletionCallback> callback);
void CloseAllConnections(CefRefPtr<CefCompletionCallback> callback);
void ResolveHost(const CefString& origin,
                 CefRefPtr<CefResolveCallback> callback);
cef_errorcode_t ResolveHostCached(const CefString& origin,
                                  std::vector<CefString>& resolved_ips);

}  // namespace engine

#endif  // CEF_LIBCEF_BROWSER_REQUEST_CONTEXT_PREFS_H_
