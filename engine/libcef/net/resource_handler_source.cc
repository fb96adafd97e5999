#include "libcef/net/resource_handler_source.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "include/cef_client.h"
#include "include/cef_request_handler.h"
#include "include/cef_resource_handler.h"
#include "libcef/net/body_source.h"
#include "libcef/net/cookie_manager_impl.h"
#include "libcef/net/cookie_rules.h"
#include "libcef/net/net_request.h"
#include "libcef/net/scheme_registry.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/live_objects.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

LiveCounter g_callback_counter("CefCallback");

// net::ERR_CONTENT_LENGTH_MISMATCH, which 3.2623's cef_errorcode_t has no
// name for.
const int kErrBodyCutOff = -354;

// What one ReadResponse call may deliver.
const int kReadSize = 32 * 1024;

// The cookies the request to |url| carries from |context|'s store, as CEF
// reports them.
std::vector<CefCookie> CookiesFor(CefRefPtr<CefRequestContext> context,
                                  const std::string& url) {
  std::vector<CefCookie> cookies;
  std::shared_ptr<CookieStoreSlot> slot = CookieSlotOfContext(context);
  if (!slot)
    return cookies;
  CookieUrl target = ParseCookieUrl(url);
  for (const Cookie& cookie : slot->Get()->AllCookies()) {
    if (!CookieMatchesUrl(cookie, target, true))
      continue;
    CefCookie reported;
    ToCefCookie(cookie, &reported);
    cookies.push_back(reported);
  }
  return cookies;
}

bool IsRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 ||
         status == 308;
}

bool HasHeader(const HeaderList& headers, const char* name) {
  for (const auto& header : headers) {
    if (SameHeaderName(header.first, name))
      return true;
  }
  return false;
}

class HandlerJob;

// The continuation a handler is given for ProcessRequest and every
// ReadResponse. Any thread, any number of calls; only the one the job is
// waiting for counts.
class CallbackImpl : public CefCallback {
 public:
  explicit CallbackImpl(std::weak_ptr<HandlerJob> job)
      : job_(job), live_(g_callback_counter) {}

  void Continue() OVERRIDE;
  void Cancel() OVERRIDE;

 private:
  std::weak_ptr<HandlerJob> job_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(CallbackImpl);
};

// One request served by a handler, on TID_IO. The body source owns it; the
// handler's callback reaches it weakly, so a callback kept after the load
// ends reaches nothing.
class HandlerJob : public std::enable_shared_from_this<HandlerJob> {
 public:
  HandlerJob(CefRefPtr<CefResourceHandler> handler,
             CefRefPtr<CefRequest> request,
             CefRefPtr<CefRequestContext> context)
      : handler_(handler), base_request_(request), context_(context) {}

  void Start(const OutgoingRequest& outgoing, BodySourceClient* client) {
    client_ = client;
    outgoing_ = outgoing;
    callback_ = new CallbackImpl(shared_from_this());
    std::shared_ptr<HandlerJob> self = shared_from_this();
    if (!PostClosure(TID_IO, [self] { self->Process(); }))
      End();
  }

  void Read() {
    if (state_ != kReady)
      return;
    std::shared_ptr<HandlerJob> self = shared_from_this();
    PostClosure(TID_IO, [self] { self->ReadOnce(); });
  }

  // The loader stops: a handler that has not finished hears Cancel.
  void Stop() {
    client_ = nullptr;
    bool unfinished = state_ != kDone && state_ != kFinished;
    CefRefPtr<CefResourceHandler> handler = handler_;
    End();
    if (unfinished && handler.get())
      handler->Cancel();
  }

  void OnContinue() {
    if (state_ == kProcessing)
      HeadersAvailable();
    else if (state_ == kWaitingForData)
      ReadOnce();
  }

  void OnCancel() {
    if (state_ == kProcessing || state_ == kWaitingForData ||
        state_ == kReady)
      Complete(ERR_ABORTED);
  }

 private:
  enum State {
    kStarting,        // ProcessRequest not asked yet.
    kProcessing,      // Waiting for Continue with the headers.
    kReady,           // Headers delivered; the loader asks for data.
    kReading,         // A read is posted.
    kWaitingForData,  // ReadResponse said "later".
    kFinished,        // The handler's part ended cleanly.
    kDone,            // Stopped or failed.
  };

