// The network source: https:// through WinHTTP, http:// through the plain
// worker (http_plain.cc). WinHTTP's own redirect, cookie and authentication
// handling is off, so that every response reaches the pipeline as the
// server sent it. Each request has a worker thread; the worker posts what
// it receives to TID_IO and reads the next piece only when the pipeline
// asks.
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "libcef/net/body_source.h"
#include "libcef/net/http_work.h"
#include "libcef/net/net_errors.h"
#include "libcef/threads/closure_task.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

std::wstring Wide(const std::string& utf8) {
  return CefString(utf8).ToWString();
}

std::string Narrow(const wchar_t* text, size_t length) {
  CefString value;
  value.FromWString(std::wstring(text, length));
  return value.ToString();
}

// One WinHTTP session for the process: no proxy, no automatic features.
HINTERNET Session() {
  static std::once_flag once;
  static HINTERNET session = NULL;
  std::call_once(once, [] {
    session = WinHttpOpen(L"Mozilla/5.0 (Windows NT 6.1) Chrome/49.0.2623.110",
                          WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                          WINHTTP_NO_PROXY_BYPASS, 0);
  });
  return session;
}

int ErrorFromWinHttp(DWORD error) {
  switch (error) {
    case ERROR_WINHTTP_CANNOT_CONNECT: return ERR_CONNECTION_REFUSED;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED: return ERR_NAME_NOT_RESOLVED;
    case ERROR_WINHTTP_TIMEOUT: return ERR_TIMED_OUT;
    case ERROR_WINHTTP_CONNECTION_ERROR: return ERR_CONNECTION_RESET;
    case ERROR_WINHTTP_INVALID_URL:
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME: return ERR_INVALID_URL;
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE: return ERR_INVALID_RESPONSE;
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID: return kErrCertCommonNameInvalid;
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID: return kErrCertDateInvalid;
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_FAILURE: return kErrCertAuthorityInvalid;
    case ERROR_WINHTTP_SECURE_CERT_REVOKED: return kErrCertRevoked;
    case ERROR_WINHTTP_SECURE_INVALID_CERT: return kErrCertInvalid;
    case ERROR_WINHTTP_OPERATION_CANCELLED: return ERR_ABORTED;
    default: return ERR_FAILED;
  }
}

void ParseRawHeaders(const std::wstring& raw, ResponseHead* head) {
  // The first line is the status line; the others are "Name: value".
  size_t at = raw.find(L"\r\n");
  while (at != std::wstring::npos && at + 2 < raw.size()) {
    size_t start = at + 2;
    size_t end = raw.find(L"\r\n", start);
    if (end == std::wstring::npos)
      end = raw.size();
    std::wstring line = raw.substr(start, end - start);
    size_t colon = line.find(L':');
    if (colon != std::wstring::npos && colon > 0) {
      size_t value_at = colon + 1;
      while (value_at < line.size() &&
             (line[value_at] == L' ' || line[value_at] == L'\t'))
        ++value_at;
      head->headers.push_back(std::make_pair(
          Narrow(line.data(), colon),
          Narrow(line.data() + value_at, line.size() - value_at)));
    }
    at = end < raw.size() ? end : std::wstring::npos;
  }
}

// A text the response's headers give (the raw headers, the status text).
bool QueryText(HINTERNET request, DWORD info, std::wstring* text) {
  DWORD size = 0;
  WinHttpQueryHeaders(request, info, WINHTTP_HEADER_NAME_BY_INDEX, NULL,
                      &size, WINHTTP_NO_HEADER_INDEX);
  if (!size)
    return false;
  text->assign(size / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, info, WINHTTP_HEADER_NAME_BY_INDEX,
                           &(*text)[0], &size, WINHTTP_NO_HEADER_INDEX))
    return false;
  text->resize(size / sizeof(wchar_t));
  return true;
}

void CloseAll(HINTERNET request, HINTERNET connection) {
  if (request)
    WinHttpCloseHandle(request);
  if (connection)
    WinHttpCloseHandle(connection);
}

