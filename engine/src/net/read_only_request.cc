/*
 * Builds a request by filling a fresh RequestImpl through its setters and locking it before anyone
 * else holds it.
 */
#include "src/net/read_only_request.h"

#include "src/net/net_request.h"

namespace engine {

uint64 NextRequestIdentifier() { return RequestImpl::NextIdentifier(); }

CefRefPtr<CefRequest> MakeReadOnlyRequest(const RequestFields& fields) {
  CefRefPtr<RequestImpl> request = new RequestImpl();
  request->SetURL(fields.url);
  request->SetMethod(fields.method);
  request->SetReferrer(fields.referrer, fields.referrer_policy);
  request->SetHeaderMap(fields.headers);
  request->SetFlags(fields.flags);
  request->SetFirstPartyForCookies(fields.first_party);
  request->SetResourceType(fields.resource_type);
  request->SetTransitionType(fields.transition_type);
  request->SetIdentifier(fields.identifier);
  // Comes last: a read-only RequestImpl ignores its CEF setters, so locking earlier would leave
  // defaults in place.
  request->SetReadOnly(true);
  return request.get();
}

}  // namespace engine
