/*
 * Fetches a page and its subresources and hands the finished FetchedPage to |done| on TID_UI.
 * FetchPage either sends the request through the loader or has the page made on TID_FILE; both
 * ways then run ParsePage and LoadSubresources on the same shared page, which the callbacks keep
 * alive. A failed main load skips those two steps and reports at once. FetchLoads collects the
 * handles of the loads so that they can be stopped together. LoadPageScript fetches a single
 * script outside this sequence.
 */
#include "libcef/page/page_fetch.h"

#include <atomic>

#include "libcef/net/local_source.h"
#include "libcef/net/net_errors.h"
#include "libcef/net/net_request.h"
#include "libcef/net/resource_load.h"
#include "libcef/net/scheme_registry.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

// The page the developer tools show: the engine has no inspector to offer.
const char kDevToolsPage[] =
    "<html><head><title>Developer Tools</title></head><body></body></html>";

// A UTF-8 byte order mark is not part of the page.
void DropByteOrderMark(std::string* bytes) {
  if (bytes->compare(0, 3, "\xEF\xBB\xBF") == 0)
    bytes->erase(0, 3);
}

// What the loader serves: everything but the pages the runtime makes
// itself, so that the application's handlers see every request.
bool IsLoaderScheme(const std::string& scheme) {
  return scheme != "about" && scheme != "chrome-devtools";
}

// A page whose subresources may come from local files.
bool IsLocalPage(const std::string& url) {
  // |custom| is looked at only when the scheme was found.
  std::string scheme = UrlScheme(url);
  CustomSchemeOptions custom;
  return scheme == "file" ||
         (FindCustomScheme(scheme, &custom) && custom.local);
}

// Whether a page may load |url| as a subresource: a page from the network
// reads no local files, and a display-isolated scheme serves its own pages
// only.
bool MayLoad(const std::string& page_url, const std::string& url,
             bool page_is_local) {
  std::string scheme = UrlScheme(url);
  return IsLoaderScheme(scheme) && (scheme != "file" || page_is_local) &&
         MayDisplay(page_url, url);
}

// How a page shows a response's MIME type.
std::string PageMimeType(const std::string& mime) {
  // A missing type counts as HTML. Whatever is not HTML, such as "application/json" or
  // "image/png", becomes plain text, which ParsePage leaves alone.
  if (mime.empty() || mime == "text/html" || mime == "application/xhtml+xml")
    return "text/html";
  return "text/plain";
}

// One subresource of the page at |page_url| through the loader; |on_end|
// (TID_IO) hears whether it loaded: no net error, and a 2xx status.
std::shared_ptr<LoadHandle> StartSubresourceLoad(
    const FetchContext& context, const std::string& page_url,
    const std::string& url, CefRequest::ResourceType type,
    std::function<void(const char*, size_t)> on_data,
    std::function<void(bool)> on_end) {
  LoadParams params;
  params.browser = context.browser;
  params.frame = context.frame;
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->SetURL(url);
  request->SetReferrer(page_url, REFERRER_POLICY_DEFAULT);
  params.request = request;
  params.resource_type = type;
  LoadCallbacks callbacks;
  callbacks.on_data = on_data;
  callbacks.on_complete = [on_end](int error, CefRefPtr<CefResponse> response,
                                   int64_t) {
    // A handler of a custom scheme may set no status (0): not an HTTP
    // error, so what it served is used.
    int status = response->GetStatus();
    // 200 and 204 count as loaded, 304 and 404 do not.
    on_end(error == ERR_NONE &&
           (status == 0 || (status >= 200 && status < 300)));
  };
  return StartResourceLoad(params, callbacks);
}

