// Schemes and the factories that serve them.
//
// Custom schemes are registered once, by the application's
// OnRegisterCustomSchemes during CefInitialize: a standard one has URLs with
// an authority and a path ("myapp://host/dir/page.html") that resolve
// relative references like http's; a local one's pages may load file:
// resources; a display-isolated one can be shown only by pages of its own
// scheme.
//
// Scheme handler factories belong to a request context's storage (contexts
// sharing storage share them); CefRegisterSchemeHandlerFactory registers
// with the global context's. A factory is found by scheme and, for standard
// schemes, by host: an exact (scheme, host) entry first, then the scheme's
// entry for every host. Any thread.
#ifndef CEF_LIBCEF_NET_SCHEME_REGISTRY_H_
#define CEF_LIBCEF_NET_SCHEME_REGISTRY_H_

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "include/cef_app.h"
#include "include/cef_request_context.h"
#include "include/cef_scheme.h"

#include "libcef/threads/lock.h"

namespace engine {

// CefInitialize: lets |app| register its custom schemes (once a process).
void RegisterCustomSchemes(CefRefPtr<CefApp> app);

// What the application registered for |scheme| (lower case); false when it
// is no custom scheme.
struct CustomSchemeOptions {
  bool standard = false;
  bool local = false;
  bool display_isolated = false;
};
bool FindCustomScheme(const std::string& scheme, CustomSchemeOptions* options);

// Whether a page at |page_url| may show |url| (in a frame, as a
// subresource, or by navigating from script): a display-isolated scheme
// only for pages of its own scheme.
bool MayDisplay(const std::string& page_url, const std::string& url);

// The schemes built into the runtime, which no application registers.
bool IsBuiltInScheme(const std::string& scheme);

class SchemeFactoryTable {
 public:
  // Adds, replaces or (|factory| null) removes the factory for |scheme| and
  // |domain| (both compared in lower case; the domain only for standard
  // schemes). False for an empty scheme.
  bool Register(const std::string& scheme, const std::string& domain,
                CefRefPtr<CefSchemeHandlerFactory> factory);
  void Clear();
  // The factory for a request to |host| over |scheme|, or null.
  CefRefPtr<CefSchemeHandlerFactory> Find(const std::string& scheme,
                                          const std::string& host);

 private:
  Lock lock_;
  std::map<std::pair<std::string, std::string>,
           CefRefPtr<CefSchemeHandlerFactory>>
      factories_;
};

// The table of |context|'s storage (the global context's for null); kept by
// the request contexts (request_context_impl.cc).
std::shared_ptr<SchemeFactoryTable> SchemeFactoriesOf(
    CefRefPtr<CefRequestContext> context);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_SCHEME_REGISTRY_H_
