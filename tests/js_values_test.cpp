// ZincV8Value lists and ZincV8Data records as a host's binding callback
// uses them: the kind of each script value, the records read from them and
// released again, values appended from records, copies that outlive their
// source, and text under the ANSI code page of the run. Everything runs in
// a slot-20 call on the render thread, where hosts use these exports.
#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::SetHook;
using browser_fixture::SlotCall;
using js_support::AppendInt;
using js_support::AppendString;
using js_support::DescribeList;
using js_support::Eval;
using js_support::HtmlUrl;
using Strings = std::vector<std::string>;

// The hook and the fixed answer must name the same slot, so both take the index from here.
const int kExecute = ZINC_SLOT_INDEX(V8HandlerExecute);

class ValuesTest : public js_support::ScriptPageTest {
 protected:
  void SetUp() override {
    ScriptPageTest::SetUp();
    // Read before the browser exists, so TearDown compares with what was alive before this test
    // and need not assume zero.
    values_at_start_ = browser_fixture::LiveCount("CefV8Value");
    // The hook has to be in place before the browser is created, since the page's context comes up
    // during the load. Without it script would find no app.f and no test would reach slot 20.
    SetHook(ZINC_SLOT_INDEX(OnContextCreated), [](const SlotCall&) {
      ZincV8Object* app = ZincV8SpecCreateAccessor("app");
      ZincV8SpecRegisterFunction(app, "f");
      ZincRelease(app);
    });
    // The tests replace only the hook of this slot, so the answer set here has to hold for each of
    // their calls.
    browser_fixture::SetResult(kExecute, 1);
    browser_ = browser_fixture::CreateChildBrowser(parent_,
                                                   HtmlUrl("<p>values</p>"));
    ASSERT_TRUE(browser_);
    ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser_, 0));
    frame_ = browser_->GetMainFrame();
  }

  void TearDown() override {
    // The frame reference goes before the browser is closed, so that the test itself keeps nothing
    // of the page alive.
    frame_ = nullptr;
    if (browser_) {
      EXPECT_TRUE(browser_fixture::CloseAndWait(browser_, true));
    }
    ScriptPageTest::TearDown();
    EXPECT_TRUE(browser_fixture::WaitForLiveCount("CefV8Value",
                                                  values_at_start_))
        << browser_fixture::LiveCount("CefV8Value") << " values live";
  }

  // Calls app.f(|arguments|) from script and runs |host| inside the slot-20
  // call with the argument list and the result list.
  js_support::EvalResult CallWith(
      const std::string& arguments,
      std::function<void(ZincV8Value* args, int count, ZincV8Value* result)>
          host) {
    // The hook stays installed after CallWith returns, so it holds its own copy of |host|. What
    // |host| captured by reference must still exist whenever script calls app.f again.
    SetHook(kExecute, [host](const SlotCall& call) {
      host(static_cast<ZincV8Value*>(call.addresses[0]), call.ints[0],
           static_cast<ZincV8Value*>(call.addresses[1]));
    });
    // |arguments| is pasted in as script source, so strings need their quotes: "'kept', 4" becomes
    // app.f('kept', 4). The callers read what |host| filled in as soon as this returns.
    return Eval(frame_, "app.f(" + arguments + ")");
  }

  CefRefPtr<CefBrowser> browser_;
  CefRefPtr<CefFrame> frame_;
  int values_at_start_ = 0;
};

