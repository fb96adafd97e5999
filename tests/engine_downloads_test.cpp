// The runtime's downloads seen by a CEF client of its own: the default
// folder under the cache path, the Save-As dialog a download asks for,
// which the client's dialog handler shows or leaves, each answer ending
// the download where CEF would, and a download that outlives its browser
// ending with its request context or at shutdown.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_request_context.h"
#include "include/cef_resource_handler.h"
#include "include/cef_scheme.h"
#include "support/engine_start.h"
#include "support/test_support.h"

namespace {

using test_support::WaitUntil;

// main sets this before the engine starts, and the default-folder test builds the path it expects
// from it.
std::wstring g_cache;  // The cache path the runtime was started with.

// A copy of what one OnDownloadUpdated call reported, so the test thread never has to touch the
// CefDownloadItem itself.
struct Update {
  bool on_ui = false;
  bool complete = false;
  bool canceled = false;
  std::wstring full_path;
};

// The arguments of one OnFileDialog call. Of the accept filters just the number is kept, and mode
// starts at -1 so an unset record cannot pass for a real mode.
struct DialogCall {
  bool on_ui = false;
  int mode = -1;
  std::wstring title;
  std::wstring default_path;
  size_t filters = 0;
};

// One object serves as the client and its handlers, so each getter returns this. Callbacks record
// what they see under lock, and the test thread polls those records with WaitUntil.
class Client : public CefClient,
               public CefLifeSpanHandler,
               public CefDownloadHandler,
               public CefDialogHandler {
 public:
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override { return this; }
  CefRefPtr<CefDialogHandler> GetDialogHandler() override { return this; }

  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock);
    this->browser = browser;
  }
  // Drops the client's browser reference, which would otherwise keep the browser alive, and sets
  // the flag TearDown waits for.
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock);
    this->browser = nullptr;
    closed = true;
  }

  // Forwards the path and dialog choice the test set beforehand. With both at their defaults, an
  // empty path and false, the engine picks the folder and name itself and no dialog is asked for.
  void OnBeforeDownload(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefDownloadItem> item,
                        const CefString& suggested_name,
                        CefRefPtr<CefBeforeDownloadCallback> callback)
      override {
    suggested = suggested_name.ToWString();
    callback->Continue(continue_path, show_dialog);
  }
  void OnDownloadUpdated(CefRefPtr<CefBrowser> browser,
                         CefRefPtr<CefDownloadItem> item,
                         CefRefPtr<CefDownloadItemCallback> callback)
      override {
    Update u;
    u.on_ui = CefCurrentlyOn(TID_UI);
    u.complete = item->IsComplete();
    u.canceled = item->IsCanceled();
    u.full_path = item->GetFullPath().ToWString();
    // The item is read before the lock is taken, so lock is held just for the push.
    std::lock_guard<std::mutex> guard(lock);
    updates.push_back(u);
  }

  bool OnFileDialog(CefRefPtr<CefBrowser> browser, FileDialogMode mode,
                    const CefString& title, const CefString& default_file_path,
                    const std::vector<CefString>& accept_filters,
                    int selected_accept_filter,
                    CefRefPtr<CefFileDialogCallback> callback) override {
    DialogCall call;
    call.on_ui = CefCurrentlyOn(TID_UI);
    call.mode = mode;
    call.title = title.ToWString();
    call.default_path = default_file_path.ToWString();
    call.filters = accept_filters.size();
    {
      // The lock ends with this block, before the answer runs. An answer may lead straight into
      // OnDownloadUpdated, which takes the same non-recursive mutex and would deadlock.
      std::lock_guard<std::mutex> guard(lock);
      dialogs.push_back(call);
    }
    // With no answer set the dialog counts as not handled, the same result as the "not shown"
    // case.
    return answer_dialog ? answer_dialog(callback) : false;
  }

  // The end of the last download, once it came.
  bool Ended(Update* end) {
    std::lock_guard<std::mutex> guard(lock);
    // Returns the first ended update in the list, not the newest, so a test that downloads more
    // than once must clear updates in between or it gets the earlier end again.
    for (const Update& u : updates) {
      if (u.complete || u.canceled) {
        *end = u;
        return true;
      }
    }
    return false;
  }

  // Guards browser, closed, updates and dialogs.
  std::mutex lock;
  CefRefPtr<CefBrowser> browser;
  bool closed = false;
  std::vector<Update> updates;
  std::vector<DialogCall> dialogs;
  // Test thread, read on TID_UI while no download runs.
  CefString continue_path;
  bool show_dialog = false;
  std::wstring suggested;
  std::function<bool(CefRefPtr<CefFileDialogCallback>)> answer_dialog;

  IMPLEMENT_REFCOUNTING(Client);
};

