#include "libcef/net/download_job.h"

#include "include/cef_client.h"
#include "include/cef_dialog_handler.h"
#include "include/cef_download_handler.h"
#include "libcef/net/download_callbacks.h"
#include "libcef/net/download_manager.h"
#include "libcef/net/download_names.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

Lock g_cancel_hook_lock;
std::function<void()>* g_cancel_hook = nullptr;  // under g_cancel_hook_lock

void RunCancelDecidedHook() {
  std::function<void()> hook;
  {
    std::lock_guard<Lock> guard(g_cancel_hook_lock);
    if (g_cancel_hook)
      hook = *g_cancel_hook;
  }
  if (hook)
    hook();
}

}  // namespace

void SetCancelDecidedHookForTesting(std::function<void()> hook) {
  std::lock_guard<Lock> guard(g_cancel_hook_lock);
  delete g_cancel_hook;
  g_cancel_hook = hook ? new std::function<void()>(std::move(hook)) : nullptr;
}

namespace {

LiveCounter g_job_counter("Download");

// Progress reaches the handler at most this often.
const ULONGLONG kProgressIntervalMs = 100;
// Pieces read and not yet written, at the most: reading goes on while the
// file thread writes.
const int kPiecesInFlight = 4;
// The speed is measured over windows of this length.
const ULONGLONG kSpeedWindowMs = 500;

// The client |browser| was created with; null once it has closed.
CefRefPtr<CefClient> ClientOf(CefRefPtr<CefBrowser> browser) {
  return browser.get() ? browser->GetHost()->GetClient() : nullptr;
}

CefRefPtr<CefDownloadHandler> DownloadHandlerOf(CefRefPtr<CefBrowser> browser) {
  CefRefPtr<CefClient> client = ClientOf(browser);
  return client.get() ? client->GetDownloadHandler() : nullptr;
}

bool PathTaken(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ||
         GetFileAttributesW(TemporaryPathFor(path).c_str()) !=
             INVALID_FILE_ATTRIBUTES ||
         IsDownloadTarget(path);
}

}  // namespace

DownloadJob::DownloadJob(uint32 id, CefRefPtr<CefBrowser> browser,
                         std::shared_ptr<DownloadScope> scope,
                         const DownloadResponse& response,
                         DownloadSourcePtr source)
    : id_(id),
      browser_id_(browser->GetIdentifier()),
      browser_(browser),
      scope_(scope),
      suggested_name_(
          SuggestedFileName(response.url, response.content_disposition)),
      source_(source),
      live_(g_job_counter) {
  state_.id = id;
  state_.url = response.url;
  state_.original_url = response.original_url;
  state_.mime_type = response.mime_type;
  state_.content_disposition = response.content_disposition;
  // As in CEF, the item's own suggested name is only one the request itself
  // suggested, which no load here does; the name made from the response
  // goes to OnBeforeDownload.
  state_.total_bytes = response.total_bytes > 0 ? response.total_bytes : 0;
  state_.in_progress = true;
  state_.start_time = Now();
}

DownloadJob::~DownloadJob() {
  // Normally closed by the FILE thread already; a runtime stopping with the
  // download under way leaves this last chance.
  if (file_ != INVALID_HANDLE_VALUE) {
    CloseHandle(file_);
    DeleteFileW(temp_path_.c_str());
  }
}

CefTime DownloadJob::Now() const {
  CefTime now;
  cef_time_now(&now);
  return now;
}

// ---------------------------------------------------------------------------
// TID_UI: the download's course.

void DownloadJob::Begin() {
  CefRefPtr<CefDownloadHandler> handler = DownloadHandlerOf(browser_);
  if (!handler.get()) {
    // Nobody to ask where it goes: the download is cancelled, as CEF does.
    Cancel();
    return;
  }
  CefRefPtr<DownloadItemImpl> item = NewItem();
  CefRefPtr<CefBeforeDownloadCallback> callback =
      new BeforeDownloadCallbackImpl(shared_from_this());
  handler->OnBeforeDownload(browser_.get(), item.get(), suggested_name_,
                            callback);
  item->Detach();
}

