// Native bindings as page script meets them: objects the host publishes
// from slot 16, their variables served by slots 18 and 19 and their
// functions by slot 20, the object name each access reports, and what
// happens when a slot is empty or an export is called outside slot 16.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/cef_control.h"
#include "include/cef_task.h"
#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::Calls;
using browser_fixture::CallCount;
using browser_fixture::SetHook;
using browser_fixture::SetResult;
using browser_fixture::SlotCall;
using js_support::AppendDouble;
using js_support::AppendInt;
using js_support::AppendString;
using js_support::DescribeList;
using js_support::Eval;
using js_support::HtmlUrl;
using Strings = std::vector<std::string>;

// These numbers are what SetHook, SetResult, SetBound, Calls and CallCount take to pick a
// callback, so a wrong value here would silently watch another slot.
enum Slot {
  kContextCreated = 16,
  kContextReleased = 17,
  kGet = 18,
  kSet = 19,
  kExecute = 20,
};

// What the binding callbacks saw, recorded on the render thread.
struct Seen {
  // Hooks append on the render thread while the test body reads on its own, so the lists are
  // reached through Record and Read, which take this lock. It is not recursive: do not call either
  // while holding it.
  std::mutex lock;
  // Kept only to compare with null. InstallApp has already released its reference, so these
  // pointers must not be dereferenced.
  std::vector<void*> created;          // CreateAccessor results in slot 16
  // InstallApp adds two entries, the variable's result and then the function's; tests that index
  // this list count on that order.
  std::vector<int> registered;         // RegisterVar/RegisterFunction results
  std::vector<Strings> get_results;    // slot 18's result list on entry
  std::vector<Strings> set_values;     // slot 19's value list
  std::vector<Strings> arguments;      // slot 20's argument list
  std::vector<Strings> execute_results;  // slot 20's result list on entry
  std::vector<DWORD> threads;
};

// Each hook set here runs on the render thread inside a slot call, turns what it is given into
// text at once and stores it in seen_. The test body drives the page with Eval and then compares
// those records. A hook supplies the value, while SetResult supplies the slot's own return, which
// decides whether that value is used.
class BindingsTest : public js_support::ScriptPageTest {
 protected:
  void SetUp() override {
    ScriptPageTest::SetUp();
    // Baselines are taken after the base setup and before a page opens, so values that were alive
    // already do not count as leaks in TearDown.
    values_at_start_ = browser_fixture::LiveCount("CefV8Value");
    contexts_at_start_ = browser_fixture::LiveCount("CefV8Context");
    // Must be in place before Open: bindings can be made only while slot 16 runs for a new
    // context, so a page that is already loaded would not get them.
    InstallInEveryContext([this] { InstallApp("app"); });
    // The host's default answers: a read yields 5, a call 2.5, both handled.
    SetResult(kGet, 1);
    SetResult(kSet, 1);
    SetResult(kExecute, 1);
    OnGet([](ZincV8Value* result) { AppendInt(result, 5); });
    OnExecute([](ZincV8Value* result) { AppendDouble(result, 2.5); });
    SetHook(kSet, [this](const SlotCall& call) {
      Record(&seen_.set_values,
             DescribeList(static_cast<ZincV8Value*>(call.addresses[0]), 1));
    });
  }

  void TearDown() override {
    // The base teardown goes first and the counts are checked after it. They are waited for rather
    // than compared once, because the last reference to a CEF object can be dropped on another
    // thread.
    ScriptPageTest::TearDown();
    EXPECT_TRUE(browser_fixture::WaitForLiveCount("CefV8Value",
                                                  values_at_start_))
        << browser_fixture::LiveCount("CefV8Value") << " values live";
    EXPECT_TRUE(browser_fixture::WaitForLiveCount("CefV8Context",
                                                  contexts_at_start_));
  }

  // Runs |install| inside every slot-16 call.
  void InstallInEveryContext(std::function<void()> install) {
    // The installer is captured by value because the hook outlives this call. Calling this again
    // replaces the earlier installer, which is how tests swap out the one from SetUp.
    SetHook(kContextCreated, [this, install](const SlotCall&) {
      Record(&seen_.threads, GetCurrentThreadId());
      install();
    });
  }

