#include "libcef/net/download_hook.h"

#include <stdlib.h>

#include <deque>

#include "include/cef_client.h"
#include "libcef/net/download_manager.h"
#include "libcef/net/download_names.h"
#include "libcef/net/download_source.h"
#include "libcef/net/net_request.h"
#include "libcef/threads/closure_task.h"
#include "libcef/util/ascii_text.h"

namespace engine {
namespace download_hook {

namespace {

// Body bytes a download may hold unread before its load pauses.
const size_t kQueueLimit = 1024 * 1024;

// "text/html; charset=utf-8" -> "text/html".
std::string BareMimeType(const std::string& mime_type) {
  return TrimChars(ToLowerAscii(mime_type.substr(0, mime_type.find(';'))),
                   " \t");
}

// What a browser shows rather than saves: text (but for the kinds that
// belong to other programs), images, and the script and markup types.
bool IsShownMimeType(const std::string& mime_type) {
  if (mime_type.empty())
    return true;  // Sniffed as a page.
  static const char* const kSavedText[] = {
      "text/csv", "text/x-csv", "text/comma-separated-values",
      "text/tab-separated-values", "text/tsv", "text/calendar",
      "text/x-vcalendar", "text/vcard", "text/x-vcard", "text/rtf"};
  if (mime_type.compare(0, 5, "text/") == 0) {
    for (const char* saved : kSavedText) {
      if (mime_type == saved)
        return false;
    }
    return true;
  }
  if (mime_type.compare(0, 6, "image/") == 0)
    return true;
  static const char* const kShown[] = {
      "application/xhtml+xml", "application/xml", "application/json",
      "application/javascript", "application/x-javascript",
      "application/ecmascript", "application/rss+xml",
      "application/atom+xml"};
  for (const char* shown : kShown) {
    if (mime_type == shown)
      return true;
  }
  return false;
}

// A download's view of a load taken over: the body pieces the load
// delivers, queued until the download reads them. The load runs only while
// the download wants more than it holds.
class LoadSource : public DownloadSource,
                   public std::enable_shared_from_this<LoadSource> {
 public:
  explicit LoadSource(std::shared_ptr<LoadHandle> load) : load_(load) {}

  // TID_IO. Routes the load's body here; the load stays paused until the
  // first read.
  void Attach() {
    std::weak_ptr<LoadSource> weak = shared_from_this();
    LoadCallbacks callbacks;
    callbacks.on_data = [weak](const char* data, size_t size) {
      if (std::shared_ptr<LoadSource> source = weak.lock())
        source->OnData(data, size);
    };
    callbacks.on_complete = [weak](int error, CefRefPtr<CefResponse>,
                                   int64_t) {
      if (std::shared_ptr<LoadSource> source = weak.lock())
        source->OnComplete(error);
    };
    load_->SetCallbacks(callbacks);
  }

  // DownloadSource methods (TID_IO).
  void Read(ReadDone done) override {
    if (cancelled_)
      return;
    if (!pieces_.empty()) {
      std::string piece = std::move(pieces_.front());
      pieces_.pop_front();
      queued_ -= piece.size();
      if (paused_ && !ended_ && queued_ < kQueueLimit / 2)
        SetPaused(false);
      Deliver(done, ERR_NONE, std::move(piece));
      return;
    }
    if (ended_) {
      Deliver(done, end_error_, std::string());
      return;
    }
    pending_ = done;
    if (paused_)
      SetPaused(false);
  }

  void Cancel() override {
    cancelled_ = true;
    pending_ = nullptr;
    pieces_.clear();
    load_->Cancel();
  }

  void ForgetBrowser() override { load_->ForgetBrowser(); }

 private:
  void OnData(const char* data, size_t size) {
    if (cancelled_ || !size)
      return;
    if (pending_) {
      ReadDone done = std::move(pending_);
      pending_ = nullptr;
      Deliver(done, ERR_NONE, std::string(data, size));
    } else {
      pieces_.emplace_back(data, size);
      queued_ += size;
    }
    if (!paused_ && queued_ >= kQueueLimit)
      SetPaused(true);
  }

  void OnComplete(int error) {
    ended_ = true;
    end_error_ = error;
    if (pending_ && pieces_.empty()) {
      ReadDone done = std::move(pending_);
      pending_ = nullptr;
      Deliver(done, error, std::string());
    }
  }

  void SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
      load_->Pause();
    else
      load_->Resume();
  }

  // Reads complete in a task of their own, never inside the call.
  static void Deliver(const ReadDone& done, int error, std::string bytes) {
    PostClosure(TID_IO, [done, error, bytes = std::move(bytes)]() mutable {
      done(error, std::move(bytes));
    });
  }

  const std::shared_ptr<LoadHandle> load_;
  // TID_IO only.
  std::deque<std::string> pieces_;
  size_t queued_ = 0;
  ReadDone pending_;
  bool paused_ = true;  // A load taken over starts paused.
  bool ended_ = false;
  int end_error_ = ERR_NONE;
  bool cancelled_ = false;
};

}  // namespace

bool IsDownload(CefRefPtr<CefRequest> request,
                CefRefPtr<CefResponse> response) {
  if (response->GetStatus() >= 400)
    return false;
  if (IsAttachmentDisposition(
          response->GetHeader("Content-Disposition").ToString()))
    return true;
  return !IsShownMimeType(BareMimeType(response->GetMimeType().ToString()));
}

bool TakeOver(CefRefPtr<CefBrowser> browser, const std::string& original_url,
              CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response,
              std::shared_ptr<LoadHandle> load) {
  // A browser that has closed has given back its client and takes no
  // download.
  if (!browser.get() || !browser->GetHost()->GetClient().get())
    return false;
  if (response->GetStatus() >= 400) {
    // Only a download asked for by URL gets here with an error: the
    // server's error page is not the file, so nothing is saved.
    load->Cancel();
    return true;
  }
  DownloadResponse info;
  info.url = request->GetURL().ToString();
  info.original_url = original_url;
  info.mime_type = BareMimeType(response->GetMimeType().ToString());
  info.content_disposition =
      response->GetHeader("Content-Disposition").ToString();
  int64 expected = static_cast<ResponseImpl*>(response.get())->ExpectedLength();
  info.total_bytes = expected > 0 ? expected : 0;
  std::shared_ptr<LoadSource> source = std::make_shared<LoadSource>(load);
  source->Attach();
  BeginDownload(browser, info, source);
  return true;
}

void StartNetworkDownload(CefRefPtr<CefBrowser> browser,
                          const std::string& url) {
  LoadParams params;
  params.browser = browser;
  params.frame = browser->GetMainFrame();
  params.request = CefRequest::Create();
  params.request->SetURL(url);
  params.resource_type = RT_MAIN_FRAME;
  params.is_download = true;
  StartResourceLoad(params, LoadCallbacks());
}

}  // namespace download_hook
}  // namespace engine
