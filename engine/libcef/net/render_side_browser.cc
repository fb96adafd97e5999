#include "libcef/net/render_side_browser.h"

namespace engine {
namespace {

// Touched on the renderer thread only; the scope holds the reference.
CefBrowser* g_served = nullptr;

}  // namespace

RenderSideBrowserScope::RenderSideBrowserScope(CefRefPtr<CefBrowser> browser)
    : outer_(g_served) {
  g_served = browser.get();
}

RenderSideBrowserScope::~RenderSideBrowserScope() {
  g_served = outer_;
}

CefRefPtr<CefBrowser> RenderSideBrowser() {
  return g_served;
}

}  // namespace engine
