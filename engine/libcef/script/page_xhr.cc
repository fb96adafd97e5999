/*
 * Gives page script an XMLHttpRequest whose states and events are kept in JavaScript, while one
 * native function carries the request to the network. A send is resolved against the page's URL
 * and sorted by origin, goes out directly or behind a preflight, and its load callbacks gather one
 * shared result. An asynchronous answer is posted to the render thread and enters script through
 * done() on a hidden global, matched by id. A synchronous one blocks the render thread on a wait
 * object until the load ends. Those waits are also listed under a global lock, so that the end of
 * a browser can release them.
 */
#include "libcef/script/page_xhr.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "include/cef_v8.h"
#include "libcef/net/body_source.h"
#include "libcef/net/cross_origin.h"
#include "libcef/net/net_errors.h"
#include "libcef/net/net_request.h"
#include "libcef/net/resource_load.h"
#include "libcef/script/page_script.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"
#include "libcef/threads/sync.h"
#include "libcef/util/url.h"
#include "libcef/util/web_origin.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

// InstallPageXhr publishes the prelude's returned object under this name and DeliverXhr looks it
// up again on the global object, so the two must agree. An answer whose id is no longer pending
// there, as after abort(), is ignored by done().
const char kXhrApi[] = "__zincXhr";

// The script side: the object page script sees. |send| is the native below;
// the returned object's done() hears asynchronous answers.
const char kXhrPrelude[] =
    "(function (window, send) {\n"
    "  var pending = {}, nextId = 1;\n"
    // The console as the page started, for the messages Chromium logs
    // itself, whatever the page later does to window.console.
    "  var con = window.console, logError = con && con.error;\n"
    "  function log(text) { if (logError) logError.call(con, text); }\n"
    "  function fail(name, text) {\n"
    "    var e = new Error(text); e.name = name; return e;\n"
    "  }\n"
    // Names a page may not set (Chromium 49's list), besides Proxy-* and
    // Sec-*; RFC 7230's token characters.
    "  var forbidden = {};\n"
    "  ['accept-charset', 'accept-encoding',\n"
    "   'access-control-request-headers', 'access-control-request-method',\n"
    "   'connection', 'content-length', 'content-transfer-encoding',\n"
    "   'cookie', 'cookie2', 'date', 'expect', 'host', 'keep-alive',\n"
    "   'origin', 'referer', 'te', 'trailer', 'transfer-encoding',\n"
    "   'upgrade', 'user-agent', 'via'].forEach(function (n) {\n"
    "    forbidden[n] = true; });\n"
    "  function isForbidden(name) {\n"
    "    var n = name.toLowerCase();\n"
    "    return forbidden.hasOwnProperty(n) || n.indexOf('proxy-') === 0 ||\n"
    "           n.indexOf('sec-') === 0;\n"
    "  }\n"
    "  var token = /^[!#$%&'*+.^_`|~0-9A-Za-z-]+$/;\n"
    "  var lineBreak = /[\\r\\n\\u0000]/;\n"
    "  function XMLHttpRequest() {\n"
    "    this.readyState = 0; this.status = 0; this.statusText = '';\n"
    "    this.responseText = ''; this.response = ''; this.responseURL = '';\n"
    "    this.onreadystatechange = null; this.onload = null;\n"
    "    this.onerror = null; this.onloadend = null; this.onabort = null;\n"
    "    this._headers = []; this._responseHeaders = ''; this._id = 0;\n"
    "    this.withCredentials = false;\n"
    "  }\n"
    "  var S = { UNSENT: 0, OPENED: 1, HEADERS_RECEIVED: 2, LOADING: 3,\n"
    "            DONE: 4 };\n"
    "  for (var k in S) { XMLHttpRequest[k] = S[k];\n"
    "                     XMLHttpRequest.prototype[k] = S[k]; }\n"
    "  var P = XMLHttpRequest.prototype;\n"
    "  P._fire = function (type) {\n"
    "    var h = this['on' + type];\n"
    "    if (typeof h === 'function') h.call(this, { type: type,\n"
    "                                               target: this });\n"
    "  };\n"
    "  P._state = function (state) {\n"
    "    this.readyState = state; this._fire('readystatechange');\n"
    "  };\n"
    "  P.open = function (method, url, async) {\n"
    "    this._method = String(method).toUpperCase();\n"
    "    this._url = String(url);\n"
    "    this._async = async === undefined ? true : !!async;\n"
    "    this._headers = []; this._id = 0;\n"
    "    this.status = 0; this.statusText = ''; this.responseText = '';\n"
    "    this.response = ''; this._responseHeaders = '';\n"
    "    this._state(1);\n"
    "  };\n"
    "  P.setRequestHeader = function (name, value) {\n"
    "    if (this.readyState !== 1) throw new Error('InvalidStateError');\n"
    "    name = String(name); value = String(value);\n"
    "    if (!token.test(name))\n"
    "      throw fail('SyntaxError', \"'\" + name +\n"
    "                 \"' is not a valid HTTP header field name.\");\n"
    "    if (lineBreak.test(value))\n"
    "      throw fail('SyntaxError', \"'\" + value +\n"
    "                 \"' is not a valid HTTP header field value.\");\n"
    "    if (isForbidden(name)) {\n"
    "      log('Refused to set unsafe header \"' + name + '\"');\n"
    "      return;\n"
    "    }\n"
    "    this._headers.push(name, value);\n"
    "  };\n"
    "  P.send = function (body) {\n"
    "    if (this.readyState !== 1) throw new Error('InvalidStateError');\n"
    "    var data = (body === undefined || body === null ||\n"
    "                this._method === 'GET' || this._method === 'HEAD')\n"
    "               ? null : String(body);\n"
    "    if (!this._async) {\n"
    "      var r = send(0, this._method, this._url, this._headers, data,\n"
    "                   !!this.withCredentials);\n"
    "      this._finish(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);\n"
    "      if (r[0])\n"
    "        throw fail('NetworkError',\n"
    "                   \"Failed to execute 'send' on 'XMLHttpRequest'.\");\n"
    "      return;\n"
    "    }\n"
    "    this._id = nextId++;\n"
    "    pending[this._id] = this;\n"
    "    send(this._id, this._method, this._url, this._headers, data,\n"
    "         !!this.withCredentials);\n"
    "  };\n"
    "  P.abort = function () {\n"
    "    if (this._id && pending[this._id]) {\n"
    "      delete pending[this._id];\n"
    "      this._id = 0;\n"
    "      this.status = 0;\n"
    "      this._state(4); this._fire('abort'); this._fire('loadend');\n"
    "    }\n"
    "    this.readyState = 0;\n"
    "  };\n"
    "  P.getAllResponseHeaders = function () {\n"
    "    return this.readyState >= 2 ? this._responseHeaders : '';\n"
    "  };\n"
    "  P.getResponseHeader = function (name) {\n"
    "    if (this.readyState < 2) return null;\n"
    "    var wanted = String(name).toLowerCase(), found = [];\n"
    "    var lines = this._responseHeaders.split('\\r\\n');\n"
    "    for (var i = 0; i < lines.length; i++) {\n"
    "      var at = lines[i].indexOf(':');\n"
    "      if (at > 0 && lines[i].substring(0, at).toLowerCase() === wanted)\n"
    "        found.push(lines[i].substring(at + 1).replace(/^\\s+/, ''));\n"
    "    }\n"
    "    return found.length ? found.join(', ') : null;\n"
    "  };\n"
    "  P._finish = function (error, status, text, headers, body, url,\n"
    "                        message) {\n"
    "    if (message) log(message);\n"
    "    if (error) {\n"
    "      this.status = 0;\n"
    "      this._state(4); this._fire('error'); this._fire('loadend');\n"
    "      return;\n"
    "    }\n"
    "    this.status = status; this.statusText = text;\n"
    "    this._responseHeaders = headers; this.responseURL = url;\n"
    "    this._state(2); this._state(3);\n"
    "    this.responseText = body; this.response = body;\n"
    "    this._state(4); this._fire('load'); this._fire('loadend');\n"
    "  };\n"
    "  window.XMLHttpRequest = XMLHttpRequest;\n"
    "  return { done: function (id, error, status, text, headers, body, url,\n"
    "                           message) {\n"
    "    var xhr = pending[id];\n"
    "    if (!xhr) return;\n"
    "    delete pending[id]; xhr._id = 0;\n"
    "    xhr._finish(error, status, text, headers, body, url, message);\n"
    "  } };\n"
    "})";