  void Process() {
    if (state_ != kStarting || !client_)
      return;
    state_ = kProcessing;
    std::string url = outgoing_.url;
    CefRefPtr<RequestImpl> request = RequestImpl::CopyOf(base_request_, false);
    request->SetURL(url);
    request->SetMethod(outgoing_.method);
    CefRequest::HeaderMap headers;
    for (const auto& header : outgoing_.headers) {
      if (SameHeaderName(header.first, "Cookie") && !CookiesAllowed())
        continue;  // One refused cookie and none is sent.
      headers.insert(std::make_pair(CefString(header.first),
                                    CefString(header.second)));
    }
    request->SetHeaderMap(headers);
    request->SetReadOnly(true);
    CefRefPtr<CefResourceHandler> handler = handler_;
    if (!handler->ProcessRequest(request.get(), callback_.get()) &&
        state_ == kProcessing)
      Complete(ERR_ABORTED);
  }

  bool CookiesAllowed() {
    for (const CefCookie& cookie : CookiesFor(context_, outgoing_.url)) {
      if (!handler_->CanGetCookie(cookie))
        return false;
    }
    return true;
  }

  bool CookieAllowed(const std::string& set_cookie) {
    Cookie cookie;
    if (!CookieFromLine(ParseCookieUrl(outgoing_.url), set_cookie,
                        CookieClockNow(), false, &cookie))
      return true;  // It sets nothing anyway.
    CefCookie reported;
    ToCefCookie(cookie, &reported);
    return handler_->CanSetCookie(reported);
  }

  void HeadersAvailable() {
    CefRefPtr<ResponseImpl> response = new ResponseImpl();
    int64 length = -1;
    CefString redirect;
    handler_->GetResponseHeaders(response.get(), length, redirect);
    if (state_ != kProcessing || !client_)
      return;  // Stopped meanwhile.

    ResponseHead head;
    // As in CEF, the status is what the handler set: one that sets none
    // answers 0, which script then reads as the XMLHttpRequest's status.
    head.status = response->GetStatus();
    head.status_text = response->GetStatusText().ToString();
    head.mime_type = response->GetMimeType().ToString();
    CefResponse::HeaderMap map;
    response->GetHeaderMap(map);
    bool has_type = false;
    for (const auto& header : map) {
      std::string name = header.first.ToString();
      std::string value = header.second.ToString();
      if (SameHeaderName(name, "Set-Cookie") && !CookieAllowed(value))
        continue;
      has_type |= SameHeaderName(name, "Content-Type");
      head.headers.push_back(std::make_pair(name, value));
    }
    if (!has_type && !head.mime_type.empty())
      head.headers.push_back(std::make_pair("Content-Type", head.mime_type));
    if (!redirect.empty()) {
      // A redirect the handler names is a 303, as CEF makes it.
      head.redirect_url = redirect.ToString();
      head.status = 303;
    }
    expected_ = length;
    head.content_length = length >= 0 ? length : -1;
    // A redirect ends the handler's part: the loader goes elsewhere.
    bool redirects = !head.redirect_url.empty() ||
                     (IsRedirectStatus(head.status) &&
                      HasHeader(head.headers, "Location"));
    state_ = redirects ? kFinished : kReady;
    // The context's cookies mattered to the request and its response only:
    // a body read on (a download's) does not keep the context.
    context_ = nullptr;
    client_->OnSourceResponse(head);
  }

  void ReadOnce() {
    if (state_ != kReady && state_ != kWaitingForData)
      return;
    if (expected_ >= 0 && received_ >= expected_)
      return Complete(ERR_NONE);
    state_ = kReading;
    int wanted = kReadSize;
    if (expected_ >= 0 && expected_ - received_ < wanted)
      wanted = static_cast<int>(expected_ - received_);
    if (buffer_.size() < static_cast<size_t>(wanted))
      buffer_.resize(wanted);
    int bytes_read = 0;
    CefRefPtr<CefResourceHandler> handler = handler_;
    bool more =
        handler->ReadResponse(&buffer_[0], wanted, bytes_read, callback_.get());
    if (state_ != kReading)
      return;  // Stopped or cancelled from inside.
    // A body that ends before the length the handler announced is cut
    // off, as one from the network is.
    if (!more)
      return Complete(expected_ >= 0 && received_ < expected_
                          ? kErrBodyCutOff
                          : ERR_NONE);
    if (bytes_read < 0 || bytes_read > wanted)
      return Complete(ERR_FAILED);
    if (bytes_read == 0) {
      state_ = kWaitingForData;  // CefCallback::Continue reads again.
      return;
    }
    received_ += bytes_read;
    state_ = kReady;
    client_->OnSourceData(&buffer_[0], bytes_read);
  }

