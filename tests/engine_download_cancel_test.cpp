// A cancel that meets the end of a download: the whole body has been read
// and its last write and rename wait on the FILE thread when the handler
// cancels, and they run while the cancel is under way. The download must
// end one way: cancelled with no file at the target, or complete with it.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "libcef/net/download_job.h"
#include "support/engine_start.h"
#include "support/function_task.h"
#include "support/test_support.h"

namespace {

using test_support::FunctionTask;
using test_support::WaitUntil;

// Runs nothing on |thread| and waits until it did.
bool TurnOver(CefThreadId thread) {
  auto ran = std::make_shared<std::atomic<bool>>(false);
  CefPostTask(thread, new FunctionTask([ran] { ran->store(true); }));
  return WaitUntil([&] { return ran->load(); });
}

class Client : public CefClient,
               public CefLifeSpanHandler,
               public CefDownloadHandler {
 public:
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override { return this; }

  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock);
    this->browser = browser;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override {
    std::lock_guard<std::mutex> guard(lock);
    browser = nullptr;
    closed = true;
  }

  void OnBeforeDownload(CefRefPtr<CefBrowser>, CefRefPtr<CefDownloadItem>,
                        const CefString&,
                        CefRefPtr<CefBeforeDownloadCallback> callback)
      override {
    callback->Continue(target, false);
  }

  // The first update comes once the file is open and before the first
  // read: the FILE thread is held from here, so that every write and the
  // rename queue up behind it.
  void OnDownloadUpdated(CefRefPtr<CefBrowser>,
                         CefRefPtr<CefDownloadItem> item,
                         CefRefPtr<CefDownloadItemCallback> callback)
      override {
    std::lock_guard<std::mutex> guard(lock);
    if (!running) {
      running = callback;
      std::shared_ptr<std::atomic<bool>> held = file_released;
      CefPostTask(TID_FILE, new FunctionTask([held] {
                    WaitUntil([&] { return held->load(); }, 20000);
                  }));
    }
    if (item->IsComplete() || item->IsCanceled()) {
      ended = true;
      complete = item->IsComplete();
      canceled = item->IsCanceled();
    }
  }

  std::mutex lock;
  CefRefPtr<CefBrowser> browser;
  bool closed = false;
  CefString target;
  CefRefPtr<CefDownloadItemCallback> running;
  std::shared_ptr<std::atomic<bool>> file_released =
      std::make_shared<std::atomic<bool>>(false);
  bool ended = false;
  bool complete = false;
  bool canceled = false;

  IMPLEMENT_REFCOUNTING(Client);
};

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(EngineDownloadCancel, ACancelMeetingTheLastWriteEndsOneWay) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring target = std::wstring(temp) + L"zinc_cancel_race_" +
                              std::to_wstring(GetCurrentProcessId()) +
                              L".txt";
  DeleteFileW(target.c_str());
  HWND parent = CreateWindowExW(0, L"STATIC", L"downloads",
                                WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_TRUE(parent);
  CefRefPtr<Client> client = new Client;
  client->target = target;
  CefWindowInfo info;
  RECT rect = {0, 0, 300, 200};
  info.SetAsChild(parent, rect);
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client.get(), "",
                                            CefBrowserSettings(), nullptr));
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(client->lock);
    return client->browser.get() != nullptr;
  }));
  CefRefPtr<CefBrowser> browser = client->browser;

  // Inside the cancel, the held writes and the rename run to their end.
  std::shared_ptr<std::atomic<bool>> released = client->file_released;
  engine::SetCancelDecidedHookForTesting([released] {
    released->store(true);
    TurnOver(TID_FILE);
  });

  browser->GetHost()->StartDownload("data:text/plain,the%20whole%20body");
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(client->lock);
    return client->running.get() != nullptr;
  }));
  // The body is read (a short chain of IO tasks) while the FILE thread is
  // held.
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(TurnOver(TID_IO));
  CefRefPtr<CefDownloadItemCallback> running;
  {
    std::lock_guard<std::mutex> guard(client->lock);
    running = client->running;
  }
  running->Cancel();
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(client->lock);
    return client->ended;
  }));
  engine::SetCancelDecidedHookForTesting(nullptr);
  released->store(true);
  ASSERT_TRUE(TurnOver(TID_FILE));
  ASSERT_TRUE(TurnOver(TID_UI));
  {
    std::lock_guard<std::mutex> guard(client->lock);
    EXPECT_NE(client->complete, client->canceled);
    EXPECT_EQ(Exists(target), client->complete)
        << (client->canceled ? "cancelled" : "complete");
    client->running = nullptr;
  }
  DeleteFileW(target.c_str());

  browser->GetHost()->CloseBrowser(true);
  browser = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(client->lock);
    return client->closed;
  }));
  DestroyWindow(parent);
}

}  // namespace

int main(int argc, char** argv) {
  return test_support::RunEngineSuite(argc, argv);
}