// The hook only collects, and the checks follow on the test's own thread. A fatal assertion inside
// the lambda would leave just the lambda, not the test.
TEST_F(ValuesTest, EachScriptValueHasItsKindAndRecord) {
  struct Element {
    int type;
    const char* described;
  };
  // Row i belongs to argument i of the call below, so the two lists must change together.
  // 2147483647 is the largest 32-bit int and stays an int, while 3e9 is above it and reads as a
  // double. The empty string keeps its string kind, but its text reads as null. Undefined, null,
  // objects, arrays, functions and dates have no kind.
  const Element expected[] = {
      {0, "bool:1"},       {0, "bool:0"},      {1, "int:7"},
      {1, "int:-7"},       {2, "double:7.5"},  {2, "double:3e+09"},
      {1, "int:2147483647"}, {3, "string:str"}, {3, "string:null"},
      {-1, "none"},        {-1, "none"},       {-1, "none"},
      {-1, "none"},        {-1, "none"},       {-1, "none"},
  };
  const int count = sizeof(expected) / sizeof(expected[0]);
  std::vector<int> types;
  Strings described;
  int past_end = 0, negative = 0, null_list = 0;
  // These start at the opposite of what is expected, so a hook that never ran fails the test.
  bool past_end_record = true, negative_record = true, null_list_record = true;
  bool records_complete = true;
  CallWith(
      "true, false, 7, -7, 7.5, 3e9, 2147483647, 'str', '', undefined, null,"
      " {}, [1], function () {}, new Date(0)",
      [&](ZincV8Value* args, int n, ZincV8Value*) {
        for (int i = 0; i < n; ++i) {
          types.push_back(ZincV8ValueGetType(args, i));
          if (ZincV8Data* record = ZincV8ValueGetValue(args, i)) {
            // A record names its own position and carries text only for kind 3: the one for 7 has
            // index 2 and a null stringValue.
            records_complete &= record->release != nullptr &&
                                record->index == i &&
                                (record->type == 3 || !record->stringValue);
            // Each record read is given back through its own function pointer, and nothing may be
            // read from it afterwards.
            record->release(record);
          }
        }
        described = DescribeList(args, n);
        // With n elements the last index is n - 1, so n is the first one past the end.
        past_end = ZincV8ValueGetType(args, n);
        negative = ZincV8ValueGetType(args, -1);
        null_list = ZincV8ValueGetType(nullptr, 0);
        past_end_record = ZincV8ValueGetValue(args, n) != nullptr;
        negative_record = ZincV8ValueGetValue(args, -1) != nullptr;
        null_list_record = ZincV8ValueGetValue(nullptr, 0) != nullptr;
      });
  // This has to be fatal: if the hook did not run, the vectors are empty and the loop below would
  // index past their end.
  ASSERT_EQ(types.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(types[i], expected[i].type) << "element " << i;
    EXPECT_EQ(described[i], expected[i].described) << "element " << i;
  }
  EXPECT_TRUE(records_complete);
  EXPECT_EQ(past_end, -1);
  EXPECT_EQ(negative, -1);
  EXPECT_EQ(null_list, -1);
  EXPECT_FALSE(past_end_record);
  EXPECT_FALSE(negative_record);
  EXPECT_FALSE(null_list_record);
}

TEST_F(ValuesTest, StringsAreReadInTheAnsiCodePage) {
  std::string read;
  size_t bytes = 0;
  // The argument is text the code page can hold, followed by text it cannot.
  CallWith(js_support::JsLiteral(facts_.present + facts_.absent),
           [&](ZincV8Value* args, int, ZincV8Value*) {
             ZincV8Data* record = ZincV8ValueGetValue(args, 0);
             if (!record)
               return;
             // The text is copied while the record is alive, because release comes before the
             // checks.
             read = record->stringValue ? record->stringValue : "(null)";
             bytes = record->stringValue ? strlen(record->stringValue) : 0;
             record->release(record);
           });
  // What the code page cannot hold turns into a single "?", hence one byte more than the bytes of
  // the text that fits.
  EXPECT_EQ(read, facts_.present_bytes + "?");
  EXPECT_EQ(bytes, facts_.present_bytes.size() + 1);
  if (facts_.code_page == 936) {
    EXPECT_GT(bytes, facts_.present.size() + 1) << "two bytes a character";
  }
}

