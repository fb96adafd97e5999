// CefRequestHandler. Four events reach the host on CEF's IO thread: a
// request about to be sent (slot 21), a redirect (slot 22), a finished load
// (slot 23) and an authentication challenge (slot 30). Around slots 21 and
// 23 runs the body capture: a request whose capture flag the host sets gets
// a ZincCallResponseFilter in filters_, CEF pulls it with
// GetResourceResponseFilter, and at completion the kept bytes go to slot 23
// as one captured-body block. The other methods keep CEF's defaults.
#include <windows.h>

#include "src/client/client.h"
#include "src/ext/resource_job.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

// Slot 22's URL setter: replaces the redirect target, the CefString whose
// address is |context|, with |new_url| (ANSI).
void ZINC_CALLBACK SetRedirectUrl(const char* new_url, void* context) {
  if (!new_url || !context)
    return;
  zinc::Guarded([&] {
    // Written into the string CEF gave, not swapped with it: across CEF's
    // C interface that string is a view of CEF's own, and a swap would
    // leave CEF's unchanged.
    *static_cast<CefString*>(context) = zinc::FromAnsi(new_url);
  });
}

// The captured-body block: 1, the count, the bytes; from the system's
// virtual-memory allocator, like the chunks it is copied from.
ZincCapturedBody* NewCapturedBody(const ZincCallResponseFilter& filter) {
  uint32_t count = filter.total();
  if (count == 0 || filter.capture_failed())
    return nullptr;
  void* memory = VirtualAlloc(NULL, static_cast<SIZE_T>(count) + 8,
                              MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!memory)
    return nullptr;  // The host then gets no block rather than a short one.
  ZincCapturedBody* body = static_cast<ZincCapturedBody*>(memory);
  body->kind = 1;
  body->size = count;
  filter.CopyCapturedBody(body->data);
  return body;
}

}  // namespace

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

// The decision is the slot's, at once: the CEF callback is not used. A set
// capture flag lists a filter even when the request is cancelled.
CefRequestHandler::ReturnValue ZincCallBrowser::OnBeforeResourceLoad(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefRequest> request, CefRefPtr<CefRequestCallback> callback) {
  ZincOnBeforeResourceLoadFn slot = ZINC_SLOT(OnBeforeResourceLoad);
  if (!slot)
    return RV_CONTINUE;
  int capture = 0;
  ZincBool result = slot(zinc::Lend<ZincBrowser>(browser),
                         zinc::Lend<ZincFrame>(frame),
                         zinc::Lend<ZincRequest>(request), &capture);
  if (capture != 0) {
    zinc::Guarded([&] {
      filters_.push_back(new ZincCallResponseFilter(request->GetIdentifier()));
    });
  }
  return zinc::HostBool(result) ? RV_CONTINUE : RV_CANCEL;
}

// Only what the host serves through a registration of its own
// (zincaro_ext.h); without one, CEF's default.
CefRefPtr<CefResourceHandler> ZincCallBrowser::GetResourceHandler(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefRequest> request) {
  return zinc::Guarded(CefRefPtr<CefResourceHandler>(), [&] {
    return zinc::HostHandlerFor(browser, frame, request);
  });
}

void ZincCallBrowser::OnResourceRedirect(CefRefPtr<CefBrowser> browser,
                                         CefRefPtr<CefFrame> frame,
                                         CefRefPtr<CefRequest> request,
                                         CefString& new_url) {
  if (ZincOnResourceRedirectFn slot = ZINC_SLOT(OnResourceRedirect))
    slot(zinc::Lend<ZincBrowser>(browser), zinc::Lend<ZincFrame>(frame),
         zinc::Lend<ZincRequest>(request), SetRedirectUrl, &new_url);
}

bool ZincCallBrowser::OnResourceResponse(CefRefPtr<CefBrowser> browser,
                                         CefRefPtr<CefFrame> frame,
                                         CefRefPtr<CefRequest> request,
                                         CefRefPtr<CefResponse> response) {
  return false;
}

// The first listed filter of the request; it stays listed.
CefRefPtr<CefResponseFilter> ZincCallBrowser::GetResourceResponseFilter(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response) {
  if (filters_.empty())
    return NULL;
  uint64 id = request->GetIdentifier();
  for (const CefRefPtr<ZincCallResponseFilter>& filter : filters_) {
    if (filter->request_identifier() == id)
      return filter.get();
  }
  return NULL;
}

// The request's first filter leaves the list; what it kept reaches slot 23.
void ZincCallBrowser::OnResourceLoadComplete(CefRefPtr<CefBrowser> browser,
                                             CefRefPtr<CefFrame> frame,
                                             CefRefPtr<CefRequest> request,
                                             CefRefPtr<CefResponse> response,
                                             URLRequestStatus status,
                                             int64 received_content_length) {
  ZincCapturedBody* body = nullptr;
  if (!filters_.empty()) {
    uint64 id = request->GetIdentifier();
    for (auto it = filters_.begin(); it != filters_.end(); ++it) {
      if ((*it)->request_identifier() != id)
        continue;
      body = NewCapturedBody(**it);
      filters_.erase(it);
      break;
    }
  }
  if (ZincOnResourceLoadCompleteFn slot = ZINC_SLOT(OnResourceLoadComplete))
    slot(zinc::Lend<ZincBrowser>(browser), zinc::Lend<ZincFrame>(frame),
         zinc::Lend<ZincRequest>(request), zinc::Lend<ZincResponse>(response),
         status, received_content_length, body);
  if (body)
    VirtualFree(body, 0, MEM_RELEASE);
}

// The host answers through the callback (true) or the request goes on
// without credentials (false).
bool ZincCallBrowser::GetAuthCredentials(CefRefPtr<CefBrowser> browser,
                                         CefRefPtr<CefFrame> frame,
                                         bool isProxy, const CefString& host,
                                         int port, const CefString& realm,
                                         const CefString& scheme,
                                         CefRefPtr<CefAuthCallback> callback) {
  ZincGetAuthCredentialsFn slot = ZINC_SLOT(GetAuthCredentials);
  if (!slot)
    return false;
  return zinc::Guarded(false, [&] {
    zinc::AnsiArg host_text(host);
    zinc::AnsiArg realm_text(realm);
    zinc::AnsiArg scheme_text(scheme);
    return zinc::HostBool(slot(zinc::Lend<ZincBrowser>(browser),
                               zinc::Lend<ZincFrame>(frame), isProxy,
                               host_text.text(), port, realm_text.text(),
                               scheme_text.text(),
                               zinc::Lend<ZincAuthCallback>(callback)));
  });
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
