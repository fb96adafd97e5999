#include "libcef/net/resource_load.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "include/cef_auth_callback.h"
#include "include/cef_client.h"
#include "include/cef_request_handler.h"
#include "include/cef_response_filter.h"
#include "libcef/api/required_args.h"
#include "libcef/net/body_source.h"
#include "libcef/net/cookie_jar.h"
#include "libcef/net/default_headers.h"
#include "libcef/net/download_hook.h"
#include "libcef/net/net_errors.h"
#include "libcef/net/net_request.h"
#include "libcef/net/net_settings.h"
#include "libcef/net/ssl_info.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"
#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

const int kMaxRedirects = 20;
// Calls of a filter that neither read nor wrote anything before the loader
// gives up on it.
const int kMaxIdleFilterCalls = 64;

LiveCounter g_auth_callback_counter("CefAuthCallback");
LiveCounter g_request_callback_counter("CefRequestCallback");

Lock g_providers_lock;
std::vector<SourceProvider>* g_providers = nullptr;

std::vector<SourceProvider> Providers() {
  std::lock_guard<Lock> guard(g_providers_lock);
  return g_providers ? *g_providers : std::vector<SourceProvider>();
}

std::string Base64(const std::string& in) {
  static const char kTable[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                 (static_cast<unsigned char>(in[i + 1]) << 8) |
                 static_cast<unsigned char>(in[i + 2]);
    out += kTable[v >> 18];
    out += kTable[(v >> 12) & 63];
    out += kTable[(v >> 6) & 63];
    out += kTable[v & 63];
  }
  if (i + 1 == in.size()) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    out += kTable[v >> 18];
    out += kTable[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                 (static_cast<unsigned char>(in[i + 1]) << 8);
    out += kTable[v >> 18];
    out += kTable[(v >> 12) & 63];
    out += kTable[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// Host and port of an absolute http(s) URL.
void HostAndPort(const std::string& url, std::string* host, int* port) {
  std::string scheme = UrlScheme(url);
  *port = scheme == "https" ? 443 : 80;
  size_t start = url.find("://");
  if (start == std::string::npos)
    return;
  start += 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority =
      url.substr(start, end == std::string::npos ? std::string::npos
                                                 : end - start);
  size_t at = authority.rfind('@');
  if (at != std::string::npos)
    authority = authority.substr(at + 1);
  size_t colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']', colon) ==
                                        std::string::npos) {
    *port = atoi(authority.c_str() + colon + 1);
    authority.resize(colon);
  }
  *host = authority;
}

// The scheme and realm of the first challenge of a WWW-Authenticate value
// such as 'Basic realm="zone"'.
void ParseChallenge(const std::string& value, std::string* scheme,
                    std::string* realm) {
  std::string text = TrimChars(value, " \t");
  size_t space = text.find(' ');
  *scheme = ToLowerAscii(text.substr(0, space));
  if (space == std::string::npos)
    return;
  std::string params = text.substr(space + 1);
  std::string lower = ToLowerAscii(params);
  size_t at = lower.find("realm=");
  if (at == std::string::npos)
    return;
  at += 6;
  if (at < params.size() && params[at] == '"') {
    size_t close = params.find('"', at + 1);
    *realm = params.substr(at + 1, close == std::string::npos
                                       ? std::string::npos
                                       : close - at - 1);
  } else {
    size_t end = params.find_first_of(", ", at);
    *realm = params.substr(at, end == std::string::npos ? std::string::npos
                                                         : end - at);
  }
}

bool IsRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 ||
         status == 308;
}

std::string FirstHeader(const HeaderList& headers, const std::string& name) {
  for (const auto& header : headers) {
    if (SameHeaderName(header.first, name))
      return header.second;
  }
  return std::string();
}

// A CR, LF or NUL in a header's name or value would end the header line
// early on the wire and start another of the sender's choosing.
bool SplitsHeaderLine(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Every request passes here on its way out, after the request events: what
// a page, the host (OnBeforeResourceLoad) or the runtime set, the header
// that would split its line is not sent. The request object keeps it, so
// that the handler reads back what it set.
void DropSplittingHeaders(HeaderList* headers) {
  headers->erase(
      std::remove_if(headers->begin(), headers->end(),
                     [](const std::pair<std::string, std::string>& header) {
                       return SplitsHeaderLine(header.first) ||
                              SplitsHeaderLine(header.second);
                     }),
      headers->end());
}

}  // namespace