void DownloadJob::ContinueTo(const std::wstring& path, bool show_dialog) {
  if (phase_ != Phase::kAwaitingPath)
    return;
  std::wstring target =
      path.empty() ? UniquePathIn(DefaultDownloadFolder(), suggested_name_,
                                  PathTaken)
                   : AbsolutePath(path);
  if (!show_dialog) {
    StartWriting(target);
    return;
  }
  // Without a browser there is nothing to show the dialog in: the path
  // given is taken as it is, as CEF takes it.
  if (!browser_.get()) {
    StartWriting(target);
    return;
  }
  // The Save-As dialog is the dialog handler's to show; the runtime has
  // none of its own, so without a handler that takes it the download ends
  // as a dismissed dialog would end it.
  phase_ = Phase::kChoosingPath;
  CefRefPtr<CefClient> client = ClientOf(browser_);
  CefRefPtr<CefDialogHandler> dialogs =
      client.get() ? client->GetDialogHandler() : nullptr;
  CefRefPtr<DownloadPathDialogCallback> callback =
      new DownloadPathDialogCallback(shared_from_this());
  bool shown = dialogs.get() &&
               dialogs->OnFileDialog(
                   browser_.get(),
                   static_cast<CefDialogHandler::FileDialogMode>(
                       FILE_DIALOG_SAVE | FILE_DIALOG_OVERWRITEPROMPT_FLAG),
                   CefString(), target, std::vector<CefString>(), 0,
                   callback.get());
  if (!shown)
    callback->Cancel();
}

void DownloadJob::PathChosen(bool chosen, const std::wstring& path) {
  if (phase_ != Phase::kChoosingPath)
    return;
  if (!chosen) {
    Cancel();
    return;
  }
  StartWriting(AbsolutePath(path));
}

void DownloadJob::StartWriting(const std::wstring& target) {
  phase_ = Phase::kOpening;
  target_ = target;
  {
    std::lock_guard<Lock> guard(lock_);
    chosen_path_ = target;
  }
  std::shared_ptr<DownloadJob> self = shared_from_this();
  PostClosure(TID_FILE, [self] { self->PrepareFolder(); });
}

void DownloadJob::OnFolderReady(bool ready) {
  if (phase_ != Phase::kOpening)
    return;
  if (!ready) {
    End(false);
    return;
  }
  phase_ = Phase::kRunning;
  NotifyUpdated();  // The handler may pause or cancel right away.
  if (phase_ == Phase::kRunning)
    ResumeReading();
}

void DownloadJob::OnBodyDone(int error) {
  if (phase_ == Phase::kEnded)
    return;
  End(error == ERR_NONE);
}

void DownloadJob::Pause() {
  if (phase_ == Phase::kEnded)
    return;
  {
    std::lock_guard<Lock> guard(lock_);
    if (paused_)
      return;
    paused_ = true;
    state_.current_speed = 0;
  }
  if (phase_ == Phase::kRunning)
    NotifyUpdated();
}

void DownloadJob::Resume() {
  if (phase_ == Phase::kEnded)
    return;
  {
    std::lock_guard<Lock> guard(lock_);
    if (!paused_)
      return;
    paused_ = false;
  }
  if (phase_ != Phase::kRunning)
    return;
  NotifyUpdated();
  if (phase_ == Phase::kRunning)
    ResumeReading();
}

void DownloadJob::Cancel() {
  if (phase_ == Phase::kEnded)
    return;
  {
    // One decision under the lock, against FinishFile's: either the file is
    // complete already (its end is on the way), or from here on no write
    // and no rename happens and the download ends cancelled.
    std::lock_guard<Lock> guard(lock_);
    if (file_done_)
      return;
    cancelled_ = true;
  }
  RunCancelDecidedHook();
  End(false);
}

void DownloadJob::ForgetBrowser() {
  // A dialog open for the download stays the dialog handler's; its answer
  // still steers the download.
  browser_ = nullptr;
  DownloadSourcePtr source = source_;
  PostClosure(TID_IO, [source] { source->ForgetBrowser(); });
}

