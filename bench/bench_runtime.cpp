// The costs every later export builds on: an A out-buffer getter, the
// reference-counting exports, and a task handed to the render thread and
// waited for.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "bench.h"
#include "include/cef_app.h"
#include "include/cef_command_line.h"
#include "include/cef_task.h"
#include "zincaro.h"

namespace {

// A getters: a 1 KiB text read into a buffer of its size, against one
// WideCharToMultiByte of it. ZincStrDictGetValueA is the plain path;
// ZincStrVectorGetElementA also looks for a NUL, where its text ends. An
// ASCII text is narrowed without the system; a text with other characters
// goes through the system's conversion, as the baseline does.
bool BenchAnsiGetters(const wchar_t* sentence, const char* kind) {
  std::wstring text;
  while (text.size() < 1024)
    text += sentence;
  text.resize(1024);
  ZincStrVector* list = ZincStrVectorAlloc();
  ZincStrVectorAppendW(list, text.c_str());
  ZincStrDict* dict = ZincStrDictAlloc();
  ZincStrDictInsertW(dict, L"key", text.c_str());
  ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict);
  const int length = ZincStrVectorGetElementA(list, 0, nullptr, 0);
  std::string buffer(length + 1, '\0');
  const int kIterations = 20000;
  volatile int sink = 0;
  const auto convert = [&] {
    for (int i = 0; i < kIterations; ++i)
      sink += WideCharToMultiByte(CP_ACP, 0, text.c_str(),
                                  static_cast<int>(text.size()), &buffer[0],
                                  length + 1, NULL, NULL);
  };

  const bench::Pair value = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kIterations; ++i)
          sink += ZincStrDictGetValueA(cursor, &buffer[0], length + 1);
      },
      convert, kIterations);
  const bench::Pair element = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kIterations; ++i)
          sink += ZincStrVectorGetElementA(list, 0, &buffer[0], length + 1);
      },
      convert, kIterations);
  ZincStrDictErase(cursor);
  ZincStrDictDestory(dict);
  ZincStrVectorDestory(list);
  const std::string value_label =
      std::string("ZincStrDictGetValueA, 1 KiB ") + kind;
  const std::string element_label =
      std::string("ZincStrVectorGetElementA, 1 KiB ") + kind;
  bool met = bench::Report(value_label.c_str(), value.measured,
                           "one WideCharToMultiByte", value.baseline, 1.1);
  met &= bench::Report(element_label.c_str(), element.measured,
                       "one WideCharToMultiByte", element.baseline, 1.1);
  return met;
}

// ZincAddRef + ZincRelease against AddRef + Release called directly.
bool BenchReferenceCounting() {
  CefRefPtr<CefCommandLine> object = CefCommandLine::CreateCommandLine();
  CefCommandLine* volatile handle = object.get();
  const int kIterations = 2000000;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kIterations; ++i) {
          ZincAddRef(handle);
          ZincRelease(handle);
        }
      },
      [&] {
        for (int i = 0; i < kIterations; ++i) {
          handle->AddRef();
          handle->Release();
        }
      },
      kIterations);
  return bench::Report("ZincAddRef + ZincRelease", t.measured,
                       "AddRef + Release", t.baseline, 1.5);
}

class WakeTask : public CefTask {
 public:
  explicit WakeTask(std::atomic<uint32_t>* done) : done_(done) {}
  void Execute() override {
    done_->store(1, std::memory_order_release);
    WakeByAddressSingle(done_);
  }

 private:
  std::atomic<uint32_t>* done_;
  IMPLEMENT_REFCOUNTING(WakeTask);
};

void WaitForOne(std::atomic<uint32_t>* word) {
  uint32_t zero = 0;
  while (word->load(std::memory_order_acquire) == 0)
    WaitOnAddress(word, &zero, sizeof(zero), INFINITE);
}

// A task posted to TID_RENDERER that wakes the poster, against the floor of
// such a hand-off: a WaitOnAddress round trip to a thread that spins for
// work as CEF's threads do before they sleep.
bool BenchRenderThreadRoundTrip() {
  const int kIterations = 2000;
  bench::Partner partner(nullptr, bench::kEngineSpinsBeforeSleep);
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kIterations; ++i) {
          std::atomic<uint32_t> done{0};
          CefPostTask(TID_RENDERER, new WakeTask(&done));
          WaitForOne(&done);
        }
      },
      [&] {
        for (int i = 0; i < kIterations; ++i)
          partner.RoundTrip();
      },
      kIterations, 9);
  return bench::Report("task to TID_RENDERER and back", t.measured,
                       "spinning WaitOnAddress round trip", t.baseline, 1.3);
}

}  // namespace

int main() {
  CefSettings settings;
  settings.multi_threaded_message_loop = 1;
  CefInitialize(CefMainArgs(GetModuleHandleW(NULL)), settings, NULL, NULL);
  printf("runtime benchmarks (ANSI code page %u)\n", GetACP());
  bool met = BenchAnsiGetters(
      L"Zinc text of a kilobyte, read back through a getter. ", "ASCII");
  met &= BenchAnsiGetters(
      L"Zinc t\x00e9xt of a kilobyte, r\x00e9ad back through a getter. ",
      "accented");
  met &= BenchReferenceCounting();
  met &= BenchRenderThreadRoundTrip();
  return met ? 0 : 1;
}