// What a request brought back.
struct XhrResult {
  // Script takes any value but 0 as failure: _finish() then leaves out status, headers and body,
  // fires error and loadend, and a synchronous send() also throws NetworkError.
  int error = 0;
  int status = 0;
  std::string status_text;
  // getResponseHeader() in the prelude splits this text on "\r\n" and at the first colon, so the
  // separators are part of the agreement with script.
  std::string headers;  // "Name: value\r\n" lines
  std::string body;
  // Starts as the requested URL and moves with each redirect, so it serves both as responseURL and
  // as the "URL so far" of the redirect checks.
  std::string url;
  std::string message;  // for the page's console, when not empty
};

// The result travels by shared pointer because the load's callbacks and the receiver, often on
// another thread, hold it at the same time.
typedef std::function<void(std::shared_ptr<XhrResult>)> XhrDone;

// A synchronous request the render thread waits for. The answer comes from
// the load's end on TID_IO, or from the destruction of its browser
// (AbortSynchronousXhrOf), which also cancels the load under way.
class SyncWait {
 public:
  // SendNative passes 0 when the context has no browser.
  explicit SyncWait(int browser_id) : browser_id_(browser_id) {}

  int browser_id() const { return browser_id_; }

  // The first answer counts; the render thread wakes.
  void Answer(std::shared_ptr<XhrResult> result) {
    {
      // The load's completion and Abort() may both get here, from different threads. The later one
      // returns without touching the stored answer or the event.
      std::lock_guard<Lock> guard(lock_);
      if (answer_)
        return;
      answer_ = result;
      // From here on the stored answer makes SetLoad() cancel a handle instead of keeping it.
      load_.reset();
    }
    // Set after the lock is released, so the woken render thread can take |lock_| in Wait() at
    // once.
    finished_.Set();
  }

