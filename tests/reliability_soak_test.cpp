// Long runs through the library as a busy host drives it: browsers created
// and closed in batches, evaluations, captured loads and downloads, each in
// ten batches. After every activity the engine's live objects are back to
// none, and the process's memory, handles and windows are where they were
// after the activity's second batch (the first ones warm pools and caches).
// The figures are printed, batch by batch.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "support/browser_fixture.h"
#include "support/test_server.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::SlotCall;
using browser_fixture::WaitFor;

// The totals in the activity names, the 1000 in the captured bytes check and the 100 files checked
// on disk are written out for ten batches, so they must change together with this. At least two
// batches are needed, or no baseline is taken.
const int kBatches = 10;

// A new empty folder under the temporary folder, named for this run.
std::string NewFolder(const char* name) {
  char temp[MAX_PATH] = {0};
  GetTempPathA(MAX_PATH, temp);
  // The process id and tick count keep one run from finding another run's files, which would
  // otherwise pass the size check at the end of the download test.
  const std::string path = std::string(temp) + name + "-" +
                           std::to_string(GetCurrentProcessId()) + "-" +
                           std::to_string(GetTickCount());
  CreateDirectoryA(path.c_str(), nullptr);
  return path;
}

struct Figures {
  long long private_kib = 0;  // committed private memory
  long long working_kib = 0;  // resident memory
  long long handles = 0;  // the next handle value the process would get
  long long windows = 0;  // windows of this process, children included
};

// The count travels as a pointer inside the LPARAM. Returning TRUE keeps the enumeration going;
// FALSE would end it early and give too low a figure.
BOOL CALLBACK CountChild(HWND window, LPARAM count) {
  ++*reinterpret_cast<long long*>(count);
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // EnumWindows reports the top-level windows of every process on the desktop, so the others are
  // filtered out by process id.
  if (pid == GetCurrentProcessId()) {
    ++*reinterpret_cast<long long*>(count);
    // EnumChildWindows descends into grandchildren by itself, so CountChild must not recurse or
    // they would be counted twice.
    EnumChildWindows(window, CountChild, count);
  }
  return TRUE;
}

Figures Measure() {
  Figures f;
  PROCESS_MEMORY_COUNTERS_EX memory = {};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(),
                       reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                       sizeof(memory));
  f.private_kib = static_cast<long long>(memory.PagefileUsage) / 1024;
  f.working_kib = static_cast<long long>(memory.WorkingSetSize) / 1024;
  // Handle values are handed out lowest free first, so the value of a new
  // handle grows only when handles are kept: a leak shows as a climb.
  HANDLE probe = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Handle values are multiples of four, so the division turns one into a slot number: a handle of
  // 420 gives 105, and one kept handle moves the figure by about one.
  f.handles = reinterpret_cast<intptr_t>(probe) / 4;
  // The probe is closed at once so that measuring does not itself raise the next figure.
  CloseHandle(probe);
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&f.windows));
  return f;
}

// ExpectFlat waits for each of these to fall to zero, so a test has to give up its browsers,
// frames and hosts before it calls that.
const char* const kLiveTypes[] = {
    "CefBrowser",       "CefFrame",          "CefRequest",
    "CefResponse",      "CefPostData",       "CefPostDataElement",
    "CefDownloadItem",  "CefBeforeDownloadCallback",
    "CefDownloadItemCallback", "Download",   "CefV8Context",
    "CefProcessMessage"};

// What one activity did, batch by batch, and the check that it stayed flat.
class Activity {
 public:
  explicit Activity(const char* name) : name_(name) {}

  void AfterBatch(int batch) {
    const Figures f = Measure();
    std::printf("%-16s batch %2d: %8lld KiB private, %8lld KiB resident, "
                "next handle %5lld, %3lld windows\n",
                name_, batch + 1, f.private_kib, f.working_kib, f.handles,
                f.windows);
    std::fflush(stdout);
    if (batch == 1)
      second_ = f;
    if (batch > 1)
      largest_step_kib_ =
          std::max(largest_step_kib_, f.private_kib - last_.private_kib);
    last_ = f;
  }

  void ExpectFlat(long long memory_slack_kib) {
    for (const char* type : kLiveTypes) {
      EXPECT_TRUE(browser_fixture::WaitForLiveCount(type, 0))
          << name_ << ": " << browser_fixture::LiveCount(type) << " " << type
          << " left";
    }
    // A leak grows batch after batch; the heap taking a larger block once
    // (more work in flight at one moment on a loaded machine) is one step
    // and stays. So the growth less its largest single step must fit.
    EXPECT_LE(last_.private_kib - second_.private_kib - largest_step_kib_,
              memory_slack_kib)
        << name_ << ": memory grew from the second batch to the last (by "
        << last_.private_kib - second_.private_kib << " KiB, its largest step "
        << largest_step_kib_ << " KiB)";
    EXPECT_LE(last_.handles - second_.handles, 16)
        << name_ << ": handles grew from the second batch to the last";
    EXPECT_EQ(last_.windows, second_.windows)
        << name_ << ": windows grew from the second batch to the last";
  }

 private:
  const char* name_;
  Figures second_, last_;
  long long largest_step_kib_ = 0;
};

class Soak : public browser_fixture::BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    // Created before the first measurement, so the parent window is part of the baseline as well
    // as of the last figures.
    parent_ = browser_fixture::CreateParentWindow();
  }

  HWND parent_ = nullptr;
};

