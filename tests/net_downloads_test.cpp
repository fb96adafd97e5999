// Downloads as the host sees them: slot 27 announcing a download and
// continuing it (inside the call or later, from another thread), slot 28
// reporting its start, progress and end through download items read with
// the item exports, pausing, resuming and cancelling through the item
// callback, the file on disk byte for byte, names in both code pages, the
// default folder, and nothing left alive once a browser has closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control/cef_control.h"
#include "include/cef_browser.h"
#include "support/browser_fixture.h"
#include "support/test_server.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::SlotCall;
using browser_fixture::WaitFor;

const int kBeforeDownload = ZINC_SLOT_INDEX(OnBeforeDownload);
const int kDownloadUpdated = ZINC_SLOT_INDEX(OnDownloadUpdated);

// ---------------------------------------------------------------------------
// Reading items through the exports.

template <typename Getter>
std::string ItemText(Getter getter, ZincDownloadItem* item) {
  int length = getter(item, nullptr, 0);
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    EXPECT_EQ(getter(item, &text[0], length), length);
  }
  return text;
}

// What one slot-28 call (or the slot-27 call) showed of its item.
struct Snapshot {
  DWORD thread = 0;
  int valid = 0, in_progress = 0, complete = 0, canceled = 0;
  long long speed = 0;
  int percent = 0;
  long long total = 0, received = 0;
  ZincTime start = {}, end = {};
  std::string full_path, url, original_url, suggested, disposition, mime;
  unsigned int id = 0;
};

Snapshot Read(ZincDownloadItem* item) {
  Snapshot s;
  s.thread = GetCurrentThreadId();
  s.valid = ZincDownloadIsValid(item);
  s.in_progress = ZincDownloadIsInProgress(item);
  s.complete = ZincDownloadIsComplete(item);
  s.canceled = ZincDownloadIsCanceled(item);
  s.speed = ZincDownloadGetCurrentSpeed(item);
  s.percent = ZincDownloadGetPercentComplete(item);
  s.total = ZincDownloadGetTotalBytes(item);
  s.received = ZincDownloadGetReceivedBytes(item);
  ZincDownloadGetStartTime(item, &s.start);
  ZincDownloadGetEndTime(item, &s.end);
  s.full_path = ItemText(ZincDownloadGetFullPath, item);
  s.id = ZincDownloadGetId(item);
  s.url = ItemText(ZincDownloadGetURL, item);
  s.original_url = ItemText(ZincDownloadGetOriginalUrl, item);
  s.suggested = ItemText(ZincDownloadGetSuggestedFileName, item);
  s.disposition = ItemText(ZincDownloadGetContentDisposition, item);
  s.mime = ItemText(ZincDownloadGetMimeType, item);
  return s;
}

// ---------------------------------------------------------------------------
// Files.

std::wstring Widen(const std::string& ansi) {
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(),
                              static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                      &wide[0], n);
  return wide;
}

std::string Narrow(const std::wstring& wide, UINT code_page = CP_ACP) {
  int n = WideCharToMultiByte(code_page, 0, wide.data(),
                              static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string text(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()),
                      &text[0], n, nullptr, nullptr);
  return text;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteAll(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
            nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

// Bytes that show a misplaced or lost piece: every 4-byte word is its own
// offset.
std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i / 4) >> (8 * (i % 4)));
  return bytes;
}

// "file:///C:/a/b.bin" for a Windows path, in UTF-8.
std::string FileUrl(const std::wstring& path) {
  std::string url = "file:///" + Narrow(path, CP_UTF8);
  for (char& c : url) {
    if (c == '\\')
      c = '/';
  }
  return url;
}

std::string Http(const std::string& path) { return test_server::HttpUrl(path); }

// A folder of its own for each test, removed with what is left in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    static int counter = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"zinc_downloads_" +
            std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(++counter) + L"\\";
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~ScratchFolder() { RemoveTree(path_); }
  const std::wstring& path() const { return path_; }
  std::wstring operator+(const std::wstring& name) const {
    return path_ + name;
  }
  // The names in the folder.
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((path_ + L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
      return names;
    do {
      std::wstring name = data.cFileName;
      if (name != L"." && name != L"..")
        names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
  }

 private:
  static void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
          continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveTree(folder + name + L"\\");
        else
          DeleteFileW((folder + name).c_str());
      } while (FindNextFileW(find, &data));
      FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
  }

  std::wstring path_;
};

// ---------------------------------------------------------------------------
// The fixture: a browser, and slots 27 and 28 recording what their items
// show and answering as each test says.