// Loads the page's subresources (scripts with a src=, stylesheets, images)
// through the loader, all at once, and posts |done|
// to TID_UI when the last has ended. Scripts that did not load do not run.
void LoadSubresources(const FetchContext& context,
                      std::shared_ptr<FetchedPage> page, bool page_is_local,
                      std::shared_ptr<FetchLoads> loads, FetchDone done) {
  // |left| counts the running loads plus one held by LoadSubresources itself, so it cannot reach
  // zero while loads are still being started. With two scripts it goes 1, 2, 3 and then down once
  // for each end and once for the closing finish(). |script_loaded| has one entry for each script,
  // in the same order.
  struct Pending {
    std::atomic<int> left{1};
    std::vector<bool> script_loaded;
  };
  std::shared_ptr<Pending> pending = std::make_shared<Pending>();
  std::vector<PageScript>& scripts = page->parsed.scripts;
  pending->script_loaded.assign(scripts.size(), true);

  // fetch_sub gives the value before the subtraction, so just the caller that sees 1 is the last
  // one and goes on.
  auto finish = [page, pending, done] {
    if (pending->left.fetch_sub(1) != 1)
      return;
    // Leaves out the scripts that failed and keeps the others in page order. Inline scripts were
    // never loaded and keep their initial true.
    std::vector<PageScript> runnable;
    for (size_t i = 0; i < page->parsed.scripts.size(); ++i) {
      if (pending->script_loaded[i])
        runnable.push_back(std::move(page->parsed.scripts[i]));
    }
    page->parsed.scripts.swap(runnable);
    PostClosure(TID_UI, [page, done] { done(page); });
  };

  // Captures by reference, so it must not be called after this function returns; the callback it
  // hands to the loader holds copies.
  auto start = [&](const std::string& url, CefRequest::ResourceType type,
                   std::function<void(const char*, size_t)> on_data,
                   std::function<void(bool)> on_end) {
    // Raised before the load starts, as a load that ended first would otherwise take the count
    // down too early.
    pending->left.fetch_add(1);
    loads->Add(StartSubresourceLoad(context, page->url, url, type, on_data,
                                    [on_end, finish](bool ok) {
                                      // The result must be stored before finish() lowers the
                                      // count, because the last finish() reads it.
                                      on_end(ok);
                                      finish();
                                    }));
  };

  for (size_t i = 0; i < scripts.size(); ++i) {
    PageScript& script = scripts[i];
    if (script.src.empty())
      continue;
    if (!MayLoad(page->url, script.src, page_is_local)) {
      pending->script_loaded[i] = false;
      continue;
    }
    // The code is gathered aside and moved into the page only on success, so a load that breaks
    // off leaves no half script behind.
    std::shared_ptr<std::string> code = std::make_shared<std::string>();
    start(script.src, RT_SCRIPT,
          [code](const char* data, size_t size) { code->append(data, size); },
          [page, pending, code, i](bool ok) {
            pending->script_loaded[i] = ok;
            if (ok) {
              page->parsed.scripts[i].code.swap(*code);
              DropByteOrderMark(&page->parsed.scripts[i].code);
            }
          });
  }
  // The bytes of stylesheets and images are not kept and a failure changes nothing, but |done|
  // still waits for each of these loads to end.
  for (const PageSubresource& resource : page->parsed.subresources) {
    if (!MayLoad(page->url, resource.url, page_is_local))
      continue;
    start(resource.url,
          resource.kind == PageSubresource::kStylesheet ? RT_STYLESHEET
                                                         : RT_IMAGE,
          nullptr, [](bool) {});
  }
  // Gives up the count held since the start. With nothing to load this is the call that posts
  // |done|.
  finish();
}

// For a failed or plain text page |parsed| stays empty, so no subresources are loaded for it.
void ParsePage(FetchedPage* page) {
  if (page->error == ERR_NONE && page->mime_type == "text/html")
    page->parsed = ParseHtml(page->body, page->url);
}

// Runs on TID_FILE: what the runtime makes itself (LoadString's content,
// about: pages, the developer tools).
void ProduceLocalPage(const PageRequest& request, FetchedPage* page) {
  page->mime_type = "text/html";
  // Given content wins over the URL, whatever its scheme.
  if (request.has_content) {
    page->body = request.content;
    return;
  }
  std::string scheme = UrlScheme(request.url);
  if (scheme == "about") {
    return;  // about:blank and friends are empty documents.
  }
  if (scheme == "chrome-devtools")
    page->body = kDevToolsPage;
}

