// The runtime's downloads: where they start, the list of those under way,
// what a browser's close does to them (nothing but silence) and their end
// with their request context or at shutdown.
#ifndef CEF_LIBCEF_NET_DOWNLOAD_MANAGER_H_
#define CEF_LIBCEF_NET_DOWNLOAD_MANAGER_H_

#include <memory>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_request_context.h"
#include "libcef/net/download_source.h"

namespace engine {

class DownloadJob;

// Any thread. Downloads |url| (UTF-8) for |browser| as if the user had
// chosen to: the response, once it arrives, goes to OnBeforeDownload. A URL
// that cannot be opened starts nothing.
void StartDownloadOf(CefRefPtr<CefBrowser> browser, const std::string& url);

// Any thread. A response of |browser|'s that becomes a download: |source|
// reads its body once the handler continues.
void BeginDownload(CefRefPtr<CefBrowser> browser,
                   const DownloadResponse& response, DownloadSourcePtr source);

// TID_UI. The browser is closing: the downloads it started run on without
// it, no handler hearing of them any more, as CEF lets them run on; none
// starts for it any more.
void ForgetBrowserOfDownloads(int browser_id);

// Any thread but the runtime's own, before they stop (CefShutdown): ends
// every download still under way as cancelled, its partial file removed,
// and returns once the file and IO threads have done their part.
void EndAllDownloads();

// What ties downloads to the request context they started in: the context
// keeps it, each download knows it weakly, and once the context lets go of
// it the downloads still under way end as cancelled, their partial files
// removed, as CEF's end with their browser context.
class DownloadScope {
 public:
  DownloadScope() = default;
  ~DownloadScope();

 private:
  DownloadScope(const DownloadScope&) = delete;
  DownloadScope& operator=(const DownloadScope&) = delete;
};

// The scope of |context|'s downloads (the global context's for null); kept
// by the request contexts (request_context_impl.cc).
std::shared_ptr<DownloadScope> DownloadScopeOf(
    CefRefPtr<CefRequestContext> context);

// TID_UI. Drops a download that has ended from the list.
void ForgetDownload(uint32 id);

// TID_UI. Whether a download under way writes |path| (case-insensitive).
bool IsDownloadTarget(const std::wstring& path);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_DOWNLOAD_MANAGER_H_