void RegisterSourceProvider(SourceProvider provider) {
  std::lock_guard<Lock> guard(g_providers_lock);
  if (!g_providers)
    g_providers = new std::vector<SourceProvider>;
  g_providers->push_back(std::move(provider));
}

// ---------------------------------------------------------------------------
// The load itself. TID_IO only, apart from construction.

class ResourceLoad : public BodySourceClient,
                     public std::enable_shared_from_this<ResourceLoad> {
 public:
  ResourceLoad(const LoadParams& params, const LoadCallbacks& callbacks);

  uint64_t identifier() const { return identifier_; }
  void Begin();
  void Pause() { paused_ = true; }
  void Resume();
  void Cancel();
  void SetCallbacks(const LoadCallbacks& callbacks) { callbacks_ = callbacks; }
  // The browser closed while the body runs on (a download's): nobody is
  // asked or told anything more, and neither the browser nor its context
  // (whose part ended with the response) is kept.
  void ForgetBrowser() {
    params_.browser = nullptr;
    params_.frame = nullptr;
    params_.context = nullptr;
    context_ = nullptr;
    handler_ = nullptr;
  }

  // Answers of the request callback and the authentication callback.
  void OnBeforeLoadAnswered(bool allow);
  void OnAuthAnswered(bool proceed, const CefString& user,
                      const CefString& password);
  void OnBrowseAnswered(bool cancel);

  // BodySourceClient methods.
  void OnSourceResponse(const ResponseHead& head) OVERRIDE;
  void OnSourceData(const char* data, size_t size) OVERRIDE;
  void OnSourceComplete(int error) OVERRIDE;

 private:
  void AskBeforeLoad();
  void SendAsAnswered();
  void Send();
  void FollowRedirect(const std::string& location, int status,
                      CefRefPtr<CefResponse> response);
  void AfterRedirectChecked();
  void AskForCredentials(bool is_proxy, const std::string& challenge);
  void AcceptResponse();
  void ReadNext();
  bool FeedFilter(const char* data, size_t size);
  bool DrainFilter(bool body_complete);
  void FilterFailed();
  void Deliver(const char* data, size_t size);
  void AskAboutCertificate(int error);
  void Finish(int error);
  void DropSource();

  LoadParams params_;
  LoadCallbacks callbacks_;
  const uint64_t identifier_;
  CefRefPtr<RequestImpl> request_;
  CefRefPtr<CefRequestContext> context_;
  CefRefPtr<CefRequestHandler> handler_;

  std::unique_ptr<BodySource> source_;
  CefRefPtr<ResponseImpl> response_;
  std::string asked_url_;  // The URL OnBeforeResourceLoad was shown.
  CefRefPtr<CefResponseFilter> filter_;
  std::unique_ptr<char[]> filter_out_;
  cef_response_filter_status_t filter_status_ = RESPONSE_FILTER_DONE;
  bool filter_out_full_ = false;  // The last call filled the output buffer.
  bool filter_failed_ = false;
  std::string authorization_;  // The Authorization header to send, if any.
  bool proxy_authorization_ = false;
  int redirects_ = 0;
  int64_t received_ = 0;
  bool reading_ = false;      // A Read is outstanding.
  bool body_started_ = false;
  bool paused_ = false;
  bool finished_ = false;
  bool certificate_allowed_ = false;  // The handler let a bad one through.
  // The load keeps itself from Begin until Finish: sources and callbacks
  // reach it by plain pointer or weakly.
  std::shared_ptr<ResourceLoad> self_;
};

namespace {

// The continuation of OnBeforeResourceLoad's RV_CONTINUE_ASYNC and of
// OnCertificateError: the answer runs on TID_IO, once. Dropped unanswered,
// it refuses.
class RequestCallbackImpl : public CefRequestCallback {
 public:
  explicit RequestCallbackImpl(std::function<void(bool)> answer)
      : answer_(std::move(answer)), live_(g_request_callback_counter) {}
  ~RequestCallbackImpl() override { Answer(false); }

