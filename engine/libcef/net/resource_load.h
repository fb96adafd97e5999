// The runtime's loader: one request, from the handler's first look at it to
// its completion, on TID_IO, with CEF's request-handler steps:
//
//   OnBeforeResourceLoad (request writable; RV_CANCEL ends it with -3; a
//      new URL is a redirect there, 307, heard of as below)
//   -> a BodySource sends it (body_source.h; the network for http/https);
//      a certificate the network refuses goes to OnCertificateError on
//      TID_UI unless the settings or the request context ignore such errors
//      (allowed: sent again unchecked; refused: the load fails with it)
//   -> 301/302/303/307/308: OnResourceRedirect (new URL changeable; a
//      changed one is a redirect of its own, heard of in turn), for a
//      frame's own document also OnBeforeBrowse(is_redirect) on TID_UI,
//      then OnBeforeResourceLoad again (same identifier) and sent (303, and
//      301/302 of a POST, turn into GET)
//   -> 401/407: GetAuthCredentials; CefAuthCallback::Continue sends it again
//      with the credentials, Cancel (or false) keeps the 401 as the response
//   -> OnResourceResponse (true sends the changed request again: as a
//      redirect when its URL changed, else at once, without
//      OnBeforeResourceLoad)
//   -> a download hand-off for a frame's document (download_hook.h)
//   -> GetResourceResponseFilter, the body through the filter in pieces (a
//      filter's error ends the body there: the request fails for
//      OnResourceLoadComplete, the reader sees the body end)
//   -> OnResourceLoadComplete (request and response read-only; status and
//      the number of body bytes received)
//
// Every request carries the Cookie header its context's jar gives for it,
// and every response's Set-Cookie values go to the jar (cookie_jar.h).
//
// The loader serves navigations (page_fetch.cc), a page's subresources and
// XMLHttpRequest, and the download side: any engine code that needs a URL's
// bytes starts a load with StartResourceLoad.
#ifndef CEF_LIBCEF_NET_RESOURCE_LOAD_H_
#define CEF_LIBCEF_NET_RESOURCE_LOAD_H_

#include <stdint.h>

#include <functional>
#include <memory>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"
#include "include/cef_request_context.h"
#include "include/cef_response.h"

namespace engine {

class ResourceLoad;

// What to load and for whom.
struct LoadParams {
  // The browser and frame the load belongs to. Without a browser the load
  // runs no request-handler step (nobody to ask).
  CefRefPtr<CefBrowser> browser;
  CefRefPtr<CefFrame> frame;
  // Whose cookies; null means the browser's context (or the global one).
  CefRefPtr<CefRequestContext> context;
  // The request; copied, so the caller's object is never changed. Its URL
  // must be absolute. An empty method means GET.
  CefRefPtr<CefRequest> request;
  CefRequest::ResourceType resource_type = RT_SUB_RESOURCE;
  CefRequest::TransitionType transition_type = TT_EXPLICIT;
  // The document of |frame| itself (RT_MAIN_FRAME / RT_SUB_FRAME): redirects
  // ask OnBeforeBrowse, and a response that is a download may be handed to
  // the download side.
  bool is_navigation = false;
  // A download asked for by URL (CefBrowserHost::StartDownload): whatever
  // the response is, it goes to the download side.
  bool is_download = false;
  // Cookies go with the request and the response's cookies are stored;
  // false for a cross-origin request of page script made without
  // credentials (XMLHttpRequest.withCredentials false), for preflights, and
  // for a CefURLRequest without UR_FLAG_ALLOW_CACHED_CREDENTIALS.
  bool send_credentials = true;
};

// What the starter hears, all on TID_IO. Any of them may be empty.
struct LoadCallbacks {
  // The response the body belongs to (read-only), once, before any data.
  std::function<void(CefRefPtr<CefResponse> response)> on_response;
  // Asked before a redirect to |url| is followed (after
  // OnResourceRedirect), with the redirect's response (null for a
  // redirect a handler made): false ends the load there, with ERR_ABORTED.
  std::function<bool(const std::string& url,
                     CefRefPtr<CefResponse> response)>
      may_redirect;
  // A redirect the load follows, with the URL it goes to next.
  std::function<void(const std::string& url)> on_redirect;
  // A piece of the body as the page receives it (after the filter).
  std::function<void(const char* data, size_t size)> on_data;
  // The end. |error| is 0 after the whole body, ERR_ABORTED when cancelled,
  // another cef_errorcode_t on failure. |response| is read-only (status 0
  // when none arrived); |received| counts body bytes from the source.
  std::function<void(int error, CefRefPtr<CefResponse> response,
                     int64_t received)>
      on_complete;
};

// A load in progress. Any thread may call its methods; they take effect on
// TID_IO. Holding a handle does not keep a finished load's objects.
class LoadHandle {
 public:
  explicit LoadHandle(std::shared_ptr<ResourceLoad> load);

  // The request's identifier (CefRequest::GetIdentifier), never 0.
  uint64_t identifier() const { return identifier_; }

  // Stops reading the body after the piece in hand; Resume goes on.
  void Pause();
  void Resume();
  // Ends the load with ERR_ABORTED (UR_CANCELED) unless it ended already.
  void Cancel();
  // Once the response is in: lets go of the browser, frame and request
  // context, the body running on with no request handler to ask or tell (a
  // download whose browser closed).
  void ForgetBrowser();

  // TID_IO only: replaces the callbacks (the download side takes over a
  // load this way; see download_hook.h).
  void SetCallbacks(const LoadCallbacks& callbacks);

 private:
  std::weak_ptr<ResourceLoad> load_;
  uint64_t identifier_;
};

// Starts a load; it runs on TID_IO (the first step posted, never inline).
// The handle may be dropped: the load runs to its end regardless.
std::shared_ptr<LoadHandle> StartResourceLoad(const LoadParams& params,
                                              const LoadCallbacks& callbacks);

// The size of the output buffer a response filter is given, and the most
// input it is offered at once: pieces of the body larger than it reach the
// filter in several calls.
const size_t kFilterOutputSize = 32 * 1024;

}  // namespace engine

#endif  // CEF_LIBCEF_NET_RESOURCE_LOAD_H_