class Downloads : public browser_fixture::BrowserTest {
 protected:
  void SetUp() override {
    facts_ = test_support::CurrentCodePageFacts();
    if (UINT expected = test_support::ExpectedCodePage()) {
      ASSERT_EQ(facts_.code_page, expected) << "the run did not get its page";
    }
    BrowserTest::SetUp();
    parent_ = browser_fixture::CreateParentWindow();
    ASSERT_TRUE(parent_);
    browser_ = browser_fixture::CreateChildBrowser(parent_);
    ASSERT_TRUE(browser_);
    host_ = ZincBrowserGetHost(reinterpret_cast<ZincBrowser*>(browser_.get()));
    ASSERT_TRUE(host_);
    browser_fixture::SetHook(kBeforeDownload, [this](const SlotCall& call) {
      auto* item = static_cast<ZincDownloadItem*>(call.addresses[0]);
      auto* callback = static_cast<ZincBeforeDownloadCallback*>(
          call.addresses[1]);
      Snapshot s = Read(item);
      if (IsMarker(s)) {
        ZincDownloadCallbackContinue(
            callback, Narrow(folder_ + L"marker.bin").c_str(), 0);
        return;
      }
      {
        std::lock_guard<std::mutex> guard(lock_);
        before_.push_back(s);
        names_.push_back(call.texts[0].value_or("<null>"));
      }
      if (on_before_)
        on_before_(item, callback);
    });
    browser_fixture::SetHook(kDownloadUpdated, [this](const SlotCall& call) {
      auto* item = static_cast<ZincDownloadItem*>(call.addresses[0]);
      auto* callback =
          static_cast<ZincDownloadItemCallback*>(call.addresses[1]);
      Snapshot s = Read(item);
      if (IsMarker(s)) {
        if (s.complete || s.canceled)
          ++markers_ended_;
        return;
      }
      {
        std::lock_guard<std::mutex> guard(lock_);
        updates_.push_back(s);
      }
      if (on_updated_)
        on_updated_(s, callback);
    });
  }

  void TearDown() override {
    if (host_)
      ZincRelease(host_);
    if (browser_) {
      EXPECT_TRUE(browser_fixture::CloseAndWait(browser_));
    }
    // Nothing of any download outlives its browser.
    for (const char* type : {"Download", "CefDownloadItem",
                             "CefBeforeDownloadCallback",
                             "CefDownloadItemCallback"}) {
      EXPECT_TRUE(browser_fixture::WaitForLiveCount(type, 0))
          << type << ": " << browser_fixture::LiveCount(type) << " left";
    }
    BrowserTest::TearDown();
  }

  void StartW(const std::string& utf8_url) {
    ZincBrowserHostStartDownloadW(host_, utf8_url.c_str());
  }

  // Ends a window in which nothing may happen: a download of its own (16
  // KiB every 50 ms from the server, over the same threads as the others),
  // started now and waited for to its end. What the calls before it set
  // off has reached the slots by then: a running download has reported
  // progress, a cancelled one its end, a started one slot 27. The marker's
  // own events are not recorded. A closed browser lends a fresh one.
  void Marker() {
    CefRefPtr<CefBrowser> lent;
    ZincBrowserHost* host = host_;
    if (!browser_) {
      lent = browser_fixture::CreateChildBrowser(parent_);
      ASSERT_TRUE(lent);
      host = ZincBrowserGetHost(reinterpret_cast<ZincBrowser*>(lent.get()));
    }
    const int ended = markers_ended_.load();
    ZincBrowserHostStartDownloadW(host, Http(kMarkerPath).c_str());
    EXPECT_TRUE(WaitFor([&] { return markers_ended_.load() > ended; }))
        << "the marker download did not end";
    if (lent) {
      ZincRelease(host);
      EXPECT_TRUE(browser_fixture::CloseAndWait(lent));
    }
  }
  static bool IsMarker(const Snapshot& s) {
    return s.original_url.find(kMarkerPath) != std::string::npos;
  }
  static constexpr const char* kMarkerPath = "/dl/slow?size=50000&marker=1";

  // Continues every download to |path| (ANSI) inside slot 27.
  void ContinueTo(const std::string& path) {
    on_before_ = [path](ZincDownloadItem*, ZincBeforeDownloadCallback* cb) {
      ZincDownloadCallbackContinue(cb, path.c_str(), 0);
    };
  }

  void ClearUpdates() {
    std::lock_guard<std::mutex> guard(lock_);
    updates_.clear();
    before_.clear();
    names_.clear();
  }

  std::vector<Snapshot> Updates() {
    std::lock_guard<std::mutex> guard(lock_);
    return updates_;
  }
  std::vector<Snapshot> Befores() {
    std::lock_guard<std::mutex> guard(lock_);
    return before_;
  }
  std::vector<std::string> Names() {
    std::lock_guard<std::mutex> guard(lock_);
    return names_;
  }

