// Cross-origin requests of page script (XMLHttpRequest), as Chromium 49
// checks them: which requests need the response's grant at all, which are
// simple and which are preflighted with OPTIONS, and whether a response or
// a preflight grants the page's origin what it asked for. The loader itself
// sends whatever it is given; the page's side withholds what a response
// does not grant.
#ifndef CEF_LIBCEF_NET_CROSS_ORIGIN_H_
#define CEF_LIBCEF_NET_CROSS_ORIGIN_H_

#include <string>
#include <vector>

#include "include/cef_response.h"
#include "libcef/net/body_source.h"

namespace engine {

// The settings of a browser that lift the checks (CefBrowserSettings):
// web_security disabled lifts them all; for file: pages,
// universal_access_from_file_urls lifts them all and
// file_access_from_file_urls those towards other file: URLs.
struct OriginPolicy {
  bool web_security = true;
  bool universal_access_from_file_urls = false;
  bool file_access_from_file_urls = false;
};

// Kept per browser from its creation to its destruction; any thread. A
// browser without an entry has the default policy.
void SetOriginPolicy(int browser_id, const OriginPolicy& policy);
void ForgetOriginPolicy(int browser_id);
OriginPolicy OriginPolicyOf(int browser_id);

// The serialized origin of |url| as a request's Origin header carries it:
// "scheme://host[:port]" for a URL with a host, "null" for any other.
std::string SerializedOrigin(const std::string& url);

// Whether a page of |page_url| in a browser with |policy| needs the grant
// of the response to read |url|: true when the two are of different origins
// and neither the whitelist (CefAddCrossOriginWhitelistEntry) nor the
// policy lets the page reach the target.
bool NeedsCrossOriginGrant(const OriginPolicy& policy,
                           const std::string& page_url,
                           const std::string& url);

// A request of page script between its redirects: whether its response
// needs the grant, and the origin that grant must name.
struct CrossOriginState {
  bool needs_grant = false;
  std::string origin;  // serialized; "null" once redirected elsewhere
};

// Whether the request in |state|, now at |from|, may follow a redirect to
// |to| whose response is |response| (null for a redirect a handler made),
// as Chromium 49 rules it. A request that needs no grant goes on so while
// the target needs none (the whitelist counts); otherwise the target must
// be of a scheme that cross-origin requests may reach (http, https, data:
// and the custom standard schemes), and a request that already needed a
// grant must have it from the redirect's response too (for a whitelisted
// redirect, CEF grants it the origin of |from| itself). From then on the
// response needs the grant, and a request that needed one and leaves for
// yet another origin names "null". |why| receives the reason of a refusal.
bool CrossOriginRedirectAllowed(const OriginPolicy& policy,
                                const std::string& page_url, bool credentials,
                                const std::string& from, const std::string& to,
                                CefRefPtr<CefResponse> response,
                                CrossOriginState* state, std::string* why);

// A request sent as is (with an Origin header): GET, HEAD or POST with only
// the headers anyone may set (Accept, Accept-Language, Content-Language,
// and a Content-Type of a form or plain text). Anything else is
// preflighted.
bool IsSimpleCrossOriginRequest(const std::string& method,
                                const HeaderList& headers);

// The request headers a preflight asks for: the names of the headers that
// are not simple, lower case, sorted, comma-separated.
std::string PreflightHeaderNames(const HeaderList& headers);

// Whether |response| grants |origin| access (Access-Control-Allow-Origin,
// and Access-Control-Allow-Credentials when |credentials|). |why| receives
// Chromium's reason when it does not.
bool ResponseGrantsAccess(CefRefPtr<CefResponse> response,
                          const std::string& origin, bool credentials,
                          std::string* why);

// Whether a preflight's response allows the request: a 2xx status that
// grants access and lists the method (unless simple) and every header that
// is not simple.
bool PreflightAllows(CefRefPtr<CefResponse> response,
                     const std::string& origin, bool credentials,
                     const std::string& method, const HeaderList& headers,
                     std::string* why);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_CROSS_ORIGIN_H_
