// One download, from the response that starts it to its end. The UI thread
// runs its course and talks to the handlers: OnBeforeDownload, the Save-As
// dialog when asked for, OnDownloadUpdated. The IO thread reads the body
// from the source one piece at a time and only while the download is
// running and not paused; the FILE thread writes each piece to a temporary
// file beside the target and renames it once the body is complete.
//
// The temporary file enters the target's folder with the first piece of
// the body (or at the end of an empty one), not when the path is chosen:
// until then the folder holds nothing of the download, as in Chromium,
// whose download file sits in the system's temporary folder until its
// target is known, and the item has no full path.
//
// A download outlives its browser: once the browser closed it runs on
// unheard (no handler is called any more), as CEF's does, until it ends
// by itself, its callback cancels it, or the runtime shuts down.
#ifndef CEF_LIBCEF_NET_DOWNLOAD_JOB_H_
#define CEF_LIBCEF_NET_DOWNLOAD_JOB_H_

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "include/cef_browser.h"
#include "libcef/net/download_item.h"
#include "libcef/net/download_manager.h"
#include "libcef/net/download_source.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"

namespace engine {


// Tests only: |hook| runs on TID_UI inside every DownloadJob::Cancel that
// goes ahead, once the cancel is decided and before the download ends, so
// that a test can let the file's last step run in between. Null removes it.
void SetCancelDecidedHookForTesting(std::function<void()> hook);

class DownloadJob : public std::enable_shared_from_this<DownloadJob> {
 public:
  DownloadJob(uint32 id, CefRefPtr<CefBrowser> browser,
              std::shared_ptr<DownloadScope> scope,
              const DownloadResponse& response, DownloadSourcePtr source);
  ~DownloadJob();

  uint32 id() const { return id_; }
  int browser_id() const { return browser_id_; }
  // Whether the request context the download started in has gone.
  bool ScopeGone() const { return scope_.expired(); }

  // TID_UI. Asks the handler where the download goes (OnBeforeDownload).
  void Begin();

  // TID_UI. The handler's answers, through the callbacks.
  void ContinueTo(const std::wstring& path, bool show_dialog);
  void PathChosen(bool chosen, const std::wstring& path);  // Save-As dialog.
  void Pause();
  void Resume();
  // Ends the download where it stands and removes the partial file. Nothing
  // happens once the download has ended.
  void Cancel();
  // The browser closed: no handler hears of the download any more, and a
  // Save-As dialog asked for later is skipped, as CEF skips it without a
  // browser to show it in.
  void ForgetBrowser();

  // TID_UI. The file this download will write, once chosen.
  const std::wstring& target() const { return target_; }

 private:
  enum class Phase {
    kAwaitingPath,  // OnBeforeDownload ran; waiting for Continue.
    kChoosingPath,  // The Save-As dialog is open.
    kOpening,       // The target's folder is being made.
    kRunning,
    kEnded,  // Complete, cancelled or interrupted.
  };

  // TID_UI (ResumeReading also on TID_FILE).
  void StartWriting(const std::wstring& target);
  void OnFolderReady(bool ready);
  void OnBodyDone(int error);
  void End(bool complete);
  void NotifyUpdated();
  void NotifyProgress();  // A progress report, while running.
  // Any thread, under |lock_|: whether a read loop may start.
  bool CanStartReading() const;
  CefRefPtr<DownloadItemImpl> NewItem();  // A snapshot for one handler call.
  void ResumeReading();

  // TID_IO.
  void ReadNext();
  void OnRead(int error, std::string bytes);

  // TID_FILE.
  void PrepareFolder();
  bool EnsureFileOpen();  // Creates the temporary file on first use.
  void WritePiece(const std::string& bytes);
  void FinishFile(int error);
  void DiscardFile();

  CefTime Now() const;

  const uint32 id_;
  const int browser_id_;
  // Dropped when the download ends or the browser closes.
  CefRefPtr<CefBrowser> browser_;
  const std::weak_ptr<DownloadScope> scope_;
  const std::wstring suggested_name_;
  const DownloadSourcePtr source_;

  // TID_UI only.
  Phase phase_ = Phase::kAwaitingPath;
  std::wstring target_;

  // Shared by the three threads, under |lock_|.
  Lock lock_;
  DownloadState state_;
  // Where the handler put the download. The item shows it as its full path
  // only once the file holds some of the body (or all of an empty one): a
  // download still waiting for its first bytes has no path yet, as in CEF.
  std::wstring chosen_path_;
  bool paused_ = false;
  bool cancelled_ = false;   // Also set when the download fails.
  bool reading_ = false;     // A read loop is under way on TID_IO.
  bool body_read_ = false;   // The source has given its last piece.
  int pieces_in_flight_ = 0;  // Read, not yet written.
  bool file_done_ = false;   // The file is complete under its own name.

  // TID_FILE only.
  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::wstring temp_path_;
  ULONGLONG last_progress_tick_ = 0;
  // A delayed progress report is on its way: set on TID_FILE, reset on
  // TID_UI.
  std::atomic<bool> trailing_report_{false};
  ULONGLONG speed_tick_ = 0;
  int64 speed_bytes_ = 0;

  LiveObject live_;
};

}  // namespace engine

#endif  // CEF_LIBCEF_NET_DOWNLOAD_JOB_H_