  void Continue(bool allow) OVERRIDE { Answer(allow); }
  void Cancel() OVERRIDE { Answer(false); }

  // Forgets the answer without giving it (it was given synchronously).
  void Detach() {
    std::lock_guard<Lock> guard(lock_);
    answer_ = nullptr;
  }

 private:
  void Answer(bool allow) {
    std::function<void(bool)> answer;
    {
      std::lock_guard<Lock> guard(lock_);
      answer.swap(answer_);
    }
    if (answer)
      PostClosure(TID_IO, [answer, allow] { answer(allow); });
  }

  Lock lock_;
  std::function<void(bool)> answer_;  // Until answered.
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(RequestCallbackImpl);
};

// The answer to an authentication challenge, from any thread, at most
// once. Dropped unanswered, it cancels: the challenge's response stays.
// The credentials go straight to the load and are kept nowhere else.
class AuthCallbackImpl : public CefAuthCallback {
 public:
  explicit AuthCallbackImpl(std::shared_ptr<ResourceLoad> load)
      : load_(load), live_(g_auth_callback_counter) {}
  ~AuthCallbackImpl() override { Answer(false, CefString(), CefString()); }

  void Continue(const CefString& username,
                const CefString& password) OVERRIDE {
    if (engine::AnyMissing(username, password))
      return;
    Answer(true, username, password);
  }
  void Cancel() OVERRIDE { Answer(false, CefString(), CefString()); }

 private:
  void Answer(bool proceed, const CefString& user, const CefString& password) {
    std::shared_ptr<ResourceLoad> load;
    {
      std::lock_guard<Lock> guard(lock_);
      load.swap(load_);
    }
    if (!load)
      return;
    PostClosure(TID_IO, [load, proceed, user, password] {
      load->OnAuthAnswered(proceed, user, password);
    });
  }

  Lock lock_;
  std::shared_ptr<ResourceLoad> load_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(AuthCallbackImpl);
};

}  // namespace

ResourceLoad::ResourceLoad(const LoadParams& params,
                           const LoadCallbacks& callbacks)
    : params_(params),
      callbacks_(callbacks),
      identifier_(RequestImpl::NextIdentifier()) {
  request_ = RequestImpl::CopyOf(params.request, false);
  request_->SetIdentifier(identifier_);
  request_->SetResourceType(params.resource_type);
  request_->SetTransitionType(params.transition_type);
  if (request_->GetMethod().empty())
    request_->SetMethod("GET");
  context_ = params.context;
  if (!context_.get() && params.browser.get())
    context_ = params.browser->GetHost()->GetRequestContext();
  if (!context_.get())
    context_ = CefRequestContext::GetGlobalContext();
  if (params.browser.get()) {
    if (CefRefPtr<CefClient> client = params.browser->GetHost()->GetClient())
      handler_ = client->GetRequestHandler();
  }
  // The first party: the top document's URL (the request's own for a main
  // frame), unless the starter named one.
  if (request_->GetFirstPartyForCookies().empty()) {
    CefRefPtr<CefFrame> main = params.resource_type == RT_MAIN_FRAME ||
                                       !params.browser.get()
                                   ? nullptr
                                   : params.browser->GetMainFrame();
    request_->SetFirstPartyForCookies(main.get() ? main->GetURL()
                                                 : request_->GetURL());
  }
}

void ResourceLoad::Begin() {
  if (finished_)
    return;
  self_ = shared_from_this();
  AskBeforeLoad();
}

// As in CEF, the handler sees the request before it is first sent and again
// before each redirect is followed (same identifier).
void ResourceLoad::AskBeforeLoad() {
  if (!handler_.get())
    return Send();
  std::shared_ptr<ResourceLoad> self = shared_from_this();
  CefRefPtr<RequestCallbackImpl> callback = new RequestCallbackImpl(
      [self](bool allow) { self->OnBeforeLoadAnswered(allow); });
  asked_url_ = request_->GetURL().ToString();
  CefRequestHandler::ReturnValue result = handler_->OnBeforeResourceLoad(
      params_.browser, params_.frame, request_.get(), callback.get());
  if (result == RV_CONTINUE_ASYNC)
    return;  // The callback answers, or cancels when dropped.
  // Answered here: the callback must not answer again when it goes.
  callback->Detach();
  if (result != RV_CONTINUE)
    return Finish(ERR_ABORTED);
  SendAsAnswered();
}

