// What every method of the API checks before anything else. A client
// reaches CEF through its translation, which calls nothing when a required
// text is empty or a required object is null and returns the method's
// default instead; the engine's methods refuse the same arguments the same
// way, so that a client sees one behaviour whether it calls the engine
// directly or through CEF's C interface. Which arguments are required is
// CEF's (tools/cef_required_args.py lists them and checks every method):
//
//   void CefFrameImpl::LoadURL(const CefString& url) {
//     if (engine::AnyMissing(url))
//       return;
//     ...
//
// The other way, CEF's translation calls a client's handler only with its
// required arguments present. The engine never makes such a call with one
// missing; where a caller could (the test-only control raising an event),
// it asks the same question before calling (tools/cef_required_args.py
// --client lists the engine's calls of the client's methods).
#ifndef CEF_LIBCEF_API_REQUIRED_ARGS_H_
#define CEF_LIBCEF_API_REQUIRED_ARGS_H_

#include "include/internal/cef_ptr.h"
#include "include/internal/cef_string.h"

namespace engine {

inline bool Missing(const CefString& text) {
  return text.empty();
}

template <class T>
inline bool Missing(const CefRefPtr<T>& object) {
  return !object.get();
}

// Whether any of the required arguments is missing.
template <class... Args>
inline bool AnyMissing(const Args&... args) {
  return (Missing(args) || ...);
}

}  // namespace engine

#endif  // CEF_LIBCEF_API_REQUIRED_ARGS_H_
