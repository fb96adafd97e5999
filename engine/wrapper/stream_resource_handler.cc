// CefStreamResourceHandler, the wrapper class clients use to serve a
// response from a stream. Client-side code, built into the client on CEF's
// public API alone: a build behind CEF's C interface takes the class from
// the distribution's wrapper library instead.
#include "include/wrapper/cef_stream_resource_handler.h"

#include <string.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "include/cef_stream.h"
#include "include/cef_task.h"

// The chunk the file thread read last and how far the IO thread has handed
// it on.
class CefStreamResourceHandler::Buffer {
 public:
  std::mutex lock;
  std::vector<char> chunk;
  size_t offset = 0;
  bool pending = false;  // A file-thread read is under way.
  bool end_of_stream = false;
};

namespace {

// Runs one read of the handler's stream on the file thread.
class FileThreadRead : public CefTask {
 public:
  explicit FileThreadRead(std::function<void()> read)
      : read_(std::move(read)) {}
  void Execute() override { read_(); }

 private:
  std::function<void()> read_;
  IMPLEMENT_REFCOUNTING(FileThreadRead);
};

}  // namespace

CefStreamResourceHandler::CefStreamResourceHandler(
    const CefString& mime_type, CefRefPtr<CefStreamReader> stream)
    : CefStreamResourceHandler(200, "OK", mime_type, CefResponse::HeaderMap(),
                               stream) {}

CefStreamResourceHandler::CefStreamResourceHandler(
    int status_code, const CefString& status_text, const CefString& mime_type,
    CefResponse::HeaderMap header_map, CefRefPtr<CefStreamReader> stream)
    : status_code_(status_code),
      status_text_(status_text),
      mime_type_(mime_type),
      header_map_(header_map),
      stream_(stream),
      read_on_file_thread_(stream.get() && stream->MayBlock()),
      buffer_(new Buffer())
#ifndef NDEBUG
      ,
      buffer_owned_by_file_thread_(false)
#endif
{
}

CefStreamResourceHandler::~CefStreamResourceHandler() {}

bool CefStreamResourceHandler::ProcessRequest(CefRefPtr<CefRequest> request,
                                              CefRefPtr<CefCallback> callback) {
  callback->Continue();
  return true;
}

void CefStreamResourceHandler::GetResponseHeaders(
    CefRefPtr<CefResponse> response, int64& response_length,
    CefString& redirectUrl) {
  response->SetStatus(status_code_);
  response->SetStatusText(status_text_);
  response->SetMimeType(mime_type_);
  if (!header_map_.empty())
    response->SetHeaderMap(header_map_);
  response_length = -1;  // Read to the end of the stream.
}

bool CefStreamResourceHandler::ReadResponse(void* data_out, int bytes_to_read,
                                            int& bytes_read,
                                            CefRefPtr<CefCallback> callback) {
  bytes_read = 0;
  if (!stream_.get() || !data_out || bytes_to_read <= 0)
    return false;

  if (!read_on_file_thread_) {
    // A stream that cannot block: fill the buffer from it at once.
    char* out = static_cast<char*>(data_out);
    size_t got;
    do {
      got = stream_->Read(out + bytes_read, 1, bytes_to_read - bytes_read);
      bytes_read += static_cast<int>(got);
    } while (got != 0 && bytes_read < bytes_to_read);
    return bytes_read > 0;
  }

  {
    Buffer& buffer = *buffer_;
    std::lock_guard<std::mutex> guard(buffer.lock);
    if (buffer.offset < buffer.chunk.size()) {
      size_t n = std::min(buffer.chunk.size() - buffer.offset,
                          static_cast<size_t>(bytes_to_read));
      memcpy(data_out, buffer.chunk.data() + buffer.offset, n);
      buffer.offset += n;
      bytes_read = static_cast<int>(n);
      return true;
    }
    if (buffer.end_of_stream)
      return false;
    if (buffer.pending)
      return true;  // The read under way will continue the response.
    buffer.pending = true;
  }
  // Nothing buffered: read the next chunk where blocking is allowed and let
  // the response continue when it is there.
  CefRefPtr<CefStreamResourceHandler> self(this);
  if (!CefPostTask(TID_FILE, new FileThreadRead([self, bytes_to_read,
                                                  callback]() {
        self->ReadOnFileThread(bytes_to_read, callback);
      }))) {
    std::lock_guard<std::mutex> guard(buffer_->lock);
    buffer_->pending = false;
    buffer_->end_of_stream = true;
    return false;
  }
  return true;
}

void CefStreamResourceHandler::ReadOnFileThread(
    int bytes_to_read, CefRefPtr<CefCallback> callback) {
  std::vector<char> chunk(bytes_to_read);
  size_t total = 0, got;
  do {
    got = stream_->Read(chunk.data() + total, 1, chunk.size() - total);
    total += got;
  } while (got != 0 && total < chunk.size());
  chunk.resize(total);
  {
    std::lock_guard<std::mutex> guard(buffer_->lock);
    buffer_->chunk.swap(chunk);
    buffer_->offset = 0;
    buffer_->pending = false;
    buffer_->end_of_stream = total == 0;
  }
  callback->Continue();
}

void CefStreamResourceHandler::Cancel() {}