  // Waits for an update that ends a download; its snapshot.
  Snapshot WaitForEnd(DWORD timeout_ms = 10000) {
    Snapshot last;
    bool ended = WaitFor(
        [&] {
          for (const Snapshot& s : Updates()) {
            if (s.complete || s.canceled) {
              last = s;
              return true;
            }
          }
          return false;
        },
        timeout_ms);
    EXPECT_TRUE(ended) << "the download did not end";
    return last;
  }

  // Progress only grows, every item is valid and on the UI thread, and it
  // ends complete at 100 % with every byte.
  void ExpectCompleteRun(long long size) {
    std::vector<Snapshot> updates = Updates();
    ASSERT_FALSE(updates.empty());
    const DWORD ui = cef_control::ThreadIdOf(TID_UI);
    long long received = 0;
    for (const Snapshot& s : updates) {
      EXPECT_EQ(s.thread, ui);
      EXPECT_EQ(s.valid, 1);
      EXPECT_GE(s.received, received) << "progress went back";
      received = s.received;
      EXPECT_EQ(s.id, updates[0].id);
    }
    EXPECT_EQ(updates[0].in_progress, 1) << "the first update is the start";
    const Snapshot& last = updates.back();
    EXPECT_EQ(last.complete, 1);
    EXPECT_EQ(last.in_progress, 0);
    EXPECT_EQ(last.canceled, 0);
    EXPECT_EQ(last.percent, 100);
    EXPECT_EQ(last.received, size);
    EXPECT_EQ(last.total, size);
    EXPECT_EQ(last.speed, 0);
    EXPECT_GE(last.end.year, 2020) << "the end time is set";
    EXPECT_EQ(updates[0].end.year, 0) << "no end time while running";
  }

  test_support::CodePageFacts facts_;
  HWND parent_ = nullptr;
  CefRefPtr<CefBrowser> browser_;
  ZincBrowserHost* host_ = nullptr;
  ScratchFolder folder_;
  std::mutex lock_;
  std::vector<Snapshot> before_;
  std::vector<std::string> names_;
  std::vector<Snapshot> updates_;
  std::function<void(ZincDownloadItem*, ZincBeforeDownloadCallback*)>
      on_before_;
  std::function<void(const Snapshot&, ZincDownloadItemCallback*)> on_updated_;
  std::atomic<int> markers_ended_{0};
};

// A download continued inside slot 27 lands byte for byte at the path
// given, without its temporary file; slot 27 saw the download before a
// path was chosen, slot 28 its whole course.
TEST_F(Downloads, ContinuedInsideSlot27WritesTheWholeFile) {
  const std::string bytes = PatternBytes(700 * 1024 + 3);
  WriteAll(folder_ + L"source.bin", bytes);
  const std::wstring target = folder_ + L"out\\saved.bin";  // folder made
  ContinueTo(Narrow(target));
  std::atomic<ZincDownloadItemCallback*> last{nullptr};
  on_updated_ = [&](const Snapshot& s, ZincDownloadItemCallback* cb) {
    if (s.complete) {
      ZincAddRef(cb);
      last = cb;
    }
  };
  const std::string url = FileUrl(folder_ + L"source.bin");
  StartW(url);

  Snapshot end = WaitForEnd();
  EXPECT_EQ(end.complete, 1);
  EXPECT_EQ(test_support::ReadFileBytes(target), bytes);
  EXPECT_FALSE(Exists(target + L".crdownload"));
  ExpectCompleteRun(static_cast<long long>(bytes.size()));

  // Once complete, the download is the host's file: a late pause, resume
  // or cancel changes nothing.
  const size_t updates = Updates().size();
  ASSERT_TRUE(last.load());
  ZincDownloadItemCallbackPause(last);
  ZincDownloadItemCallbackResume(last);
  ZincDownloadItemCallbackCancel(last);
  ZincRelease(last);
  Marker();
  EXPECT_EQ(test_support::ReadFileBytes(target), bytes);
  EXPECT_EQ(Updates().size(), updates);

  std::vector<Snapshot> before = Befores();
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].thread, cef_control::ThreadIdOf(TID_UI));
  EXPECT_EQ(before[0].valid, 1);
  EXPECT_EQ(before[0].in_progress, 1);
  EXPECT_EQ(before[0].received, 0);
  EXPECT_EQ(before[0].total, static_cast<long long>(bytes.size()));
  EXPECT_EQ(before[0].full_path, "") << "no path before Continue";
  EXPECT_EQ(before[0].url, url);
  EXPECT_EQ(before[0].original_url, url);
  // The item's suggested name is one the request suggested (none here, as
  // in CEF 3.2623); the name from the response reaches slot 27.
  EXPECT_EQ(before[0].suggested, "");
  EXPECT_EQ(Names(), std::vector<std::string>{"source.bin"});
  EXPECT_EQ(before[0].mime, "application/octet-stream");
  EXPECT_GE(before[0].start.year, 2020);
  EXPECT_GE(before[0].start.month, 1);
  EXPECT_NE(before[0].id, 0u);
  EXPECT_EQ(Names(), std::vector<std::string>{"source.bin"});
  EXPECT_EQ(end.full_path, Narrow(target));
  EXPECT_EQ(end.id, before[0].id);
  EXPECT_EQ(end.start.second, before[0].start.second);
}

