// The plain http:// worker: HTTP/1.1 over a socket, one request per
// connection (Connection: close), no redirect, cookie or authentication
// handling of its own. The body's framing is read here rather than by
// WinHTTP, which reports a chunked body that breaks off exactly as one
// that ended with its last chunk.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#include "libcef/net/http_work.h"
#include "libcef/net/net_errors.h"
#include "libcef/net/net_request.h"
#include "libcef/threads/sync.h"
#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

// How long a connection may stay silent before the request times out, as
// the WinHTTP worker's receive time-out.
const ULONGLONG kSilenceLimitMs = 30000;
// How often a waiting worker looks whether it was cancelled.
const int kCancelCheckMs = 100;
const size_t kMaxHeadSize = 256 * 1024;

void StartWinsock() {
  static std::once_flag once;
  std::call_once(once, [] {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  });
}

std::string Trim(const std::string& text) { return TrimChars(text, " \t"); }

// The connection and what has arrived on it but is not yet used.
class Connection {
 public:
  explicit Connection(std::shared_ptr<HttpWork> work) : work_(work) {}
  ~Connection() {
    if (socket_ != INVALID_SOCKET)
      closesocket(socket_);
  }

  // 0 or a cef_errorcode_t.
  int Open(const std::string& host, const std::string& port) {
    StartWinsock();
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 ||
        !found)
      return ERR_NAME_NOT_RESOLVED;
    int error = ERR_CONNECTION_FAILED;
    for (addrinfo* at = found; at; at = at->ai_next) {
      SOCKET s = socket(at->ai_family, at->ai_socktype, at->ai_protocol);
      if (s == INVALID_SOCKET)
        continue;
      if (connect(s, at->ai_addr, static_cast<int>(at->ai_addrlen)) == 0) {
        socket_ = s;
        error = 0;
        break;
      }
      if (WSAGetLastError() == WSAECONNREFUSED)
        error = ERR_CONNECTION_REFUSED;
      closesocket(s);
    }
    freeaddrinfo(found);
    return error;
  }

  int SendAll(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      if (work_->cancelled.load())
        return ERR_ABORTED;
      const int chunk = static_cast<int>(
          std::min<size_t>(bytes.size() - sent, 64 * 1024));
      const int n = send(socket_, bytes.data() + sent, chunk, 0);
      if (n <= 0)
        return ERR_CONNECTION_RESET;
      sent += static_cast<size_t>(n);
    }
    return 0;
  }

  // Reads more into the buffer: 0 with bytes added, 1 at the end of the
  // stream, or a cef_errorcode_t.
  int Fill() {
    ULONGLONG silent_since = GetTickCount64();
    for (;;) {
      if (work_->cancelled.load())
        return ERR_ABORTED;
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(socket_, &readable);
      timeval wait = {0, kCancelCheckMs * 1000};
      const int ready = select(0, &readable, nullptr, nullptr, &wait);
      if (ready < 0)
        return ERR_CONNECTION_RESET;
      if (ready == 0) {
        if (GetTickCount64() - silent_since > kSilenceLimitMs)
          return ERR_TIMED_OUT;
        continue;
      }
      char piece[16 * 1024];
      const int n = recv(socket_, piece, sizeof(piece), 0);
      if (n == 0)
        return 1;
      if (n < 0)
        return WSAGetLastError() == WSAECONNRESET ? ERR_CONNECTION_RESET
                                                  : ERR_CONNECTION_FAILED;
      buffer_.append(piece, static_cast<size_t>(n));
      return 0;
    }
  }

  // A line ending in CRLF (or LF), without it: 0, 1 at the end of the
  // stream, or an error.
  int ReadLine(std::string* line) {
    for (;;) {
      const size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        *line = buffer_.substr(0, end);
        if (!line->empty() && line->back() == '\r')
          line->pop_back();
        buffer_.erase(0, end + 1);
        return 0;
      }
      if (buffer_.size() > kMaxHeadSize)
        return ERR_RESPONSE_HEADERS_TOO_BIG;
      const int filled = Fill();
      if (filled)
        return filled;
    }
  }

  // Up to |most| bytes: 0 with |out| not empty, 1 at the end, or an error.
  int Take(size_t most, std::string* out) {
    if (buffer_.empty()) {
      const int filled = Fill();
      if (filled)
        return filled;
    }
    const size_t size = std::min(most, buffer_.size());
    out->assign(buffer_, 0, size);
    buffer_.erase(0, size);
    return 0;
  }

 private:
  std::shared_ptr<HttpWork> work_;
  SOCKET socket_ = INVALID_SOCKET;
  std::string buffer_;
};

