// The handlers' ways to steer a download. Each may be called from any
// thread and at any time; it hands its answer to the download on TID_UI.
// They know their download by a weak reference, so one kept after the
// download ended does nothing and keeps nothing alive.
#ifndef CEF_LIBCEF_NET_DOWNLOAD_CALLBACKS_H_
#define CEF_LIBCEF_NET_DOWNLOAD_CALLBACKS_H_

#include <atomic>
#include <memory>

#include "include/cef_dialog_handler.h"
#include "include/cef_download_handler.h"
#include "libcef/threads/live_objects.h"

namespace engine {

class DownloadJob;
typedef std::weak_ptr<DownloadJob> DownloadJobRef;

// Continues once; released without having continued, it cancels the
// download, as CEF's does.
class BeforeDownloadCallbackImpl : public CefBeforeDownloadCallback {
 public:
  explicit BeforeDownloadCallbackImpl(DownloadJobRef job);
  ~BeforeDownloadCallbackImpl();

  // CefBeforeDownloadCallback methods.
  void Continue(const CefString& download_path, bool show_dialog) OVERRIDE;

 private:
  const DownloadJobRef job_;
  std::atomic<bool> used_{false};
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(BeforeDownloadCallbackImpl);
};

class DownloadItemCallbackImpl : public CefDownloadItemCallback {
 public:
  explicit DownloadItemCallbackImpl(DownloadJobRef job);

  // CefDownloadItemCallback methods.
  void Cancel() OVERRIDE;
  void Pause() OVERRIDE;
  void Resume() OVERRIDE;

 private:
  const DownloadJobRef job_;
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(DownloadItemCallbackImpl);
};

// The Save-As dialog's answer: the first path chosen is the target; no
// path, Cancel, or release without an answer cancels the download.
class DownloadPathDialogCallback : public CefFileDialogCallback {
 public:
  explicit DownloadPathDialogCallback(DownloadJobRef job);
  ~DownloadPathDialogCallback();

  // CefFileDialogCallback methods.
  void Continue(int selected_accept_filter,
                const std::vector<CefString>& file_paths) OVERRIDE;
  void Cancel() OVERRIDE;

 private:
  void Answer(bool chosen, const std::wstring& path);

  const DownloadJobRef job_;
  std::atomic<bool> used_{false};
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(DownloadPathDialogCallback);
};

}  // namespace engine

#endif  // CEF_LIBCEF_NET_DOWNLOAD_CALLBACKS_H_
