// A request as the runtime reports it to a handler that may only look at it
// (OnBeforeBrowse, GetResourceHandler, a scheme handler factory): every
// setter does nothing and IsReadOnly() is true, as with CEF's own.
#ifndef ENGINE_SRC_NET_READ_ONLY_REQUEST_H_
#define ENGINE_SRC_NET_READ_ONLY_REQUEST_H_

#include <string>

#include "include/cef_request.h"

namespace engine {

struct RequestFields {
  std::string url;
  std::string method = "GET";
  std::string referrer;
  cef_referrer_policy_t referrer_policy = REFERRER_POLICY_DEFAULT;
  CefRequest::HeaderMap headers;
  int flags = UR_FLAG_NONE;
  std::string first_party;
  cef_resource_type_t resource_type = RT_MAIN_FRAME;
  cef_transition_type_t transition_type = TT_EXPLICIT;
  uint64 identifier = 0;
};

// A fresh identifier for a request, unique in the process, never 0.
uint64 NextRequestIdentifier();

CefRefPtr<CefRequest> MakeReadOnlyRequest(const RequestFields& fields);

}  // namespace engine

#endif  // ENGINE_SRC_NET_READ_ONLY_REQUEST_H_