  // The host's usual installation: an object with variable x and function f.
  void InstallApp(const std::string& name) {
    // Works only inside slot 16, as CreateAccessor gives null anywhere else. The release at the
    // end drops just the host's reference; the page goes on using the object through window.
    ZincV8Object* app = ZincV8SpecCreateAccessor(name.c_str());
    Record(&seen_.created, static_cast<void*>(app));
    Record(&seen_.registered, ZincV8SpecRegisterVar(app, "x"));
    Record(&seen_.registered, ZincV8SpecRegisterFunction(app, "f"));
    ZincRelease(app);
  }

  void OnGet(std::function<void(ZincV8Value*)> answer) {
    // The list is described before the answer is appended, so get_results shows what the library
    // handed over and not what the test put in.
    SetHook(kGet, [this, answer](const SlotCall& call) {
      ZincV8Value* result = static_cast<ZincV8Value*>(call.addresses[0]);
      Record(&seen_.get_results, DescribeList(result, 1));
      answer(result);
    });
  }

  void OnExecute(std::function<void(ZincV8Value*)> answer) {
    SetHook(kExecute, [this, answer](const SlotCall& call) {
      // Slot 20 passes two lists: the arguments first, with their count in ints[0], and then the
      // results. The result list is described with a length of 1, so that an empty one still
      // yields a single "none".
      ZincV8Value* arguments = static_cast<ZincV8Value*>(call.addresses[0]);
      ZincV8Value* result = static_cast<ZincV8Value*>(call.addresses[1]);
      Record(&seen_.arguments, DescribeList(arguments, call.ints[0]));
      Record(&seen_.execute_results, DescribeList(result, 1));
      answer(result);
    });
  }

  // T is deduced from both parameters, so the value must have exactly the list's element type.
  // That is why callers cast a ZincV8Object pointer to void* first.
  template <typename T>
  void Record(std::vector<T>* list, T value) {
    std::lock_guard<std::mutex> guard(seen_.lock);
    list->push_back(value);
  }

  // Returns a copy made under the lock, so the caller can walk it while hooks keep appending. An
  // element taken from an unnamed copy must be used within the same expression.
  template <typename T>
  std::vector<T> Read(const std::vector<T>& list) {
    std::lock_guard<std::mutex> guard(seen_.lock);
    return list;
  }

  // Returns null on failure, because gtest's ASSERT macros cannot be used in a function that
  // returns a value; callers therefore assert the frame themselves. Browsers are kept in opening
  // order, so the first Open is browsers_[0] and the second browsers_[1].
  CefRefPtr<CefFrame> Open(const std::string& html = "<p>page</p>") {
    CefRefPtr<CefBrowser> browser =
        browser_fixture::CreateChildBrowser(parent_, HtmlUrl(html));
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    browsers_.push_back(browser);
    // The second argument is the number of main frame loads already seen: 0 for a new browser, and
    // the count taken before LoadURL in the tests that navigate.
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    return browser->GetMainFrame();
  }

  // The object and member names of every call of |slot| so far.
  static std::vector<Strings> NamesOf(int slot) {
    // One entry for each call, holding the object name and then the member name. A null text
    // becomes "(null)", which keeps it apart from the empty string reported when the receiver has
    // no name.
    std::vector<Strings> names;
    for (const SlotCall& call : Calls(slot)) {
      Strings texts;
      for (const auto& text : call.texts)
        texts.push_back(text ? *text : "(null)");
      names.push_back(texts);
    }
    return names;
  }

  // Wraps the expected text in an optional to match an evaluation's text, so a result without any
  // text differs even from an empty string.
  static std::optional<std::string> Text(const char* text) {
    return std::string(text);
  }

  Seen seen_;
  int values_at_start_ = 0;
  int contexts_at_start_ = 0;
};

TEST_F(BindingsTest, TheObjectIsOnWindowWithItsName) {
  // The script runs while the page loads, so a correct value in seen shows that the object was
  // there before the page's own code started.
  CefRefPtr<CefFrame> frame = Open(
      "<script>var seen = typeof window.app + ':' + app.__v8_spec_ + ':' +"
      " typeof app.f;</script>");
  ASSERT_TRUE(frame);
  EXPECT_EQ(Eval(frame, "seen").text, Text("object:app:function"));
  ASSERT_FALSE(Read(seen_.created).empty());
  EXPECT_NE(Read(seen_.created)[0], nullptr);
  for (int registered : Read(seen_.registered))
    EXPECT_EQ(registered, 1);
  // Slot 16 runs on the render thread with the context's browser.
  ASSERT_GE(CallCount(kContextCreated), 1u);
  EXPECT_EQ(Calls(kContextCreated)[0].browser_id,
            browsers_[0]->GetIdentifier());
  for (DWORD thread : Read(seen_.threads))
    EXPECT_EQ(thread, cef_control::ThreadIdOf(TID_RENDERER));
  // The name property is an ordinary one: writable and enumerable.
  EXPECT_EQ(Eval(frame, "Object.keys(app).indexOf('__v8_spec_') >= 0").flag,
            1);
}