  // The load now under way (the preflight, then the request).
  void SetLoad(std::shared_ptr<LoadHandle> load) {
    {
      // The load may already have completed on TID_IO before its starter arrives here with the
      // handle. Test and store share the lock with Answer(), so a handle is either stored before
      // the answer or seen to be late and cancelled below.
      std::lock_guard<Lock> guard(lock_);
      if (!answer_) {
        load_ = load;
        return;
      }
    }
    load->Cancel();  // Answered already: whatever still runs stops.
  }

  // The handle is copied first because Answer() clears |load_|. Answering before cancelling
  // releases the render thread even if the cancelled load never reports, and a completion that
  // Cancel() brings about finds the answer taken. Cancel() is called without |lock_|, so such a
  // completion can enter Answer() without deadlock.
  void Abort() {
    std::shared_ptr<LoadHandle> load;
    {
      std::lock_guard<Lock> guard(lock_);
      load = load_;
    }
    std::shared_ptr<XhrResult> aborted = std::make_shared<XhrResult>();
    aborted->error = ERR_ABORTED;
    Answer(aborted);
    if (load)
      load->Cancel();
  }

  // Blocks until the first Answer(). The event is set only after |answer_| is stored, so
  // SendNative may dereference the pointer returned here.
  std::shared_ptr<XhrResult> Wait() {
    finished_.Wait();
    std::lock_guard<Lock> guard(lock_);
    return answer_;
  }

 private:
  // Fixed at construction, so AbortSynchronousXhrOf can compare it without taking |lock_|.
  const int browser_id_;
  OneShotEvent finished_;
  Lock lock_;
  std::shared_ptr<XhrResult> answer_;   // under |lock_|
  std::shared_ptr<LoadHandle> load_;    // under |lock_|
};

