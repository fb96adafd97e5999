// The runtime's downloads seen by a CEF client of its own: the default
// folder under the cache path, and the Save-As dialog a download asks for,
// which the client's dialog handler shows or leaves, each answer ending
// the download where CEF would.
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
#include "support/engine_start.h"
#include "support/test_support.h"

namespace {

using test_support::WaitUntil;

std::wstring g_cache;  // The cache path the runtime was started with.

struct Update {
  bool on_ui = false;
  bool complete = false;
  bool canceled = false;
  std::wstring full_path;
};

struct DialogCall {
  bool on_ui = false;
  int mode = -1;
  std::wstring title;
  std::wstring default_path;
  size_t filters = 0;
};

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
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock);
    this->browser = nullptr;
    closed = true;
  }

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
      std::lock_guard<std::mutex> guard(lock);
      dialogs.push_back(call);
    }
    return answer_dialog ? answer_dialog(callback) : false;
  }

  // The end of the last download, once it came.
  bool Ended(Update* end) {
    std::lock_guard<std::mutex> guard(lock);
    for (const Update& u : updates) {
      if (u.complete || u.canceled) {
        *end = u;
        return true;
      }
    }
    return false;
  }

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

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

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
    CefWindowInfo info;
    RECT rect = {0, 0, 300, 200};
    info.SetAsChild(parent_, rect);
    ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client_.get(), "",
                                              CefBrowserSettings(), nullptr));
    ASSERT_TRUE(WaitUntil([this] {
      std::lock_guard<std::mutex> guard(client_->lock);
      return client_->browser.get() != nullptr;
    }));
    browser_ = client_->browser;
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
    for (const char* type : {"Download", "CefDownloadItem",
                             "CefBeforeDownloadCallback",
                             "CefDownloadItemCallback",
                             "DownloadSaveAsCallback"}) {
      EXPECT_TRUE(WaitUntil(
          [type] { return cef_control::LiveObjectCount(type) == 0; }))
          << type << ": " << cef_control::LiveObjectCount(type);
    }
  }

  Update Download(const std::string& url) {
    browser_->GetHost()->StartDownload(url);
    Update end;
    EXPECT_TRUE(WaitUntil([&] { return client_->Ended(&end); }))
        << "the download did not end";
    return end;
  }

  std::wstring folder_;
  HWND parent_ = nullptr;
  CefRefPtr<Client> client_;
  CefRefPtr<CefBrowser> browser_;
};

// With a cache path set, a download given no path goes to the Downloads
// folder under it, made when missing.
TEST_F(EngineDownloads, DefaultFolderIsUnderTheCachePath) {
  Update end = Download("data:text/plain,cached");
  EXPECT_TRUE(end.complete);
  EXPECT_EQ(end.full_path, g_cache + L"\\Downloads\\download");
  EXPECT_TRUE(Exists(end.full_path));
  DeleteFileW(end.full_path.c_str());
}

// show_dialog asks the dialog handler, on the UI thread, for a save path,
// offering the path the download would take. What the handler answers
// decides where the download goes, or that it goes nowhere.
TEST_F(EngineDownloads, SaveDialogDecides) {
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
      client_->updates.clear();
      client_->dialogs.clear();
    }
    client_->continue_path = offered;
    client_->show_dialog = true;
    client_->answer_dialog = c.answer;
    Update end = Download("data:text/plain,dialog");
    EXPECT_EQ(end.complete, c.complete);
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
    EXPECT_FALSE(Exists(offered));
    EXPECT_EQ(Exists(chosen), c.complete);
    if (c.complete) {
      EXPECT_EQ(end.full_path, chosen);
    }
    DeleteFileW(chosen.c_str());
  }
  RemoveDirectoryW(folder_.c_str());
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
  };
  return test_support::RunEngineSuite(argc, argv, suite);
}