TEST_F(ValuesTest, SetValueAppendsWhatTheRecordSays) {
  Strings built;
  // -2 is neither a kind nor the -1 for no element, so it shows a hook that never ran.
  int bound_after_bad = -2;
  const std::string present = facts_.present_bytes;
  CallWith("", [&](ZincV8Value*, int, ZincV8Value*) {
    ZincV8Value* list = ZincV8ValueAlloc();
    // One record is reused for all the calls, so fields of earlier kinds keep their old values.
    // Only |type| decides which is read: with type 2, intValue is still -3, yet 0.25 is appended.
    ZincV8Data record = {};
    record.index = 99;  // not consulted
    record.type = 0;
    // Comes back as bool:1, not as 5.
    record.boolValue = 5;
    ZincV8ValueSetValue(list, &record);
    record.type = 1;
    record.intValue = -3;
    ZincV8ValueSetValue(list, &record);
    record.type = 2;
    record.doubleValue = 0.25;
    ZincV8ValueSetValue(list, &record);
    record.type = 3;
    // A null text still appends an element, which takes index 3 and reads back as a null string.
    record.stringValue = nullptr;
    ZincV8ValueSetValue(list, &record);
    record.stringValue = const_cast<char*>(present.c_str());
    ZincV8ValueSetValue(list, &record);
    record.type = 7;
    ZincV8ValueSetValue(list, &record);
    record.type = -1;
    ZincV8ValueSetValue(list, &record);
    ZincV8ValueSetValue(list, nullptr);
    ZincV8ValueSetValue(nullptr, &record);
    // The five good records fill indexes 0 to 4, so an element appended by a bad call would sit at
    // 5.
    bound_after_bad = ZincV8ValueGetType(list, 5);
    built = DescribeList(list, 5);
    ZincV8ValueDestory(list);
  });
  EXPECT_EQ(built, (Strings{"bool:1", "int:-3", "double:0.25", "string:null",
                            "string:" + present}));
  EXPECT_EQ(bound_after_bad, -1) << "types 7 and -1 append nothing";
}

TEST_F(ValuesTest, AppendedStringsReachScriptAsUtf16) {
  const std::string present = facts_.present_bytes;
  const js_support::EvalResult r = Eval(frame_, "0");  // warm the page
  EXPECT_EQ(r.kind, 2);
  // The comparison is made in script with ===, so the text is judged as script holds it and never
  // passes back through the ANSI code page.
  SetHook(kExecute, [present](const SlotCall& call) {
    AppendString(static_cast<ZincV8Value*>(call.addresses[1]),
                 present.c_str());
  });
  EXPECT_EQ(Eval(frame_, "app.f() === " + js_support::JsLiteral(facts_.present))
                .flag,
            1);
}

TEST_F(ValuesTest, ACopyOutlivesItsSourceAndReleasesItsValues) {
  Strings copied_args, copied_list, after_source_destroyed;
  int live_before = -1, live_after = -1;
  bool null_copy = true;
  ZincV8Value* kept = nullptr;
  CallWith("'kept', 4", [&](ZincV8Value* args, int, ZincV8Value*) {
    // Counted inside the call, so the values of the argument list are in both counts and cancel
    // out.
    live_before = browser_fixture::LiveCount("CefV8Value");
    ZincV8Value* source = ZincV8ValueAlloc();
    AppendInt(source, 1);
    AppendString(source, "a");
    ZincV8Value* copy = ZincV8ValueCopy(source);
    // The source now holds 1, "a", 2. If the copy shared its storage, the 3 appended to it below
    // would land at index 3 and index 2 would read int:2.
    AppendInt(source, 2);  // the copy is a list of its own
    // The source goes first, so the copy can be read afterwards only if it holds its elements
    // itself.
    ZincV8ValueDestory(source);
    after_source_destroyed = DescribeList(copy, 2);
    AppendInt(copy, 3);
    copied_list = DescribeList(copy, 3);
    ZincV8ValueDestory(copy);
    null_copy = ZincV8ValueCopy(nullptr) != nullptr;
    ZincV8ValueDestory(nullptr);
    // Must come before |kept| is made, whose elements stay alive past this call and would raise
    // the count.
    live_after = browser_fixture::LiveCount("CefV8Value");
    // The call's own argument list, kept beyond the call.
    kept = ZincV8ValueCopy(args);
  });
  EXPECT_EQ(after_source_destroyed, (Strings{"int:1", "string:a"}));
  EXPECT_EQ(copied_list, (Strings{"int:1", "string:a", "int:3"}));
  EXPECT_FALSE(null_copy);
  EXPECT_EQ(live_after, live_before) << "every element given back";
  // Fatal, because the next call reads and frees this list.
  ASSERT_NE(kept, nullptr);
  // A later call reads the kept copy, then frees it.
  CallWith("", [&](ZincV8Value*, int, ZincV8Value*) {
    copied_args = DescribeList(kept, 2);
    // Freed within a slot-20 call, so its values are released on the render thread, and before
    // TearDown waits for the count to return to its start.
    ZincV8ValueDestory(kept);
  });
  EXPECT_EQ(copied_args, (Strings{"string:kept", "int:4"}));
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
