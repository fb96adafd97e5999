// The script bridge's hot paths, each against the cheapest thing that could
// do the same work in this process:
//  - a synchronous ZincFrameEvalA of a constant, against a WaitOnAddress
//    round trip to a thread that spins for work as CEF's threads do, plus a
//    call of the same script compiled once (the engine keeps compiled code);
//  - a call of a native function from page script that returns a number
//    through slot 20, against a plain Duktape native function call in a
//    loop compiled once, run on the same thread and waited for the same way;
//  - the completion wait that serves sent messages, against the bare
//    round trip that spins as long before it sleeps.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "bench.h"
#include "duktape.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_task.h"
#include "include/cef_v8.h"
#include "src/runtime/completion.h"
#include "zincaro.h"

namespace {

// The browser the benchmarks run in; set by slots 9 and 14 on CEF's UI
// thread.
std::atomic<ZincBrowser*> g_browser{nullptr};
std::atomic<bool> g_loaded{false};

void ZINC_CALLBACK OnAfterCreated(ZincBrowser* browser) {
  ZincAddRef(browser);
  g_browser = browser;
}

void ZINC_CALLBACK OnLoadEnd(ZincBrowser*, ZincFrame* frame, int) {
  if (reinterpret_cast<CefFrame*>(frame)->IsMain())
    g_loaded = true;
}

// A native function served by CEF's handler interface directly, without
// the library: the engine's own cost of a call, for the report.
class DirectHandler : public CefV8Handler {
 public:
  bool Execute(const CefString&, CefRefPtr<CefV8Value>, const CefV8ValueList&,
               CefRefPtr<CefV8Value>& retval, CefString&) override {
    retval = CefV8Value::CreateInt(1);
    return true;
  }
  IMPLEMENT_REFCOUNTING(DirectHandler);
};

void ZINC_CALLBACK OnContextCreated(ZincBrowser*) {
  ZincV8Object* app = ZincV8SpecCreateAccessor("app");
  ZincV8SpecRegisterFunction(app, "f");
  ZincRelease(app);
  CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
  if (context.get()) {
    CefRefPtr<CefV8Value> direct = CefV8Value::CreateObject(nullptr);
    direct->SetValue("f", CefV8Value::CreateFunction("f", new DirectHandler()),
                     V8_PROPERTY_ATTRIBUTE_NONE);
    context->GetGlobal()->SetValue("direct", direct,
                                   V8_PROPERTY_ATTRIBUTE_NONE);
  }
}

ZincBool ZINC_CALLBACK Execute(const char*, const char*, int, ZincV8Value*,
                               ZincV8Value* result) {
  ZincV8Data record = {};
  record.type = 1;
  record.intValue = 1;
  ZincV8ValueSetValue(result, &record);
  return 1;
}

std::atomic<int> g_last_number{0};
void ZINC_CALLBACK KeepNumber(int kind, const char*, int, int number, double,
                              void*, const char*) {
  g_last_number.store(kind == 2 ? number : -1, std::memory_order_relaxed);
}

void Pump(const std::function<bool()>& done) {
  while (!done()) {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
  }
}

CefRefPtr<CefFrame> StartBrowser() {
  ZincCallbackTable table = {};
  table.OnAfterCreated = OnAfterCreated;
  table.OnLoadEnd = OnLoadEnd;
  table.OnContextCreated = OnContextCreated;
  table.V8HandlerExecute = Execute;
  if (!bench::Start(&table))
    return nullptr;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZincBenchParent";
  RegisterClassW(&wc);
  HWND parent = CreateWindowExW(0, wc.lpszClassName, L"bench",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                400, 300, nullptr, nullptr, wc.hInstance,
                                nullptr);
  bench::OpenBrowser(parent, "data:text/html,%3Cp%3Ebench%3C%2Fp%3E", 0, 0,
                     400, 300);
  Pump([] { return g_browser.load() && g_loaded.load(); });
  return reinterpret_cast<CefBrowser*>(g_browser.load())->GetMainFrame();
}

duk_ret_t NativeOne(duk_context* ctx) {
  duk_push_int(ctx, 1);
  return 1;
}

// A Duktape heap with |code| compiled once, as the engine keeps the code a
// context has evaluated: Run() calls it on the global object.
class CompiledScript {
 public:
  explicit CompiledScript(const char* code, duk_c_function native = nullptr)
      : duk_(duk_create_heap_default()) {
    if (native) {
      duk_push_global_object(duk_);
      duk_push_object(duk_);
      duk_push_c_function(duk_, native, 0);
      duk_put_prop_string(duk_, -2, "f");
      duk_put_prop_string(duk_, -2, "app");
      duk_pop(duk_);
    }
    duk_push_string(duk_, code);
    duk_push_string(duk_, "bench");
    duk_compile(duk_, DUK_COMPILE_EVAL);  // stays at index 0
  }
  ~CompiledScript() { duk_destroy_heap(duk_); }
  CompiledScript(const CompiledScript&) = delete;
  CompiledScript& operator=(const CompiledScript&) = delete;

  int Run() {
    duk_dup(duk_, 0);
    duk_push_global_object(duk_);
    duk_pcall_method(duk_, 0);
    const int result = duk_get_int(duk_, -1);
    duk_pop(duk_);
    return result;
  }

