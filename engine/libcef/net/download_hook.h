// Where a load becomes a download. The loader asks IsDownload for the
// response of every frame's own document; when it says yes, or when the
// load was started as a download (StartNetworkDownload), it pauses the load
// and offers it to TakeOver on TID_IO. The download side either keeps it
// (sets its own callbacks on the handle and resumes it when it wants the
// body) and returns true, or returns false and the response shows as a
// page. A navigation whose load was taken over ends with ERR_ABORTED.
#ifndef CEF_LIBCEF_NET_DOWNLOAD_HOOK_H_
#define CEF_LIBCEF_NET_DOWNLOAD_HOOK_H_

#include <memory>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_request.h"
#include "include/cef_response.h"
#include "libcef/net/resource_load.h"

namespace engine {
namespace download_hook {

// TID_IO. Whether |response| (read-only) to |request| is a download rather
// than a page: Content-Disposition "attachment", or a MIME type the engine
// does not show. An error status (400 and above) shows as a page.
bool IsDownload(CefRefPtr<CefRequest> request,
                CefRefPtr<CefResponse> response);

// TID_IO. Takes over the paused |load| of |browser|, first requested as
// |original_url| (UTF-8) and now at |request|'s URL; see above.
bool TakeOver(CefRefPtr<CefBrowser> browser, const std::string& original_url,
              CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response,
              std::shared_ptr<LoadHandle> load);

// Any thread. Loads the http(s) |url| (UTF-8) for |browser| as a download
// (CefBrowserHost::StartDownload). A load that fails, or answers with an
// error status, starts no download.
void StartNetworkDownload(CefRefPtr<CefBrowser> browser,
                          const std::string& url);

}  // namespace download_hook
}  // namespace engine

#endif  // CEF_LIBCEF_NET_DOWNLOAD_HOOK_H_