void ResourceLoad::OnBeforeLoadAnswered(bool allow) {
  if (finished_)
    return;
  if (!allow)
    return Finish(ERR_ABORTED);
  SendAsAnswered();
}

// As CEF's network delegate takes it, a valid URL that OnBeforeResourceLoad
// put in place of the one it was shown is a redirect there (a temporary
// one, keeping the method): OnResourceRedirect hears of it, whoever started
// the load sees the request go to another URL (page script's cross-origin
// checks depend on it), and the new URL is shown to OnBeforeResourceLoad in
// turn before it is sent.
void ResourceLoad::SendAsAnswered() {
  const std::string changed = request_->GetURL().ToString();
  UrlParts parts;
  if (changed != asked_url_ && SplitUrl(changed, &parts)) {
    request_->SetURL(asked_url_);
    return FollowRedirect(changed, 307, nullptr);
  }
  Send();
}

void ResourceLoad::Send() {
  if (finished_)
    return;
  DropSource();
  response_ = nullptr;
  std::string url = request_->GetURL().ToString();
  std::string scheme = UrlScheme(url);

  SourceRequestInfo info;
  info.browser = params_.browser;
  info.frame = params_.frame;
  info.context = context_;
  info.request = request_.get();
  for (const SourceProvider& provider : Providers()) {
    source_ = provider(info);
    if (source_)
      break;
  }
  if (!source_ && (scheme == "http" || scheme == "https"))
    source_ = CreateHttpSource();
  if (!source_)
    return Finish(url.empty() ? ERR_INVALID_URL : ERR_UNKNOWN_URL_SCHEME);

  OutgoingRequest outgoing;
  outgoing.url = url;
  outgoing.method = request_->GetMethod().ToString();
  CefRequest::HeaderMap headers;
  request_->GetHeaderMap(headers);
  for (const auto& header : headers)
    outgoing.headers.push_back(
        std::make_pair(header.first.ToString(), header.second.ToString()));
  if (FirstHeader(outgoing.headers, "User-Agent").empty())
    outgoing.headers.push_back(std::make_pair("User-Agent", DefaultUserAgent()));
  if (FirstHeader(outgoing.headers, "Accept-Language").empty())
    outgoing.headers.push_back(std::make_pair(
        "Accept-Language", AcceptLanguageFor(params_.browser, context_)));
  std::string referrer = request_->GetReferrerURL().ToString();
  if (!referrer.empty() && FirstHeader(outgoing.headers, "Referer").empty())
    outgoing.headers.push_back(std::make_pair("Referer", referrer));
  std::string cookies = params_.send_credentials
                            ? cookie_jar::CookieLineForRequest(context_, url)
                            : std::string();
  if (!cookies.empty() && FirstHeader(outgoing.headers, "Cookie").empty())
    outgoing.headers.push_back(std::make_pair("Cookie", cookies));
  if (!authorization_.empty())
    outgoing.headers.push_back(std::make_pair(
        proxy_authorization_ ? "Proxy-Authorization" : "Authorization",
        authorization_));
  DropSplittingHeaders(&outgoing.headers);
  if (CefRefPtr<CefPostData> body = request_->GetPostData()) {
    CefRefPtr<PostDataImpl> copy = PostDataImpl::CopyOf(body);
    if (!copy->Flatten(&outgoing.body))
      return Finish(ERR_FILE_NOT_FOUND);
    outgoing.has_body = true;
  }
  outgoing.ignore_certificate_errors =
      certificate_allowed_ || IgnoresCertificateErrors(context_);
  source_->Start(outgoing, this);
}