// The synchronous requests being waited for (one at a time: the render
// thread waits for it).
Lock g_sync_lock;
// Guarded by |g_sync_lock|; null until the first synchronous request, and then kept for the life
// of the process.
std::vector<std::shared_ptr<SyncWait>>* g_sync_waits = nullptr;

void AddSyncWait(std::shared_ptr<SyncWait> wait) {
  std::lock_guard<Lock> guard(g_sync_lock);
  if (!g_sync_waits)
    g_sync_waits = new std::vector<std::shared_ptr<SyncWait>>;
  g_sync_waits->push_back(wait);
}

// Matches by pointer identity. The list is not tested for null because AddSyncWait() has created
// it for any wait that gets here.
void RemoveSyncWait(const std::shared_ptr<SyncWait>& wait) {
  std::lock_guard<Lock> guard(g_sync_lock);
  g_sync_waits->erase(
      std::remove(g_sync_waits->begin(), g_sync_waits->end(), wait),
      g_sync_waits->end());
}

// What page script asked to send.
struct XhrRequest {
  // Already in upper case from open() in the prelude: "post" arrives as "POST".
  std::string method;
  std::string url;       // absolute
  // Serves as the base for relative URLs, as the referrer and as the source of the Origin header.
  std::string page_url;  // the page's own
  HeaderList headers;
  // Shared so that the copy of this struct held by the preflight's callback does not duplicate the
  // bytes.
  std::shared_ptr<const std::string> body;  // null: no body
  // ParamsFor() consults it for cross-origin requests only; a same-origin request carries
  // credentials either way.
  bool credentials = false;                 // withCredentials
  std::shared_ptr<SyncWait> sync;  // null for an asynchronous request
  CefRefPtr<CefBrowser> browser;
  CefRefPtr<CefFrame> frame;
};

// Fills |result| from the response (TID_IO).
void TakeResponse(CefRefPtr<CefResponse> response, XhrResult* result) {
  result->status = response->GetStatus();
  result->status_text = response->GetStatusText().ToString();
  // A multimap, so a header sent twice becomes two lines, which getResponseHeader() joins again:
  // "Vary: Accept" and "Vary: Origin" read back as "Accept, Origin".
  CefResponse::HeaderMap headers;
  response->GetHeaderMap(headers);
  for (const auto& header : headers)
    result->headers += header.first.ToString() + ": " +
                       header.second.ToString() + "\r\n";
}

// The failure script sees for a cross-origin request it may not read:
// status 0 and nothing of the response, with Chromium's console message.
void Refuse(XhrResult* result, const std::string& url,
            const std::string& why) {
  // Headers and body may have been gathered before the refusal is known, so they are wiped here
  // rather than left for script to ignore. The URL stays in the result, but _finish() does not
  // copy it to responseURL when there is an error.
  result->error = ERR_ACCESS_DENIED;
  result->status = 0;
  result->status_text.clear();
  result->headers.clear();
  result->body.clear();
  result->message = "XMLHttpRequest cannot load " + url + ". " + why;
}

// Common to the preflight and the request itself; PreflightXhr() overrides the credentials
// afterwards.
LoadParams ParamsFor(const XhrRequest& xhr, CefRefPtr<CefRequest> request,
                     bool cross_origin) {
  LoadParams params;
  params.browser = xhr.browser;
  params.frame = xhr.frame;
  params.request = request;
  params.resource_type = RT_XHR;
  // A cross-origin request carries cookies only when script asked for them.
  params.send_credentials = !cross_origin || xhr.credentials;
  return params;
}