TEST_F(Soak, BrowsersCreatedAndClosedInBatches) {
  Activity activity("200 browsers");
  for (int batch = 0; batch < kBatches; ++batch) {
    std::vector<CefRefPtr<CefBrowser>> browsers;
    for (int i = 0; i < 20; ++i) {
      browsers.push_back(browser_fixture::CreateChildBrowser(parent_));
      ASSERT_TRUE(browsers.back()) << "batch " << batch << " browser " << i;
    }
    EXPECT_EQ(ZincManagerGetCount(), 20);
    ZincManagerCloseAllBrowser();
    for (auto& browser : browsers) {
      EXPECT_TRUE(browser_fixture::WaitForClosed(browser->GetIdentifier()));
      browser = nullptr;
    }
    ASSERT_TRUE(WaitFor([] { return ZincManagerGetCount() == 0; }));
    ASSERT_TRUE(browser_fixture::WaitForLiveCount("CefBrowser", 0));
    browser_fixture::ClearLog();
    activity.AfterBatch(batch);
  }
  activity.ExpectFlat(2048);
}

// Global because CountTwo is a plain function and is passed no user pointer here.
std::atomic<int> g_evaluated{0};

// Counts only the right answer. An error, an empty result or another value leaves the total short,
// and the check after the batch fails.
void ZINC_CALLBACK CountTwo(int kind, const char* text, int flag, int number,
                            double real, void* user, const char* error) {
  if (kind == 2 && number == 2)
    ++g_evaluated;
}

TEST_F(Soak, HundredThousandEvaluations) {
  CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
      parent_, "data:text/html,<title>eval</title>");
  ASSERT_TRUE(browser);
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
  ZincFrame* frame = ZincBrowserGetMainFrame(
      reinterpret_cast<ZincBrowser*>(browser.get()));
  ASSERT_TRUE(frame);
  Activity activity("100,000 evals");
  g_evaluated = 0;
  for (int batch = 0; batch < kBatches; ++batch) {
    for (int i = 0; i < 10000; ++i)
      ZincFrameEvalA(frame, "1 + 1", "soak.js", 1, CountTwo, nullptr, 0);
    EXPECT_EQ(g_evaluated.load(), (batch + 1) * 10000);
    activity.AfterBatch(batch);
  }
  ZincRelease(frame);
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
  activity.ExpectFlat(2048);
}

TEST_F(Soak, ThousandCapturedLoads) {
  CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(parent_);
  ASSERT_TRUE(browser);
  // The first page's load ends before the captured ones start.
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
  std::atomic<long long> captured{0};
  std::atomic<int> blocks{0};
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnBeforeResourceLoad),
      [](const SlotCall& call) { *static_cast<int*>(call.addresses[1]) = 1; });
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnResourceLoadComplete), [&](const SlotCall& call) {
        if (auto* body = static_cast<ZincCapturedBody*>(call.addresses[2])) {
          captured += body->size;
          ++blocks;
        }
      });
  const size_t kSize = 40000;  // more than one capture chunk
  const std::string url =
      test_server::HttpUrl("/net/data?size=" + std::to_string(kSize));
  ZincFrame* frame = ZincBrowserGetMainFrame(
      reinterpret_cast<ZincBrowser*>(browser.get()));
  Activity activity("1,000 captures");
  size_t loads = browser_fixture::MainFrameLoads(browser->GetIdentifier());
  for (int batch = 0; batch < kBatches; ++batch) {
    for (int i = 0; i < 100; ++i) {
      ZincFrameLoadURLA(frame, url.c_str());
      ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, loads));
      ++loads;
    }
    ASSERT_TRUE(WaitFor([&] { return blocks == (batch + 1) * 100; }))
        << blocks << " blocks after batch " << batch;
    browser_fixture::ClearLog();
    loads = 0;
    activity.AfterBatch(batch);
  }
  EXPECT_EQ(captured.load(), static_cast<long long>(kSize) * 1000);
  ZincRelease(frame);
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnBeforeResourceLoad), nullptr);
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnResourceLoadComplete), nullptr);
  activity.ExpectFlat(2048);
}

TEST_F(Soak, HundredDownloads) {
  CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(parent_);
  ASSERT_TRUE(browser);
  ZincBrowserHost* host =
      ZincBrowserGetHost(reinterpret_cast<ZincBrowser*>(browser.get()));
  const std::string folder = NewFolder("soak-downloads");
  std::atomic<int> started{0}, complete{0};
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnBeforeDownload), [&](const SlotCall& call) {
        auto* callback =
            static_cast<ZincBeforeDownloadCallback*>(call.addresses[1]);
        const std::string path =
            folder + "\\file" + std::to_string(started++) + ".bin";
        ZincDownloadCallbackContinue(callback, path.c_str(), 0);
      });
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnDownloadUpdated), [&](const SlotCall& call) {
        auto* item = static_cast<ZincDownloadItem*>(call.addresses[0]);
        if (ZincDownloadIsComplete(item) &&
            ZincDownloadGetReceivedBytes(item) == 100000)
          ++complete;
      });
  const std::string url = test_server::HttpUrl("/dl/fixed?size=100000");
  Activity activity("100 downloads");
  for (int batch = 0; batch < kBatches; ++batch) {
    for (int i = 0; i < 10; ++i)
      ZincBrowserHostStartDownloadA(host, url.c_str());
    ASSERT_TRUE(WaitFor([&] { return complete == (batch + 1) * 10; }, 30000))
        << complete << " complete after batch " << batch;
    browser_fixture::ClearLog();
    activity.AfterBatch(batch);
  }
  // Every file is on disk, whole.
  for (int i = 0; i < 100; ++i) {
    const std::string path = folder + "\\file" + std::to_string(i) + ".bin";
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard,
                                     &data))
        << path;
    EXPECT_EQ(data.nFileSizeLow, 100000u) << path;
  }
  ZincRelease(host);
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnBeforeDownload), nullptr);
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnDownloadUpdated), nullptr);
  activity.ExpectFlat(2048);
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