// A frame's document through the loader.
void FetchNetworkPage(const FetchContext& context, const PageRequest& request,
                      std::shared_ptr<FetchedPage> page,
                      std::shared_ptr<FetchLoads> loads, FetchDone done) {
  LoadParams params;
  params.browser = context.browser;
  params.frame = context.frame;
  CefRefPtr<CefRequest> sent =
      request.request.get() ? request.request : CefRequest::Create();
  // The URL is set on the copy, not on the request the caller passed in.
  sent = RequestImpl::CopyOf(sent, false).get();
  sent->SetURL(request.url);
  params.request = sent;
  // A fetch without a frame counts as one for the main frame. Any other frame is reported as an
  // automatic subframe load, whatever transition the request names.
  bool main = !context.frame.get() || context.frame->IsMain();
  params.resource_type = main ? RT_MAIN_FRAME : RT_SUB_FRAME;
  params.transition_type = main ? request.transition_type : TT_AUTO_SUBFRAME;
  params.is_navigation = true;
  LoadCallbacks callbacks;
  callbacks.on_response = [page](CefRefPtr<CefResponse> response) {
    page->http_status = response->GetStatus();
    page->mime_type = PageMimeType(response->GetMimeType().ToString());
  };
  // From here on the final address is the page's URL: parsing, the local page test and the
  // subresources' referrer all use it.
  callbacks.on_redirect = [page](const std::string& url) { page->url = url; };
  callbacks.on_data = [page](const char* data, size_t size) {
    page->body.append(data, size);
  };
  FetchContext owner = context;
  callbacks.on_complete = [owner, page, loads, done](
                              int error, CefRefPtr<CefResponse>, int64_t) {
    page->error = error;
    // Only a net error ends the fetch here. The HTTP status is not looked at, so the body of a 404
    // answer is parsed and shown like any other.
    if (error != ERR_NONE) {
      PostClosure(TID_UI, [page, done] { done(page); });
      return;
    }
    // Has to come before ParsePage, which would otherwise get the mark as part of the page.
    DropByteOrderMark(&page->body);
    ParsePage(page.get());
    LoadSubresources(owner, page, IsLocalPage(page->url), loads, done);
  };
  loads->Add(StartResourceLoad(params, callbacks));
}

}  // namespace

// A load can be started just as Stop runs on another thread. Once stopped, a new handle is
// cancelled instead of kept, so none slips through.
void FetchLoads::Add(std::shared_ptr<LoadHandle> load) {
  {
    std::lock_guard<Lock> guard(lock_);
    if (!stopped_) {
      loads_.push_back(load);
      return;
    }
  }
  // Cancel runs after the lock is released, here and in Stop, so |lock_| is free if it leads back
  // into this object.
  load->Cancel();
}

// Stopping is final, as nothing resets |stopped_|. A second call finds the list empty and does
// nothing.
void FetchLoads::Stop() {
  std::vector<std::shared_ptr<LoadHandle>> loads;
  {
    std::lock_guard<Lock> guard(lock_);
    stopped_ = true;
    loads.swap(loads_);
  }
  for (const std::shared_ptr<LoadHandle>& load : loads)
    load->Cancel();
}

std::shared_ptr<FetchLoads> FetchPage(const FetchContext& context,
                                      const PageRequest& request,
                                      FetchDone done) {
  std::shared_ptr<FetchedPage> page = std::make_shared<FetchedPage>();
  std::shared_ptr<FetchLoads> loads = std::make_shared<FetchLoads>();
  page->url = request.url;
  std::string scheme = UrlScheme(request.url);
  // Content given with the request never goes to the loader, even under an http URL.
  if (!request.has_content && IsLoaderScheme(scheme)) {
    FetchNetworkPage(context, request, page, loads, done);
    return loads;
  }
  FetchContext owner = context;
  // The closure works on copies, since FetchPage returns before it runs. Pages made here count as
  // local, so their subresources may use file URLs where MayDisplay agrees.
  PostClosure(TID_FILE, [owner, request, page, loads, done] {
    ProduceLocalPage(request, page.get());
    ParsePage(page.get());
    LoadSubresources(owner, page, true, loads, done);
  });
  return loads;
}