// The request itself; |cross_origin| when it needs the response's grant
// (TID_IO for the callbacks, |done| included).
void SendXhr(const XhrRequest& xhr, bool cross_origin, XhrDone done) {
  std::shared_ptr<XhrResult> result = std::make_shared<XhrResult>();
  result->url = xhr.url;
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->SetURL(xhr.url);
  request->SetMethod(xhr.method);
  // A multimap as well, so a name given twice to setRequestHeader() is kept as two entries.
  CefRequest::HeaderMap sent;
  for (const auto& header : xhr.headers)
    sent.insert(std::make_pair(header.first, header.second));
  // Inserting does not replace an existing entry. It need not, since the prelude refuses to let
  // script set Origin.
  if (cross_origin)
    sent.insert(std::make_pair("Origin", SerializedOrigin(xhr.page_url)));
  // Tests for null, not for emptiness: send('') on a POST still attaches post data, with zero
  // bytes.
  if (xhr.body) {
    CefRefPtr<CefPostData> post = CefPostData::Create();
    CefRefPtr<CefPostDataElement> element = CefPostDataElement::Create();
    element->SetToBytes(xhr.body->size(), xhr.body->data());
    post->AddElement(element);
    request->SetPostData(post);
  }
  request->SetHeaderMap(sent);
  request->SetReferrer(xhr.page_url, REFERRER_POLICY_DEFAULT);

  const std::string origin = SerializedOrigin(xhr.page_url);
  // Captured by value below, so every redirect of this load is judged by the same copy of the
  // policy.
  const OriginPolicy policy =
      OriginPolicyOf(xhr.browser.get() ? xhr.browser->GetIdentifier() : 0);
  // Copied for the callbacks, which may run after this function has returned and |xhr| no longer
  // exists.
  const std::string page_url = xhr.page_url;
  const bool credentials = xhr.credentials;
  LoadCallbacks callbacks;
  callbacks.on_response = [result](CefRefPtr<CefResponse> response) {
    TakeResponse(response, result.get());
  };
  // Each redirect is checked as it comes; the final response is read from
  // the final URL, with the grant the redirects made it need.
  std::shared_ptr<CrossOriginState> state =
      std::make_shared<CrossOriginState>();
  // A request to the page's own origin starts without this need and can acquire it in
  // may_redirect, which hands the state on to be updated. on_complete reads what the last redirect
  // left.
  state->needs_grant = cross_origin;
  state->origin = origin;
  const bool synchronous = xhr.sync != nullptr;
  // Must run before on_redirect for the same hop, since both tests below read result->url as the
  // address being left. The synchronous test compares hop with hop, not with the page: a
  // cross-origin request redirected within its target's origin passes it and goes on to the policy
  // check.
  callbacks.may_redirect = [result, state, policy, page_url, credentials,
                            synchronous](const std::string& url,
                                         CefRefPtr<CefResponse> response) {
    // As Chromium's loader of synchronous requests: a redirect to another
    // origin than the URL's so far is refused, whatever the whitelist says.
    if (synchronous && !IsSameOrigin(result->url, url))
      return false;
    std::string why;
    if (CrossOriginRedirectAllowed(policy, page_url, credentials, result->url,
                                   url, response, state.get(), &why))
      return true;
    // Kept when the load then completes with an error, because on_complete rewrites the message
    // only through Refuse(). The prelude logs it before it fires the error event.
    result->message = "XMLHttpRequest cannot load " + result->url + ". " + why;
    return false;
  };
  callbacks.on_redirect = [result](const std::string& url) {
    result->url = url;
  };
  // The bytes are joined raw and converted to text only when they are handed to script, so a UTF-8
  // character split between two chunks is whole again by then.
  callbacks.on_data = [result](const char* data, size_t size) {
    result->body.append(data, size);
  };
  callbacks.on_complete = [result, done, state, credentials](
                              int error, CefRefPtr<CefResponse> response,
                              int64_t) {
    // The grant is checked only for a load that succeeded; a failed one keeps its own net error.
    // The check uses the origin held in |state|, not the local |origin|, because the redirect
    // check is given the state and can change it.
    result->error = error;
    std::string why;
    if (error == ERR_NONE && state->needs_grant &&
        !ResponseGrantsAccess(response, state->origin, credentials, &why))
      Refuse(result.get(), result->url, why);
    done(result);
  };
  // The callbacks must be complete before this call, as they can run on TID_IO before the handle
  // is even returned.
  std::shared_ptr<LoadHandle> load =
      StartResourceLoad(ParamsFor(xhr, request, cross_origin), callbacks);
  // Only a synchronous request keeps its handle. For an asynchronous one abort() in the prelude
  // forgets the id, and an answer that comes later finds nothing pending.
  if (xhr.sync)
    xhr.sync->SetLoad(load);
}