void DownloadJob::ResumeReading() {
  {
    std::lock_guard<Lock> guard(lock_);
    if (!CanStartReading())
      return;
    reading_ = true;
  }
  std::shared_ptr<DownloadJob> self = shared_from_this();
  PostClosure(TID_IO, [self] { self->ReadNext(); });
}

bool DownloadJob::CanStartReading() const {
  return !paused_ && !cancelled_ && !reading_ && !body_read_ &&
         pieces_in_flight_ < kPiecesInFlight;
}

void DownloadJob::End(bool complete) {
  bool had_started = phase_ != Phase::kAwaitingPath &&
                     phase_ != Phase::kChoosingPath;
  phase_ = Phase::kEnded;
  {
    std::lock_guard<Lock> guard(lock_);
    cancelled_ = !complete;
    state_.in_progress = false;
    state_.complete = complete;
    state_.canceled = !complete;
    state_.current_speed = 0;
    if (complete)
      state_.total_bytes = state_.received_bytes;
    state_.end_time = Now();
  }
  std::shared_ptr<DownloadJob> self = shared_from_this();
  if (!complete) {
    DownloadSourcePtr source = source_;
    PostClosure(TID_IO, [source] { source->Cancel(); });
    if (had_started)
      PostClosure(TID_FILE, [self] { self->DiscardFile(); });
  }
  NotifyUpdated();
  ForgetDownload(id_);
  browser_ = nullptr;
}

void DownloadJob::NotifyUpdated() {
  CefRefPtr<CefBrowser> browser = browser_;
  CefRefPtr<CefDownloadHandler> handler = DownloadHandlerOf(browser);
  if (!handler.get())
    return;
  CefRefPtr<DownloadItemImpl> item = NewItem();
  CefRefPtr<CefDownloadItemCallback> callback =
      new DownloadItemCallbackImpl(shared_from_this());
  handler->OnDownloadUpdated(browser.get(), item.get(), callback);
  item->Detach();
}

CefRefPtr<DownloadItemImpl> DownloadJob::NewItem() {
  std::lock_guard<Lock> guard(lock_);
  return new DownloadItemImpl(state_);
}

void DownloadJob::NotifyProgress() {
  if (phase_ == Phase::kRunning)
    NotifyUpdated();
}

// ---------------------------------------------------------------------------
// TID_IO: reading the body.

void DownloadJob::ReadNext() {
  {
    std::lock_guard<Lock> guard(lock_);
    // Reading stops while paused, and while enough pieces wait for the
    // file; the writes start it again.
    if (paused_ || cancelled_ || pieces_in_flight_ >= kPiecesInFlight) {
      reading_ = false;
      return;
    }
  }
  std::shared_ptr<DownloadJob> self = shared_from_this();
  source_->Read([self](int error, std::string bytes) {
    self->OnRead(error, std::move(bytes));
  });
}

void DownloadJob::OnRead(int error, std::string bytes) {
  std::shared_ptr<DownloadJob> self = shared_from_this();
  if (error != ERR_NONE || bytes.empty()) {
    {
      std::lock_guard<Lock> guard(lock_);
      body_read_ = true;
      reading_ = false;
    }
    PostClosure(TID_FILE, [self, error] { self->FinishFile(error); });
    return;
  }
  {
    std::lock_guard<Lock> guard(lock_);
    ++pieces_in_flight_;
  }
  auto piece = std::make_shared<const std::string>(std::move(bytes));
  PostClosure(TID_FILE, [self, piece] { self->WritePiece(*piece); });
  ReadNext();  // The next piece is read while this one is written.
}

// ---------------------------------------------------------------------------
// TID_FILE: the file.

void DownloadJob::PrepareFolder() {
  std::wstring target;
  {
    std::lock_guard<Lock> guard(lock_);
    if (cancelled_)
      return;
    target = chosen_path_;
  }
  temp_path_ = TemporaryPathFor(target);
  bool ready = CreateFolders(ParentFolder(target));
  speed_tick_ = GetTickCount64();
  std::shared_ptr<DownloadJob> self = shared_from_this();
  PostClosure(TID_UI, [self, ready] { self->OnFolderReady(ready); });
}