// True for folders as well as files. A failed lookup of whatever kind counts as absent.
bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A body that stalls after its first 100 of 1000 bytes until its load is
// cancelled; each cancel is counted.
std::atomic<int> g_stalled_cancels{0};

class StallingHandler : public CefResourceHandler {
 public:
  bool ProcessRequest(CefRefPtr<CefRequest> request,
                      CefRefPtr<CefCallback> callback) override {
    callback->Continue();
    return true;
  }
  void GetResponseHeaders(CefRefPtr<CefResponse> response,
                          int64& response_length,
                          CefString& redirect_url) override {
    response_length = 1000;
    response->SetStatus(200);
    response->SetMimeType("application/octet-stream");
    CefResponse::HeaderMap headers;
    headers.insert(std::make_pair("Content-Disposition", "attachment"));
    response->SetHeaderMap(headers);
  }
  bool ReadResponse(void* data_out, int bytes_to_read, int& bytes_read,
                    CefRefPtr<CefCallback> callback) override {
    bytes_read = 0;
    if (sent_) {
      held_ = callback;  // Never continued.
      return true;
    }
    sent_ = true;
    bytes_read = bytes_to_read < 100 ? bytes_to_read : 100;
    memset(data_out, 'x', static_cast<size_t>(bytes_read));
    return true;
  }
  void Cancel() override {
    held_ = nullptr;
    ++g_stalled_cancels;
  }

 private:
  bool sent_ = false;
  CefRefPtr<CefCallback> held_;
  IMPLEMENT_REFCOUNTING(StallingHandler);
};

class StallingFactory : public CefSchemeHandlerFactory {
 public:
  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser> browser,
                                       CefRefPtr<CefFrame> frame,
                                       const CefString& scheme_name,
                                       CefRefPtr<CefRequest> request) override {
    return new StallingHandler;
  }
  IMPLEMENT_REFCOUNTING(StallingFactory);
};

const char kStalledUrl[] = "http://stall.test/stalled.bin";

// The partial file of the download left running into CefShutdown, and the
// cancels counted before it.
std::wstring g_left_partial;
int g_cancels_before_shutdown = 0;

class EngineDownloads : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"zinc_engine_dl_" +
              std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    parent_ = CreateWindowExW(0, L"STATIC", L"downloads", WS_OVERLAPPEDWINDOW,
                              0, 0, 320, 240, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_TRUE(parent_);
    client_ = new Client;
    browser_ = OpenBrowser(client_, nullptr);
    ASSERT_TRUE(browser_);
  }

  // A browser in |parent_| for |client|, in |context| (the global one for
  // null), once created; null when it is not.
  CefRefPtr<CefBrowser> OpenBrowser(CefRefPtr<Client> client,
                                    CefRefPtr<CefRequestContext> context) {
    CefWindowInfo info;
    RECT rect = {0, 0, 300, 200};
    info.SetAsChild(parent_, rect);
    if (!CefBrowserHost::CreateBrowser(info, client.get(), "",
                                       CefBrowserSettings(), context))
      return nullptr;
    WaitUntil([&] {
      std::lock_guard<std::mutex> guard(client->lock);
      return client->browser.get() != nullptr;
    });
    std::lock_guard<std::mutex> guard(client->lock);
    return client->browser;
  }

  void TearDown() override {
    if (browser_)
      browser_->GetHost()->CloseBrowser(true);
    browser_ = nullptr;
    EXPECT_TRUE(WaitUntil([this] {
      std::lock_guard<std::mutex> guard(client_->lock);
      return client_->closed;
    }));
    client_ = nullptr;
    DestroyWindow(parent_);
    if (left_for_shutdown_)
      return;  // Checked after CefShutdown (main).
    for (const char* type : {"Download", "CefDownloadItem",
                             "CefBeforeDownloadCallback",
                             "CefDownloadItemCallback",
                             "DownloadSaveAsCallback"}) {
      EXPECT_TRUE(WaitUntil(
          [type] { return cef_control::LiveObjectCount(type) == 0; }))
          << type << ": " << cef_control::LiveObjectCount(type);
    }
  }

  // Starts a download and blocks until it completes or is cancelled. On a timeout it records a
  // failure and returns an Update with both flags false.
  Update Download(const std::string& url) {
    browser_->GetHost()->StartDownload(url);
    Update end;
    EXPECT_TRUE(WaitUntil([&] { return client_->Ended(&end); }))
        << "the download did not end";
    return end;
  }

  std::wstring folder_;
  bool left_for_shutdown_ = false;  // A download runs on into CefShutdown.
  HWND parent_ = nullptr;
  CefRefPtr<Client> client_;
  CefRefPtr<CefBrowser> browser_;
};