// The preflight of a request that is not simple: OPTIONS with what the
// request will ask for; the request itself leaves only when the answer
// allows it.
void PreflightXhr(const XhrRequest& xhr, XhrDone done) {
  const std::string origin = SerializedOrigin(xhr.page_url);
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->SetURL(xhr.url);
  request->SetMethod("OPTIONS");
  CefRequest::HeaderMap sent;
  sent.insert(std::make_pair("Origin", origin));
  sent.insert(std::make_pair("Access-Control-Request-Method", xhr.method));
  // When no names come back, the header is left out rather than sent empty.
  const std::string names = PreflightHeaderNames(xhr.headers);
  if (!names.empty())
    sent.insert(std::make_pair("Access-Control-Request-Headers", names));
  request->SetHeaderMap(sent);
  request->SetReferrer(xhr.page_url, REFERRER_POLICY_DEFAULT);
  LoadParams params = ParamsFor(xhr, request, true);
  params.send_credentials = false;  // a preflight never carries them
  LoadCallbacks callbacks;
  // Holds all of |xhr| by value, since the request itself is built from it after StartXhr() has
  // returned. The copy includes |sync|, so the second load answers the same wait.
  callbacks.on_complete = [xhr, done, origin](int error,
                                              CefRefPtr<CefResponse> response,
                                              int64_t) {
    // There are three outcomes, and |done| is passed on or called once in each. If the answer
    // allows the request, SendXhr() takes over |done|; if it does not, script gets
    // ERR_ACCESS_DENIED and a console message; if the load failed, its net error goes through
    // without a message.
    std::string why;
    if (error == ERR_NONE &&
        PreflightAllows(response, origin, xhr.credentials, xhr.method,
                        xhr.headers, &why))
      return SendXhr(xhr, true, done);
    std::shared_ptr<XhrResult> result = std::make_shared<XhrResult>();
    result->url = xhr.url;
    if (error == ERR_NONE)
      Refuse(result.get(), xhr.url, why);
    else
      result->error = error;
    done(result);
  };
  std::shared_ptr<LoadHandle> load = StartResourceLoad(params, callbacks);
  if (xhr.sync)
    xhr.sync->SetLoad(load);
}

// Starts an XMLHttpRequest; |done| runs on TID_IO.
void StartXhr(CefRefPtr<CefV8Context> context, const std::string& method,
              const std::string& url, const HeaderList& headers,
              const std::string* body, bool credentials,
              std::shared_ptr<SyncWait> sync, XhrDone done) {
  XhrRequest xhr;
  xhr.sync = sync;
  xhr.frame = context->GetFrame();
  xhr.browser = context->GetBrowser();
  // Without a frame the page URL is empty, and a relative |url| has no base to resolve against.
  xhr.page_url = xhr.frame.get() ? xhr.frame->GetURL().ToString() : "";
  xhr.url = ResolveUrl(xhr.page_url, url);
  xhr.method = method;
  xhr.headers = headers;
  xhr.credentials = credentials;
  if (body) {
    // Copied because the caller's string belongs to SendNative's stack frame, which may be gone
    // when a preflight completes.
    xhr.body = std::make_shared<const std::string>(*body);
    // A type set by script wins, whatever its case rules in SameHeaderName(), and the default only
    // fills the gap. This has to come before the simple-request test below, which judges the
    // headers with the type included. For example, send('a=1') with no type goes out as
    // text/plain;charset=UTF-8.
    bool typed = false;
    for (const auto& header : xhr.headers)
      typed |= SameHeaderName(header.first, "Content-Type");
    if (!typed)
      xhr.headers.push_back(
          std::make_pair("Content-Type", "text/plain;charset=UTF-8"));
  }
  const OriginPolicy policy =
      OriginPolicyOf(xhr.browser.get() ? xhr.browser->GetIdentifier() : 0);
  // Without the need for a grant, the request goes straight out whatever its method. A simple
  // cross-origin GET also goes out at once, and its response is checked at the end, while a
  // cross-origin DELETE waits for its preflight.
  const bool cross_origin =
      NeedsCrossOriginGrant(policy, xhr.page_url, xhr.url);
  if (cross_origin && !IsSimpleCrossOriginRequest(xhr.method, xhr.headers))
    PreflightXhr(xhr, done);
  else
    SendXhr(xhr, cross_origin, done);
}