void ResourceLoad::OnSourceResponse(const ResponseHead& head) {
  if (finished_)
    return;
  response_ = new ResponseImpl();
  response_->SetStatus(head.status);
  response_->SetStatusText(head.status_text);
  CefResponse::HeaderMap map;
  for (const auto& header : head.headers)
    map.insert(std::make_pair(CefString(header.first),
                              CefString(header.second)));
  response_->SetHeaderMap(map);
  std::string mime = head.mime_type;
  if (mime.empty()) {
    mime = FirstHeader(head.headers, "Content-Type");
    mime = ToLowerAscii(TrimChars(mime.substr(0, mime.find(';')), " \t"));
  }
  response_->SetMimeType(mime);
  int64_t expected = head.content_length;
  if (expected < 0) {
    std::string length =
        TrimChars(FirstHeader(head.headers, "Content-Length"), " \t");
    if (!length.empty() &&
        length.find_first_not_of("0123456789") == std::string::npos &&
        length.size() < 19)
      expected = _strtoi64(length.c_str(), nullptr, 10);
  }
  response_->SetExpectedLength(expected);

  std::string url = request_->GetURL().ToString();
  std::vector<std::string> set_cookies;
  for (const auto& header : head.headers) {
    if (SameHeaderName(header.first, "Set-Cookie"))
      set_cookies.push_back(header.second);
  }
  if (!set_cookies.empty() && params_.send_credentials)
    cookie_jar::StoreResponseCookies(context_, url, set_cookies);

  std::string location = head.redirect_url;
  if (location.empty() && IsRedirectStatus(head.status))
    location = FirstHeader(head.headers, "Location");
  if (!location.empty())
    return FollowRedirect(ResolveUrl(url, location), head.status, response_);

  if (handler_.get() && (head.status == 401 || head.status == 407)) {
    bool is_proxy = head.status == 407;
    std::string challenge = FirstHeader(
        head.headers, is_proxy ? "Proxy-Authenticate" : "WWW-Authenticate");
    if (!challenge.empty())
      return AskForCredentials(is_proxy, challenge);
  }
  AcceptResponse();
}

// |response| is the redirect's, null for one a handler made.
void ResourceLoad::FollowRedirect(const std::string& location, int status,
                                  CefRefPtr<CefResponse> response) {
  DropSource();
  if (++redirects_ > kMaxRedirects)
    return Finish(ERR_TOO_MANY_REDIRECTS);
  std::string target = location;
  if (handler_.get()) {
    CefString new_url(location);
    request_->SetReadOnly(true);
    handler_->OnResourceRedirect(params_.browser, params_.frame,
                                 request_.get(), new_url);
    request_->SetReadOnly(false);
    if (finished_)
      return;
    // An empty or unusable new URL leaves the server's target. A changed
    // one is a redirect of its own (a temporary one, keeping the method),
    // which the handler hears of in turn, as in CEF.
    std::string changed = new_url.ToString();
    if (changed != location && !changed.empty() &&
        !UrlScheme(changed).empty())
      return FollowRedirect(changed, 307, response);
  }
  std::string method = request_->GetMethod().ToString();
  if ((status == 303 && method != "HEAD") ||
      ((status == 301 || status == 302) && method == "POST")) {
    request_->SetMethod("GET");
    request_->DropPostData();
    request_->SetHeaderInternal("Content-Type", std::string());
  }
  if (callbacks_.may_redirect && !callbacks_.may_redirect(target, response))
    return Finish(ERR_ABORTED);
  request_->SetURL(target);
  if (callbacks_.on_redirect)
    callbacks_.on_redirect(target);
  if (params_.resource_type == RT_MAIN_FRAME)
    request_->SetFirstPartyForCookies(target);
  authorization_.clear();
  if (!params_.is_navigation || !handler_.get())
    return AskBeforeLoad();

  // A frame's document asks again, on TID_UI, whether it may go there.
  std::shared_ptr<ResourceLoad> self = shared_from_this();
  CefRefPtr<CefRequestHandler> handler = handler_;
  CefRefPtr<RequestImpl> request = request_;
  LoadParams params = params_;
  request_->SetReadOnly(true);
  bool posted = PostClosure(TID_UI, [self, handler, request, params] {
    bool cancel = handler->OnBeforeBrowse(params.browser, params.frame,
                                          request.get(), true);
    PostClosure(TID_IO, [self, cancel] { self->OnBrowseAnswered(cancel); });
  });
  if (!posted)
    Finish(ERR_ABORTED);
}

