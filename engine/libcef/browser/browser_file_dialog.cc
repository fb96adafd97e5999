// File dialogs: a page's <input type=file> asking for files and the host's
// RunFileDialog. Both ask CefDialogHandler::OnFileDialog on the UI thread; a
// handler that takes the dialog answers through its callback, from any
// thread and at any time. Without one the engine, which has no dialog to
// show, notes the dialog in its log and ends it as cancelled.
#include <functional>
#include <memory>
#include <mutex>

#include "include/cef_dialog_handler.h"
#include "libcef/api/required_args.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/browser/browser_log.h"
#include "libcef/script/page_events.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

LiveCounter g_file_dialog_callback_counter("CefFileDialogCallback");

Lock g_file_dialog_log_lock;
std::vector<std::string>* g_file_dialog_log = nullptr;

void LogDefaultFileDialog(int mode, const CefString& title) {
  static const char* const kModes[] = {"open", "open multiple", "open folder",
                                       "save"};
  int type = mode & FILE_DIALOG_TYPE_MASK;
  std::string entry = std::string(type >= 0 && type < 4 ? kModes[type] : "?") +
                      ": " + title.ToString();
  std::lock_guard<Lock> guard(g_file_dialog_log_lock);
  if (!g_file_dialog_log)
    g_file_dialog_log = new std::vector<std::string>;
  AppendToLog(g_file_dialog_log, entry);
}

// The handler's way to answer. Answers once; released unanswered, it
// cancels the dialog.
class FileDialogCallbackImpl : public CefFileDialogCallback {
 public:
  FileDialogCallbackImpl(int selected_filter, FileDialogDone done)
      : selected_filter_(selected_filter),
        done_(std::move(done)),
        live_(g_file_dialog_callback_counter) {}
  ~FileDialogCallbackImpl() { Cancel(); }

  // CefFileDialogCallback methods. Any thread.
  void Continue(int selected_accept_filter,
                const std::vector<CefString>& file_paths) OVERRIDE {
    Finish(selected_accept_filter, file_paths);
  }
  void Cancel() OVERRIDE {
    Finish(selected_filter_, std::vector<CefString>());
  }

 private:
  void Finish(int selected_filter, const std::vector<CefString>& paths) {
    FileDialogDone done;
    {
      std::lock_guard<Lock> guard(lock_);
      done.swap(done_);
    }
    if (!done)
      return;
    std::vector<CefString> copy(paths);
    PostClosure(TID_UI,
                [done, selected_filter, copy] { done(selected_filter, copy); });
  }

  const int selected_filter_;
  Lock lock_;  // Guards |done_|: any thread may answer.
  FileDialogDone done_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(FileDialogCallbackImpl);
};

// The filters of an accept attribute: its comma-separated entries, trimmed.
std::vector<CefString> AcceptFilters(const std::string& accept) {
  std::vector<CefString> filters;
  size_t start = 0;
  while (start <= accept.size()) {
    size_t comma = accept.find(',', start);
    if (comma == std::string::npos)
      comma = accept.size();
    std::string entry = accept.substr(start, comma - start);
    size_t first = entry.find_first_not_of(" \t\r\n");
    size_t last = entry.find_last_not_of(" \t\r\n");
    if (first != std::string::npos)
      filters.push_back(CefString(entry.substr(first, last - first + 1)));
    start = comma + 1;
  }
  return filters;
}

}  // namespace

void BrowserImpl::OpenFileDialog(FileDialogMode mode, const CefString& title,
                                 const CefString& default_file_path,
                                 const std::vector<CefString>& accept_filters,
                                 int selected_accept_filter,
                                 FileDialogDone done) {
  CefRefPtr<CefFileDialogCallback> callback =
      new FileDialogCallbackImpl(selected_accept_filter, done);
  if (destruction_state_ != kNone)
    return;  // |callback| goes unanswered: the dialog is cancelled.
  CefRefPtr<CefDialogHandler> handler =
      client_.get() ? client_->GetDialogHandler() : NULL;
  if (handler.get() &&
      handler->OnFileDialog(this, mode, title, default_file_path,
                            accept_filters, selected_accept_filter,
                            callback)) {
    return;
  }
  LogDefaultFileDialog(mode, title);
  callback->Cancel();
}

void BrowserImpl::RunFileDialog(FileDialogMode mode, const CefString& title,
                                const CefString& default_file_path,
                                const std::vector<CefString>& accept_filters,
                                int selected_accept_filter,
                                CefRefPtr<CefRunFileDialogCallback> callback) {
  if (engine::AnyMissing(callback))
    return;
  LogHostCall("RunFileDialog");
  CefRefPtr<BrowserImpl> self(this);
  CefString title_copy(title), path_copy(default_file_path);
  std::vector<CefString> filters(accept_filters);
  auto open = [self, mode, title_copy, path_copy, filters,
               selected_accept_filter, callback] {
    self->OpenFileDialog(
        mode, title_copy, path_copy, filters, selected_accept_filter,
        [callback](int selected, const std::vector<CefString>& paths) {
          if (callback.get())
            callback->OnFileDialogDismissed(selected, paths);
        });
  };
  if (CurrentThreadId() == TID_UI)
    open();
  else
    PostClosure(TID_UI, open);
}

void BrowserImpl::ChooseFiles(CefRefPtr<FrameImpl> frame, int chooser_id,
                              bool multiple, const CefString& accept) {
  CefRefPtr<BrowserImpl> self(this);
  std::vector<CefString> filters = AcceptFilters(accept.ToString());
  PostClosure(TID_UI, [self, frame, chooser_id, multiple, filters] {
    self->OpenFileDialog(
        multiple ? FILE_DIALOG_OPEN_MULTIPLE : FILE_DIALOG_OPEN, CefString(),
        CefString(), filters, 0,
        [frame, chooser_id](int, const std::vector<CefString>& paths) {
          // The input hears of it on the render side, in its own context.
          PostClosure(TID_RENDERER, [frame, chooser_id, paths] {
            DeliverChosenFiles(frame->GetV8Context(), chooser_id, paths);
          });
        });
  });
}

std::vector<std::string> DefaultFileDialogs() {
  std::lock_guard<Lock> guard(g_file_dialog_log_lock);
  return g_file_dialog_log ? *g_file_dialog_log : std::vector<std::string>();
}

}  // namespace engine