// A host that keeps the callback and continues from another thread after
// slot 27 returned gets the same file, from disk or from the server (whose
// response waits unread meanwhile); its reference is its own to give back.
TEST_F(Downloads, ContinuedLaterFromAnotherThread) {
  const size_t size = 200 * 1024;
  WriteAll(folder_ + L"later.bin", PatternBytes(size));
  const std::string urls[] = {FileUrl(folder_ + L"later.bin"),
                              Http("/dl/fixed?size=204800")};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    ClearUpdates();
    std::atomic<ZincBeforeDownloadCallback*> kept{nullptr};
    on_before_ = [&](ZincDownloadItem*, ZincBeforeDownloadCallback* cb) {
      ZincAddRef(cb);
      kept = cb;
    };
    StartW(url);
    ASSERT_TRUE(WaitFor([&] { return kept.load() != nullptr; }));
    Marker();
    EXPECT_TRUE(Updates().empty()) << "nothing happens before Continue";

    const std::wstring target = folder_ + L"later-saved.bin";
    DeleteFileW(target.c_str());
    const std::string ansi_target = Narrow(target);
    std::thread worker([&] {
      ZincDownloadCallbackContinue(kept, ansi_target.c_str(), 0);
      ZincDownloadCallbackContinue(kept, "C:\\elsewhere.bin", 0);  // ignored
      ZincRelease(kept);
    });
    worker.join();
    WaitForEnd();
    EXPECT_EQ(test_support::ReadFileBytes(target), PatternBytes(size));
    ExpectCompleteRun(static_cast<long long>(size));
  }
}