TEST_F(BindingsTest, ReadsAndWritesReachSlots18And19) {
  CefRefPtr<CefFrame> frame =
      Open("<script>var loaded = app.x; app.x = 3;</script>");
  ASSERT_TRUE(frame);
  // The page's own script, while it loaded.
  EXPECT_EQ(Eval(frame, "loaded").number, 5);
  // Exactly one call: the page read app.x once, and the evaluation above reads the variable
  // loaded, which does not touch the binding again.
  ASSERT_EQ(NamesOf(kGet).size(), 1u);
  EXPECT_EQ(NamesOf(kGet)[0], (Strings{"app", "x"}));
  // The host got an empty result list.
  EXPECT_EQ(Read(seen_.get_results)[0], Strings{"none"});
  ASSERT_EQ(NamesOf(kSet).size(), 1u);
  EXPECT_EQ(NamesOf(kSet)[0], (Strings{"app", "x"}));
  EXPECT_EQ(Read(seen_.set_values)[0], Strings{"int:3"});

  // The trailing 0 fixes the script's result as an integer, which is kind 2, whatever the
  // assignment does. The check thus shows that the script ran to its end without throwing.
  EXPECT_EQ(Eval(frame, "app.x = 'text'; 0").kind, 2);
  EXPECT_EQ(Read(seen_.set_values).back(), Strings{"string:text"});
  EXPECT_EQ(Eval(frame, "app.x = 7.5; 0").kind, 2);
  EXPECT_EQ(Read(seen_.set_values).back(), Strings{"double:7.5"});
  EXPECT_EQ(Eval(frame, "app.x = false; 0").kind, 2);
  EXPECT_EQ(Read(seen_.set_values).back(), Strings{"bool:0"});

  for (const SlotCall& call : Calls(kGet))
    EXPECT_EQ(call.thread, cef_control::ThreadIdOf(TID_RENDERER));
  for (const SlotCall& call : Calls(kSet))
    EXPECT_EQ(call.thread, cef_control::ThreadIdOf(TID_RENDERER));
}

TEST_F(BindingsTest, CallsReachSlot20WithTheirArguments) {
  CefRefPtr<CefFrame> frame =
      Open("<script>var loaded = app.f(1, 'a');</script>");
  ASSERT_TRUE(frame);
  EXPECT_EQ(Eval(frame, "loaded").real, 2.5);
  ASSERT_EQ(CallCount(kExecute), 1u);
  const SlotCall call = Calls(kExecute)[0];
  EXPECT_EQ(NamesOf(kExecute)[0], (Strings{"app", "f"}));
  EXPECT_EQ(call.ints[0], 2);
  EXPECT_EQ(call.thread, cef_control::ThreadIdOf(TID_RENDERER));
  EXPECT_EQ(Read(seen_.arguments)[0], (Strings{"int:1", "string:a"}));
  EXPECT_EQ(Read(seen_.execute_results)[0], Strings{"none"});

  // With no arguments the slot is still called, with a count of 0. Kind 3 marks a double, here the
  // default answer 2.5.
  const js_support::EvalResult none = Eval(frame, "app.f()");
  EXPECT_EQ(none.kind, 3);
  EXPECT_EQ(Calls(kExecute).back().ints[0], 0);
  // Eight arguments must give eight entries, so those without a matching type keep their place as
  // "none": null, undefined, the object and the array. The empty string reads back as a null
  // string, and 3e9 arrives as a double because it is above 2147483647, the largest 32-bit int.
  Eval(frame, "app.f(true, 2.5, '', null, undefined, {}, [1], 3e9)");
  EXPECT_EQ(Read(seen_.arguments).back(),
            (Strings{"bool:1", "double:2.5", "string:null", "none", "none",
                     "none", "none", "double:3e+09"}));
}

TEST_F(BindingsTest, OnlyTheFirstResultIsUsed) {
  // The two hooks append their types in opposite order, string then int here and int then string
  // below, so taking the last item or preferring one type would fail one of the checks.
  OnGet([](ZincV8Value* result) {
    AppendString(result, "first");
    AppendInt(result, 2);
  });
  OnExecute([](ZincV8Value* result) {
    AppendInt(result, 11);
    AppendString(result, "second");
  });
  CefRefPtr<CefFrame> frame = Open();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Eval(frame, "app.x").text, Text("first"));
  const js_support::EvalResult called = Eval(frame, "app.f()");
  EXPECT_EQ(called.kind, 2);
  EXPECT_EQ(called.number, 11);
}

