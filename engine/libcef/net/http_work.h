// What a network source's worker thread and the source on TID_IO share
// (http_source.cc): the worker sends the request, posts the head, then
// serves one piece of the body per read the pipeline asks for. Two workers
// do the work: WinHTTP's for https:// and the plain one (http_plain.cc),
// over a socket of its own, for http://.
#ifndef CEF_LIBCEF_NET_HTTP_WORK_H_
#define CEF_LIBCEF_NET_HTTP_WORK_H_

#include <stddef.h>
#include <stdint.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "libcef/net/body_source.h"
#include "libcef/threads/closure_task.h"

namespace engine {

// The largest piece of the body one read hands on.
const size_t kReadPiece = 64 * 1024;

struct HttpWork {
  // Reads asked for by TID_IO; the worker serves them in turn.
  std::atomic<uint32_t> reads_wanted{0};
  std::atomic<bool> cancelled{false};
  // Read on TID_IO only, after Cancel no call reaches it.
  BodySourceClient* client = nullptr;
};

inline void PostToClient(const std::shared_ptr<HttpWork>& work,
                         std::function<void(BodySourceClient*)> call) {
  PostClosure(TID_IO, [work, call] {
    if (!work->cancelled.load() && work->client)
      call(work->client);
  });
}

// How a response says its body ends: not at all (a HEAD, 1xx, 204 or 304
// has none, whatever its headers say), after |length| bytes
// (Content-Length), with the last chunk, or when the connection closes.
struct Framing {
  enum Kind { kNone, kLength, kChunked, kClose } kind = kClose;
  int64_t length = 0;  // kLength
};
Framing FramingOf(const std::string& method, const ResponseHead& head);

// The plain worker: an http:// request over a socket, its body's framing
// read here, so that a body that ends before its Content-Length or its
// last chunk fails with kErrContentLengthMismatch or
// kErrIncompleteChunkedEncoding. Runs on a thread of its own until the end
// or the cancel.
void RunPlainHttpRequest(std::shared_ptr<HttpWork> work,
                         OutgoingRequest outgoing);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_HTTP_WORK_H_
