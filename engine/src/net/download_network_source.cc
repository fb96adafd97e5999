// Network URLs for downloads, until the network loader serves them.
#include "src/net/download_source.h"
#include "src/threads/closure_task.h"

namespace engine {

void OpenNetworkDownloadSource(const std::string& url, DownloadOpened done) {
  DownloadResponse response;
  response.url = url;
  response.original_url = url;
  PostClosure(TID_IO, [done, response] {
    done(ERR_NOT_IMPLEMENTED, response, nullptr);
  });
}

}  // namespace engine