  void Complete(int error) {
    if (state_ == kDone || state_ == kFinished)
      return;
    BodySourceClient* client = client_;
    bool clean = error == ERR_NONE;
    End();
    if (clean)
      state_ = kFinished;
    if (client)
      client->OnSourceComplete(error);
  }

  // What the job held goes; callbacks reach nothing from now on.
  void End() {
    state_ = kDone;
    handler_ = nullptr;
    base_request_ = nullptr;
    context_ = nullptr;
    callback_ = nullptr;
  }

  CefRefPtr<CefResourceHandler> handler_;
  CefRefPtr<CefRequest> base_request_;
  CefRefPtr<CefRequestContext> context_;  // Whose cookies.
  CefRefPtr<CallbackImpl> callback_;
  BodySourceClient* client_ = nullptr;
  OutgoingRequest outgoing_;
  State state_ = kStarting;
  int64 expected_ = -1;
  int64 received_ = 0;
  std::vector<char> buffer_;
};

void CallbackImpl::Continue() {
  std::weak_ptr<HandlerJob> job = job_;
  PostClosure(TID_IO, [job] {
    if (std::shared_ptr<HandlerJob> live = job.lock())
      live->OnContinue();
  });
}

void CallbackImpl::Cancel() {
  std::weak_ptr<HandlerJob> job = job_;
  PostClosure(TID_IO, [job] {
    if (std::shared_ptr<HandlerJob> live = job.lock())
      live->OnCancel();
  });
}

class HandlerSource : public BodySource {
 public:
  explicit HandlerSource(std::shared_ptr<HandlerJob> job) : job_(job) {}
  ~HandlerSource() override { job_->Stop(); }

  // BodySource methods.
  void Start(const OutgoingRequest& request,
             BodySourceClient* client) OVERRIDE {
    job_->Start(request, client);
  }
  void Read() OVERRIDE { job_->Read(); }
  void Cancel() OVERRIDE { job_->Stop(); }

 private:
  std::shared_ptr<HandlerJob> job_;
};

// The provider: the client's handler first, then the scheme's factory.
std::unique_ptr<BodySource> ProvideHandler(const SourceRequestInfo& info) {
  CefRefPtr<RequestImpl> request = RequestImpl::CopyOf(info.request, false);
  request->SetReadOnly(true);
  CefRefPtr<CefResourceHandler> handler;
  if (info.browser.get()) {
    CefRefPtr<CefClient> client = info.browser->GetHost()->GetClient();
    CefRefPtr<CefRequestHandler> request_handler =
        client.get() ? client->GetRequestHandler() : NULL;
    if (request_handler.get())
      handler = request_handler->GetResourceHandler(info.browser, info.frame,
                                                    request.get());
  }
  CefRefPtr<CefRequestContext> context =
      info.browser.get() ? info.browser->GetHost()->GetRequestContext()
                         : info.context;
  if (!handler.get()) {
    std::string url = request->GetURL().ToString();
    std::string scheme = UrlScheme(url);
    CefRefPtr<CefSchemeHandlerFactory> factory =
        SchemeFactoriesOf(context)->Find(scheme, UrlHost(url));
    if (factory.get())
      handler = factory->Create(info.browser, info.frame, CefString(scheme),
                                request.get());
  }
  if (!handler.get())
    return nullptr;
  return std::unique_ptr<BodySource>(
      new HandlerSource(
          std::make_shared<HandlerJob>(handler, request.get(), context)));
}

std::atomic<bool> g_installed{false};

}  // namespace

void InstallResourceHandlerSource() {
  if (!g_installed.exchange(true))
    RegisterSourceProvider(ProvideHandler);
}

}  // namespace engine
