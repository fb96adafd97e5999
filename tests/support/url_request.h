// A request the test makes itself: a URL and nothing else (no body, no
// headers), and a reference count to see what the code under test kept.
#ifndef TESTS_SUPPORT_URL_REQUEST_H_
#define TESTS_SUPPORT_URL_REQUEST_H_

#include <string>

#include "include/cef_request.h"

namespace test_support {

// A request made by CEF (CefRequest::Create) for |url|. Use it for what
// crosses into CEF: across CEF's C interface only CEF's own request objects
// can pass, never one a client implements like UrlRequest below.
inline CefRefPtr<CefRequest> NewUrlRequest(const std::string& url) {
  CefRefPtr<CefRequest> request = CefRequest::Create();
  if (request.get())
    request->SetURL(url);
  return request;
}

class UrlRequest : public CefRequest {
 public:
  explicit UrlRequest(const std::string& url) : url_(url) {}

  // CefRequest:
  bool IsReadOnly() override { return false; }
  CefString GetURL() override { return url_; }
  void SetURL(const CefString& url) override { url_ = url; }
  CefString GetMethod() override { return "GET"; }
  void SetMethod(const CefString&) override {}
  void SetReferrer(const CefString&, ReferrerPolicy) override {}
  CefString GetReferrerURL() override { return CefString(); }
  ReferrerPolicy GetReferrerPolicy() override {
    return REFERRER_POLICY_DEFAULT;
  }
  CefRefPtr<CefPostData> GetPostData() override { return nullptr; }
  void SetPostData(CefRefPtr<CefPostData>) override {}
  void GetHeaderMap(HeaderMap&) override {}
  void SetHeaderMap(const HeaderMap&) override {}
  void Set(const CefString& url,
           const CefString&,
           CefRefPtr<CefPostData>,
           const HeaderMap&) override {
    url_ = url;
  }
  int GetFlags() override { return UR_FLAG_NONE; }
  void SetFlags(int) override {}
  CefString GetFirstPartyForCookies() override { return CefString(); }
  void SetFirstPartyForCookies(const CefString&) override {}
  ResourceType GetResourceType() override { return RT_MAIN_FRAME; }
  TransitionType GetTransitionType() override { return TT_EXPLICIT; }
  uint64 GetIdentifier() override { return 0; }

 private:
  CefString url_;
  IMPLEMENT_REFCOUNTING(UrlRequest);
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_URL_REQUEST_H_
