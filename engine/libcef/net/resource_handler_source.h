// Requests served from inside the process. Before the network or a built-in
// scheme serves a request, the loader asks, on TID_IO:
//   1. the client's CefRequestHandler::GetResourceHandler;
//   2. failing that, the scheme handler factory registered for the URL's
//      scheme (and host, for standard schemes) in the browser's request
//      context (scheme_registry.h).
// A handler it gets serves the request as CEF drives one:
//   ProcessRequest -> CefCallback::Continue (or Cancel) -> GetResponseHeaders
//   (status, MIME type, headers, length or -1, redirect URL) -> ReadResponse
//   until it returns false or the length is read, each read either at once
//   or later through CefCallback::Continue.
// CanGetCookie decides on the cookies the request carries (one refusal and
// none are sent), CanSetCookie on each cookie the response sets; Cancel
// tells the handler when the load stops before its end.
#ifndef CEF_LIBCEF_NET_RESOURCE_HANDLER_SOURCE_H_
#define CEF_LIBCEF_NET_RESOURCE_HANDLER_SOURCE_H_

namespace engine {

// CefInitialize: puts the handlers in front of every other body source
// (once a process).
void InstallResourceHandlerSource();

}  // namespace engine

#endif  // CEF_LIBCEF_NET_RESOURCE_HANDLER_SOURCE_H_