 private:
  duk_context* duk_;
};

// The floor of a synchronous evaluation: the caller wakes a thread that
// spins for work as CEF's render thread does, which runs the already
// compiled script and answers; the caller looks for the answer as long as
// the library's wait does before it sleeps.
bool BenchSyncEval(CefRefPtr<CefFrame> frame) {
  ZincFrame* handle = reinterpret_cast<ZincFrame*>(frame.get());
  CompiledScript script("1");
  volatile int sink = 0;
  bench::Partner partner([&] { sink += script.Run(); },
                         bench::kEngineSpinsBeforeSleep);
  const int kIterations = 2000;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kIterations; ++i)
          ZincFrameEvalA(handle, "1", "", 0, KeepNumber, nullptr, 0);
      },
      [&] {
        for (int i = 0; i < kIterations; ++i)
          partner.RoundTrip(bench::kEngineSpinsBeforeSleep);
      },
      kIterations, 9);
  if (g_last_number.load() != 1)
    printf("ZincFrameEvalA delivered the wrong value\n");
  return bench::Report("ZincFrameEvalA(\"1\"), synchronous", t.measured,
                       "spinning round trip + compiled duk", t.baseline, 1.3);
}

// Runs |work| on CEF's render thread and waits for it the way a
// synchronous evaluation waits, so that a baseline run there meets the same
// conditions as the script it is compared with.
void RunOnRenderer(const std::function<void()>& work) {
  std::shared_ptr<zinc::Completion<int>> done = zinc::Completion<int>::Create();
  class Task : public CefTask {
   public:
    Task(const std::function<void()>& work,
         std::shared_ptr<zinc::Completion<int>> done)
        : work_(work), done_(std::move(done)) {}
    void Execute() override {
      work_();
      done_->Complete(1);
    }

   private:
    const std::function<void()>& work_;
    std::shared_ptr<zinc::Completion<int>> done_;
    IMPLEMENT_REFCOUNTING(Task);
  };
  if (CefPostTask(TID_RENDERER, new Task(work, done)))
    done->Wait();
}

bool BenchNativeCall(CefRefPtr<CefFrame> frame) {
  ZincFrame* handle = reinterpret_cast<ZincFrame*>(frame.get());
  const int kCalls = 20000;
  const std::string loop = "var s = 0; for (var i = 0; i < " +
                           std::to_string(kCalls) +
                           "; i++) s += app.f(); s";
  CompiledScript script(loop.c_str(), NativeOne);
  int duk_sum = 0;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        ZincFrameEvalA(handle, loop.c_str(), "", 0, KeepNumber, nullptr, 0);
      },
      [&] {
        RunOnRenderer([&] { duk_sum = script.Run(); });
      },
      kCalls, 9);
  if (g_last_number.load() != kCalls || duk_sum != kCalls)
    printf("the loops computed the wrong sums\n");
  std::string direct_loop = loop;
  direct_loop.replace(direct_loop.find("app.f"), 5, "direct.f");
  const double direct = bench::MedianNanos(
      [&] {
        ZincFrameEvalA(handle, direct_loop.c_str(), "", 0, KeepNumber, nullptr,
                       0);
      },
      kCalls, 9);
  printf("%-44s %10.1f ns per call (the engine's share)\n",
         "page script -> CefV8Handler -> 1", direct);
  return bench::Report("page script -> app.f() -> slot 20 -> 1", t.measured,
                       "Duktape native call, same thread", t.baseline, 3.0);
}

// The completion wait: an event completed by the partner thread each round,
// against the same round trip on a bare word, looked for as long before
// sleeping. GetQueueStatus, which the wait
// calls only after a slice without a wake-up, is timed on its own to show
// what calling it on every round would add.
bool BenchCompletionWait() {
  std::atomic<zinc::Completion<int>*> current{nullptr};
  bench::Partner completer([&] { current.load()->Complete(1); });
  bench::Partner bare(nullptr);
  const int kIterations = 3000;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kIterations; ++i) {
          std::shared_ptr<zinc::Completion<int>> event =
              zinc::Completion<int>::Create();
          current = event.get();
          completer.Ping();
          event->Wait();
        }
      },
      [&] {
        for (int i = 0; i < kIterations; ++i)
          bare.RoundTrip(bench::kEngineSpinsBeforeSleep);
      },
      kIterations, 9);
  volatile DWORD sink = 0;
  const double status = bench::MedianNanos(
      [&] {
        for (int i = 0; i < 20000; ++i)
          sink += GetQueueStatus(QS_SENDMESSAGE);
      },
      20000);
  printf("%-44s %10.1f ns per call\n", "GetQueueStatus(QS_SENDMESSAGE)",
         status);
  return bench::Report("completion wait serving sent messages", t.measured,
                       "spin, then WaitOnAddress round trip", t.baseline, 1.1);
}

}  // namespace

int main() {
  printf("script bridge benchmarks (ANSI code page %u)\n", GetACP());
  CefRefPtr<CefFrame> frame = StartBrowser();
  if (!frame) {
    printf("the browser did not start\n");
    return 1;
  }
  bool met = BenchSyncEval(frame);
  met &= BenchNativeCall(frame);
  met &= BenchCompletionWait();
  fflush(stdout);
  // CEF is not shut down; end at once, as hosts do (ZincQuitProcess), but
  // with the benchmarks' verdict as exit code.
  TerminateProcess(GetCurrentProcess(), met ? 0 : 1);
  return met ? 0 : 1;
}