TEST_F(BindingsTest, TheObjectNameIsReadAtEveryAccess) {
  CefRefPtr<CefFrame> frame = Open();
  ASSERT_TRUE(frame);
  // A function called without its object has the global object as
  // receiver, which carries no name.
  Eval(frame, "var detached = app.f; detached(); 0");
  EXPECT_EQ(NamesOf(kExecute).back(), (Strings{"", "f"}));
  // The name comes from the receiver of the call and not from the object the function was
  // registered on, so a plain object with the property is enough to change it.
  Eval(frame, "app.f.call({__v8_spec_: 'borrowed'}); 0");
  EXPECT_EQ(NamesOf(kExecute).back(), (Strings{"borrowed", "f"}));

  // Only the reported name changes. The page still reaches the object as window.app, and reads,
  // writes and calls all pick up the new name.
  Eval(frame, "app.__v8_spec_ = 'renamed'; app.x; app.f(); app.x = 1; 0");
  EXPECT_EQ(NamesOf(kGet).back(), (Strings{"renamed", "x"}));
  EXPECT_EQ(NamesOf(kExecute).back(), (Strings{"renamed", "f"}));
  EXPECT_EQ(NamesOf(kSet).back(), (Strings{"renamed", "x"}));

  // Anything but a string is no name.
  Eval(frame, "app.__v8_spec_ = 42; app.x; 0");
  EXPECT_EQ(NamesOf(kGet).back(), (Strings{"", "x"}));
  Eval(frame, "delete app.__v8_spec_; app.f(); 0");
  EXPECT_EQ(NamesOf(kExecute).back(), (Strings{"", "f"}));
}

TEST_F(BindingsTest, EmptySlotsLeaveAccessesUnhandled) {
  CefRefPtr<CefFrame> frame = Open();
  ASSERT_TRUE(frame);
  // The slots are emptied after the page has loaded, so app, x and f already exist; what is tested
  // is the lookup of the slot at the time of access.
  browser_fixture::SetBound(kGet, false);
  browser_fixture::SetBound(kSet, false);
  browser_fixture::SetBound(kExecute, false);
  EXPECT_EQ(Eval(frame, "app.x").kind, 0);
  // An unhandled write raises no exception: the script still reaches its final 0.
  EXPECT_EQ(Eval(frame, "app.x = 1; 0").kind, 2);
  EXPECT_EQ(Eval(frame, "app.f(1)").kind, 0);
  EXPECT_EQ(CallCount(kGet) + CallCount(kSet) + CallCount(kExecute), 0u);

  // A bound slot that answers false: its value is not used either.
  browser_fixture::SetBound(kGet, true);
  browser_fixture::SetBound(kExecute, true);
  SetResult(kGet, 0);
  SetResult(kExecute, 0);
  EXPECT_EQ(Eval(frame, "app.x").kind, 0);
  EXPECT_EQ(Eval(frame, "app.f()").kind, 0);
  // The slot did run and its hook appended 5, yet the page saw undefined, so it is the return
  // value that discards the result.
  EXPECT_EQ(CallCount(kGet), 1u);
  EXPECT_EQ(CallCount(kExecute), 1u);
  // Only the low 8 bits of the host's answer count.
  SetResult(kGet, 0x100);
  // 0x100 is nonzero as an int, but its low byte is 0x00, so the read is unhandled. With 0x101
  // below the low byte is 0x01 and the 5 gets through.
  EXPECT_EQ(Eval(frame, "app.x").kind, 0);
  SetResult(kGet, 0x101);
  EXPECT_EQ(Eval(frame, "app.x").number, 5);
}