void ResourceLoad::OnBrowseAnswered(bool cancel) {
  if (finished_)
    return;
  request_->SetReadOnly(false);
  if (cancel)
    return Finish(ERR_ABORTED);
  AskBeforeLoad();
}

void ResourceLoad::AskForCredentials(bool is_proxy,
                                     const std::string& challenge) {
  std::string scheme, realm, host;
  int port = 0;
  ParseChallenge(challenge, &scheme, &realm);
  HostAndPort(request_->GetURL().ToString(), &host, &port);
  CefRefPtr<AuthCallbackImpl> callback =
      new AuthCallbackImpl(shared_from_this());
  bool answers = handler_->GetAuthCredentials(
      params_.browser, params_.frame, is_proxy, CefString(host), port,
      CefString(realm), CefString(scheme), callback.get());
  if (!answers)
    callback->Cancel();
  proxy_authorization_ = is_proxy;
  // Until the answer the challenge's body stays unread.
}

void ResourceLoad::OnAuthAnswered(bool proceed, const CefString& user,
                                  const CefString& password) {
  if (finished_ || !response_.get() || body_started_)
    return;
  if (!proceed)
    return AcceptResponse();  // The challenge's own response is the answer.
  authorization_ =
      "Basic " + Base64(user.ToString() + ":" + password.ToString());
  Send();
}

void ResourceLoad::AcceptResponse() {
  if (finished_)
    return;
  if (handler_.get()) {
    response_->SetReadOnly(true);
    const CefString sent_url = request_->GetURL();
    bool retry = handler_->OnResourceResponse(params_.browser, params_.frame,
                                              request_.get(), response_.get());
    if (finished_)
      return;
    if (retry) {
      if (++redirects_ > kMaxRedirects)
        return Finish(ERR_TOO_MANY_REDIRECTS);
      // As in CEF, a new URL makes the retry a redirect there (heard of,
      // and seen before it is sent); the same URL is sent again at once,
      // with whatever else the handler changed.
      const std::string changed = request_->GetURL().ToString();
      if (changed != sent_url.ToString() && !changed.empty()) {
        request_->SetURL(sent_url);
        return FollowRedirect(changed, 307, nullptr);
      }
      return Send();
    }
  }
  response_->SetReadOnly(true);
  body_started_ = true;

  if (params_.browser.get() &&
      (params_.is_download ||
       (params_.is_navigation &&
        download_hook::IsDownload(request_.get(), response_.get())))) {
    std::shared_ptr<LoadHandle> handle =
        std::make_shared<LoadHandle>(shared_from_this());
    paused_ = true;
    LoadCallbacks navigation;
    std::swap(navigation, callbacks_);
    request_->SetReadOnly(true);
    bool taken = download_hook::TakeOver(
        params_.browser, params_.request->GetURL().ToString(), request_.get(),
        response_.get(), handle);
    request_->SetReadOnly(false);
    if (taken) {
      // The navigation ends; the load itself goes on for the download.
      if (navigation.on_complete)
        navigation.on_complete(ERR_ABORTED, response_.get(), 0);
      return;
    }
    std::swap(navigation, callbacks_);
    paused_ = false;
  }

  if (callbacks_.on_response)
    callbacks_.on_response(response_.get());
  if (finished_)
    return;
  if (handler_.get()) {
    request_->SetReadOnly(true);
    filter_ = handler_->GetResourceResponseFilter(
        params_.browser, params_.frame, request_.get(), response_.get());
    request_->SetReadOnly(false);
    if (filter_.get() && !filter_->InitFilter())
      filter_ = nullptr;
    if (filter_.get())
      filter_out_.reset(new char[kFilterOutputSize]);
  }
  ReadNext();
}

void ResourceLoad::ReadNext() {
  if (finished_ || paused_ || reading_ || !source_)
    return;
  reading_ = true;
  source_->Read();
}

