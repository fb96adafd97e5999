// Where the bytes of a response come from. The load pipeline
// (resource_load.h) runs CEF's request-handler steps around a BodySource:
// it decides what is sent, hands the final request to a source, and turns
// what the source reports into redirects, authentication, the response, the
// filtered body and the completion.
//
// The network is one source (http_source.cc: WinHTTP for https, a socket of
// its own for http). Others plug in with RegisterSourceProvider: a provider
// looks at each request after OnBeforeResourceLoad and either offers a
// source for it or passes.
//
// Threads: every method of a source and every call of its client run on
// TID_IO. A source may do its blocking work elsewhere and post back.
#ifndef CEF_LIBCEF_NET_BODY_SOURCE_H_
#define CEF_LIBCEF_NET_BODY_SOURCE_H_

#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"

namespace engine {

typedef std::vector<std::pair<std::string, std::string>> HeaderList;

// What is sent: the request as the handler left it, with the headers the
// runtime adds (Cookie, Authorization, Referer) already in |headers|.
struct OutgoingRequest {
  std::string url;     // Absolute, UTF-8.
  std::string method;  // "GET", "POST", ...
  HeaderList headers;
  std::string body;    // The post data, files read in.
  bool has_body = false;
  bool ignore_certificate_errors = false;
};

// What a source received before the body.
struct ResponseHead {
  int status = 200;
  std::string status_text;  // "OK"
  HeaderList headers;       // In arrival order.
  // A source that is not HTTP may name its MIME type and a redirect itself;
  // otherwise they come from Content-Type and Location.
  std::string mime_type;
  std::string redirect_url;
};

class BodySourceClient {
 public:
  virtual ~BodySourceClient() {}
  // Once, before any data.
  virtual void OnSourceResponse(const ResponseHead& head) = 0;
  // One piece of the body, in answer to BodySource::Read.
  virtual void OnSourceData(const char* data, size_t size) = 0;
  // The end: |error| 0 after the whole body (also in answer to Read), or a
  // cef_errorcode_t at any time. Nothing is reported after it.
  virtual void OnSourceComplete(int error) = 0;
};

class BodySource {
 public:
  virtual ~BodySource() {}
  // Sends |request|; reports OnSourceResponse (or OnSourceComplete with an
  // error) later, never from inside Start.
  virtual void Start(const OutgoingRequest& request,
                     BodySourceClient* client) = 0;
  // Asks for the next piece of the body: the source answers with exactly
  // one OnSourceData or OnSourceComplete, later. The pipeline does not ask
  // again before the answer, and stops asking while its load is paused.
  virtual void Read() = 0;
  // Stops: the client hears nothing more. The source may be destroyed
  // right after.
  virtual void Cancel() = 0;
};

// What a provider is told about a request.
struct SourceRequestInfo {
  CefRefPtr<CefBrowser> browser;  // Null for loads without a browser.
  CefRefPtr<CefFrame> frame;
  CefRefPtr<CefRequest> request;  // Writable; as OnBeforeResourceLoad left it.
};

// A source for the request, or null to let the next provider (and in the
// end the network) serve it. Called on TID_IO.
typedef std::function<std::unique_ptr<BodySource>(const SourceRequestInfo&)>
    SourceProvider;

// Adds a provider; providers are asked in the order they were registered.
// Any thread; normally once at start-up.
void RegisterSourceProvider(SourceProvider provider);

// The network source for http:// and https:// (http_source.cc).
std::unique_ptr<BodySource> CreateHttpSource();

}  // namespace engine

#endif  // CEF_LIBCEF_NET_BODY_SOURCE_H_
