// CefURLRequest: a request of the client's own, outside any page, sent on
// the runtime's loader (resource_load.h) with no browser, so that no
// request handler is asked and the request context's scheme handlers and
// cookies serve it. The browser side and the render side (the renderer
// thread of this one process) work alike: the client hears everything on
// the CEF thread that created the request.
#include "include/cef_urlrequest.h"

#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "libcef/api/required_args.h"
#include "libcef/net/render_side_browser.h"
#include "libcef/net/net_request.h"
#include "libcef/net/resource_load.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/threads.h"

namespace engine {
namespace {

class URLRequestImpl;

// What the loader's callbacks hold (TID_IO): the request until its
// completion is on its way to the owner thread, so that a finished request
// is kept by nothing but its client's references.
class Relay {
 public:
  Relay(URLRequestImpl* request, CefThreadId owner)
      : request_(request), owner_(owner) {}

  // Runs |step| on the owner thread; |last| lets the request go.
  void Post(bool last, std::function<void(URLRequestImpl*)> step);

 private:
  CefRefPtr<URLRequestImpl> request_;
  const CefThreadId owner_;
};

class URLRequestImpl : public CefURLRequest {
 public:
  URLRequestImpl(CefRefPtr<CefRequest> request,
                 CefRefPtr<CefURLRequestClient> client,
                 CefThreadId owner)
      : request_(RequestImpl::CopyOf(request, false)),
        client_(client),
        owner_(owner) {
    request_->SetReadOnly(true);
    flags_ = request_->GetFlags();
    if (CefRefPtr<CefPostData> body = request_->GetPostData()) {
      std::string flat;
      if (PostDataImpl::CopyOf(body)->Flatten(&flat))
        upload_size_ = static_cast<int64>(flat.size());
    }
  }

  void Start(CefRefPtr<CefRequestContext> context) {
    LoadParams params;
    params.context = context;
    params.request = request_.get();
    params.send_credentials = (flags_ & UR_FLAG_ALLOW_CACHED_CREDENTIALS) != 0;
    std::shared_ptr<Relay> relay = std::make_shared<Relay>(this, owner_);
    LoadCallbacks callbacks;
    callbacks.on_response = [relay](CefRefPtr<CefResponse> response) {
      relay->Post(false, [response](URLRequestImpl* self) {
        self->OnResponse(response);
      });
    };
    callbacks.on_data = [relay](const char* data, size_t size) {
      std::string piece(data, size);
      relay->Post(false, [piece](URLRequestImpl* self) {
        self->OnData(piece.data(), piece.size());
      });
    };
    callbacks.on_complete = [relay](int error, CefRefPtr<CefResponse> response,
                                    int64_t received) {
      relay->Post(true, [error, response](URLRequestImpl* self) {
        self->OnComplete(error, response);
      });
    };
    handle_ = StartResourceLoad(params, callbacks);
  }

  // CefURLRequest methods.
  CefRefPtr<CefRequest> GetRequest() override { return request_.get(); }
  CefRefPtr<CefURLRequestClient> GetClient() override { return client_; }
  Status GetRequestStatus() override { return status_; }
  ErrorCode GetRequestError() override { return error_; }
  CefRefPtr<CefResponse> GetResponse() override { return response_; }
  void Cancel() override {
    if (status_ != UR_IO_PENDING || !handle_)
      return;
    handle_->Cancel();
  }

 private:
  void OnResponse(CefRefPtr<CefResponse> response) {
    if (status_ != UR_IO_PENDING)
      return;
    response_ = response;
    download_total_ =
        static_cast<ResponseImpl*>(response.get())->ExpectedLength();
    // The whole body went out before the response could come back.
    if ((flags_ & UR_FLAG_REPORT_UPLOAD_PROGRESS) && upload_size_ >= 0)
      client_->OnUploadProgress(this, upload_size_, upload_size_);
  }

  void OnData(const char* data, size_t size) {
    if (status_ != UR_IO_PENDING)
      return;
    received_ += static_cast<int64>(size);
    client_->OnDownloadProgress(this, received_, download_total_);
    if (!(flags_ & UR_FLAG_NO_DOWNLOAD_DATA))
      client_->OnDownloadData(this, data, size);
  }

  void OnComplete(int error, CefRefPtr<CefResponse> response) {
    if (status_ != UR_IO_PENDING)
      return;
    if (!response_.get())
      response_ = response;
    if (!response_.get()) {
      CefRefPtr<ResponseImpl> none = new ResponseImpl();
      none->SetReadOnly(true);
      response_ = none.get();
    }
    error_ = static_cast<ErrorCode>(error);
    status_ = error == ERR_NONE      ? UR_SUCCESS
              : error == ERR_ABORTED ? UR_CANCELED
                                     : UR_FAILED;
    handle_.reset();
    CefRefPtr<CefURLRequestClient> client = client_;
    client->OnRequestComplete(this);
  }

  CefRefPtr<RequestImpl> request_;
  CefRefPtr<CefURLRequestClient> client_;
  const CefThreadId owner_;
  int flags_ = UR_FLAG_NONE;
  int64 upload_size_ = -1;  // -1: no body.
  std::shared_ptr<LoadHandle> handle_;

  // Owner thread only.
  Status status_ = UR_IO_PENDING;
  ErrorCode error_ = ERR_NONE;
  CefRefPtr<CefResponse> response_;
  int64 download_total_ = -1;
  int64 received_ = 0;

  IMPLEMENT_REFCOUNTING(URLRequestImpl);
};

void Relay::Post(bool last, std::function<void(URLRequestImpl*)> step) {
  CefRefPtr<URLRequestImpl> request = request_;
  if (!request.get())
    return;
  if (last)
    request_ = nullptr;
  // Only the closure holds the request once it is posted, so that it is
  // released on its owner thread as the step ends, never last here.
  std::function<void()> run = [request, step] { step(request.get()); };
  request = nullptr;
  PostClosure(owner_, std::move(run));
}

}  // namespace
}  // namespace engine

CefRefPtr<CefURLRequest> CefURLRequest::Create(
    CefRefPtr<CefRequest> request,
    CefRefPtr<CefURLRequestClient> client,
    CefRefPtr<CefRequestContext> request_context) {
  if (engine::AnyMissing(request, client))
    return nullptr;
  // As in CEF: a request and a client are required, and the request runs on
  // a CEF thread, which hears its client.
  int owner = engine::CurrentThreadId();
  if (!request.get() || !client.get() || owner < 0)
    return NULL;
  // The render side has no context of its own: CEF's render process serves
  // the browsers of one context, so the request goes out in the context of
  // the browser served now.
  CefRefPtr<CefRequestContext> context = request_context;
  if (!context.get() && owner == TID_RENDERER) {
    if (CefRefPtr<CefBrowser> browser = engine::RenderSideBrowser())
      context = browser->GetHost()->GetRequestContext();
  }
  CefRefPtr<engine::URLRequestImpl> impl = new engine::URLRequestImpl(
      request, client, static_cast<CefThreadId>(owner));
  impl->Start(context);
  return impl.get();
}
