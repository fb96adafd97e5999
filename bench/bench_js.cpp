// The script bridge's hot paths, each against the cheapest thing that could
// do the same work in this process, and against what a C++ host would write
// directly against CEF:
//  - a synchronous ZincFrameEvalA of a constant, against a WaitOnAddress
//    round trip to a thread that spins for work as CEF's threads do, plus a
//    call of the same script compiled once (the engine keeps compiled code);
//    and against a host's own process-message round trip: the request to
//    the render side, evaluated there, the answer sent back to the browser
//    side and waited for with the library's wait;
//  - a call of a native function from page script that returns a number
//    through slot 20, against a plain Duktape native function call in a
//    loop compiled once, run on the same thread and waited for the same way,
//    and against the same call answered by a CefV8Handler of the host's own;
//  - the completion wait that serves sent messages, against the bare
//    round trip that spins as long before it sleeps.
// Every value delivered is checked.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "bench.h"
#include "duktape.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"
#include "include/cef_task.h"
#include "include/cef_v8.h"
#include "src/runtime/completion.h"
#include "zincaro.h"

namespace {

// The browser the benchmarks run in; set by slots 9 and 14 on CEF's UI
// thread.
std::atomic<ZincBrowser*> g_browser{nullptr};
std::atomic<bool> g_loaded{false};
HWND g_parent = nullptr;

void ZINC_CALLBACK OnAfterCreated(ZincBrowser* browser) {
  ZincAddRef(browser);
  g_browser = browser;
}

void ZINC_CALLBACK OnLoadEnd(ZincBrowser*, ZincFrame* frame, int) {
  if (reinterpret_cast<CefFrame*>(frame)->IsMain())
    g_loaded = true;
}

// A native function served by a CefV8Handler of the host's own, without
// the library. With |read_name| it also reads its receiver's binding name
// ("__v8_spec_") as the library must on every call, to show that part of
// the library's cost.
class DirectHandler : public CefV8Handler {
 public:
  explicit DirectHandler(bool read_name) : read_name_(read_name) {}
  bool Execute(const CefString&, CefRefPtr<CefV8Value> object,
               const CefV8ValueList&, CefRefPtr<CefV8Value>& retval,
               CefString&) override {
    if (read_name_) {
      static const CefString* const key = new CefString("__v8_spec_");
      CefRefPtr<CefV8Value> name = object->GetValue(*key);
      if (!name.get() || !name->IsString() ||
          name->GetStringValue().length() != 6)
        return false;
    }
    retval = CefV8Value::CreateInt(1);
    return true;
  }

