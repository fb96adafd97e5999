/*
 * Turns a page request into a FetchedPage holding the body, the parsed HTML and the code of its
 * scripts. FetchPage picks the route by scheme: the loader for http, https and schemes that are
 * not built in, a task on TID_FILE for supplied content and local schemes, or an immediate error.
 * Each successful route goes on through ParsePage to LoadSubresources, which waits for scripts,
 * stylesheets and images. One shared FetchedPage is captured by every callback along the way,
 * which keeps it alive until the done callback receives it on TID_UI.
 */
#include "src/page/page_fetch.h"

#include <windows.h>

#include <atomic>

#include "src/net/net_request.h"
#include "src/net/resource_load.h"
#include "src/net/scheme_registry.h"
#include "src/threads/closure_task.h"
#include "src/page/page_url.h"

namespace engine {

namespace {

// The page the developer tools show: the engine has no inspector to offer.
const char kDevToolsPage[] =
    "<html><head><title>Developer Tools</title></head><body></body></html>";

// Reads a whole file; a net error code on failure.
int ReadWholeFile(const std::wstring& path, std::string* bytes) {
  // The three share flags let the open succeed while another program has the file open for writing
  // or is about to rename or delete it.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE |
                                FILE_SHARE_DELETE,
                            NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    // Read at once, because a later Windows call may overwrite the thread's last error.
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
        error == ERROR_BAD_NET_NAME)
      return ERR_FILE_NOT_FOUND;
    // Any other failure lands here, a sharing violation included.
    return ERR_ACCESS_DENIED;
  }
  // Cleared only after the open succeeded, so a failed open leaves the caller's string as it was.
  // A read that fails midway leaves the part read so far.
  bytes->clear();
  char buffer[64 * 1024];
  int result = ERR_NONE;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof(buffer), &read, NULL)) {
      result = ERR_FILE_NOT_FOUND;  // A folder, or a file that went away.
      break;
    }
    // A successful read of zero bytes marks the end. A file of 150,000 bytes takes reads of
    // 65,536, 65,536 and 18,928 bytes, then this empty one.
    if (read == 0)
      break;
    bytes->append(buffer, read);
  }
  CloseHandle(file);
  return result;
}

// A UTF-8 byte order mark is not part of the page.
void DropByteOrderMark(std::string* bytes) {
  // compare() clamps to the string's length, so an empty or two-byte body simply does not match.
  if (bytes->compare(0, 3, "\xEF\xBB\xBF") == 0)
    bytes->erase(0, 3);
}

bool IsNetworkScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ftp" ||
         scheme == "ws" || scheme == "wss";
}

bool IsHttpScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https";
}

// What the loader serves: the network, and the schemes only the
// application's handlers can serve.
bool IsLoaderScheme(const std::string& scheme) {
  // A scheme that is neither built in nor registered also counts as the loader's, so it is not
  // turned down here.
  return IsHttpScheme(scheme) || !IsBuiltInScheme(scheme);
}

// A page whose subresources may come from local files.
bool IsLocalPage(const std::string& url) {
  std::string scheme = UrlScheme(url);
  CustomSchemeOptions custom;
  return scheme == "file" || (FindCustomScheme(scheme, &custom) && custom.local);
}

// The body of a script loaded by src= from a local scheme. A page from the
// network may read data: scripts but no local files.
bool LoadLocalScript(const std::string& url, bool page_is_local,
                     std::string* code) {
  std::string scheme = UrlScheme(url);
  if (scheme == "data") {
    std::string mime;
    // The declared MIME type is read but not checked: the script is accepted whatever type its
    // data: URL names.
    return DecodeDataUrl(url, &mime, code);
  }
  if (scheme == "file" && page_is_local) {
    std::wstring path;
    if (!FileUrlToPath(url, &path) || ReadWholeFile(path, code) != ERR_NONE)
      return false;
    DropByteOrderMark(code);
    return true;
  }
  // The caller drops a script that fails here, and the page goes on without it.
  return false;
}

// How a page shows a response's MIME type.
std::string PageMimeType(const std::string& mime) {
  // The match is exact, and a missing type counts as HTML. A type such as application/json becomes
  // text/plain, which ParsePage leaves unparsed.
  if (mime.empty() || mime == "text/html" || mime == "application/xhtml+xml")
    return "text/html";
  return "text/plain";
}