bool DownloadJob::EnsureFileOpen() {
  if (file_ == INVALID_HANDLE_VALUE) {
    file_ = CreateFileW(temp_path_.c_str(), GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_DELETE, NULL,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  }
  return file_ != INVALID_HANDLE_VALUE;
}

void DownloadJob::WritePiece(const std::string& bytes) {
  {
    std::lock_guard<Lock> guard(lock_);
    --pieces_in_flight_;
    if (cancelled_)
      return;
  }
  std::shared_ptr<DownloadJob> self = shared_from_this();
  if (!EnsureFileOpen()) {
    FinishFile(ERR_ACCESS_DENIED);
    return;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    DWORD count = 0;
    if (!WriteFile(file_, bytes.data() + written,
                   static_cast<DWORD>(bytes.size() - written), &count, NULL) ||
        count == 0)
      break;
    written += count;
  }
  if (written < bytes.size()) {
    FinishFile(ERR_FAILED);
    return;
  }
  ULONGLONG now = GetTickCount64();
  bool report = now - last_progress_tick_ >= kProgressIntervalMs;
  {
    std::lock_guard<Lock> guard(lock_);
    state_.received_bytes += static_cast<int64>(bytes.size());
    state_.full_path = chosen_path_;
    speed_bytes_ += static_cast<int64>(bytes.size());
    if (paused_) {
      state_.current_speed = 0;  // The piece was on its way; nothing flows.
    } else if (now - speed_tick_ >= kSpeedWindowMs) {
      state_.current_speed =
          speed_bytes_ * 1000 / static_cast<int64>(now - speed_tick_);
      speed_tick_ = now;
      speed_bytes_ = 0;
    } else if (state_.current_speed == 0 && now > speed_tick_) {
      state_.current_speed =
          speed_bytes_ * 1000 / static_cast<int64>(now - speed_tick_);
    }
  }
  // At most one report per interval, and always one after the last piece
  // of a burst, so that the handler ends up seeing every byte written.
  if (report) {
    last_progress_tick_ = now;
    PostClosure(TID_UI, [self] { self->NotifyProgress(); });
  } else if (!trailing_report_.exchange(true)) {
    PostClosure(
        TID_UI,
        [self] {
          self->trailing_report_ = false;
          self->NotifyProgress();
        },
        static_cast<int64>(kProgressIntervalMs -
                           (now - last_progress_tick_)));
  }
  ResumeReading();
}

void DownloadJob::FinishFile(int error) {
  std::shared_ptr<DownloadJob> self = shared_from_this();
  {
    // Under the lock, so that a cancel either comes first and the file is
    // discarded, or comes too late and the download completes.
    std::lock_guard<Lock> guard(lock_);
    if (cancelled_)
      return;
    // A body shorter than its announced length broke off: the file is not
    // complete, whatever the source said.
    if (error == ERR_NONE && state_.total_bytes > 0 &&
        state_.received_bytes < state_.total_bytes)
      error = ERR_CONNECTION_CLOSED;
    // An empty body makes its file only now.
    if (error == ERR_NONE && !EnsureFileOpen())
      error = ERR_ACCESS_DENIED;
    if (error == ERR_NONE) {
      CloseHandle(file_);
      file_ = INVALID_HANDLE_VALUE;
      if (MoveFileExW(temp_path_.c_str(), chosen_path_.c_str(),
                      MOVEFILE_REPLACE_EXISTING)) {
        file_done_ = true;
        state_.full_path = chosen_path_;
      }
      else
        error = ERR_ACCESS_DENIED;
    }
  }
  if (error != ERR_NONE)
    DiscardFile();
  PostClosure(TID_UI, [self, error] { self->OnBodyDone(error); });
}

void DownloadJob::DiscardFile() {
  if (file_ != INVALID_HANDLE_VALUE) {
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }
  if (!temp_path_.empty())
    DeleteFileW(temp_path_.c_str());
}

}  // namespace engine
