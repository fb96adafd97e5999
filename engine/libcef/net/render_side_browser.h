// The browser the render side is serving right now. The render side of
// every browser is the one renderer thread, where CEF would have a render
// process per request context: work that CEF's render process does for
// "its" browsers (a CefURLRequest made there) takes that browser's context
// from here. TID_RENDERER only.
#ifndef CEF_LIBCEF_NET_RENDER_SIDE_BROWSER_H_
#define CEF_LIBCEF_NET_RENDER_SIDE_BROWSER_H_

#include "include/cef_browser.h"

namespace engine {

// Names |browser| as served while the scope lasts; scopes nest.
class RenderSideBrowserScope {
 public:
  explicit RenderSideBrowserScope(CefRefPtr<CefBrowser> browser);
  ~RenderSideBrowserScope();
  RenderSideBrowserScope(const RenderSideBrowserScope&) = delete;
  RenderSideBrowserScope& operator=(const RenderSideBrowserScope&) = delete;

 private:
  CefBrowser* outer_;
};

// The browser of the innermost scope, or null.
CefRefPtr<CefBrowser> RenderSideBrowser();

}  // namespace engine

#endif  // CEF_LIBCEF_NET_RENDER_SIDE_BROWSER_H_