// Cancelling, before any byte or with bytes written, ends the download as
// cancelled and leaves neither the file nor its temporary. The temporary
// file enters the folder with the first bytes, not before.
TEST_F(Downloads, CancelLeavesNoFile) {
  struct Case {
    const char* name;
    std::string url;
    std::function<bool(const Snapshot&)> cancel_when;
    bool file_at_cancel;
  };
  const std::vector<Case> cases = {
      {"at the start", Http("/dl/slow?size=2000000"),
       [](const Snapshot& s) { return s.received == 0; }, false},
      {"with bytes written", Http("/dl/slow?size=2000000"),
       [](const Snapshot& s) { return s.received > 0; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearUpdates();
    const std::wstring target = folder_ + L"cancelled.bin";
    ContinueTo(Narrow(target));
    bool cancelled = false;
    bool partial_file = false;
    on_updated_ = [&](const Snapshot& s, ZincDownloadItemCallback* cb) {
      if (!cancelled && s.in_progress && c.cancel_when(s)) {
        cancelled = true;
        partial_file = Exists(target + L".crdownload") || Exists(target);
        ZincDownloadItemCallbackCancel(cb);
        ZincDownloadItemCallbackCancel(cb);  // a second one changes nothing
      }
    };
    StartW(c.url);
    Snapshot end = WaitForEnd();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(end.canceled, 1);
    EXPECT_EQ(end.complete, 0);
    EXPECT_EQ(end.in_progress, 0);
    EXPECT_GE(end.end.year, 2020);
    // The file thread removes the partial file after the event.
    EXPECT_TRUE(WaitFor([&] {
      return !Exists(target) && !Exists(target + L".crdownload");
    }));
    Marker();
    EXPECT_EQ(Updates().back().canceled, 1) << "nothing after the end";
    EXPECT_EQ(partial_file, c.file_at_cancel)
        << "the temporary file comes with the first bytes";
    on_updated_ = nullptr;
  }
}

// A download nobody continues writes nothing: released unanswered it is
// cancelled at once. Kept unanswered it waits, and its browser's close
// leaves it waiting, unheard: the kept callback still decides, a Continue
// writing the file and a release ending it, with no slot called for it.
TEST_F(Downloads, NeverContinuedWritesNothing) {
  WriteAll(folder_ + L"orphan.bin", PatternBytes(1000));
  StartW(FileUrl(folder_ + L"orphan.bin"));
  Snapshot end = WaitForEnd();
  EXPECT_EQ(end.canceled, 1);
  EXPECT_EQ(end.full_path, "");
  EXPECT_EQ(Befores().size(), 1u);

  struct Case {
    const char* name;
    bool continued;  // Continued after the close, else released.
    int dialog;      // Continue's dialog argument: no browser shows one.
  };
  const Case cases[] = {{"continued after the close", true, 0},
                        {"continued with a dialog after the close", true,
                         0x100 | 1},
                        {"released after the close", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<ZincBeforeDownloadCallback*> kept{nullptr};
    on_before_ = [&](ZincDownloadItem*, ZincBeforeDownloadCallback* cb) {
      ZincAddRef(cb);
      kept = cb;
    };
    ClearUpdates();
    // A browser of its own, closed under the pending download.
    CefRefPtr<CefBrowser> closing =
        browser_fixture::CreateChildBrowser(parent_);
    ASSERT_TRUE(closing);
    ZincBrowserHost* host =
        ZincBrowserGetHost(reinterpret_cast<ZincBrowser*>(closing.get()));
    ZincBrowserHostStartDownloadW(host,
                                  FileUrl(folder_ + L"orphan.bin").c_str());
    ZincRelease(host);
    ASSERT_TRUE(WaitFor([&] { return kept.load() != nullptr; }));
    Marker();
    EXPECT_TRUE(Updates().empty()) << "pending, not cancelled";
    EXPECT_TRUE(browser_fixture::CloseAndWait(closing));
    Marker();
    EXPECT_TRUE(Updates().empty()) << "the close cancels nothing";
    EXPECT_TRUE(browser_fixture::WaitForLiveCount("Download", 1))
        << "still pending";

    const std::wstring late = folder_ + L"late.bin";
    if (c.continued)
      ZincDownloadCallbackContinue(kept, Narrow(late).c_str(), c.dialog);
    ZincRelease(kept);
    EXPECT_TRUE(browser_fixture::WaitForLiveCount("Download", 0))
        << "the download ended";
    EXPECT_EQ(test_support::ReadFileBytes(late),
              c.continued ? PatternBytes(1000) : std::string());
    EXPECT_EQ(Exists(late), c.continued);
    EXPECT_FALSE(Exists(late + L".crdownload"));
    Marker();
    EXPECT_TRUE(Updates().empty()) << "nobody hears of its end";
    for (const SlotCall& call : browser_fixture::Calls()) {
      EXPECT_NE(call.slot, ZINC_SLOT_INDEX(OnFileDialog)) << "no dialog";
    }
    DeleteFileW(late.c_str());
  }
}

// With no path the suggested name goes to the default folder (the temporary
// folder when no cache path is set), never replacing a file there; a null
// and an empty path do the same.
TEST_F(Downloads, EmptyPathUsesTheDefaultFolder) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring name =
      L"zinc-default-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  WriteAll(folder_ + name, "default folder");
  const std::wstring expected[] = {
      std::wstring(temp) + name,
      std::wstring(temp) + L"zinc-default-" +
          std::to_wstring(GetCurrentProcessId()) + L" (1).txt"};
  const char* const paths[] = {nullptr, ""};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ClearUpdates();
    const char* path = paths[i];
    on_before_ = [path](ZincDownloadItem*, ZincBeforeDownloadCallback* cb) {
      ZincDownloadCallbackContinue(cb, path, 0);
    };
    StartW(FileUrl(folder_ + name));
    Snapshot end = WaitForEnd();
    EXPECT_EQ(end.complete, 1);
    EXPECT_EQ(Widen(end.full_path), expected[i]);
    EXPECT_EQ(test_support::ReadFileBytes(expected[i]), "default folder");
  }
  for (const std::wstring& path : expected)
    DeleteFileW(path.c_str());
}

// Asking for the save dialog goes through slot 25 first; a host that shows
// none (slot 25 false) gets the download cancelled, with nothing written.
TEST_F(Downloads, SaveDialogRefusedCancels) {
  WriteAll(folder_ + L"dialog.bin", "dialog");
  const std::string target = Narrow(folder_ + L"dialog-saved.bin");
  on_before_ = [target](ZincDownloadItem*, ZincBeforeDownloadCallback* cb) {
    ZincDownloadCallbackContinue(cb, target.c_str(), 0x100 | 1);
  };
  StartW(FileUrl(folder_ + L"dialog.bin"));
  Snapshot end = WaitForEnd();
  EXPECT_EQ(end.canceled, 1);
  EXPECT_FALSE(Exists(Widen(target)));
}

// StartDownloadW reads its URL as UTF-8 and A as ANSI: characters outside
// ASCII reach the download intact through either (the body of a data: URL,
// saved as UTF-8; the path the server saw, which it sends back), while A
// given UTF-8 bytes reads them as ANSI text.
TEST_F(Downloads, StartDownloadUrlTextInBothCodePages) {
  const std::wstring target = folder_ + L"text.txt";
  ContinueTo(Narrow(target));
  struct Case {
    const char* name;
    bool wide;
    std::string url;
    std::string body;
  };
  const std::string utf8 = facts_.present_utf8;
  const std::string ansi = facts_.present_bytes;
  const std::string utf8_of_misread = Narrow(Widen(utf8), CP_UTF8);
  const std::vector<Case> cases = {
      {"data:, W", true, "data:text/plain," + utf8, utf8},
      {"data:, A", false, "data:text/plain," + ansi, utf8},
      {"data:, A given UTF-8", false, "data:text/plain," + utf8,
       utf8_of_misread},
      {"http, W", true, Http("/dl/path/w" + utf8), "/dl/path/w" + utf8},
      {"http, A", false, Http("/dl/path/a" + ansi), "/dl/path/a" + utf8},
      {"http, A given UTF-8", false, Http("/dl/path/u" + utf8),
       "/dl/path/u" + utf8_of_misread},
  };
  ASSERT_NE(utf8_of_misread, facts_.present_utf8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearUpdates();
    if (c.wide)
      ZincBrowserHostStartDownloadW(host_, c.url.c_str());
    else
      ZincBrowserHostStartDownloadA(host_, c.url.c_str());
    Snapshot end = WaitForEnd();
    EXPECT_EQ(end.complete, 1);
    EXPECT_EQ(end.mime, "text/plain");
    EXPECT_EQ(test_support::ReadFileBytes(target), c.body);
  }
  // A null or empty URL starts nothing.
  const size_t befores = Befores().size();
  ZincBrowserHostStartDownloadW(host_, nullptr);
  ZincBrowserHostStartDownloadW(host_, "");
  ZincBrowserHostStartDownloadA(host_, "");
  ZincBrowserHostStartDownloadW(nullptr, "data:,x");
  Marker();
  EXPECT_EQ(Befores().size(), befores);
}

// ---------------------------------------------------------------------------
// Over the loopback server.

// Attachments of fixed length and chunked, asked for by URL or reached by a
// navigation (directly, through a redirect, or by a type no page shows):
// each is saved whole, with what the response said about it.
TEST_F(Downloads, AttachmentsOverHttp) {
  struct Case {
    const char* name;
    bool navigate;
    std::string path;
    std::string original_path;  // differs after a redirect
    size_t size;
    bool length_known;
    std::string suggested, mime, disposition;
  };
  const std::string fixed_cd = "attachment; filename=\"fixed.bin\"";
  const std::vector<Case> cases = {
      {"fixed length", false, "/dl/fixed?size=300001", "", 300001, true,
       "fixed.bin", "application/x-zinc-test", fixed_cd},
      {"chunked", false, "/dl/chunked?size=250000", "", 250000, false,
       "chunked.bin", "application/x-zinc-test",
       "attachment; filename=\"chunked.bin\""},
      {"redirect", false, "/dl/fixed?size=1000", "/dl/redirect?size=1000",
       1000, true, "fixed.bin", "application/x-zinc-test", fixed_cd},
      {"navigation", true, "/dl/fixed?size=70000", "", 70000, true,
       "fixed.bin", "application/x-zinc-test", fixed_cd},
      {"navigation, redirect", true, "/dl/fixed?size=1000",
       "/dl/redirect?size=1000", 1000, true, "fixed.bin",
       "application/x-zinc-test", fixed_cd},
      {"navigation, type not shown", true, "/dl/octet?size=5000", "", 5000,
       true, "octet", "application/octet-stream", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearUpdates();
    const std::wstring target = folder_ + L"http.bin";
    DeleteFileW(target.c_str());
    ContinueTo(Narrow(target));
    const std::string first =
        Http(c.original_path.empty() ? c.path : c.original_path);
    if (c.navigate)
      browser_->GetMainFrame()->LoadURL(first);
    else
      StartW(first);
    Snapshot end = WaitForEnd();
    EXPECT_EQ(end.complete, 1);
    EXPECT_EQ(test_support::ReadFileBytes(target), PatternBytes(c.size));
    ExpectCompleteRun(static_cast<long long>(c.size));
    std::vector<Snapshot> before = Befores();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].url, Http(c.path));
    EXPECT_EQ(before[0].original_url, first);
    EXPECT_EQ(before[0].suggested, "");
    EXPECT_EQ(Names()[0], c.suggested);
    EXPECT_EQ(before[0].mime, c.mime);
    EXPECT_EQ(before[0].disposition, c.disposition);
    EXPECT_EQ(before[0].total, c.length_known ? (long long)c.size : 0);
    EXPECT_EQ(before[0].percent, c.length_known ? 0 : -1);
  }
}

