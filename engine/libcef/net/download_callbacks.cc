#include "libcef/net/download_callbacks.h"

#include <functional>

#include "libcef/net/download_job.h"
#include "libcef/threads/closure_task.h"

namespace engine {

namespace {

LiveCounter g_before_counter("CefBeforeDownloadCallback");
LiveCounter g_item_callback_counter("CefDownloadItemCallback");
LiveCounter g_dialog_counter("DownloadSaveAsCallback");

// Runs |step| on the download on TID_UI, if the download is still there
// by then.
void OnJob(const DownloadJobRef& job,
           std::function<void(DownloadJob& job)> step) {
  PostClosure(TID_UI, [job, step] {
    if (std::shared_ptr<DownloadJob> live = job.lock())
      step(*live);
  });
}

}  // namespace

BeforeDownloadCallbackImpl::BeforeDownloadCallbackImpl(DownloadJobRef job)
    : job_(job), live_(g_before_counter) {}

BeforeDownloadCallbackImpl::~BeforeDownloadCallbackImpl() {
  if (!used_.exchange(true))
    OnJob(job_, [](DownloadJob& job) { job.Cancel(); });
}

void BeforeDownloadCallbackImpl::Continue(const CefString& download_path,
                                          bool show_dialog) {
  if (used_.exchange(true))
    return;
  std::wstring path = download_path.ToWString();
  OnJob(job_, [path, show_dialog](DownloadJob& job) {
    job.ContinueTo(path, show_dialog);
  });
}

DownloadItemCallbackImpl::DownloadItemCallbackImpl(DownloadJobRef job)
    : job_(job), live_(g_item_callback_counter) {}

void DownloadItemCallbackImpl::Cancel() {
  OnJob(job_, [](DownloadJob& job) { job.Cancel(); });
}

void DownloadItemCallbackImpl::Pause() {
  OnJob(job_, [](DownloadJob& job) { job.Pause(); });
}

void DownloadItemCallbackImpl::Resume() {
  OnJob(job_, [](DownloadJob& job) { job.Resume(); });
}

DownloadPathDialogCallback::DownloadPathDialogCallback(DownloadJobRef job)
    : job_(job), live_(g_dialog_counter) {}

DownloadPathDialogCallback::~DownloadPathDialogCallback() {
  Answer(false, std::wstring());
}

void DownloadPathDialogCallback::Continue(
    int selected_accept_filter, const std::vector<CefString>& file_paths) {
  if (file_paths.empty() || file_paths[0].empty())
    Answer(false, std::wstring());
  else
    Answer(true, file_paths[0].ToWString());
}

void DownloadPathDialogCallback::Cancel() { Answer(false, std::wstring()); }

void DownloadPathDialogCallback::Answer(bool chosen, const std::wstring& path) {
  if (used_.exchange(true))
    return;
  OnJob(job_, [chosen, path](DownloadJob& job) {
    job.PathChosen(chosen, path);
  });
}

}  // namespace engine
