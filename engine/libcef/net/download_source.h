// Where a download's bytes come from: a response whose headers have
// arrived and whose body is read piece by piece, only when the download
// asks for the next piece. Not asking is how a download waits for its
// handler, and how it pauses.
#ifndef CEF_LIBCEF_NET_DOWNLOAD_SOURCE_H_
#define CEF_LIBCEF_NET_DOWNLOAD_SOURCE_H_

#include <functional>
#include <memory>
#include <string>

#include "include/internal/cef_types.h"

namespace engine {

// What the response said about the body, all text UTF-8.
struct DownloadResponse {
  std::string url;           // After redirects.
  std::string original_url;  // As requested.
  std::string mime_type;     // Lower case, without parameters.
  std::string content_disposition;
  int64 total_bytes = 0;     // From Content-Length; 0 when unknown.
};

class DownloadSource {
 public:
  // A piece of the body (|error| 0, |bytes| not empty), the end of the body
  // (|error| 0, |bytes| empty), or a net error (< 0): nothing more follows.
  typedef std::function<void(int error, std::string bytes)> ReadDone;

  virtual ~DownloadSource() {}

  // TID_IO. Asks for the next piece; |done| runs later on TID_IO. One read
  // at a time.
  virtual void Read(ReadDone done) = 0;

  // TID_IO. Ends the transfer; a read under way never completes.
  virtual void Cancel() = 0;

  // TID_IO. The download's browser closed: the transfer goes on without
  // holding it.
  virtual void ForgetBrowser() {}
};

typedef std::shared_ptr<DownloadSource> DownloadSourcePtr;

// The outcome of opening a URL for a download: the response and its
// source, or a net error (< 0) and no source.
typedef std::function<void(int error, const DownloadResponse& response,
                           DownloadSourcePtr source)>
    DownloadOpened;

// TID_IO. Opens a file: or data: |url| (UTF-8) for a download; |done| runs
// later on TID_IO. Network URLs go through the loader (download_hook.h).
void OpenLocalDownloadSource(const std::string& url, DownloadOpened done);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_DOWNLOAD_SOURCE_H_
