// CefRequestHandler. The request events (slots 21 to 23 and 30, IO thread)
// and the body capture through the filter list are not forwarded yet: until
// they are, each method answers as CEF does when the host leaves its slot
// null. The other methods keep CEF's defaults for good.
#include "src/client/client.h"

bool ZincCallBrowser::OnBeforeBrowse(CefRefPtr<CefBrowser> browser,
                                     CefRefPtr<CefFrame> frame,
                                     CefRefPtr<CefRequest> request,
                                     bool is_redirect) {
  return false;
}

bool ZincCallBrowser::OnOpenURLFromTab(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    const CefString& target_url,
    CefRequestHandler::WindowOpenDisposition target_disposition,
    bool user_gesture) {
  return false;
}

// Slot 21 and the filter creation go here; without them every request
// continues and nothing is captured.
CefRequestHandler::ReturnValue ZincCallBrowser::OnBeforeResourceLoad(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefRequest> request, CefRefPtr<CefRequestCallback> callback) {
  return RV_CONTINUE;
}

CefRefPtr<CefResourceHandler> ZincCallBrowser::GetResourceHandler(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefRequest> request) {
  return NULL;
}

// Slot 22 and its URL setter go here; without them the redirect target
// stays as CEF set it.
void ZincCallBrowser::OnResourceRedirect(CefRefPtr<CefBrowser> browser,
                                         CefRefPtr<CefFrame> frame,
                                         CefRefPtr<CefRequest> request,
                                         CefString& new_url) {}

bool ZincCallBrowser::OnResourceResponse(CefRefPtr<CefBrowser> browser,
                                         CefRefPtr<CefFrame> frame,
                                         CefRefPtr<CefRequest> request,
                                         CefRefPtr<CefResponse> response) {
  return false;
}

// The lookup of the request's filter in filters_ goes here; without a
// listed filter CEF reads the body unfiltered.
CefRefPtr<CefResponseFilter> ZincCallBrowser::GetResourceResponseFilter(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response) {
  return NULL;
}

// The filter's removal and slot 23 go here.
void ZincCallBrowser::OnResourceLoadComplete(CefRefPtr<CefBrowser> browser,
                                             CefRefPtr<CefFrame> frame,
                                             CefRefPtr<CefRequest> request,
                                             CefRefPtr<CefResponse> response,
                                             URLRequestStatus status,
                                             int64 received_content_length) {}

// Slot 30 goes here; without it CEF cancels the request for lack of
// credentials.
bool ZincCallBrowser::GetAuthCredentials(CefRefPtr<CefBrowser> browser,
                                         CefRefPtr<CefFrame> frame,
                                         bool isProxy, const CefString& host,
                                         int port, const CefString& realm,
                                         const CefString& scheme,
                                         CefRefPtr<CefAuthCallback> callback) {
  return false;
}

bool ZincCallBrowser::OnQuotaRequest(CefRefPtr<CefBrowser> browser,
                                     const CefString& origin_url,
                                     int64 new_size,
                                     CefRefPtr<CefRequestCallback> callback) {
  return false;
}

// The permission flag stays as CEF set it.
void ZincCallBrowser::OnProtocolExecution(CefRefPtr<CefBrowser> browser,
                                          const CefString& url,
                                          bool& allow_os_execution) {}

bool ZincCallBrowser::OnCertificateError(
    CefRefPtr<CefBrowser> browser, cef_errorcode_t cert_error,
    const CefString& request_url, CefRefPtr<CefSSLInfo> ssl_info,
    CefRefPtr<CefRequestCallback> callback) {
  return false;
}

void ZincCallBrowser::OnPluginCrashed(CefRefPtr<CefBrowser> browser,
                                      const CefString& plugin_path) {}

void ZincCallBrowser::OnRenderViewReady(CefRefPtr<CefBrowser> browser) {}

void ZincCallBrowser::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                                TerminationStatus status) {}
