// A download through the library: ZincBrowserHostStartDownloadW of a
// 32 MiB file, continued inside slot 27 and followed in slot 28 to its end
// (read on CEF's IO thread, written on its FILE thread under a temporary
// name, renamed) against one thread copying the same file the same way
// (64 KiB reads and writes into a temporary file, then the rename): the
// least work a download has to do.
#include <windows.h>

#include <stdio.h>

#include <atomic>
#include <string>
#include <vector>

#include "bench.h"
#include "include/cef_browser.h"
#include "zincaro.h"

namespace {

const size_t kSize = 32 * 1024 * 1024;

std::atomic<int> g_ended{0};
std::atomic<int> g_completed{0};  // of those that ended
std::string g_target;  // ANSI

void ZINC_CALLBACK OnBeforeDownload(ZincBrowser*, ZincDownloadItem*,
                                    const char*,
                                    ZincBeforeDownloadCallback* callback) {
  ZincDownloadCallbackContinue(callback, g_target.c_str(), 0);
}

void ZINC_CALLBACK OnDownloadUpdated(ZincBrowser*, ZincDownloadItem* item,
                                     ZincDownloadItemCallback*) {
  // A cancelled download ends too, but only a complete one counts as done.
  const bool complete = ZincDownloadIsComplete(item) != 0;
  if (complete || ZincDownloadIsCanceled(item)) {
    if (complete)
      ++g_completed;
    ++g_ended;
  }
}

// Whether the file at |path| holds exactly |bytes|.
bool HoldsExactly(const std::string& path, const std::vector<char>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL,
                            OPEN_EXISTING, 0, NULL);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  std::vector<char> read_back(bytes.size() + 1);
  DWORD read = 0, total = 0;
  while (ReadFile(file, read_back.data() + total,
                  static_cast<DWORD>(read_back.size() - total), &read, NULL) &&
         read && total < read_back.size())
    total += read;
  CloseHandle(file);
  return total == bytes.size() &&
         memcmp(read_back.data(), bytes.data(), bytes.size()) == 0;
}

void CopyAsADownloadWould(const std::string& from, const std::string& to) {
  std::string temp = to + ".crdownload";
  HANDLE in = CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL,
                          OPEN_EXISTING, 0, NULL);
  HANDLE out = CreateFileA(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                           NULL, CREATE_ALWAYS, 0, NULL);
  std::vector<char> piece(64 * 1024);
  DWORD read = 0, written = 0;
  while (ReadFile(in, piece.data(), static_cast<DWORD>(piece.size()), &read,
                  NULL) &&
         read)
    WriteFile(out, piece.data(), read, &written, NULL);
  CloseHandle(in);
  CloseHandle(out);
  MoveFileExA(temp.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main() {
  ZincCallbackTable table = {};
  bench::OneBrowser::Bind(&table);
  table.OnBeforeDownload = OnBeforeDownload;
  table.OnDownloadUpdated = OnDownloadUpdated;
  if (!bench::Start(&table))
    return 2;
  printf("download benchmarks\n");

  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string source = std::string(temp) + "zinc-bench-source.bin";
  g_target = std::string(temp) + "zinc-bench-download.bin";
  const std::string copy = std::string(temp) + "zinc-bench-copy.bin";
  std::vector<char> bytes(kSize);
  for (size_t i = 0; i < kSize; ++i)
    bytes[i] = static_cast<char>(i * 7 + (i >> 12));
  {
    HANDLE file = CreateFileA(source.c_str(), GENERIC_WRITE, 0, NULL,
                              CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(kSize), &written, NULL);
    CloseHandle(file);
  }
  std::string url = "file:///" + source;
  for (char& c : url) {
    if (c == '\\')
      c = '/';
  }

  HWND parent = bench::MakeParentWindow(400, 300);
  bench::OneBrowser::Open(parent, 320, 240);
  ZincBrowserHost* host = ZincBrowserGetHost(
      reinterpret_cast<ZincBrowser*>(bench::OneBrowser::browser.get()));

  // Every download must complete (a cancelled one ends as fast) and leave
  // the whole file at its target; each is checked outside its timing.
  bool right = true;
  int started = 0;
  bench::Pair pair = bench::MedianPairNanos(
      [&] {
        ++started;
        ZincBrowserHostStartDownloadW(host, url.c_str());
        bench::PumpUntil(g_ended, started);
      },
      [&] { CopyAsADownloadWould(source, copy); }, 1, 9,
      [&] {
        right &= g_completed.load() == started && HoldsExactly(g_target, bytes);
        DeleteFileA(g_target.c_str());
      });
  const bool met = bench::Report(
      "StartDownloadW of 32 MiB to its end", pair, "one thread copying it alike",
      2.0, bench::Check(right, "downloads ended complete with the whole file"));

  ZincRelease(host);
  bench::OneBrowser::Close();
  DestroyWindow(parent);
  DeleteFileA(source.c_str());
  DeleteFileA(g_target.c_str());
  DeleteFileA(copy.c_str());
  return met ? 0 : 1;
}