// A name outside ASCII in Content-Disposition reaches slot 27 in the ANSI
// code page of the run.
TEST_F(Downloads, NonAsciiSuggestedName) {
  const std::wstring target = folder_ + L"named.txt";
  ContinueTo(Narrow(target));
  std::string escaped;
  for (unsigned char c : facts_.present_utf8) {
    char hex[4];
    snprintf(hex, sizeof(hex), "%%%02X", c);
    escaped += c < 0x80 ? std::string(1, static_cast<char>(c)) : hex;
  }
  StartW(Http("/dl/named?utf8=" + escaped));
  Snapshot end = WaitForEnd();
  EXPECT_EQ(end.complete, 1);
  EXPECT_EQ(test_support::ReadFileBytes(target), "named");
  const std::string expected = facts_.present_bytes + ".txt";
  EXPECT_EQ(Names(), std::vector<std::string>{expected});
  EXPECT_EQ(end.disposition,
            "attachment; filename=\"fallback.txt\"; filename*=UTF-8''" +
                escaped + ".txt");
}

// Pausing stops the transfer where it stands (no update, no byte received
// or written), whether asked for at the start or with bytes on disk;
// resuming from another thread later completes the whole file.
TEST_F(Downloads, PauseThenResumeCompletesTheFile) {
  struct Case {
    const char* name;
    std::string url;
    size_t size;
    bool with_bytes;  // pause once bytes are on disk, else at the start
  };
  const std::vector<Case> cases = {
      {"at the start", Http("/dl/slow?size=300000"), 300000, false},
      {"with bytes on disk", Http("/dl/slow?size=400000"), 400000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearUpdates();
    const std::wstring target = folder_ + L"paused.bin";
    DeleteFileW(target.c_str());
    ContinueTo(Narrow(target));
    std::atomic<ZincDownloadItemCallback*> kept{nullptr};
    size_t paused_at = 0;  // updates when the pause was asked for
    on_updated_ = [&](const Snapshot& s, ZincDownloadItemCallback* cb) {
      if (!kept && s.in_progress && (s.received > 0) == c.with_bytes) {
        paused_at = Updates().size();
        ZincAddRef(cb);
        ZincDownloadItemCallbackPause(cb);
        kept = cb;
      }
    };
    StartW(c.url);
    ASSERT_TRUE(WaitFor([&] { return kept.load() != nullptr; }));
    // The pause is reported at once: an update after the one that paused.
    ASSERT_TRUE(WaitFor([&] { return Updates().size() >= paused_at + 1; }))
        << "the pause is reported";
    // Pieces on their way when the pause came are written by the end of
    // the first marker; after that nothing moves.
    Marker();
    std::vector<Snapshot> paused = Updates();
    Marker();
    EXPECT_EQ(Updates().size(), paused.size()) << "no progress while paused";
    EXPECT_EQ(paused.back().in_progress, 1);
    EXPECT_EQ(paused.back().speed, 0);
    EXPECT_LT(paused.back().received, static_cast<long long>(c.size));
    if (c.with_bytes) {
      EXPECT_GT(paused.back().received, 0);
    }
    EXPECT_EQ(static_cast<long long>(
                  test_support::ReadFileBytes(target + L".crdownload").size()),
              paused.back().received);
    EXPECT_FALSE(Exists(target));

    std::thread worker([&] {
      ZincDownloadItemCallbackResume(kept);
      ZincRelease(kept);
    });
    worker.join();
    WaitForEnd(20000);
    EXPECT_EQ(test_support::ReadFileBytes(target), PatternBytes(c.size));
    ExpectCompleteRun(static_cast<long long>(c.size));
    if (c.with_bytes) {
      bool measured = false;
      for (const Snapshot& s : Updates())
        measured = measured || (s.in_progress && s.speed > 0);
      EXPECT_TRUE(measured) << "a running download reports its speed";
    }
    on_updated_ = nullptr;
  }
}

// The 5 GiB a response announces are read back in full; cancelled after
// its first megabytes it leaves no file.
TEST_F(Downloads, TotalAbove4GiB) {
  const long long announced = 5LL * 1024 * 1024 * 1024;
  const std::wstring target = folder_ + L"huge.bin";
  ContinueTo(Narrow(target));
  std::atomic<bool> cancelled{false};
  on_updated_ = [&](const Snapshot& s, ZincDownloadItemCallback* cb) {
    if (!cancelled && s.in_progress && s.received >= 1024 * 1024) {
      cancelled = true;
      ZincDownloadItemCallbackCancel(cb);
    }
  };
  StartW(Http("/dl/huge"));
  Snapshot end = WaitForEnd(20000);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(end.canceled, 1);
  EXPECT_EQ(end.total, announced);
  std::vector<Snapshot> updates = Updates();
  ASSERT_GE(updates.size(), 2u);
  EXPECT_EQ(updates[0].total, announced);
  EXPECT_EQ(Befores()[0].total, announced);
  EXPECT_EQ(updates[updates.size() - 2].percent,
            static_cast<int>(updates[updates.size() - 2].received * 100.0 /
                             announced));
  EXPECT_TRUE(WaitFor([&] {
    return !Exists(target) && !Exists(target + L".crdownload");
  }));
}

// A browser that closes with a download running leaves it running: no slot
// hears of it any more, and it writes its whole file where it was sent,
// leaving nothing alive (TearDown).
TEST_F(Downloads, ClosingTheBrowserLeavesRunningDownloadsToFinish) {
  const std::wstring target = folder_ + L"closing.bin";
  const size_t size = 300000;
  ContinueTo(Narrow(target));
  StartW(Http("/dl/slow?size=300000"));
  ASSERT_TRUE(WaitFor([&] {
    std::vector<Snapshot> u = Updates();
    return !u.empty() && u.back().received > 0;
  }));
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser_));
  const size_t heard = Updates().size();
  EXPECT_TRUE(browser_fixture::WaitForLiveCount("Download", 0))
      << "the download did not end";
  EXPECT_EQ(test_support::ReadFileBytes(target), PatternBytes(size));
  EXPECT_FALSE(Exists(target + L".crdownload"));
  EXPECT_EQ(Updates().size(), heard) << "no slot call after the close";
  for (const Snapshot& s : Updates()) {
    EXPECT_EQ(s.in_progress, 1);
  }
}