// With a cache path set, a download given no path goes to the Downloads
// folder under it, made when missing.
TEST_F(EngineDownloads, DefaultFolderIsUnderTheCachePath) {
  // The client's path is still empty here. A data URL offers no file name, so the engine falls
  // back to "download" in the Downloads folder.
  Update end = Download("data:text/plain,cached");
  EXPECT_TRUE(end.complete);
  EXPECT_EQ(end.full_path, g_cache + L"\\Downloads\\download");
  EXPECT_TRUE(Exists(end.full_path));
  // Also leaves the Downloads folder empty, which main needs in order to remove it.
  DeleteFileW(end.full_path.c_str());
}

// show_dialog asks the dialog handler, on the UI thread, for a save path,
// offering the path the download would take. What the handler answers
// decides where the download goes, or that it goes nowhere.
TEST_F(EngineDownloads, SaveDialogDecides) {
  // The offered path goes in through Continue in OnBeforeDownload and the chosen one through the
  // dialog, so the file's place shows which of them won.
  const std::wstring offered = folder_ + L"offered.txt";
  const std::wstring chosen = folder_ + L"chosen.txt";
  struct Case {
    const char* name;
    std::function<bool(CefRefPtr<CefFileDialogCallback>)> answer;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"a path chosen",
       [&](CefRefPtr<CefFileDialogCallback> cb) {
         // Two paths are given to show that the first is used: the download must end at chosen.
         cb->Continue(0, {CefString(chosen), CefString(L"C:\\other.txt")});
         return true;
       },
       true},
      {"cancelled",
       [](CefRefPtr<CefFileDialogCallback> cb) {
         cb->Cancel();
         return true;
       },
       false},
      {"no path", [](CefRefPtr<CefFileDialogCallback> cb) {
         cb->Continue(0, {});
         return true;
       },
       false},
      {"released unanswered",
       [](CefRefPtr<CefFileDialogCallback>) { return true; }, false},
      {"not shown", [](CefRefPtr<CefFileDialogCallback>) { return false; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard<std::mutex> guard(client_->lock);
      // Without this, Ended would return the previous case's end at once, and the count of one
      // dialog per case would not hold.
      client_->updates.clear();
      client_->dialogs.clear();
    }
    client_->continue_path = offered;
    client_->show_dialog = true;
    client_->answer_dialog = c.answer;
    Update end = Download("data:text/plain,dialog");
    EXPECT_EQ(end.complete, c.complete);
    // A download ends in exactly one way, so canceled must be the opposite of complete.
    EXPECT_EQ(end.canceled, !c.complete);
    std::vector<DialogCall> dialogs;
    {
      std::lock_guard<std::mutex> guard(client_->lock);
      dialogs = client_->dialogs;
    }
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].on_ui);
    EXPECT_EQ(dialogs[0].mode,
              FILE_DIALOG_SAVE | FILE_DIALOG_OVERWRITEPROMPT_FLAG);
    EXPECT_EQ(dialogs[0].title, L"");
    EXPECT_EQ(dialogs[0].default_path, offered);
    EXPECT_EQ(dialogs[0].filters, 0u);
    // The offered path is never written, not even when the dialog picks another one.
    EXPECT_FALSE(Exists(offered));
    // Only the first case creates this file. It is deleted at the end of each pass, so a leftover
    // cannot mislead the next.
    EXPECT_EQ(Exists(chosen), c.complete);
    if (c.complete) {
      EXPECT_EQ(end.full_path, chosen);
    }
    DeleteFileW(chosen.c_str());
  }
  RemoveDirectoryW(folder_.c_str());
}

