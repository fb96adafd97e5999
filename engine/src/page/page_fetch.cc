#include "src/page/page_fetch.h"

#include <windows.h>

#include "src/threads/closure_task.h"
#include "src/page/page_url.h"

namespace engine {

namespace {

// The page the developer tools show: the engine has no inspector to offer.
const char kDevToolsPage[] =
    "<html><head><title>Developer Tools</title></head><body></body></html>";

// Reads a whole file; a net error code on failure.
int ReadWholeFile(const std::wstring& path, std::string* bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE |
                                FILE_SHARE_DELETE,
                            NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
        error == ERROR_BAD_NET_NAME)
      return ERR_FILE_NOT_FOUND;
    return ERR_ACCESS_DENIED;
  }
  bytes->clear();
  char buffer[64 * 1024];
  int result = ERR_NONE;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof(buffer), &read, NULL)) {
      result = ERR_FILE_NOT_FOUND;  // A folder, or a file that went away.
      break;
    }
    if (read == 0)
      break;
    bytes->append(buffer, read);
  }
  CloseHandle(file);
  return result;
}

// A UTF-8 byte order mark is not part of the page.
void DropByteOrderMark(std::string* bytes) {
  if (bytes->compare(0, 3, "\xEF\xBB\xBF") == 0)
    bytes->erase(0, 3);
}

// The body of a script loaded by src=, when its scheme can be read here.
bool LoadScriptSource(const std::string& url, std::string* code) {
  std::string scheme = UrlScheme(url);
  if (scheme == "data") {
    std::string mime;
    return DecodeDataUrl(url, &mime, code);
  }
  if (scheme == "file") {
    std::wstring path;
    if (!FileUrlToPath(url, &path) || ReadWholeFile(path, code) != ERR_NONE)
      return false;
    DropByteOrderMark(code);
    return true;
  }
  return false;
}

void FinishPage(const std::string& url, FetchedPage* page) {
  if (page->error != ERR_NONE || page->mime_type != "text/html")
    return;
  page->parsed = ParseHtml(page->body, url);
  std::vector<PageScript> runnable;
  for (PageScript& script : page->parsed.scripts) {
    // A script whose source cannot be loaded does not run.
    if (!script.src.empty() && !LoadScriptSource(script.src, &script.code))
      continue;
    runnable.push_back(std::move(script));
  }
  page->parsed.scripts.swap(runnable);
}

// Runs on TID_FILE: everything that needs no network.
void ProduceLocalPage(const PageRequest& request, FetchedPage* page) {
  page->mime_type = "text/html";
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

bool IsNetworkScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ftp" ||
         scheme == "ws" || scheme == "wss";
}

}  // namespace

void FetchPage(const FetchContext& context, const PageRequest& request,
               FetchDone done) {
  std::shared_ptr<FetchedPage> page = std::make_shared<FetchedPage>();
  std::string scheme = UrlScheme(request.url);
  if (!request.has_content && IsNetworkScheme(scheme)) {
    // Network loads are not served yet: they fail as a refused connection
    // would, on the same asynchronous path they will take.
    page->error = ERR_CONNECTION_REFUSED;
    PostClosure(TID_UI, [page, done] { done(page); });
    return;
  }
  PostClosure(TID_FILE, [request, page, done] {
    ProduceLocalPage(request, page.get());
    FinishPage(request.url, page.get());
    PostClosure(TID_UI, [page, done] { done(page); });
  });
}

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
