#include "src/net/read_only_request.h"

#include <atomic>

#include "src/core/live_objects.h"

namespace engine {

namespace {

LiveCounter g_request_counter("CefRequest");
std::atomic<uint64> g_next_request_id{0};

class ReadOnlyRequest : public CefRequest {
 public:
  explicit ReadOnlyRequest(const RequestFields& fields)
      : fields_(fields), live_(g_request_counter) {}

  // CefRequest methods.
  bool IsReadOnly() OVERRIDE { return true; }
  CefString GetURL() OVERRIDE { return fields_.url; }
  void SetURL(const CefString& url) OVERRIDE {}
  CefString GetMethod() OVERRIDE { return fields_.method; }
  void SetMethod(const CefString& method) OVERRIDE {}
  void SetReferrer(const CefString& referrer_url,
                   ReferrerPolicy policy) OVERRIDE {}
  CefString GetReferrerURL() OVERRIDE { return fields_.referrer; }
  ReferrerPolicy GetReferrerPolicy() OVERRIDE {
    return fields_.referrer_policy;
  }
  CefRefPtr<CefPostData> GetPostData() OVERRIDE { return NULL; }
  void SetPostData(CefRefPtr<CefPostData> postData) OVERRIDE {}
  void GetHeaderMap(HeaderMap& headerMap) OVERRIDE {
    headerMap = fields_.headers;
  }
  void SetHeaderMap(const HeaderMap& headerMap) OVERRIDE {}
  void Set(const CefString& url, const CefString& method,
           CefRefPtr<CefPostData> postData,
           const HeaderMap& headerMap) OVERRIDE {}
  int GetFlags() OVERRIDE { return fields_.flags; }
  void SetFlags(int flags) OVERRIDE {}
  CefString GetFirstPartyForCookies() OVERRIDE { return fields_.first_party; }
  void SetFirstPartyForCookies(const CefString& url) OVERRIDE {}
  ResourceType GetResourceType() OVERRIDE { return fields_.resource_type; }
  TransitionType GetTransitionType() OVERRIDE {
    return fields_.transition_type;
  }
  uint64 GetIdentifier() OVERRIDE { return fields_.identifier; }

 private:
  const RequestFields fields_;
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(ReadOnlyRequest);
};

}  // namespace

uint64 NextRequestIdentifier() { return ++g_next_request_id; }

CefRefPtr<CefRequest> MakeReadOnlyRequest(const RequestFields& fields) {
  return new ReadOnlyRequest(fields);
}

}  // namespace engine