std::string RequestText(const OutgoingRequest& outgoing,
                        const UrlParts& parts) {
  std::string target = parts.path.empty() ? "/" : parts.path;
  if (parts.has_query)
    target += "?" + parts.query;
  std::string text = outgoing.method + " " + target + " HTTP/1.1\r\n";
  text += "Host: " + parts.host +
          (parts.port.empty() ? std::string() : ":" + parts.port) + "\r\n";
  bool has_agent = false, has_length = false;
  for (const auto& header : outgoing.headers) {
    has_agent |= SameHeaderName(header.first, "User-Agent");
    has_length |= SameHeaderName(header.first, "Content-Length");
    if (SameHeaderName(header.first, "Host") ||
        SameHeaderName(header.first, "Connection"))
      continue;
    text += header.first + ": " + header.second + "\r\n";
  }
  if (!has_agent)
    text += "User-Agent: Mozilla/5.0 (Windows NT 6.1) Chrome/49.0.2623.110\r\n";
  if (!has_length && (outgoing.has_body || !outgoing.body.empty()))
    text += "Content-Length: " + std::to_string(outgoing.body.size()) + "\r\n";
  text += "Connection: close\r\n\r\n";
  return text + outgoing.body;
}

// "HTTP/1.1 200 OK" and the header lines up to the empty one.
int ReadHead(Connection* connection, ResponseHead* head) {
  std::string line;
  int read = connection->ReadLine(&line);
  if (read == 1)
    return ERR_EMPTY_RESPONSE;
  if (read)
    return read;
  if (line.compare(0, 5, "HTTP/") != 0)
    return ERR_INVALID_RESPONSE;
  const size_t space = line.find(' ');
  if (space == std::string::npos)
    return ERR_INVALID_RESPONSE;
  head->status = atoi(line.c_str() + space + 1);
  const size_t text = line.find(' ', space + 1);
  head->status_text = text == std::string::npos ? "" : line.substr(text + 1);
  if (head->status < 100 || head->status > 999)
    return ERR_INVALID_RESPONSE;
  for (;;) {
    read = connection->ReadLine(&line);
    if (read == 1)
      return ERR_CONNECTION_CLOSED;
    if (read)
      return read;
    if (line.empty())
      return 0;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
      continue;
    head->headers.push_back(std::make_pair(Trim(line.substr(0, colon)),
                                           Trim(line.substr(colon + 1))));
  }
}

// The body's pieces as the framing says: a piece (0), the end (1), or an
// error. Keeps the chunk state between calls.
class BodyReader {
 public:
  BodyReader(Connection* connection, Framing framing)
      : connection_(connection), framing_(framing),
        remaining_(framing.length) {}

  int Next(std::string* piece) {
    switch (framing_.kind) {
      case Framing::kNone:
        return 1;
      case Framing::kClose: {
        const int taken = connection_->Take(kReadPiece, piece);
        return taken == 1 ? 1 : taken;
      }
      case Framing::kLength: {
        if (remaining_ == 0)
          return 1;
        const int taken = connection_->Take(
            static_cast<size_t>(std::min<int64_t>(remaining_,
                                                  kReadPiece)),
            piece);
        if (taken == 1)
          return kErrContentLengthMismatch;
        if (taken == 0)
          remaining_ -= static_cast<int64_t>(piece->size());
        return taken;
      }
      case Framing::kChunked:
        return NextChunkPiece(piece);
    }
    return 1;
  }