// A refused URL calls |done| at once, before this returns; otherwise |done| runs on TID_IO when
// the load ends. The load is in no FetchLoads, so Stop does not reach it.
void LoadPageScript(const FetchContext& context, const std::string& page_url,
                    const std::string& url, ScriptLoaded done) {
  if (!MayLoad(page_url, url, IsLocalPage(page_url))) {
    done(false, std::string());
    return;
  }
  std::shared_ptr<std::string> code = std::make_shared<std::string>();
  StartSubresourceLoad(
      context, page_url, url, RT_SCRIPT,
      [code](const char* data, size_t size) { code->append(data, size); },
      [code, done](bool ok) {
        if (ok)
          DropByteOrderMark(code.get());
        // On failure the script is given as empty, even if part of it had arrived.
        done(ok, ok ? *code : std::string());
      });
}

// Any code not listed reads as ERR_FAILED. That includes ERR_NONE, so call it only for a load that
// failed.
std::string NetErrorText(int error) {
  switch (error) {
    case ERR_FAILED: return "net::ERR_FAILED";
    case ERR_ABORTED: return "net::ERR_ABORTED";
    case ERR_INVALID_ARGUMENT: return "net::ERR_INVALID_ARGUMENT";
    case ERR_FILE_NOT_FOUND: return "net::ERR_FILE_NOT_FOUND";
    case ERR_TIMED_OUT: return "net::ERR_TIMED_OUT";
    case ERR_ACCESS_DENIED: return "net::ERR_ACCESS_DENIED";
    case ERR_NOT_IMPLEMENTED: return "net::ERR_NOT_IMPLEMENTED";
    case ERR_CONNECTION_CLOSED: return "net::ERR_CONNECTION_CLOSED";
    case ERR_CONNECTION_RESET: return "net::ERR_CONNECTION_RESET";
    case ERR_CONNECTION_REFUSED: return "net::ERR_CONNECTION_REFUSED";
    case ERR_CONNECTION_ABORTED: return "net::ERR_CONNECTION_ABORTED";
    case ERR_CONNECTION_FAILED: return "net::ERR_CONNECTION_FAILED";
    case ERR_NAME_NOT_RESOLVED: return "net::ERR_NAME_NOT_RESOLVED";
    case ERR_INTERNET_DISCONNECTED: return "net::ERR_INTERNET_DISCONNECTED";
    case ERR_INVALID_URL: return "net::ERR_INVALID_URL";
    case ERR_DISALLOWED_URL_SCHEME: return "net::ERR_DISALLOWED_URL_SCHEME";
    case ERR_UNKNOWN_URL_SCHEME: return "net::ERR_UNKNOWN_URL_SCHEME";
    case ERR_TOO_MANY_REDIRECTS: return "net::ERR_TOO_MANY_REDIRECTS";
    case ERR_UNSAFE_REDIRECT: return "net::ERR_UNSAFE_REDIRECT";
    case ERR_INVALID_RESPONSE: return "net::ERR_INVALID_RESPONSE";
    case ERR_EMPTY_RESPONSE: return "net::ERR_EMPTY_RESPONSE";
    case ERR_CACHE_MISS: return "net::ERR_CACHE_MISS";
    case kErrContentLengthMismatch: return "net::ERR_CONTENT_LENGTH_MISMATCH";
    case kErrIncompleteChunkedEncoding:
      return "net::ERR_INCOMPLETE_CHUNKED_ENCODING";
    default: return "net::ERR_FAILED";
  }
}

}  // namespace engine
