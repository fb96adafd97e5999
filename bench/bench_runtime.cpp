// The costs every later export builds on: an A out-buffer getter, the
// reference-counting exports, and a task handed to the render thread and
// waited for.
#include <windows.h>
#include <emmintrin.h>

#include <atomic>
#include <string>
#include <thread>

#include "bench.h"
#include "include/cef_app.h"
#include "include/cef_command_line.h"
#include "include/cef_task.h"
#include "zincaro.h"

namespace {

// The floor for ASCII text: a plain narrowing loop of the width the
// library's own is (SSE2: two 8-unit loads packed into one 16-byte store),
// with no check of what it narrows. Returns |length|.
__attribute__((target("sse2"), noinline)) int NarrowPlain(const wchar_t* text,
                                                          int length,
                                                          char* out) {
  int i = 0;
  for (; i + 16 <= length; i += 16) {
    const __m128i* p = reinterpret_cast<const __m128i*>(text + i);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(_mm_loadu_si128(p),
                                      _mm_loadu_si128(p + 1)));
  }
  for (; i < length; ++i)
    out[i] = static_cast<char>(text[i]);
  return length;
}

// The library's narrowing loop as it is (src/runtime/text.cpp): the plain
// loop plus a look, for each block of 32 units, at whether they are ASCII.
// Timed against the plain loop to show what that look costs.
__attribute__((target("sse2"), noinline)) bool NarrowChecked(
    const wchar_t* text, int length, char* out) {
  int i = 0;
  const __m128i outside = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 32 <= length; i += 32) {
    const __m128i* p = reinterpret_cast<const __m128i*>(text + i);
    const __m128i a = _mm_loadu_si128(p), b = _mm_loadu_si128(p + 1);
    const __m128i c = _mm_loadu_si128(p + 2), d = _mm_loadu_si128(p + 3);
    const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(any, outside),
                                          zero)) != 0xFFFF)
      return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(a, b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 16),
                     _mm_packus_epi16(c, d));
  }
  for (; i < length; ++i) {
    if (text[i] >= 0x80)
      return false;
    out[i] = static_cast<char>(text[i]);
  }
  return true;
}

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
        sink += NarrowPlain(text.c_str(), static_cast<int>(text.size()),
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
    // Where an ASCII getter's time goes: the check in its loop.
    std::string checked_buffer(length + 1, '\0');
    int checked_right = 0;
    const bench::Pair checked = bench::MedianPairNanos(
        [&] {
          for (int i = 0; i < kIterations; ++i)
            checked_right += NarrowChecked(text.c_str(),
                                           static_cast<int>(text.size()),
                                           &checked_buffer[0]);
        },
        floor, kIterations);
    met &= bench::Show("the library's checked loop alone, 1 KiB", checked,
                       floor_name, 1,
                       bench::Check(checked_right == kIterations * 16 &&
                                        checked_buffer.compare(
                                            0, length, expected) == 0,
                                    "the checked loop"));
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