// A download whose browser closes runs on unheard; its partial file and
// its load end with the request context it started in, once the last
// reference to the context goes, and nobody hears of that end either.
TEST_F(EngineDownloads, ARunningDownloadEndsWithItsRequestContext) {
  CefRefPtr<CefRequestContext> context = CefRequestContext::CreateContext(
      CefRequestContextSettings(), nullptr);
  ASSERT_TRUE(context->RegisterSchemeHandlerFactory("http", "stall.test",
                                                    new StallingFactory));
  CefRefPtr<Client> client = new Client;
  const std::wstring target = folder_ + L"stalled.bin";
  const std::wstring partial = target + L".crdownload";
  client->continue_path = target;
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, context);
  ASSERT_TRUE(browser);
  browser->GetHost()->StartDownload(kStalledUrl);
  ASSERT_TRUE(WaitUntil([&] { return Exists(partial); }))
      << "the first bytes were not written";
  const int cancels = g_stalled_cancels.load();

  browser->GetHost()->CloseBrowser(true);
  browser = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(client->lock);
    return client->closed;
  }));
  size_t heard = 0;
  {
    std::lock_guard<std::mutex> guard(client->lock);
    heard = client->updates.size();
  }
  EXPECT_EQ(cef_control::LiveObjectCount("Download"), 1) << "it runs on";
  EXPECT_TRUE(Exists(partial));
  EXPECT_EQ(g_stalled_cancels.load(), cancels);

  context = nullptr;
  EXPECT_TRUE(
      WaitUntil([] { return cef_control::LiveObjectCount("Download") == 0; }));
  EXPECT_TRUE(WaitUntil([&] { return !Exists(partial); }));
  EXPECT_FALSE(Exists(target));
  EXPECT_TRUE(WaitUntil([&] { return g_stalled_cancels.load() > cancels; }))
      << "the load was not cancelled";
  std::lock_guard<std::mutex> guard(client->lock);
  EXPECT_EQ(client->updates.size(), heard) << "nobody hears of the end";
}

// A download whose browser closed and whose context is the global one runs
// until CefShutdown, which ends it: its load cancelled, its partial file
// removed, nothing of it alive (checked in main, after the shutdown).
TEST_F(EngineDownloads, ARunningDownloadEndsAtShutdown) {
  ASSERT_TRUE(CefRegisterSchemeHandlerFactory("http", "stall.test",
                                              new StallingFactory));
  const std::wstring target = folder_ + L"left.bin";
  g_left_partial = target + L".crdownload";
  client_->continue_path = target;
  browser_->GetHost()->StartDownload(kStalledUrl);
  ASSERT_TRUE(WaitUntil([] { return Exists(g_left_partial); }))
      << "the first bytes were not written";
  g_cancels_before_shutdown = g_stalled_cancels.load();
  left_for_shutdown_ = true;
}

}  // namespace

int main(int argc, char** argv) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  g_cache = std::wstring(temp) + L"zinc_engine_dl_cache_" +
            std::to_wstring(GetCurrentProcessId());
  test_support::EngineSuite suite;
  suite.settings = test_support::SingleProcessSettings();
  CefString(&suite.settings.cache_path) = g_cache;
  // The engine's last writes go to the cache until CefShutdown.
  suite.after_shutdown = [] {
    RemoveDirectoryW((g_cache + L"\\Downloads").c_str());
    RemoveDirectoryW(g_cache.c_str());
    if (g_left_partial.empty())
      return;  // The test did not run.
    const bool removed = !Exists(g_left_partial);
    const int alive = cef_control::LiveObjectCount("Download");
    const bool cancelled = g_stalled_cancels.load() > g_cancels_before_shutdown;
    RemoveDirectoryW(g_left_partial.substr(0, g_left_partial.rfind(L'\\'))
                         .c_str());
    if (!removed || alive || !cancelled) {
      fprintf(stderr,
              "CefShutdown left the running download: partial file %s, %d "
              "alive, load %s\n",
              removed ? "removed" : "left", alive,
              cancelled ? "cancelled" : "not cancelled");
      fflush(stderr);
      ExitProcess(1);
    }
  };
  return test_support::RunEngineSuite(argc, argv, suite);
}
