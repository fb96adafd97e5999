// Until downloads are served, a download's response shows as a page.
#include "src/net/download_hook.h"

namespace engine {
namespace download_hook {

bool IsDownload(CefRefPtr<CefRequest> request,
                CefRefPtr<CefResponse> response) {
  return false;
}

bool TakeOver(CefRefPtr<CefBrowser> browser, CefRefPtr<CefRequest> request,
              CefRefPtr<CefResponse> response,
              std::shared_ptr<LoadHandle> load) {
  return false;
}

}  // namespace download_hook
}  // namespace engine