// Leaves the array on top of the stack. Slots 0 to 6 must stay in the order of r[0] to r[6] in the
// prelude's send(), which is also the parameter order of _finish().
void PushResult(duk_context* ctx, const XhrResult& result) {
  duk_push_array(ctx);
  duk_push_int(ctx, result.error);
  duk_put_prop_index(ctx, -2, 0);
  duk_push_int(ctx, result.status);
  duk_put_prop_index(ctx, -2, 1);
  PushCefString(ctx, CefString(result.status_text));
  duk_put_prop_index(ctx, -2, 2);
  PushCefString(ctx, CefString(result.headers));
  duk_put_prop_index(ctx, -2, 3);
  PushCefString(ctx, CefString(result.body));
  duk_put_prop_index(ctx, -2, 4);
  PushCefString(ctx, CefString(result.url));
  duk_put_prop_index(ctx, -2, 5);
  PushCefString(ctx, CefString(result.message));
  duk_put_prop_index(ctx, -2, 6);
}

// Hands an asynchronous answer to its context's script (TID_RENDERER).
void DeliverXhr(CefRefPtr<CefV8Context> context, int id,
                const XhrResult& result) {
  // The context may have ended while the load ran, and its answer is then dropped. Once Enter()
  // succeeds, no path may leave before the Exit() below.
  if (!context->IsValid() || !context->Enter())
    return;
  CefRefPtr<CefV8Value> global = context->GetGlobal();
  // Each lookup allows for a null from the one before, so an absent api object means the answer is
  // dropped.
  CefRefPtr<CefV8Value> api = global.get() ? global->GetValue(kXhrApi) : NULL;
  CefRefPtr<CefV8Value> done = api.get() ? api->GetValue("done") : NULL;
  if (done.get() && done->IsFunction()) {
    // The order must match done(id, error, status, text, headers, body, url, message) in the
    // prelude.
    CefV8ValueList arguments;
    arguments.push_back(CefV8Value::CreateInt(id));
    arguments.push_back(CefV8Value::CreateInt(result.error));
    arguments.push_back(CefV8Value::CreateInt(result.status));
    arguments.push_back(CefV8Value::CreateString(result.status_text));
    arguments.push_back(CefV8Value::CreateString(result.headers));
    arguments.push_back(CefV8Value::CreateString(result.body));
    arguments.push_back(CefV8Value::CreateString(result.url));
    arguments.push_back(CefV8Value::CreateString(result.message));
    done->ExecuteFunction(api, arguments);
  }
  context->Exit();
}