 private:
  const bool read_name_;
  IMPLEMENT_REFCOUNTING(DirectHandler);
};

void ZINC_CALLBACK OnContextCreated(ZincBrowser*) {
  ZincV8Object* app = ZincV8SpecCreateAccessor("app");
  ZincV8SpecRegisterFunction(app, "f");
  ZincRelease(app);
  CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
  if (context.get()) {
    CefRefPtr<CefV8Value> direct = CefV8Value::CreateObject(nullptr);
    direct->SetValue("f",
                     CefV8Value::CreateFunction("f", new DirectHandler(false)),
                     V8_PROPERTY_ATTRIBUTE_NONE);
    direct->SetValue("g",
                     CefV8Value::CreateFunction("g", new DirectHandler(true)),
                     V8_PROPERTY_ATTRIBUTE_NONE);
    direct->SetValue("__v8_spec_", CefV8Value::CreateString("direct"),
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

// What the evaluations delivered: the calls of KeepNumber, those that got
// the number wanted, and the last number.
struct Delivered {
  int calls = 0;
  int wanted = 0;
  int last = -1;
};
std::atomic<int> g_wanted_number{1};
Delivered g_delivered;  // the calling thread's only

void ZINC_CALLBACK KeepNumber(int kind, const char*, int, int number, double,
                              void*, const char*) {
  const int value = kind == 2 ? number : -1;
  ++g_delivered.calls;
  g_delivered.wanted += value == g_wanted_number.load(std::memory_order_relaxed);
  g_delivered.last = value;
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
  HWND parent = g_parent = CreateWindowExW(0, wc.lpszClassName, L"bench",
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

// A C++ host's own evaluation by process message, as it would write it
// against CEF: the browser side sends "HOST_EVAL" with the code to the render
// side, which evaluates it in the main frame's context and sends the number
// back in "HOST_EVAL_REPLY"; the browser side's client (on CEF's UI thread)
// completes the caller's wait with it. The library's application object is
// the process's render-process handler, so the host's render-side handler
// is called the way the engine delivers a message to one: a copy posted to
// the render thread. The answer travels by the browser's SendProcessMessage
// to the host's own client.
class HostEval : public CefClient {
 public:
  static CefRefPtr<HostEval> Instance() {
    static CefRefPtr<HostEval> instance = new HostEval;
    return instance;
  }

  // Opens the host's own browser on |url| in |parent|; waits until its page
  // has loaded.
  bool Open(HWND parent, const char* url) {
    CefWindowInfo info;
    info.SetAsChild(parent, RECT{0, 0, 200, 100});
    if (!CefBrowserHost::CreateBrowser(info, this, url, CefBrowserSettings(),
                                       nullptr))
      return false;
    // The page's context is there once its load has ended.
    Pump([this] { return Browser().get() && Loaded(); });
    return true;
  }

  CefRefPtr<CefBrowser> Browser() {
    std::lock_guard<std::mutex> guard(lock_);
    return browser_;
  }
  bool Loaded() const { return loaded_.load(); }

  // One evaluation of |code|: the number it gave, or -1.
  int Evaluate(const CefString& code) {
    CefRefPtr<CefBrowser> browser = Browser();
    std::shared_ptr<zinc::Completion<int>> done =
        zinc::Completion<int>::Create();
    pending_ = done;
    CefRefPtr<CefProcessMessage> message =
        CefProcessMessage::Create("HOST_EVAL");
    message->GetArgumentList()->SetString(0, code);
    class Deliver : public CefTask {
     public:
      Deliver(CefRefPtr<CefBrowser> browser,
              CefRefPtr<CefProcessMessage> message)
          : browser_(browser), message_(message) {}
      void Execute() override { OnRenderSide(browser_, message_); }

     private:
      CefRefPtr<CefBrowser> browser_;
      CefRefPtr<CefProcessMessage> message_;
      IMPLEMENT_REFCOUNTING(Deliver);
    };
    if (!CefPostTask(TID_RENDERER, new Deliver(browser, message->Copy())))
      return -1;
    return done->Wait();
  }

  // The host's render-side handler of "HOST_EVAL".
  static void OnRenderSide(CefRefPtr<CefBrowser> browser,
                           CefRefPtr<CefProcessMessage> message) {
    int number = -1;
    CefRefPtr<CefV8Context> context = browser->GetMainFrame()->GetV8Context();
    if (context.get() && context->Enter()) {
      CefRefPtr<CefV8Value> value;
      CefRefPtr<CefV8Exception> exception;
      if (context->Eval(message->GetArgumentList()->GetString(0), value,
                        exception) &&
          value->IsInt())
        number = value->GetIntValue();
      context->Exit();
    }
    CefRefPtr<CefProcessMessage> reply =
        CefProcessMessage::Create("HOST_EVAL_REPLY");
    reply->GetArgumentList()->SetInt(0, number);
    browser->SendProcessMessage(PID_BROWSER, reply);
  }

  // CefClient: the answer, on CEF's UI thread.
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser>, CefProcessId,
                                CefRefPtr<CefProcessMessage> message) override {
    if (message->GetName() != "HOST_EVAL_REPLY")
      return false;
    if (std::shared_ptr<zinc::Completion<int>> done = pending_.lock())
      done->Complete(message->GetArgumentList()->GetInt(0));
    return true;
  }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override {
    return life_span_;
  }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return load_; }

 private:
  class LifeSpan : public CefLifeSpanHandler {
   public:
    explicit LifeSpan(HostEval* owner) : owner_(owner) {}
    void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
      std::lock_guard<std::mutex> guard(owner_->lock_);
      owner_->browser_ = browser;
    }

   private:
    HostEval* owner_;
    IMPLEMENT_REFCOUNTING(LifeSpan);
  };
  class Load : public CefLoadHandler {
   public:
    explicit Load(HostEval* owner) : owner_(owner) {}
    void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame,
                   int) override {
      if (frame->IsMain())
        owner_->loaded_ = true;
    }

   private:
    HostEval* owner_;
    IMPLEMENT_REFCOUNTING(Load);
  };

  HostEval() : life_span_(new LifeSpan(this)), load_(new Load(this)) {}

  std::mutex lock_;
  CefRefPtr<CefBrowser> browser_;
  std::atomic<bool> loaded_{false};
  // The evaluation waiting for its answer; one at a time.
  std::weak_ptr<zinc::Completion<int>> pending_;
  CefRefPtr<CefLifeSpanHandler> life_span_;
  CefRefPtr<CefLoadHandler> load_;
  IMPLEMENT_REFCOUNTING(HostEval);
};

// A synchronous evaluation of a constant, against two baselines in turn:
// the floor (the caller wakes a thread that spins for work as CEF's render
// thread does, which runs the already compiled script and answers; the
// caller looks for the answer as long as the library's wait does before it
// sleeps), and the host's own process-message round trip. Every evaluation
// must deliver the number 1.
bool BenchSyncEval(CefRefPtr<CefFrame> frame) {
  ZincFrame* handle = reinterpret_cast<ZincFrame*>(frame.get());
  CompiledScript script("1");
  volatile int sink = 0;
  bench::Partner partner([&] { sink += script.Run(); },
                         bench::kEngineSpinsBeforeSleep);
  const int kIterations = 2000;
  const auto evaluate = [&] {
    for (int i = 0; i < kIterations; ++i)
      ZincFrameEvalA(handle, "1", "", 0, KeepNumber, nullptr, 0);
  };
  g_wanted_number = 1;
  g_delivered = Delivered();
  const bench::Pair floor = bench::MedianPairNanos(
      evaluate,
      [&] {
        for (int i = 0; i < kIterations; ++i)
          partner.RoundTrip(bench::kEngineSpinsBeforeSleep);
      },
      kIterations, 9);
  int host_right = 0;
  const CefString one("1");
  const bench::Pair host = bench::MedianPairNanos(
      evaluate,
      [&] {
        for (int i = 0; i < kIterations; ++i)
          host_right += HostEval::Instance()->Evaluate(one) == 1;
      },
      kIterations, 15);
  const int evaluations = kIterations * (9 + 1 + 15 + 1);
  const bool right = bench::Check(
      g_delivered.calls == evaluations && g_delivered.wanted == evaluations,
      "the numbers ZincFrameEvalA delivered");
  // A baseline that answered wrongly makes its comparison void too.
  const bool host_answered = bench::Check(
      host_right == kIterations * (15 + 1),
      "the numbers the host's own round trip gave");
  bool met = bench::Report("ZincFrameEvalA(\"1\"), synchronous", floor,
                           "spinning round trip + compiled duk", 1.3, right);
  met &= bench::Report("ZincFrameEvalA(\"1\"), synchronous", host,
                       "host's process-message round trip", 1.1,
                       right && host_answered);
  return met;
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

// A loop of page script calling a native function that answers 1, as one
// evaluation: through the library's binding and slot 20, against the same
// loop over a Duktape native function on the render thread, and against
// the loop calling a CefV8Handler of the host's own. Every loop must sum
// to its number of calls.
bool BenchNativeCall(CefRefPtr<CefFrame> frame) {
  ZincFrame* handle = reinterpret_cast<ZincFrame*>(frame.get());
  const int kCalls = 20000;
  // The loop over |function|, and one evaluation of it, as a timed run.
  const auto loop_over = [&](const char* function) {
    return "var s = 0; for (var i = 0; i < " + std::to_string(kCalls) +
           "; i++) s += " + function + "(); s";
  };
  const auto evaluation_of = [handle](const std::string& code) {
    return [handle, code] {
      ZincFrameEvalA(handle, code.c_str(), "", 0, KeepNumber, nullptr, 0);
    };
  };
  const std::string loop = loop_over("app.f");
  CompiledScript script(loop.c_str(), NativeOne);
  int duk_wrong = 0;
  g_wanted_number = kCalls;
  g_delivered = Delivered();
  const auto through_slot_20 = evaluation_of(loop);
  const auto through_handler = evaluation_of(loop_over("direct.f"));
  const bench::Pair duk = bench::MedianPairNanos(
      through_slot_20,
      [&] {
        RunOnRenderer([&] { duk_wrong += script.Run() != kCalls; });
      },
      kCalls, 9);
  const bool slot_right = bench::Check(
      g_delivered.calls == 10 && g_delivered.wanted == 10,
      "the sums of the loops through slot 20");
  const bool duk_right =
      bench::Check(duk_wrong == 0, "the sums of the Duktape loops");
  // The host's handler, in the same alternating runs; KeepNumber counts
  // both sides' sums.
  g_delivered = Delivered();
  const bench::Pair handler = bench::MedianPairNanos(
      through_slot_20, through_handler, kCalls, 15);
  const bool both_right = bench::Check(
      g_delivered.calls == 2 * 16 && g_delivered.wanted == 2 * 16,
      "the sums of the loops through slot 20 and the host's handler");
  // Where the difference goes: the host's handler that also reads the
  // binding name, against the plain one.
  g_delivered = Delivered();
  const bench::Pair naming = bench::MedianPairNanos(
      evaluation_of(loop_over("direct.g")), through_handler, kCalls, 15);
  const bool naming_right = bench::Check(
      g_delivered.calls == 2 * 16 && g_delivered.wanted == 2 * 16,
      "the sums of the loops through the host's handlers");
  bool met = bench::Report("page script -> app.f() -> slot 20 -> 1", duk,
                           "Duktape native call, same thread", 3.0,
                           slot_right && duk_right);
  met &= bench::Report("page script -> app.f() -> slot 20 -> 1", handler,
                       "page script -> host's CefV8Handler", 1.2, both_right);
  met &= bench::Show("host's CefV8Handler reading __v8_spec_", naming,
                     "page script -> host's CefV8Handler", 1, naming_right);
  return met;
}

// The completion wait: an event completed by the partner thread each round,
// against the same round trip on a bare word, looked for as long before
// sleeping. GetQueueStatus, which the wait
// calls only after a slice without a wake-up, is timed on its own to show
// what calling it on every round would add.
bool BenchCompletionWait() {
  std::atomic<zinc::Completion<int>*> current{nullptr};
  std::atomic<int> value{0};
  bench::Partner completer([&] { current.load()->Complete(value.load()); });
  bench::Partner bare(nullptr);
  const int kIterations = 3000;
  int wrong = 0;
  const bench::Pair t = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kIterations; ++i) {
          std::shared_ptr<zinc::Completion<int>> event =
              zinc::Completion<int>::Create();
          current = event.get();
          value = i + 1;
          completer.Ping();
          wrong += event->Wait() != i + 1;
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
  return bench::Report("completion wait serving sent messages", t,
                       "spin, then WaitOnAddress round trip", 1.1,
                       bench::Check(wrong == 0, "the values the waits gave"));
}

}  // namespace

int main() {
  printf("script bridge benchmarks (ANSI code page %u)\n", GetACP());
  CefRefPtr<CefFrame> frame = StartBrowser();
  if (!frame) {
    printf("the browser did not start\n");
    return 1;
  }
  if (!HostEval::Instance()->Open(g_parent,
                                  "data:text/html,%3Cp%3Ehost%3C%2Fp%3E")) {
    printf("the host's own browser did not start\n");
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