TEST_F(BindingsTest, CreateAccessorOutsideSlot16ReturnsNull) {
  // Atomic because the attempts are made both on the render thread and on the test's own thread.
  std::atomic<int> made_elsewhere{0};
  const auto try_create = [&made_elsewhere] {
    if (ZincV8Object* object = ZincV8SpecCreateAccessor("stray")) {
      ++made_elsewhere;
      ZincRelease(object);
    }
  };
  // The order fixes the indexes checked at the end: created[0] is app and created[1] the null
  // name; registered[0] and [1] belong to app, [2] and [3] to the null object. Later contexts only
  // append after these, so the size checks use "at least".
  InstallInEveryContext([this] {
    InstallApp("app");
    Record(&seen_.created,
           static_cast<void*>(ZincV8SpecCreateAccessor(nullptr)));
    Record(&seen_.registered, ZincV8SpecRegisterVar(nullptr, "x"));
    Record(&seen_.registered, ZincV8SpecRegisterFunction(nullptr, "f"));
  });
  SetHook(kContextReleased, [&](const SlotCall&) { try_create(); });
  OnGet([&](ZincV8Value* result) {
    try_create();
    AppendInt(result, 5);
  });
  CefRefPtr<CefFrame> frame = Open();
  ASSERT_TRUE(frame);
  // Together with the hooks this covers four places: slot 17, slot 18, the test's thread and a
  // plain task on the render thread. The last shows that being on the right thread is not enough
  // without slot 16 running.
  try_create();
  browser_fixture::RunOn(TID_RENDERER, try_create);
  EXPECT_EQ(Eval(frame, "app.x").number, 5);
  // A navigation releases the first context (slot 17).
  const size_t loads =
      browser_fixture::MainFrameLoads(browsers_[0]->GetIdentifier());
  // The load count was read before this call, so the wait below can neither be met by the first
  // page's load nor miss a fast second one.
  frame->LoadURL(HtmlUrl("<p>next</p>"));
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browsers_[0], loads));
  ASSERT_GE(CallCount(kContextReleased), 1u);
  EXPECT_EQ(made_elsewhere.load(), 0);
  EXPECT_EQ(Eval(frame, "typeof stray").text, Text("undefined"));
  const std::vector<void*> created = Read(seen_.created);
  ASSERT_GE(created.size(), 2u);
  EXPECT_NE(created[0], nullptr);
  EXPECT_EQ(created[1], nullptr) << "a null name makes no object";
  const std::vector<int> registered = Read(seen_.registered);
  ASSERT_GE(registered.size(), 4u);
  EXPECT_EQ(registered[2], 0);
  EXPECT_EQ(registered[3], 0);
}

TEST_F(BindingsTest, WithSlot16EmptyNothingIsInstalled) {
  // Has to come before Open, since the context is created while the page loads.
  browser_fixture::SetBound(kContextCreated, false);
  std::atomic<int> made{0};
  SetHook(kContextReleased, [&](const SlotCall&) {
    if (ZincV8Object* object = ZincV8SpecCreateAccessor("late")) {
      ++made;
      ZincRelease(object);
    }
  });
  CefRefPtr<CefFrame> frame = Open();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Eval(frame, "typeof app").text, Text("undefined"));
  const size_t loads =
      browser_fixture::MainFrameLoads(browsers_[0]->GetIdentifier());
  frame->LoadURL(HtmlUrl("<p>next</p>"));
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browsers_[0], loads));
  EXPECT_EQ(made.load(), 0);
  EXPECT_EQ(CallCount(kContextCreated), 0u);
}

TEST_F(BindingsTest, EveryNewContextNeedsItsOwnBindings) {
  // Installed in the first context only: later ones start without.
  std::atomic<int> contexts{0};
  InstallInEveryContext([&] {
    // The old value is compared: the first context sees 0 and installs, the one made by the
    // navigation sees 1 and gets nothing.
    if (contexts++ == 0)
      InstallApp("app");
  });
  CefRefPtr<CefFrame> frame = Open();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Eval(frame, "typeof app").text, Text("object"));
  const size_t loads =
      browser_fixture::MainFrameLoads(browsers_[0]->GetIdentifier());
  frame->LoadURL(HtmlUrl("<p>next</p>"));
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browsers_[0], loads));
  EXPECT_EQ(Eval(frame, "typeof app").text, Text("undefined"));

  // Installed in every context: a child frame gets its own.
  InstallInEveryContext([this] { InstallApp("app"); });
  CefRefPtr<CefFrame> main = Open(
      "<iframe name=\"inner\" src=\"" +
      HtmlUrl("<script>var inner = typeof app;</script>") + "\"></iframe>");
  ASSERT_TRUE(main);
  CefRefPtr<CefFrame> inner;
  // Polled, because the child frame may not exist yet or its script may not have run. Once it has,
  // inner holds the result of typeof app, which is a string even if the binding is missing; the
  // next check tells which one it is.
  ASSERT_TRUE(browser_fixture::WaitFor([&] {
    inner = browsers_[1]->GetFrame("inner");
    return inner && Eval(inner, "typeof inner").text == Text("string");
  }));
  EXPECT_EQ(Eval(inner, "inner").text, Text("object"));
  EXPECT_EQ(Eval(main, "typeof app").text, Text("object"));
  // Each frame's object is its own.
  Eval(inner, "app.marker = 1; 0");
  EXPECT_EQ(Eval(main, "typeof app.marker").text, Text("undefined"));
  inner = nullptr;
}