void ResourceLoad::Resume() {
  if (!paused_)
    return;
  paused_ = false;
  ReadNext();
}

void ResourceLoad::OnSourceData(const char* data, size_t size) {
  reading_ = false;
  if (finished_)
    return;
  if (filter_.get()) {
    if (!FeedFilter(data, size))
      return FilterFailed();
  } else {
    received_ += size;
    Deliver(data, size);
  }
  ReadNext();
}

void ResourceLoad::OnSourceComplete(int error) {
  reading_ = false;
  if (finished_)
    return;
  if (IsCertificateError(error) && !response_.get() && handler_.get() &&
      !certificate_allowed_)
    return AskAboutCertificate(error);
  if (error == 0 && filter_.get() && !DrainFilter(true))
    return FilterFailed();
  Finish(error);
}

// A certificate the server presented was refused: the handler decides on
// TID_UI (OnCertificateError); allowed, the request is sent again without
// the check, otherwise it fails with the certificate's error.
void ResourceLoad::AskAboutCertificate(int error) {
  DropSource();
  std::shared_ptr<ResourceLoad> self = shared_from_this();
  CefRefPtr<RequestCallbackImpl> callback =
      new RequestCallbackImpl([self, error](bool allow) {
        if (self->finished_)
          return;
        if (!allow)
          return self->Finish(error);
        self->certificate_allowed_ = true;
        self->Send();
      });
  std::string url = request_->GetURL().ToString();
  std::string host;
  int port = 0;
  HostAndPort(url, &host, &port);
  CefRefPtr<CefRequestHandler> handler = handler_;
  CefRefPtr<CefBrowser> browser = params_.browser;
  CefRefPtr<CefSSLInfo> info = MakeSslInfo(error, host);
  bool posted = PostClosure(TID_UI, [handler, browser, error, url, info,
                                     callback] {
    if (!handler->OnCertificateError(browser,
                                     static_cast<cef_errorcode_t>(error),
                                     CefString(url), info, callback.get()))
      callback->Cancel();
  });
  if (!posted)
    Finish(error);
}

// The body through the filter as CEF drives one: at most a buffer's worth
// of input per call, into an output buffer of the same size, so a larger
// piece takes several calls; input the filter leaves unread is offered
// again. What the load reports as received is what the filter read.
bool ResourceLoad::FeedFilter(const char* data, size_t size) {
  int idle = 0;
  while (size > 0) {
    size_t offered = std::min(size, kFilterOutputSize);
    size_t read = 0, written = 0;
    filter_status_ = filter_->Filter(const_cast<char*>(data), offered, read,
                                     filter_out_.get(), kFilterOutputSize,
                                     written);
    if (filter_status_ == RESPONSE_FILTER_ERROR || read > offered ||
        written > kFilterOutputSize)
      return false;
    filter_out_full_ = written == kFilterOutputSize;
    received_ += read;
    if (written)
      Deliver(filter_out_.get(), written);
    if (finished_)
      return true;
    data += read;
    size -= read;
    if (read == offered && !DrainFilter(false))
      return false;
    if (finished_)
      return true;
    idle = (read || written) ? 0 : idle + 1;
    if (idle > kMaxIdleFilterCalls)
      return false;
  }
  return true;
}

// A filter with output pending is called without input until it has no
// more. Within the body, as CEF's loader does, that is a filter that read
// all it was offered, needs more data and filled the whole output buffer;
// at the end of the body, one that says it needs more or filled the buffer.
bool ResourceLoad::DrainFilter(bool body_complete) {
  int idle = 0;
  while (body_complete ? filter_status_ == RESPONSE_FILTER_NEED_MORE_DATA ||
                             filter_out_full_
                       : filter_status_ == RESPONSE_FILTER_NEED_MORE_DATA &&
                             filter_out_full_) {
    size_t read = 0, written = 0;
    filter_status_ = filter_->Filter(NULL, 0, read, filter_out_.get(),
                                     kFilterOutputSize, written);
    if (filter_status_ == RESPONSE_FILTER_ERROR ||
        written > kFilterOutputSize)
      return false;
    filter_out_full_ = written == kFilterOutputSize;
    if (written)
      Deliver(filter_out_.get(), written);
    if (finished_)
      return true;
    idle = written ? 0 : idle + 1;
    if (idle > kMaxIdleFilterCalls)
      break;  // Nothing more comes out of it.
  }
  return true;
}