// A body that breaks off before its announced length ends the download as
// interrupted (cancelled), not complete, and leaves no file.
TEST_F(Downloads, TruncatedBodyIsNotComplete) {
  const std::wstring target = folder_ + L"cut.bin";
  ContinueTo(Narrow(target));
  StartW(Http("/dl/truncated"));
  Snapshot end = WaitForEnd();
  EXPECT_EQ(end.complete, 0);
  EXPECT_EQ(end.canceled, 1);
  EXPECT_TRUE(WaitFor([&] {
    return !Exists(target) && !Exists(target + L".crdownload");
  }));
}

// A URL that fails, or answers with an error, starts no download.
TEST_F(Downloads, FailedRequestsStartNothing) {
  StartW(test_server::RefusedUrl("/x.bin"));
  StartW(Http("/dl/no-such-route"));
  Marker();
  EXPECT_TRUE(Befores().empty());
  EXPECT_TRUE(Updates().empty());
}

// The item exports with null handles and records, the out-buffer rule, and
// an item kept beyond its call.
TEST_F(Downloads, ItemExportsAtTheEdges) {
  ZincTime untouched;
  memset(&untouched, 0x5A, sizeof(untouched));
  ZincTime time = untouched;
  ZincDownloadGetStartTime(nullptr, &time);
  ZincDownloadGetEndTime(nullptr, &time);
  EXPECT_EQ(memcmp(&time, &untouched, sizeof(time)), 0);
  EXPECT_EQ(ZincDownloadIsValid(nullptr), 0);
  EXPECT_EQ(ZincDownloadGetTotalBytes(nullptr), 0);
  EXPECT_EQ(ZincDownloadGetPercentComplete(nullptr), 0);
  EXPECT_EQ(ZincDownloadGetId(nullptr), 0u);
  char buffer[8] = "keep";
  EXPECT_EQ(ZincDownloadGetMimeType(nullptr, buffer, sizeof(buffer)), 0);
  EXPECT_STREQ(buffer, "keep");
  ZincDownloadCallbackContinue(nullptr, "C:\\x", 1);
  ZincDownloadItemCallbackCancel(nullptr);
  ZincDownloadItemCallbackPause(nullptr);
  ZincDownloadItemCallbackResume(nullptr);

  WriteAll(folder_ + L"edge.txt", "edge");
  ZincDownloadItem* kept_item = nullptr;
  int mime_length = -1;
  char mime[4] = {'-', '-', '-', '-'};
  int short_copy = -1;
  on_before_ = [&](ZincDownloadItem* item, ZincBeforeDownloadCallback* cb) {
    mime_length = ZincDownloadGetMimeType(item, mime, 0);
    short_copy = ZincDownloadGetMimeType(item, mime, 3);
    ZincDownloadGetStartTime(item, nullptr);  // writes nowhere
    ZincAddRef(item);
    kept_item = item;
  };
  StartW(FileUrl(folder_ + L"edge.txt"));
  WaitForEnd();  // Cancelled: the callback was released unanswered.
  EXPECT_EQ(mime_length, 10);  // "text/plain"
  EXPECT_EQ(short_copy, 10);
  EXPECT_EQ(std::string(mime, 4), "tex-");
  ASSERT_TRUE(kept_item);
  // The snapshot was valid during its call only.
  EXPECT_EQ(ZincDownloadIsValid(kept_item), 0);
  EXPECT_EQ(ZincDownloadGetTotalBytes(kept_item), 0);
  EXPECT_EQ(ZincDownloadGetMimeType(kept_item, nullptr, 0), 0);
  ZincRelease(kept_item);
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