TEST_F(BindingsTest, NamesGoInAsUtf8AndComeBackAsAnsi) {
  const std::string name = facts_.present_utf8;
  // This replaces the installer from SetUp, so these pages have no app object. The name is
  // captured by value for use on the render thread.
  InstallInEveryContext([name] {
    ZincV8Object* object = ZincV8SpecCreateAccessor(name.c_str());
    ZincV8SpecRegisterVar(object, name.c_str());
    ZincV8SpecRegisterFunction(object, (name + "Fn").c_str());
    ZincRelease(object);
  });
  CefRefPtr<CefFrame> frame = Open();
  ASSERT_TRUE(frame);
  // The object is reached by a quoted key built from the wide form of the name, so a match shows
  // that the UTF-8 bytes given to the export were decoded to the same characters.
  const std::string object = "window[" + js_support::JsLiteral(facts_.present) + "]";
  EXPECT_EQ(Eval(frame, "typeof " + object).text, Text("object"));
  EXPECT_EQ(Eval(frame, object + ".__v8_spec_ === " +
                            js_support::JsLiteral(facts_.present))
                .flag,
            1);
  EXPECT_EQ(Eval(frame, object + "[" + js_support::JsLiteral(facts_.present) +
                            "]")
                .number,
            5);
  // Object and variable share one name, so both texts must be its code page bytes, although UTF-8
  // went in.
  EXPECT_EQ(NamesOf(kGet).back(),
            (Strings{facts_.present_bytes, facts_.present_bytes}));
  Eval(frame, object + "[" + js_support::JsLiteral(facts_.present + L"Fn") +
                  "](" + js_support::JsLiteral(facts_.absent) + ")");
  EXPECT_EQ(NamesOf(kExecute).back(),
            (Strings{facts_.present_bytes, facts_.present_bytes + "Fn"}));
  // A character the code page lacks arrives as its default character.
  EXPECT_EQ(Read(seen_.arguments).back(), Strings{"string:?"});
}

// CEF refuses a second start in the same process and goes on calling the
// application object it started with; the bindings made from slot 16 must
// keep working although ZincDoWinMain made a new object.
TEST_F(BindingsTest, ASecondStartLeavesBindingsWorking) {
  EXPECT_EQ(ZincDoWinMain(nullptr), 1);
  CefRefPtr<CefFrame> frame =
      Open("<script>var seen = typeof window.app + ':' + app.x;</script>");
  ASSERT_TRUE(frame);
  EXPECT_EQ(Eval(frame, "seen").text, Text("object:5"));
  // The last entry belongs to the page opened after the second start, which is the one that
  // matters here.
  const std::vector<void*> created = Read(seen_.created);
  ASSERT_FALSE(created.empty());
  EXPECT_NE(created.back(), nullptr);
}

TEST_F(BindingsTest, ASyncEvaluationFromASlotEndsAtOnce) {
  CefRefPtr<CefFrame> frame = Open();
  ASSERT_TRUE(frame);
  ZincFrame* handle = js_support::Handle(frame);
  void* user = js_support::NewUser();
  std::atomic<size_t> delivered_in_slot{0};
  OnExecute([&](ZincV8Value* result) {
    // Evaluating from inside slot 20 must call RecordEval before this returns; the count taken on
    // the next line proves it. The script did not yield its value: "1" would be an integer of kind
    // 2, but kind 0 is delivered.
    ZincFrameEvalA(handle, "1", "", 0, js_support::RecordEval, user, 0);
    delivered_in_slot = js_support::EvalsFor(user).size();
    AppendInt(result, 1);
  });
  EXPECT_EQ(Eval(frame, "app.f()").number, 1);
  EXPECT_EQ(delivered_in_slot.load(), 1u);
  // Still one after the slot has returned, so the callback was not delivered a second time.
  ASSERT_EQ(js_support::EvalsFor(user).size(), 1u);
  EXPECT_EQ(js_support::EvalsFor(user)[0].kind, 0);
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