// The worker: sends, posts the head, then serves reads until the end.
void RunRequest(std::shared_ptr<HttpWork> work, OutgoingRequest outgoing) {
  std::wstring url = Wide(outgoing.url);
  URL_COMPONENTS parts;
  memset(&parts, 0, sizeof(parts));
  parts.dwStructSize = sizeof(parts);
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  parts.dwSchemeLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts)) {
    PostToClient(work, [](BodySourceClient* c) {
      c->OnSourceComplete(ERR_INVALID_URL);
    });
    return;
  }
  std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  // The fragment is never sent.
  size_t hash = path.find(L'#');
  if (hash != std::wstring::npos)
    path.resize(hash);
  if (path.empty())
    path = L"/";
  bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

  HINTERNET connection = NULL;
  HINTERNET request = NULL;
  auto fail = [&](DWORD error) {
    int code = ErrorFromWinHttp(error);
    // Wine reports a certificate it does not trust as a failed secure
    // channel; with the checks off the same failure is the channel's own.
    if (error == ERROR_WINHTTP_SECURE_CHANNEL_ERROR)
      code = outgoing.ignore_certificate_errors ? ERR_SSL_PROTOCOL_ERROR
                                                : kErrCertAuthorityInvalid;
    CloseAll(request, connection);
    PostToClient(work, [code](BodySourceClient* c) {
      c->OnSourceComplete(code);
    });
  };

  HINTERNET session = Session();
  if (!session)
    return fail(GetLastError());
  connection = WinHttpConnect(session, host.c_str(), parts.nPort, 0);
  if (!connection)
    return fail(GetLastError());
  request = WinHttpOpenRequest(
      connection, Wide(outgoing.method).c_str(), path.c_str(), NULL,
      WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
      (secure ? WINHTTP_FLAG_SECURE : 0) | WINHTTP_FLAG_ESCAPE_DISABLE |
          WINHTTP_FLAG_ESCAPE_DISABLE_QUERY);
  if (!request)
    return fail(GetLastError());
  DWORD disable = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES |
                  WINHTTP_DISABLE_AUTHENTICATION | WINHTTP_DISABLE_KEEP_ALIVE;
  WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &disable,
                   sizeof(disable));
  WinHttpSetTimeouts(request, 10000, 10000, 30000, 30000);
  if (secure && outgoing.ignore_certificate_errors) {
    DWORD flags = SECURITY_FLAG_IGNORE_UNKNOWN_CA |
                  SECURITY_FLAG_IGNORE_CERT_DATE_INVALID |
                  SECURITY_FLAG_IGNORE_CERT_CN_INVALID |
                  SECURITY_FLAG_IGNORE_CERT_WRONG_USAGE;
    WinHttpSetOption(request, WINHTTP_OPTION_SECURITY_FLAGS, &flags,
                     sizeof(flags));
  }
  std::wstring headers;
  for (const auto& header : outgoing.headers)
    headers += Wide(header.first) + L": " + Wide(header.second) + L"\r\n";
  if (!headers.empty() &&
      !WinHttpAddRequestHeaders(request, headers.c_str(),
                                static_cast<DWORD>(headers.size()),
                                WINHTTP_ADDREQ_FLAG_ADD |
                                    WINHTTP_ADDREQ_FLAG_REPLACE))
    return fail(GetLastError());
  DWORD body_size = static_cast<DWORD>(outgoing.body.size());
  if (!WinHttpSendRequest(
          request, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
          body_size ? const_cast<char*>(outgoing.body.data()) : NULL,
          body_size, body_size, 0))
    return fail(GetLastError());
  if (work->cancelled.load())
    return CloseAll(request, connection);
  if (!WinHttpReceiveResponse(request, NULL))
    return fail(GetLastError());

  std::shared_ptr<ResponseHead> head = std::make_shared<ResponseHead>();
  DWORD status = 0, size = sizeof(status);
  WinHttpQueryHeaders(request,
                      WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                      WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                      WINHTTP_NO_HEADER_INDEX);
  head->status = static_cast<int>(status);
  std::wstring raw;
  if (QueryText(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, &raw))
    ParseRawHeaders(raw, head.get());
  std::wstring text;
  if (QueryText(request, WINHTTP_QUERY_STATUS_TEXT, &text))
    head->status_text = Narrow(text.data(), text.size());
  PostToClient(work, [head](BodySourceClient* c) {
    c->OnSourceResponse(*head);
  });
  const Framing framing = FramingOf(outgoing.method, *head);
  int64_t received = 0;
  auto end_of_body = [&] {
    CloseAll(request, connection);
    const int error =
        framing.kind == Framing::kLength && received < framing.length
            ? kErrContentLengthMismatch
            : 0;
    PostToClient(work, [error](BodySourceClient* c) {
      c->OnSourceComplete(error);
    });
  };

  // Serve reads one at a time, as they are asked for.
  uint32_t served = 0;
  std::unique_ptr<char[]> buffer(new char[kReadPiece]);
  for (;;) {
    while (!work->cancelled.load() && work->reads_wanted.load() == served)
      WaitWhileEqual(work->reads_wanted, served, 1000);
    if (work->cancelled.load())
      return CloseAll(request, connection);
    ++served;
    // What has arrived, up to a piece: waiting for a full buffer would hold
    // a slow body back.
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request, &available)) {
      const DWORD error = GetLastError();
      // Wine's WinHTTP answers a chunked body that is the last chunk alone
      // with this instead of 0 bytes available: the body is empty.
      if (framing.kind == Framing::kChunked && received == 0 &&
          error == ERROR_INSUFFICIENT_BUFFER)
        return end_of_body();
      return fail(error);
    }
    DWORD got = 0;
    if (available &&
        !WinHttpReadData(request, buffer.get(),
                         std::min<DWORD>(available, kReadPiece), &got))
      return fail(GetLastError());
    if (got == 0)
      return end_of_body();
    received += got;
    std::shared_ptr<std::string> piece =
        std::make_shared<std::string>(buffer.get(), got);
    PostToClient(work, [piece](BodySourceClient* c) {
      c->OnSourceData(piece->data(), piece->size());
    });
  }
}

class HttpSource : public BodySource {
 public:
  HttpSource() : work_(std::make_shared<HttpWork>()) {}
  ~HttpSource() override { Cancel(); }

  void Start(const OutgoingRequest& request,
             BodySourceClient* client) override {
    work_->client = client;
    std::shared_ptr<HttpWork> work = work_;
    if (UrlScheme(request.url) == "http")
      std::thread(RunPlainHttpRequest, work, request).detach();
    else
      std::thread(RunRequest, work, request).detach();
  }

  void Read() override {
    work_->reads_wanted.fetch_add(1);
    WakeAll(work_->reads_wanted);
  }

  void Cancel() override {
    work_->cancelled.store(true);
    work_->client = nullptr;
    WakeAll(work_->reads_wanted);
  }

 private:
  std::shared_ptr<HttpWork> work_;
};

}  // namespace

std::unique_ptr<BodySource> CreateHttpSource() {
  return std::unique_ptr<BodySource>(new HttpSource());
}

}  // namespace engine