// send(id, method, url, [name, value, ...], body or null, credentials): 0 for a
// synchronous request, which returns its result; otherwise the answer goes
// to done(id, ...) later.
duk_ret_t SendNative(duk_context* ctx) {
  int id = duk_to_int(ctx, 0);
  std::string method = GetCefString(ctx, 1).ToString();
  std::string url = GetCefString(ctx, 2).ToString();
  HeaderList headers;
  // Names and values alternate in one flat array, so four entries give two passes, with i = 0 and
  // i = 2. The test is i + 1 < count because count - 1 would wrap around for an empty array; it
  // also skips an odd last entry.
  duk_size_t count = duk_is_array(ctx, 3) ? duk_get_length(ctx, 3) : 0;
  for (duk_size_t i = 0; i + 1 < count; i += 2) {
    duk_get_prop_index(ctx, 3, static_cast<duk_uarridx_t>(i));
    duk_get_prop_index(ctx, 3, static_cast<duk_uarridx_t>(i + 1));
    headers.push_back(std::make_pair(GetCefString(ctx, -2).ToString(),
                                     GetCefString(ctx, -1).ToString()));
    // Both values leave the stack on each pass, so it does not grow with the number of headers.
    duk_pop_2(ctx);
  }
  // A null pointer means no body, which keeps that case apart from an empty string.
  std::unique_ptr<std::string> body;
  if (!duk_is_null_or_undefined(ctx, 4))
    body.reset(new std::string(GetCefString(ctx, 4).ToString()));
  const bool credentials = duk_to_boolean(ctx, 5) != 0;

  // The id was stored on this function by InstallPageXhr(), so the request belongs to the page the
  // function was made for, whichever context calls it.
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, V8_KEY_CONTEXT_ID);
  V8ContextImpl* impl = V8ContextImpl::FromId(duk_get_int(ctx, -1));
  duk_pop_2(ctx);
  CefRefPtr<CefV8Context> context = impl && impl->alive() ? impl : nullptr;
  // Answers in the usual seven-slot shape, so a synchronous send() finds a non-zero r[0] and
  // throws NetworkError.
  if (!context.get()) {
    XhrResult gone;
    gone.error = ERR_ABORTED;
    PushResult(ctx, gone);
    return 1;
  }

  if (id == 0) {
    // Synchronous: the render thread waits for the IO thread's answer.
    CefRefPtr<CefBrowser> browser = context->GetBrowser();
    std::shared_ptr<SyncWait> wait =
        std::make_shared<SyncWait>(browser.get() ? browser->GetIdentifier()
                                                 : 0);
    // Listed before the load starts, so that AbortSynchronousXhrOf() can find the wait whenever
    // the render thread may be blocked on it.
    AddSyncWait(wait);
    // The callback shares ownership of the wait, so a completion that arrives after an abort, when
    // this function has returned, still has a live object to answer.
    StartXhr(context, method, url, headers, body.get(), credentials, wait,
             [wait](std::shared_ptr<XhrResult> result) {
               wait->Answer(result);
             });
    std::shared_ptr<XhrResult> answer = wait->Wait();
    // Delisted only once the waiting is over; any earlier, the end of the browser could not
    // release the thread.
    RemoveSyncWait(wait);
    PushResult(ctx, *answer);
    return 1;
  }
  StartXhr(context, method, url, headers, body.get(), credentials, nullptr,
           [context, id](std::shared_ptr<XhrResult> result) {
             // Script may run only on the render thread, so the answer is posted there. The
             // closure keeps a reference to the context, and DeliverXhr() tests whether it is
             // still usable.
             PostClosure(TID_RENDERER, [context, id, result] {
               DeliverXhr(context, id, *result);
             });
           });
  return 0;
}

}  // namespace

void AbortSynchronousXhrOf(int browser_id) {
  // Works on a copy so that |g_sync_lock| is free while Abort() runs: the render thread it wakes
  // goes on to RemoveSyncWait(), which takes that lock. The copied pointers keep each wait alive
  // even if it is delisted meanwhile.
  std::vector<std::shared_ptr<SyncWait>> waits;
  {
    std::lock_guard<Lock> guard(g_sync_lock);
    if (g_sync_waits)
      waits = *g_sync_waits;
  }
  for (const std::shared_ptr<SyncWait>& wait : waits) {
    // Waits of other browsers are left alone. One that already has its answer keeps it, since
    // Answer() ignores the second.
    if (wait->browser_id() == browser_id)
      wait->Abort();
  }
}

void InstallPageXhr(duk_context* ctx, int context_id) {
  // The evaluation leaves the prelude's function on the stack, and the call below runs it with the
  // global object as |window| and the native as |send|. The prelude takes window.console at that
  // moment, so the console must already be installed for its messages to appear.
  duk_eval_string(ctx, kXhrPrelude);
  duk_push_global_object(ctx);
  // With a fixed count of six, arguments that script leaves out read as undefined, so indexes 0 to
  // 5 in SendNative() exist on every call.
  duk_push_c_function(ctx, SendNative, 6);
  duk_push_int(ctx, context_id);
  duk_put_prop_string(ctx, -2, V8_KEY_CONTEXT_ID);
  duk_call(ctx, 2);  // [prelude] -> [api]
  // Takes the api object off the stack, which ends as this function found it.
  PublishPageApi(ctx, kXhrApi);
}

}  // namespace engine
