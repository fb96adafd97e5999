#include "libcef/script/page_xhr.h"

#include <memory>
#include <string>

#include "include/cef_v8.h"
#include "libcef/net/net_request.h"
#include "libcef/net/resource_load.h"
#include "libcef/script/page_script.h"
#include "libcef/threads/closure_task.h"
#include "libcef/util/url.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_heap.h"

namespace engine {

namespace {

const char kXhrApi[] = "__zincXhr";

// The script side: the object page script sees. |send| is the native below;
// the returned object's done() hears asynchronous answers.
const char kXhrPrelude[] =
    "(function (window, send) {\n"
    "  var pending = {}, nextId = 1;\n"
    "  function XMLHttpRequest() {\n"
    "    this.readyState = 0; this.status = 0; this.statusText = '';\n"
    "    this.responseText = ''; this.response = ''; this.responseURL = '';\n"
    "    this.onreadystatechange = null; this.onload = null;\n"
    "    this.onerror = null; this.onloadend = null; this.onabort = null;\n"
    "    this._headers = []; this._responseHeaders = ''; this._id = 0;\n"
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
    "    this._headers.push(String(name), String(value));\n"
    "  };\n"
    "  P.send = function (body) {\n"
    "    if (this.readyState !== 1) throw new Error('InvalidStateError');\n"
    "    var data = (body === undefined || body === null ||\n"
    "                this._method === 'GET' || this._method === 'HEAD')\n"
    "               ? null : String(body);\n"
    "    if (!this._async) {\n"
    "      var r = send(0, this._method, this._url, this._headers, data);\n"
    "      this._finish(r[0], r[1], r[2], r[3], r[4], r[5]);\n"
    "      if (r[0]) throw new Error('NetworkError');\n"
    "      return;\n"
    "    }\n"
    "    this._id = nextId++;\n"
    "    pending[this._id] = this;\n"
    "    send(this._id, this._method, this._url, this._headers, data);\n"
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
    "  P._finish = function (error, status, text, headers, body, url) {\n"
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
    "  return { done: function (id, error, status, text, headers, body, url) {\n"
    "    var xhr = pending[id];\n"
    "    if (!xhr) return;\n"
    "    delete pending[id]; xhr._id = 0;\n"
    "    xhr._finish(error, status, text, headers, body, url);\n"
    "  } };\n"
    "})";

// What a request brought back.
struct XhrResult {
  int error = 0;
  int status = 0;
  std::string status_text;
  std::string headers;  // "Name: value\r\n" lines
  std::string body;
  std::string url;
};

// Fills |result| from the response (TID_IO).
void TakeResponse(CefRefPtr<CefResponse> response, XhrResult* result) {
  result->status = response->GetStatus();
  result->status_text = response->GetStatusText().ToString();
  CefResponse::HeaderMap headers;
  response->GetHeaderMap(headers);
  for (const auto& header : headers)
    result->headers += header.first.ToString() + ": " +
                       header.second.ToString() + "\r\n";
}

// Starts the load of an XMLHttpRequest; |done| runs on TID_IO.
void StartXhr(CefRefPtr<CefV8Context> context, const std::string& method,
              const std::string& url, const CefRequest::HeaderMap& headers,
              const std::string* body,
              std::function<void(std::shared_ptr<XhrResult>)> done) {
  std::shared_ptr<XhrResult> result = std::make_shared<XhrResult>();
  CefRefPtr<CefFrame> frame = context->GetFrame();
  std::string page_url = frame.get() ? frame->GetURL().ToString() : "";
  result->url = ResolveUrl(page_url, url);
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->SetURL(result->url);
  request->SetMethod(method);
  CefRequest::HeaderMap sent = headers;
  if (body) {
    CefRefPtr<CefPostData> post = CefPostData::Create();
    CefRefPtr<CefPostDataElement> element = CefPostDataElement::Create();
    element->SetToBytes(body->size(), body->data());
    post->AddElement(element);
    request->SetPostData(post);
    bool typed = false;
    for (const auto& header : sent)
      typed |= SameHeaderName(header.first.ToString(), "Content-Type");
    if (!typed)
      sent.insert(std::make_pair("Content-Type", "text/plain;charset=UTF-8"));
  }
  request->SetHeaderMap(sent);
  request->SetReferrer(page_url, REFERRER_POLICY_DEFAULT);

  LoadParams params;
  params.browser = context->GetBrowser();
  params.frame = frame;
  params.request = request;
  params.resource_type = RT_XHR;
  LoadCallbacks callbacks;
  callbacks.on_response = [result](CefRefPtr<CefResponse> response) {
    TakeResponse(response, result.get());
  };
  callbacks.on_data = [result](const char* data, size_t size) {
    result->body.append(data, size);
  };
  callbacks.on_complete = [result, done](int error, CefRefPtr<CefResponse>,
                                         int64_t) {
    result->error = error;
    done(result);
  };
  StartResourceLoad(params, callbacks);
}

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
}

// Hands an asynchronous answer to its context's script (TID_RENDERER).
void DeliverXhr(CefRefPtr<CefV8Context> context, int id,
                const XhrResult& result) {
  if (!context->IsValid() || !context->Enter())
    return;
  CefRefPtr<CefV8Value> global = context->GetGlobal();
  CefRefPtr<CefV8Value> api = global.get() ? global->GetValue(kXhrApi) : NULL;
  CefRefPtr<CefV8Value> done = api.get() ? api->GetValue("done") : NULL;
  if (done.get() && done->IsFunction()) {
    CefV8ValueList arguments;
    arguments.push_back(CefV8Value::CreateInt(id));
    arguments.push_back(CefV8Value::CreateInt(result.error));
    arguments.push_back(CefV8Value::CreateInt(result.status));
    arguments.push_back(CefV8Value::CreateString(result.status_text));
    arguments.push_back(CefV8Value::CreateString(result.headers));
    arguments.push_back(CefV8Value::CreateString(result.body));
    arguments.push_back(CefV8Value::CreateString(result.url));
    done->ExecuteFunction(api, arguments);
  }
  context->Exit();
}

// send(id, method, url, [name, value, ...], body or null): 0 for a
// synchronous request, which returns its result; otherwise the answer goes
// to done(id, ...) later.
duk_ret_t SendNative(duk_context* ctx) {
  int id = duk_to_int(ctx, 0);
  std::string method = GetCefString(ctx, 1).ToString();
  std::string url = GetCefString(ctx, 2).ToString();
  CefRequest::HeaderMap headers;
  duk_size_t count = duk_is_array(ctx, 3) ? duk_get_length(ctx, 3) : 0;
  for (duk_size_t i = 0; i + 1 < count; i += 2) {
    duk_get_prop_index(ctx, 3, static_cast<duk_uarridx_t>(i));
    duk_get_prop_index(ctx, 3, static_cast<duk_uarridx_t>(i + 1));
    headers.insert(std::make_pair(GetCefString(ctx, -2), GetCefString(ctx, -1)));
    duk_pop_2(ctx);
  }
  std::unique_ptr<std::string> body;
  if (!duk_is_null_or_undefined(ctx, 4))
    body.reset(new std::string(GetCefString(ctx, 4).ToString()));

  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, V8_KEY_CONTEXT_ID);
  V8ContextImpl* impl = V8ContextImpl::FromId(duk_get_int(ctx, -1));
  duk_pop_2(ctx);
  CefRefPtr<CefV8Context> context = impl && impl->alive() ? impl : nullptr;
  if (!context.get()) {
    XhrResult gone;
    gone.error = ERR_ABORTED;
    PushResult(ctx, gone);
    return 1;
  }

  if (id == 0) {
    // Synchronous: the render thread waits for the IO thread's answer.
    std::shared_ptr<XhrResult> answer;
    OneShotEvent finished;
    StartXhr(context, method, url, headers, body.get(),
             [&answer, &finished](std::shared_ptr<XhrResult> result) {
               answer = result;
               finished.Set();
             });
    finished.Wait();
    PushResult(ctx, *answer);
    return 1;
  }
  StartXhr(context, method, url, headers, body.get(),
           [context, id](std::shared_ptr<XhrResult> result) {
             PostClosure(TID_RENDERER, [context, id, result] {
               DeliverXhr(context, id, *result);
             });
           });
  return 0;
}

}  // namespace

void InstallPageXhr(duk_context* ctx, int context_id) {
  duk_eval_string(ctx, kXhrPrelude);
  duk_push_global_object(ctx);
  duk_push_c_function(ctx, SendNative, 5);
  duk_push_int(ctx, context_id);
  duk_put_prop_string(ctx, -2, V8_KEY_CONTEXT_ID);
  duk_call(ctx, 2);  // [prelude] -> [api]
  PublishPageApi(ctx, kXhrApi);
}

}  // namespace engine