 private:
  int NextChunkPiece(std::string* piece) {
    if (chunk_left_ == 0) {
      if (in_chunk_) {
        // The CRLF after a chunk's data.
        std::string line;
        const int read = connection_->ReadLine(&line);
        if (read)
          return read == 1 ? kErrIncompleteChunkedEncoding : read;
        if (!line.empty())
          return ERR_INVALID_CHUNKED_ENCODING;
        in_chunk_ = false;
      }
      std::string line;
      int read = connection_->ReadLine(&line);
      if (read)
        return read == 1 ? kErrIncompleteChunkedEncoding : read;
      line = Trim(line.substr(0, line.find(';')));
      char* end = nullptr;
      const unsigned long long size = strtoull(line.c_str(), &end, 16);
      if (line.empty() || !end || *end != '\0')
        return ERR_INVALID_CHUNKED_ENCODING;
      if (size == 0) {
        // The last chunk; its trailers end with an empty line (a server
        // that closes right after the last chunk's line is let off).
        for (;;) {
          read = connection_->ReadLine(&line);
          if (read == 1 || (read == 0 && line.empty()))
            return 1;
          if (read)
            return read;
        }
      }
      chunk_left_ = size;
      in_chunk_ = true;
    }
    const int taken = connection_->Take(
        static_cast<size_t>(std::min<unsigned long long>(chunk_left_,
                                                         kReadPiece)),
        piece);
    if (taken == 1)
      return kErrIncompleteChunkedEncoding;
    if (taken == 0)
      chunk_left_ -= piece->size();
    return taken;
  }

  Connection* const connection_;
  const Framing framing_;
  int64_t remaining_;  // kLength: bytes still to come
  unsigned long long chunk_left_ = 0;
  bool in_chunk_ = false;
};

void Complete(const std::shared_ptr<HttpWork>& work, int error) {
  PostToClient(work, [error](BodySourceClient* c) {
    c->OnSourceComplete(error);
  });
}

}  // namespace

Framing FramingOf(const std::string& method, const ResponseHead& head) {
  Framing framing;
  if (method == "HEAD" || head.status < 200 || head.status == 204 ||
      head.status == 304) {
    framing.kind = Framing::kNone;
    return framing;
  }
  std::string length;
  for (const auto& header : head.headers) {
    if (SameHeaderName(header.first, "Transfer-Encoding") &&
        ToLowerAscii(header.second).find("chunked") != std::string::npos) {
      framing.kind = Framing::kChunked;
      return framing;
    }
    if (SameHeaderName(header.first, "Content-Length"))
      length = header.second;
  }
  char* end = nullptr;
  const long long value =
      length.empty() ? -1 : strtoll(length.c_str(), &end, 10);
  if (value >= 0 && end && *end == '\0') {
    framing.kind = Framing::kLength;
    framing.length = value;
  }
  return framing;
}

void RunPlainHttpRequest(std::shared_ptr<HttpWork> work,
                         OutgoingRequest outgoing) {
  UrlParts parts;
  if (!SplitUrl(outgoing.url, &parts) || parts.host.empty())
    return Complete(work, ERR_INVALID_URL);
  std::string host = parts.host;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  Connection connection(work);
  int error = connection.Open(host, parts.port.empty() ? "80" : parts.port);
  if (!error)
    error = connection.SendAll(RequestText(outgoing, parts));
  std::shared_ptr<ResponseHead> head = std::make_shared<ResponseHead>();
  // Interim responses (100 Continue) are read past.
  while (!error) {
    *head = ResponseHead();
    error = ReadHead(&connection, head.get());
    if (error || head->status >= 200 || head->status == 101)
      break;
  }
  if (error) {
    if (error != ERR_ABORTED)
      Complete(work, error);
    return;
  }
  PostToClient(work, [head](BodySourceClient* c) {
    c->OnSourceResponse(*head);
  });

  BodyReader body(&connection, FramingOf(outgoing.method, *head));
  uint32_t served = 0;
  for (;;) {
    while (!work->cancelled.load() && work->reads_wanted.load() == served)
      WaitWhileEqual(work->reads_wanted, served, 1000);
    if (work->cancelled.load())
      return;
    ++served;
    std::shared_ptr<std::string> piece = std::make_shared<std::string>();
    const int next = body.Next(piece.get());
    if (next == ERR_ABORTED)
      return;
    if (next) {
      Complete(work, next == 1 ? 0 : next);
      return;
    }
    PostToClient(work, [piece](BodySourceClient* c) {
      c->OnSourceData(piece->data(), piece->size());
    });
  }
}

}  // namespace engine