// Loads the page's network subresources (scripts with an http(s) src=,
// stylesheets, images) through the loader, all at once, and posts |done|
// to TID_UI when the last has ended. Scripts that did not load do not run.
void LoadSubresources(const FetchContext& context,
                      std::shared_ptr<FetchedPage> page, bool page_is_local,
                      FetchDone done) {
  struct Pending {
    // Starts at 1 for LoadSubresources itself, so that early completions cannot finish the page
    // while the loops are still starting loads. Two remote scripts and one image raise it to 4;
    // three completions and the closing finish() bring it to 0.
    std::atomic<int> left{1};
    std::vector<bool> script_loaded;
  };
  std::shared_ptr<Pending> pending = std::make_shared<Pending>();
  std::vector<PageScript>& scripts = page->parsed.scripts;
  // Indexed like the scripts. Inline scripts keep the initial true, as nothing has to be loaded
  // for them.
  pending->script_loaded.assign(scripts.size(), true);

  auto finish = [page, pending, done] {
    // fetch_sub returns the value before the subtraction, so only the call that takes the count
    // from 1 to 0 goes on.
    if (pending->left.fetch_sub(1) != 1)
      return;
    // Rebuilt in index order, so the scripts that remain keep their order however their loads
    // ended.
    std::vector<PageScript> runnable;
    for (size_t i = 0; i < page->parsed.scripts.size(); ++i) {
      if (pending->script_loaded[i])
        runnable.push_back(std::move(page->parsed.scripts[i]));
    }
    page->parsed.scripts.swap(runnable);
    PostClosure(TID_UI, [page, done] { done(page); });
  };

  // Captures by reference because it is used only during this call. The callbacks it builds
  // outlive the call, so they hold copies of on_end and finish.
  auto start = [&](const std::string& url, CefRequest::ResourceType type,
                   std::function<void(const char*, size_t)> on_data,
                   std::function<void(bool)> on_end) {
    LoadParams params;
    params.browser = context.browser;
    params.frame = context.frame;
    CefRefPtr<CefRequest> request = CefRequest::Create();
    request->SetURL(url);
    request->SetReferrer(page->url, REFERRER_POLICY_DEFAULT);
    params.request = request;
    params.resource_type = type;
    LoadCallbacks callbacks;
    callbacks.on_data = on_data;
    callbacks.on_complete = [on_end, finish](int error,
                                             CefRefPtr<CefResponse> response,
                                             int64_t) {
      // A load can end without a net error and still be useless: a 404 has ERR_NONE, but its error
      // page must not run as a script.
      int status = response->GetStatus();
      // on_end comes before finish(), which may be the last count and then reads the flags and
      // code that on_end stores.
      on_end(error == ERR_NONE && status >= 200 && status < 300);
      finish();
    };
    // Counted before the start, since a load may complete before StartResourceLoad returns.
    pending->left.fetch_add(1);
    StartResourceLoad(params, callbacks);
  };

  for (size_t i = 0; i < scripts.size(); ++i) {
    PageScript& script = scripts[i];
    if (script.src.empty())
      continue;
    if (!IsLoaderScheme(UrlScheme(script.src))) {
      // Loaded in place and not counted: the result is known before the loop moves on.
      pending->script_loaded[i] =
          LoadLocalScript(script.src, page_is_local, &script.code);
      continue;
    }
    // Chunks gather in a buffer of their own and reach the script only if the whole load
    // succeeded.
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
  // Their bytes are not kept and their failures are ignored; loading them only makes the done
  // callback wait until they have ended.
  for (const PageSubresource& resource : page->parsed.subresources) {
    if (!IsLoaderScheme(UrlScheme(resource.url)))
      continue;
    start(resource.url,
          resource.kind == PageSubresource::kStylesheet ? RT_STYLESHEET
                                                         : RT_IMAGE,
          nullptr, [](bool) {});
  }
  // Gives back the initial count. When no load was started, this call is the one that posts the
  // done callback.
  finish();
}

void ParsePage(FetchedPage* page) {
  // For an error or plain text, parsed keeps its default value.
  if (page->error == ERR_NONE && page->mime_type == "text/html")
    page->parsed = ParseHtml(page->body, page->url);
}

// Runs on TID_FILE: everything that needs no network.
void ProduceLocalPage(const PageRequest& request, FetchedPage* page) {
  page->mime_type = "text/html";
  // Supplied content wins over the URL, whose scheme is then not looked at; ParseHtml still gets
  // the address.
  if (request.has_content) {
    page->body = request.content;
    return;
  }
  std::string scheme = UrlScheme(request.url);
  if (scheme == "about") {
    return;  // about:blank and friends are empty documents.
  }
  if (scheme == "data") {
    if (!DecodeDataUrl(request.url, &page->mime_type, &page->body))
      page->error = ERR_INVALID_URL;
    else if (page->mime_type != "text/html")
      page->mime_type = "text/plain";
    return;
  }
  if (scheme == "file") {
    std::wstring path;
    if (!FileUrlToPath(request.url, &path)) {
      page->error = ERR_FILE_NOT_FOUND;
      return;
    }
    // A failed read does not return early; ParsePage sees the error and skips the body.
    page->error = ReadWholeFile(path, &page->body);
    page->mime_type = MimeTypeForPath(path);
    DropByteOrderMark(&page->body);
    return;
  }
  if (scheme == "chrome-devtools") {
    page->body = kDevToolsPage;
    return;
  }
  page->error = ERR_UNKNOWN_URL_SCHEME;
}

// A frame's document from the network, through the loader.
std::shared_ptr<LoadHandle> FetchNetworkPage(const FetchContext& context,
                                             const PageRequest& request,
                                             std::shared_ptr<FetchedPage> page,
                                             FetchDone done) {
  LoadParams params;
  params.browser = context.browser;
  params.frame = context.frame;
  CefRefPtr<CefRequest> sent =
      request.request.get() ? request.request : CefRequest::Create();
  // Works on a copy, so that setting the URL does not change the request object the caller holds.
  sent = RequestImpl::CopyOf(sent, false).get();
  sent->SetURL(request.url);
  params.request = sent;
  // Without a frame the load counts as the main one. A child frame's load has a fixed transition
  // type, whatever the request asked for.
  bool main = !context.frame.get() || context.frame->IsMain();
  params.resource_type = main ? RT_MAIN_FRAME : RT_SUB_FRAME;
  params.transition_type = main ? request.transition_type : TT_AUTO_SUBFRAME;
  params.is_navigation = true;
  LoadCallbacks callbacks;
  callbacks.on_response = [page](CefRefPtr<CefResponse> response) {
    page->http_status = response->GetStatus();
    page->mime_type = PageMimeType(response->GetMimeType().ToString());
  };
  // The address follows redirects because it is used later to parse the HTML, as the subresources'
  // referrer and to decide whether the page is local.
  callbacks.on_redirect = [page](const std::string& url) { page->url = url; };
  callbacks.on_data = [page](const char* data, size_t size) {
    page->body.append(data, size);
  };
  FetchContext owner = context;
  callbacks.on_complete = [owner, page, done](int error,
                                              CefRefPtr<CefResponse>,
                                              int64_t) {
    page->error = error;
    if (error != ERR_NONE) {
      // Nothing to parse or load after a failure. An HTTP error status is not one: a 404 page with
      // a body goes on and is parsed.
      PostClosure(TID_UI, [page, done] { done(page); });
      return;
    }
    // Done once the body is complete, as the mark's three bytes may arrive in different chunks,
    // and before parsing, so that the parser does not see it.
    DropByteOrderMark(&page->body);
    ParsePage(page.get());
    LoadSubresources(owner, page, IsLocalPage(page->url), done);
  };
  return StartResourceLoad(params, callbacks);
}

}  // namespace

// Returns a handle only for a load through the loader; nullptr is no failure. In every case the
// result arrives as a task on TID_UI.
std::shared_ptr<LoadHandle> FetchPage(const FetchContext& context,
                                      const PageRequest& request,
                                      FetchDone done) {
  std::shared_ptr<FetchedPage> page = std::make_shared<FetchedPage>();
  page->url = request.url;
  std::string scheme = UrlScheme(request.url);
  if (!request.has_content && IsLoaderScheme(scheme))
    return FetchNetworkPage(context, request, page, done);
  if (!request.has_content && IsNetworkScheme(scheme)) {
    page->error = ERR_UNKNOWN_URL_SCHEME;
    PostClosure(TID_UI, [page, done] { done(page); });
    return nullptr;
  }
  // The task runs after this call has returned, so it needs copies of what came in by reference.
  FetchContext owner = context;
  PostClosure(TID_FILE, [owner, request, page, done] {
    ProduceLocalPage(request, page.get());
    ParsePage(page.get());
    LoadSubresources(owner, page, true, done);
  });
  return nullptr;
}

// Codes not listed, ERR_NONE among them, give the text of ERR_FAILED, so ask only about an error.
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
    default: return "net::ERR_FAILED";
  }
}

}  // namespace engine
