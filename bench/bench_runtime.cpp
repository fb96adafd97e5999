// The costs every later export builds on: an A out-buffer getter, the
// reference-counting exports, and a task handed to the render thread and
// waited for. The library's text conversion is compiled in, to time it
// without its export.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "bench.h"
#include "include/cef_app.h"
#include "include/cef_command_line.h"
#include "include/cef_task.h"
#include "src/runtime/text.h"
#include "zincaro.h"

namespace {

// A getters: a 1 KiB text read into a buffer of its size. ZincStrDictGetValueA
// is the plain path; ZincStrVectorGetElementA also looks for a NUL, where
// its text ends. An ASCII text is measured against the plain narrowing loop
// (the library narrows it without the system), a text with other characters
// against one WideCharToMultiByte, the conversion it has to make. Every
// call's length is summed, and the text each getter wrote is compared with
// the system's conversion.
bool BenchAnsiGetters(const wchar_t* sentence, bool ascii) {
  std::wstring text;
  while (text.size() < 1024)
    text += sentence;
  text.resize(1024);
  ZincStrVector* list = ZincStrVectorAlloc();
  ZincStrVectorAppendW(list, text.c_str());
  ZincStrDict* dict = ZincStrDictAlloc();
  ZincStrDictInsertW(dict, L"key", text.c_str());
  ZincStrDictCursor* cursor = ZincStrDictGetFirst(dict);
  const int length = WideCharToMultiByte(
      CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), NULL, 0, NULL,
      NULL);
  std::string expected(length, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                      &expected[0], length, NULL, NULL);
  std::string buffer(length + 1, '\0');
  std::string floor_buffer(length + 1, '\0');
  const int kIterations = 20000;
  volatile int sink = 0;
  const auto floor = [&] {
    for (int i = 0; i < kIterations; ++i) {
      if (ascii)
        sink += bench::NarrowPlain(text.c_str(),
                                   static_cast<int>(text.size()),
                                   &floor_buffer[0]);
      else
        sink += WideCharToMultiByte(CP_ACP, 0, text.c_str(),
                                    static_cast<int>(text.size()),
                                    &floor_buffer[0], length + 1, NULL, NULL);
    }
  };
  const char* floor_name =
      ascii ? "plain narrowing loop (SSE2)" : "one WideCharToMultiByte";
  // What one timed run of a getter gave: the sum of its lengths.
  const auto right = [&](long long sum, const char* getter) {
    bool ok = bench::Check(sum == static_cast<long long>(length) * kIterations,
                           getter);
    ok &= bench::Check(buffer.compare(0, length, expected) == 0 &&
                           buffer[length] == '\0',
                       getter);
    buffer.assign(length + 1, '\0');
    return ok;
  };

  long long sum = 0;
  const bench::Pair value = bench::MedianPairNanos(
      [&] {
        sum = 0;
        for (int i = 0; i < kIterations; ++i)
          sum += ZincStrDictGetValueA(cursor, &buffer[0], length + 1);
      },
      floor, kIterations);
  const bool value_right = right(sum, "ZincStrDictGetValueA");
  const bench::Pair element = bench::MedianPairNanos(
      [&] {
        sum = 0;
        for (int i = 0; i < kIterations; ++i)
          sum += ZincStrVectorGetElementA(list, 0, &buffer[0], length + 1);
      },
      floor, kIterations);
  const bool element_right = right(sum, "ZincStrVectorGetElementA");
  ZincStrDictErase(cursor);
  ZincStrDictDestory(dict);
  ZincStrVectorDestory(list);
  const char* kind = ascii ? "ASCII" : "accented";
  const std::string value_label =
      std::string("ZincStrDictGetValueA, 1 KiB ") + kind;
  const std::string element_label =
      std::string("ZincStrVectorGetElementA, 1 KiB ") + kind;
  bool met = bench::Report(value_label.c_str(), value, floor_name, 1.1,
                           value_right);
  met &= bench::Report(element_label.c_str(), element, floor_name, 1.1,
                       element_right);
  if (ascii) {
    // Where an ASCII getter's time goes: the library's conversion on its
    // own (compiled in from src/runtime/text.cpp), without the export
    // around it.
    std::string own_buffer(length + 1, '\0');
    long long own_sum = 0;
    const bench::Pair own = bench::MedianPairNanos(
        [&] {
          for (int i = 0; i < kIterations; ++i)
            own_sum += zinc::CopyOutAnsi(text.c_str(), text.size(),
                                         &own_buffer[0], length + 1);
        },
        floor, kIterations);
    met &= bench::Show(
        "zinc::CopyOutAnsi alone, 1 KiB ASCII", own, floor_name, 1,
        bench::Check(own_sum == static_cast<long long>(length) *
                                    kIterations * (15 + 1) &&
                         own_buffer.compare(0, length, expected) == 0,
                     "zinc::CopyOutAnsi"));
  }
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
  // Each export pair must give back what it took.
  return bench::Report("ZincAddRef + ZincRelease", t, "AddRef + Release", 1.5,
                       bench::Check(object->HasOneRef(),
                                    "ZincAddRef + ZincRelease"));
}

// Counts the tasks that ran on the render thread.
std::atomic<int> g_ran_on_renderer{0};

class WakeTask : public CefTask {
 public:
  explicit WakeTask(std::atomic<uint32_t>* done) : done_(done) {}
  void Execute() override {
    if (CefCurrentlyOn(TID_RENDERER))
      ++g_ran_on_renderer;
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
  int posted = 0;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kIterations; ++i) {
          std::atomic<uint32_t> done{0};
          if (!CefPostTask(TID_RENDERER, new WakeTask(&done)))
            continue;
          ++posted;
          WaitForOne(&done);
        }
      },
      [&] {
        for (int i = 0; i < kIterations; ++i)
          partner.RoundTrip();
      },
      kIterations, 9);
  // Every task was taken and ran on the render thread (the warm-up too).
  const int total = kIterations * (9 + 1);
  return bench::Report(
      "task to TID_RENDERER and back", t, "spinning WaitOnAddress round trip",
      1.3,
      bench::Check(posted == total && g_ran_on_renderer.load() == total,
                   "tasks to TID_RENDERER"));
}

}  // namespace

int main() {
  CefSettings settings;
  settings.multi_threaded_message_loop = 1;
  CefInitialize(CefMainArgs(GetModuleHandleW(NULL)), settings, NULL, NULL);
  printf("runtime benchmarks (ANSI code page %u)\n", GetACP());
  bool met = BenchAnsiGetters(
      L"Zinc text of a kilobyte, read back through a getter. ", true);
  met &= BenchAnsiGetters(
      L"Zinc t\x00e9xt of a kilobyte, r\x00e9ad back through a getter. ",
      false);
  met &= BenchReferenceCounting();
  met &= BenchRenderThreadRoundTrip();
  return met ? 0 : 1;
}
