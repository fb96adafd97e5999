// The fetch step of a navigation: turns what a frame is asked to load into
// the bytes of a page, away from the UI thread, and hands the result back to
// TID_UI. Each scheme has its own producer; a producer may take as long as
// it likes (network loads will), the navigation waits for |done|.
#ifndef CEF_LIBCEF_PAGE_PAGE_FETCH_H_
#define CEF_LIBCEF_PAGE_PAGE_FETCH_H_

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"
#include "libcef/page/page_html.h"
#include "libcef/threads/lock.h"

namespace engine {

class LoadHandle;

// What a navigation loads.
struct PageRequest {
  std::string url;           // The canonical URL the frame will show.
  bool has_content = false;  // LoadString: |content| is the page itself.
  std::string content;       // UTF-8.
  // How the navigation came about, as OnBeforeBrowse reports it.
  cef_transition_type_t transition_type = TT_EXPLICIT;
  // LoadRequest: the host's request (a copy) with its method, headers and
  // post data; |url| is its URL. Null for a plain URL.
  CefRefPtr<CefRequest> request;
};

// The outcome of a fetch.
struct FetchedPage {
  std::string url;          // Where it came from, after any redirect.
  int error = 0;            // A cef_errorcode_t; 0 when the page loaded.
  int http_status = 200;    // What OnLoadEnd reports.
  std::string mime_type;    // "text/html" or "text/plain".
  std::string body;         // UTF-8, as loaded.
  ParsedPage parsed;        // For text/html; scripts with src= are loaded.
};

// Who a fetch is for; the network loads of the page and its subresources
// report their request events to the browser's handler with it.
struct FetchContext {
  CefRefPtr<CefBrowser> browser;
  CefRefPtr<CefFrame> frame;
};

typedef std::function<void(std::shared_ptr<FetchedPage>)> FetchDone;

// The loads of one fetch, the document's and its subresources', so that an
// aborted navigation stops them all. Any thread.
class FetchLoads {
 public:
  // Keeps |load|, or cancels it at once when the fetch was stopped.
  void Add(std::shared_ptr<LoadHandle> load);
  void Stop();

 private:
  Lock lock_;
  bool stopped_ = false;
  std::vector<std::shared_ptr<LoadHandle>> loads_;
};

// Starts fetching |request|; |done| runs later on TID_UI (never inline),
// unless the runtime stops first or the fetch is stopped.
std::shared_ptr<FetchLoads> FetchPage(const FetchContext& context,
                                      const PageRequest& request,
                                      FetchDone done);

typedef std::function<void(bool loaded, const std::string& code)>
    ScriptLoaded;

// Loads the script at |url| that page script added to the page at
// |page_url|, as the page's own scripts load (RT_SCRIPT, where the page may
// load from); |done| hears on TID_IO whether it loaded, or at once when the
// page may not load it.
void LoadPageScript(const FetchContext& context, const std::string& page_url,
                    const std::string& url, ScriptLoaded done);

// Chromium's name for a net error code ("net::ERR_ABORTED").
std::string NetErrorText(int error);

}  // namespace engine

#endif  // CEF_LIBCEF_PAGE_PAGE_FETCH_H_