void ResourceLoad::Deliver(const char* data, size_t size) {
  if (callbacks_.on_data)
    callbacks_.on_data(data, size);
}

// As in CEF, a filter's error ends the body where it is: the handler hears
// of a failed request, while whoever reads the body sees it end.
void ResourceLoad::FilterFailed() {
  filter_failed_ = true;
  Finish(kErrContentDecodingFailed);
}

void ResourceLoad::Cancel() {
  if (!finished_)
    Finish(ERR_ABORTED);
}

void ResourceLoad::Finish(int error) {
  if (finished_)
    return;
  finished_ = true;
  DropSource();
  if (!response_.get())
    response_ = new ResponseImpl();
  response_->SetReadOnly(true);
  request_->SetReadOnly(true);
  if (handler_.get()) {
    CefRequestHandler::URLRequestStatus status =
        error == ERR_NONE ? UR_SUCCESS
                          : (error == ERR_ABORTED ? UR_CANCELED : UR_FAILED);
    handler_->OnResourceLoadComplete(params_.browser, params_.frame,
                                     request_.get(), response_.get(), status,
                                     received_);
  }
  LoadCallbacks callbacks;
  callbacks.on_complete.swap(callbacks_.on_complete);
  callbacks_ = LoadCallbacks();
  if (callbacks.on_complete)
    callbacks.on_complete(filter_failed_ ? ERR_NONE : error, response_.get(),
                          received_);
  // What the load held goes now rather than with its last reference.
  filter_ = nullptr;
  handler_ = nullptr;
  params_ = LoadParams();
  std::shared_ptr<ResourceLoad> keep;
  keep.swap(self_);
}

void ResourceLoad::DropSource() {
  if (source_) {
    source_->Cancel();
    source_.reset();
  }
  reading_ = false;
}

// ---------------------------------------------------------------------------
// Handles and the entry point.

LoadHandle::LoadHandle(std::shared_ptr<ResourceLoad> load)
    : load_(load), identifier_(load->identifier()) {}

void LoadHandle::Pause() {
  std::weak_ptr<ResourceLoad> weak = load_;
  PostClosure(TID_IO, [weak] {
    if (std::shared_ptr<ResourceLoad> load = weak.lock())
      load->Pause();
  });
}

void LoadHandle::Resume() {
  std::weak_ptr<ResourceLoad> weak = load_;
  PostClosure(TID_IO, [weak] {
    if (std::shared_ptr<ResourceLoad> load = weak.lock())
      load->Resume();
  });
}

void LoadHandle::Cancel() {
  std::weak_ptr<ResourceLoad> weak = load_;
  PostClosure(TID_IO, [weak] {
    if (std::shared_ptr<ResourceLoad> load = weak.lock())
      load->Cancel();
  });
}

void LoadHandle::ForgetBrowser() {
  std::weak_ptr<ResourceLoad> weak = load_;
  PostClosure(TID_IO, [weak] {
    if (std::shared_ptr<ResourceLoad> load = weak.lock())
      load->ForgetBrowser();
  });
}

void LoadHandle::SetCallbacks(const LoadCallbacks& callbacks) {
  if (std::shared_ptr<ResourceLoad> load = load_.lock())
    load->SetCallbacks(callbacks);
}

std::shared_ptr<LoadHandle> StartResourceLoad(const LoadParams& params,
                                              const LoadCallbacks& callbacks) {
  std::shared_ptr<ResourceLoad> load =
      std::make_shared<ResourceLoad>(params, callbacks);
  std::shared_ptr<LoadHandle> handle = std::make_shared<LoadHandle>(load);
  if (!PostClosure(TID_IO, [load] { load->Begin(); })) {
    // No IO thread (the runtime stopped): the load ends as cancelled.
    if (callbacks.on_complete)
      callbacks.on_complete(ERR_ABORTED, CefResponse::Create(), 0);
  }
  return handle;
}

}  // namespace engine
