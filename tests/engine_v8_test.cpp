// The engine's script API on the render thread: value kinds, strings,
// objects, arrays, dates, accessors and native functions, exceptions, the
// page built-ins, isolation between frames, and that a released context
// takes everything it held with it.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_v8.h"
#include "libcef/v8/script_host.h"
#include "support/engine_start.h"
#include "support/function_task.h"
#include "support/test_support.h"

namespace {

// TearDown asks for the live count of each of these names and demands zero, so a name added here
// becomes part of the leak check of every test on the fixture.
const char* const kEngineTypes[] = {"CefV8Value", "CefV8Context",
                                    "CefV8Exception", "V8ObjectData"};

using test_support::FunctionTask;

// Runs |work| on the render thread, where all script objects live, and
// waits for it.
void OnRenderer(const std::function<void()>& work) {
  // The flag is shared, not a local captured by reference: the task owns a copy of the pointer, so
  // the flag lives until both sides are done with it. If the post is refused, ASSERT_TRUE returns
  // from this helper before the wait, which would otherwise not end.
  auto done = std::make_shared<std::atomic<bool>>(false);
  ASSERT_TRUE(CefPostTask(TID_RENDERER, new FunctionTask([work, done] {
    work();
    *done = true;
  })));
  // The wait must not end before the work does: it uses this frame.
  while (!test_support::WaitUntil([done] { return done->load(); }, 60000)) {
  }
}

std::string Narrow(const CefString& s) { return s.ToString(); }

// What the page side would do with the calls script makes.
class FakePage : public engine::FramePage {
 public:
  // One console call. The tests below expect level 0 for console.log, 1 for info, 2 for warn and 3
  // for error, and uncaught script errors arrive with 3 as well.
  struct Console {
    int level;
    std::string message;
    std::string source;
    int line;
  };
  // One dialog. The tests expect type 0 for alert, 1 for confirm and 2 for prompt.
  struct Dialog {
    int type;
    std::string message;
    std::string default_prompt;
  };

  CefString GetDocumentTitle() override { return title; }
  void SetDocumentTitle(const CefString& t) override { title = t; }
  void ConsoleMessage(int level, const CefString& message,
                      const CefString& source, int line) override {
    console.push_back({level, Narrow(message), Narrow(source), line});
  }
  void OpenWindow(const CefString& url, const CefString& target,
                  const CefString& features) override {
    // The three parts are joined with bars so that empty ones stay visible: window.open() without
    // arguments is recorded as "||".
    opened.push_back(Narrow(url) + "|" + Narrow(target) + "|" +
                     Narrow(features));
  }
  CefString GetLocation() override { return location; }
  void Navigate(const CefString& url, bool replace) override {
    // Only the address is recorded, not |replace|. The hook then runs while the script that
    // navigated is still on the stack, which lets a test release the context in the middle of that
    // script.
    navigations.push_back(Narrow(url));
    if (on_navigate)
      on_navigate();
  }
  CefString GetCookies() override { return cookies; }
  void SetCookie(const CefString& line) override {
    cookie_lines.push_back(Narrow(line));
  }
  bool RunDialog(int type, const CefString& message,
                 const CefString& default_prompt,
                 CefString* user_input) override {
    dialogs.push_back({type, Narrow(message), Narrow(default_prompt)});
    // The answer is handed over even when dialog_result is false. A refused prompt must therefore
    // become null in script because of the result, not because the text is missing.
    if (user_input)
      *user_input = answer;
    return dialog_result;
  }

  std::string title_text() const { return Narrow(title); }

  // What the getters above serve, and what the setters change. Script touches these on the render
  // thread; the tests read the records after OnRenderer has returned, so the two threads do not
  // overlap.
  CefString title = "Page";
  CefString location = "http://host/page.html";
  CefString cookies = "a=1";
  CefString answer = "typed";
  bool dialog_result = true;
  std::function<void()> on_navigate;
  std::vector<Console> console;
  std::vector<std::string> opened;
  std::vector<std::string> navigations;
  std::vector<std::string> cookie_lines;
  std::vector<Dialog> dialogs;
};

// Client objects count themselves, so that a test sees them released.
int g_client_objects = 0;

// Has no behaviour beyond the count. Attached as user data, it shows through g_client_objects when
// the engine has dropped its last reference.
class Tracked : public CefBase {
 public:
  Tracked() { ++g_client_objects; }
  ~Tracked() override { --g_client_objects; }
  IMPLEMENT_REFCOUNTING(Tracked);
};

// Records each call; "fail" throws, "skip" is not handled, every other
// name returns the number of arguments.
class RecordingHandler : public CefV8Handler {
 public:
  RecordingHandler() { ++g_client_objects; }
  ~RecordingHandler() override { --g_client_objects; }
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object,
               const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
               CefString& exception) override {
    // The bookkeeping comes before the branches on the name, so calls that fail or are not handled
    // are recorded too.
    ++calls;
    last_name = Narrow(name);
    receiver = object;
    args = arguments;
    // Tells only that some context was current during the call, not which one.
    current_is_own = CefV8Context::GetCurrentContext().get() != nullptr;
    if (last_name == "fail") {
      // A thrown error is reported as handled: the text goes into |exception| and the result is
      // true. Script then sees an Error whose message is "nope". Returning false, as for "skip",
      // gives script undefined instead.
      exception = "nope";
      return true;
    }
    if (last_name == "skip")
      return false;
    // Reached for names other than "fail" and "skip", so those two keep their meaning even when a
    // test installs its own callback.
    if (on_call)
      return on_call(arguments, retval, exception);
    retval = CefV8Value::CreateInt(static_cast<int>(arguments.size()));
    return true;
  }
  // The recorded receiver and arguments are live CefV8Value objects. A test has to let go of them
  // before it ends, or the zero count demanded in TearDown fails.
  void Forget() {
    receiver = nullptr;
    args.clear();
  }

  int calls = 0;
  std::string last_name;
  CefRefPtr<CefV8Value> receiver;
  CefV8ValueList args;
  bool current_is_own = false;
  // Optional replacement for the default result. Several tests install lambdas that capture their
  // locals by reference and clear this again before those locals go away.
  std::function<bool(const CefV8ValueList&, CefRefPtr<CefV8Value>&,
                     CefString&)>
      on_call;
  IMPLEMENT_REFCOUNTING(RecordingHandler);
};

// Serves "x" (a stored number), leaves "y" unhandled and throws for "bad".
class RecordingAccessor : public CefV8Accessor {
 public:
  RecordingAccessor() { ++g_client_objects; }
  ~RecordingAccessor() override { --g_client_objects; }
  bool Get(const CefString& name, const CefRefPtr<CefV8Value> object,
           CefRefPtr<CefV8Value>& retval, CefString& exception) override {
    // Recorded before the name is looked at, so unhandled and throwing reads count as well. Names
    // other than "y" and "bad" get the one stored number, "ro" included.
    gets.push_back(Narrow(name));
    receiver = object;
    if (gets.back() == "y")
      return false;
    if (gets.back() == "bad") {
      exception = "no reading";
      return true;
    }
    retval = CefV8Value::CreateInt(x);
    return true;
  }
  bool Set(const CefString& name, const CefRefPtr<CefV8Value> object,
           const CefRefPtr<CefV8Value> value, CefString& exception) override {
    sets.push_back(Narrow(name));
    // A value that is not an int32 leaves x as it was, but the write is still recorded and
    // reported as handled.
    if (value->IsInt())
      x = value->GetIntValue();
    return true;
  }
  void Forget() { receiver = nullptr; }

  int x = 5;
  std::vector<std::string> gets;
  std::vector<std::string> sets;
  CefRefPtr<CefV8Value> receiver;
  IMPLEMENT_REFCOUNTING(RecordingAccessor);
};

// A failure is recorded with the script's own message and the function carries on, so the caller
// may get null. Callers that use the result at once depend on the script succeeding.
CefRefPtr<CefV8Value> Eval(CefRefPtr<CefV8Context> context,
                           const CefString& code) {
  CefRefPtr<CefV8Value> value;
  CefRefPtr<CefV8Exception> exception;
  bool ok = context->Eval(code, value, exception);
  EXPECT_TRUE(ok) << Narrow(code) << ": "
                  << (exception ? Narrow(exception->GetMessage()) : "");
  // Success has to bring a value object even when script yields undefined; null is left for
  // failure alone.
  EXPECT_TRUE(value.get() || !ok) << Narrow(code);
  return value;
}

// Each test gets a context of its own, made and released on the render thread, and TearDown checks
// that nothing of it is left. The test body itself runs on another thread, so it reaches the
// context through OnRenderer or InContext.
class EngineV8 : public testing::Test {
 protected:
  void SetUp() override {
    // Reset so that a leak in one test does not also fail the tests after it.
    g_client_objects = 0;
    OnRenderer([&] {
      context_ = engine::CreateFrameContext(nullptr, nullptr, &page_);
    });
    // googletest skips the body after a fatal failure here but still runs TearDown, which is one
    // reason for the null check there.
    ASSERT_TRUE(context_.get());
  }

  void TearDown() override {
    OnRenderer([&] {
      // Some tests release context_ themselves and keep the pointer, so this can be the second
      // release of the same context. A test that sets the pointer to null skips it.
      if (context_.get())
        engine::ReleaseFrameContext(context_);
      // Dropped before the counts are taken, because a context still referenced here would be
      // counted under CefV8Context.
      context_ = nullptr;
    });
    // Nothing the context held outlives it.
    for (const char* type : kEngineTypes)
      EXPECT_EQ(cef_control::LiveObjectCount(type), 0) << type;
    // Also covers handlers, accessors and user data: a test has to drop its own references before
    // it returns, or they are counted here.
    EXPECT_EQ(g_client_objects, 0);
  }

  // Runs |code| and returns its value; a failure fails the test.
  CefRefPtr<CefV8Value> Run(const CefString& code) {
    return Eval(context_, code);
  }
  // Runs |code| and returns what it threw (null when it did not).
  CefRefPtr<CefV8Exception> Throw(const CefString& code) {
    CefRefPtr<CefV8Value> value;
    CefRefPtr<CefV8Exception> exception;
    // Expects the failure and checks that no value came with it. The exception may still be null,
    // as it is for empty code, so callers test it before reading from it.
    EXPECT_FALSE(context_->Eval(code, value, exception)) << Narrow(code);
    EXPECT_FALSE(value.get());
    return exception;
  }
  // Does no conversion: the script has to end in a string, which is why the tests write
  // String(location) or join(). Without a value it returns an empty string after recording the
  // failure.
  std::string RunString(const CefString& code) {
    CefRefPtr<CefV8Value> v = Run(code);
    EXPECT_TRUE(v.get() && v->IsString()) << Narrow(code);
    return v.get() ? Narrow(v->GetStringValue()) : std::string();
  }
  CefRefPtr<CefV8Value> Global() { return context_->GetGlobal(); }

  // Runs |work| on the render thread with the context entered, as the
  // engine's callbacks into the client are.
  void InContext(const std::function<void()>& work) {
    OnRenderer([&] {
      // On a context that can no longer be entered, |work| is not run at all and the failure is
      // recorded. A failed ASSERT inside |work| returns only from |work|, so the Exit below still
      // balances this Enter.
      ASSERT_TRUE(context_->Enter());
      work();
      // The result is not checked, because |work| may have released the context in the meantime,
      // as ReleasedContextInvalidatesWhatIsStillHeld does.
      context_->Exit();
    });
  }

  // Contexts are given the bare address of this object, so it has to outlive them. It is declared
  // before context_ and therefore destroyed after it.
  FakePage page_;
  CefRefPtr<CefV8Context> context_;
};

TEST_F(EngineV8, NumberKindsFollowInt32AndUint32) {
  // The two flags say whether the value fits the type exactly, while the getters convert
  // regardless, wrapping modulo 2^32. So 3e9 is no int, but GetIntValue gives 3000000000 -
  // 4294967296 = -1294967296, and 4294967296 gives 0. "-0" is neither kind, as an integer would
  // lose the sign. INT_MIN is spelled as a subtraction because 2147483648 does not fit an int.
  struct Case {
    const char* code;
    bool is_int, is_uint;
    int int_value;
    unsigned uint_value;
    double double_value;
  } cases[] = {
      {"1+1", true, true, 2, 2u, 2},
      {"3e9", false, true, -1294967296, 3000000000u, 3e9},
      {"1.5", false, false, 1, 1u, 1.5},
      {"-1", true, false, -1, 4294967295u, -1},
      {"-0", false, false, 0, 0u, 0},
      {"2147483648", false, true, -2147483647 - 1, 2147483648u, 2147483648.0},
      {"4294967296", false, false, 0, 0u, 4294967296.0},
      {"-2147483648", true, false, -2147483647 - 1, 2147483648u,
       -2147483648.0},
  };
  OnRenderer([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.code);
      CefRefPtr<CefV8Value> v = Run(c.code);
      ASSERT_TRUE(v.get());
      EXPECT_EQ(v->IsInt(), c.is_int);
      EXPECT_EQ(v->IsUInt(), c.is_uint);
      // Integers count as doubles too; the three number kinds overlap and do not exclude each
      // other.
      EXPECT_TRUE(v->IsDouble());
      EXPECT_FALSE(v->IsObject() || v->IsString() || v->IsBool());
      EXPECT_EQ(v->GetIntValue(), c.int_value);
      EXPECT_EQ(v->GetUIntValue(), c.uint_value);
      EXPECT_EQ(v->GetDoubleValue(), c.double_value);
    }
    // Made from C++, numbers are told apart the same way.
    EXPECT_TRUE(CefV8Value::CreateInt(-1)->IsInt());
    EXPECT_FALSE(CefV8Value::CreateInt(-1)->IsUInt());
    EXPECT_TRUE(CefV8Value::CreateUInt(3000000000u)->IsUInt());
    EXPECT_FALSE(CefV8Value::CreateUInt(3000000000u)->IsInt());
    // 7 lies in both ranges, so the value decides the kind and not the function that made it.
    EXPECT_TRUE(CefV8Value::CreateUInt(7)->IsInt());
    EXPECT_FALSE(CefV8Value::CreateDouble(1.5)->IsInt());
    EXPECT_TRUE(CefV8Value::CreateDouble(1.5)->IsDouble());
  });
}

TEST_F(EngineV8, ValueKindsOfEveryType) {
  // The flags are not exclusive: arrays and functions are objects as well, so their rows set two
  // columns. A boxed number is a plain object.
  struct Case {
    const char* code;
    bool undef, null, boolean, string, object, array, function, date;
  } cases[] = {
      {"undefined", 1, 0, 0, 0, 0, 0, 0, 0},
      {"null", 0, 1, 0, 0, 0, 0, 0, 0},
      {"true", 0, 0, 1, 0, 0, 0, 0, 0},
      {"'s'", 0, 0, 0, 1, 0, 0, 0, 0},
      {"({a: 1})", 0, 0, 0, 0, 1, 0, 0, 0},
      {"[1, 2]", 0, 0, 0, 0, 1, 1, 0, 0},
      {"(function () {})", 0, 0, 0, 0, 1, 0, 1, 0},
      {"Math.max", 0, 0, 0, 0, 1, 0, 1, 0},
      {"new Date(0)", 0, 0, 0, 0, 0, 0, 0, 1},  // a kind of its own
      {"new Number(1)", 0, 0, 0, 0, 1, 0, 0, 0},
      {"new Error('e')", 0, 0, 0, 0, 1, 0, 0, 0},
  };
  OnRenderer([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.code);
      CefRefPtr<CefV8Value> v = Run(c.code);
      ASSERT_TRUE(v.get());
      EXPECT_TRUE(v->IsValid());
      EXPECT_EQ(v->IsUndefined(), c.undef);
      EXPECT_EQ(v->IsNull(), c.null);
      EXPECT_EQ(v->IsBool(), c.boolean);
      EXPECT_EQ(v->IsString(), c.string);
      EXPECT_EQ(v->IsObject(), c.object);
      EXPECT_EQ(v->IsArray(), c.array);
      EXPECT_EQ(v->IsFunction(), c.function);
      EXPECT_EQ(v->IsDate(), c.date);
      // Holds for the whole table, since it has no primitive number; new Number(1) is an object
      // and does not count as one.
      EXPECT_FALSE(v->IsDouble());
    }
  });
}

TEST_F(EngineV8, StringsRoundTripInUtf16) {
  // wchar_t has 16 bits on Windows, so size() counts UTF-16 code units and the text with the
  // non-BMP character has 4. The last entry passes its length, 6, because the constructor would
  // otherwise stop at the embedded NUL.
  const std::wstring texts[] = {
      L"",
      L"plain",
      L"caf\u00e9 \u4e2d\u6587",
      L"a\U0001F600b",          // a non-BMP character: a surrogate pair
      L"\xD800 lone \xDC00",    // unpaired surrogates survive too
      std::wstring(L"nul\0in", 6),
  };
  InContext([&] {
    CefRefPtr<CefV8Value> global = Global();
    for (const std::wstring& text : texts) {
      // The trace shows the length rather than the text, since lone surrogates and NUL do not
      // print well.
      SCOPED_TRACE(testing::PrintToString(text.size()));
      ASSERT_TRUE(global->SetValue("s", CefV8Value::CreateString(text),
                                   V8_PROPERTY_ATTRIBUTE_NONE));
      // Script sees UTF-16 code units, as in V8.
      CefRefPtr<CefV8Value> length = Run("s.length");
      EXPECT_EQ(length->GetIntValue(), static_cast<int>(text.size()));
      // split('') cuts between code units, so a surrogate pair is taken apart into two one-unit
      // strings and joined again. Each half has to survive on its own for the text to come back
      // equal.
      CefRefPtr<CefV8Value> back = Run("s.split('').join('')");
      EXPECT_EQ(back->GetStringValue().ToWString(), text);
    }
    // The doubled backslashes leave the escapes to the script parser. The pair D83D DE00 encodes
    // U+1F600, and index 1 is its second half.
    CefRefPtr<CefV8Value> escaped = Run("'\\uD83D\\uDE00'.charCodeAt(1)");
    EXPECT_EQ(escaped->GetIntValue(), 0xDE00);
    // A non-BMP character written in the source.
    CefRefPtr<CefV8Value> literal = Run(L"'\U0001F600'");
    EXPECT_EQ(literal->GetStringValue().ToWString(), L"\U0001F600");
    EXPECT_EQ(Run(L"'\U0001F600'.length")->GetIntValue(), 2);
  });
}

TEST_F(EngineV8, ObjectPropertiesHonourAttributes) {
  InContext([&] {
    CefRefPtr<CefV8Value> o = CefV8Value::CreateObject(nullptr);
    ASSERT_TRUE(o.get());
    EXPECT_TRUE(o->IsUserCreated());
    EXPECT_TRUE(o->SetValue("plain", CefV8Value::CreateInt(1),
                            V8_PROPERTY_ATTRIBUTE_NONE));
    EXPECT_TRUE(o->SetValue("ro", CefV8Value::CreateInt(2),
                            V8_PROPERTY_ATTRIBUTE_READONLY));
    EXPECT_TRUE(o->SetValue("hidden", CefV8Value::CreateInt(3),
                            V8_PROPERTY_ATTRIBUTE_DONTENUM));
    EXPECT_TRUE(o->SetValue("kept", CefV8Value::CreateInt(4),
                            V8_PROPERTY_ATTRIBUTE_DONTDELETE));
    ASSERT_TRUE(Global()->SetValue("o", o, V8_PROPERTY_ATTRIBUTE_NONE));

    // Code that is not strict ignores a write to a read-only property without throwing, so the
    // script goes on and reads the old 2.
    EXPECT_EQ(Run("o.ro = 9; o.ro")->GetIntValue(), 2);
    // "hidden" is missing because of DONTENUM; the other three stand in the order they were added.
    EXPECT_EQ(RunString("Object.keys(o).join()"), "plain,ro,kept");
    // The refused delete does not throw here either, so the second statement still finds 4.
    EXPECT_EQ(Run("delete o.kept; o.kept")->GetIntValue(), 4);
    EXPECT_EQ(Run("o.plain = 7; o.plain")->GetIntValue(), 7);

    std::vector<CefString> keys;
    ASSERT_TRUE(o->GetKeys(keys));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(Narrow(keys[0]), "plain");
    EXPECT_TRUE(o->HasValue("hidden"));
    EXPECT_TRUE(o->HasValue("toString"));  // inherited
    EXPECT_FALSE(o->HasValue("nothing"));
    EXPECT_EQ(o->GetValue("hidden")->GetIntValue(), 3);
    EXPECT_TRUE(o->GetValue("nothing")->IsUndefined());
    // A SetValue without attributes assigns as script does and leaves the
    // read-only property as it is; one with attributes redefines it.
    EXPECT_TRUE(o->SetValue("ro", CefV8Value::CreateInt(5),
                            V8_PROPERTY_ATTRIBUTE_NONE));
    EXPECT_EQ(o->GetValue("ro")->GetIntValue(), 2);
    EXPECT_TRUE(o->SetValue("ro", CefV8Value::CreateInt(6),
                            V8_PROPERTY_ATTRIBUTE_READONLY));
    EXPECT_EQ(o->GetValue("ro")->GetIntValue(), 6);
    // The result says that the call went through, not that the property is gone: "kept" is still
    // there on the next line.
    EXPECT_TRUE(o->DeleteValue("kept"));
    EXPECT_TRUE(o->HasValue("kept"));
    EXPECT_TRUE(o->DeleteValue("plain"));
    EXPECT_FALSE(o->HasValue("plain"));
    // Neither the ignored write to "ro" nor the refused delete may leave an error behind on the
    // object.
    EXPECT_FALSE(o->HasException());

    // Values made by script are not user-created and carry no user data.
    CefRefPtr<CefV8Value> literal = Run("({})");
    EXPECT_FALSE(literal->IsUserCreated());
    // The refused object has no other owner, so the refusal must also let it go; otherwise the
    // count in TearDown would be 1.
    EXPECT_FALSE(literal->SetUserData(new Tracked()));
    EXPECT_TRUE(o->IsSame(Run("o")));
    EXPECT_FALSE(o->IsSame(literal));

    // Keys are listed as for-in lists them: inherited enumerable ones too.
    CefRefPtr<CefV8Value> child = Run(
        "var child = Object.create({inherited: 1}); child.own = 2;"
        " child[3] = 3; child");
    std::vector<CefString> child_keys;
    ASSERT_TRUE(child->GetKeys(child_keys));
    std::vector<std::string> names;
    for (const CefString& k : child_keys)
      names.push_back(Narrow(k));
    // Own keys come before inherited ones, and integer keys before names, so "3" leads although it
    // was set after "own".
    EXPECT_EQ(names, (std::vector<std::string>{"3", "own", "inherited"}));
  });
}

TEST_F(EngineV8, ArraysByIndex) {
  InContext([&] {
    CefRefPtr<CefV8Value> a = CefV8Value::CreateArray(2);
    ASSERT_TRUE(a.get() && a->IsArray());
    EXPECT_EQ(a->GetArrayLength(), 2);
    EXPECT_TRUE(a->SetValue(0, CefV8Value::CreateInt(10)));
    // Writing past the end stretches the array: length 2 becomes 4, and indexes 1 and 2 stay
    // without a value.
    EXPECT_TRUE(a->SetValue(3, CefV8Value::CreateString("x")));
    EXPECT_EQ(a->GetArrayLength(), 4);
    EXPECT_FALSE(a->SetValue(-1, CefV8Value::CreateInt(1)));
    ASSERT_TRUE(Global()->SetValue("a", a, V8_PROPERTY_ATTRIBUTE_NONE));
    // Four elements need three dashes. The two in the middle print as empty strings, which leaves
    // "10---x".
    EXPECT_EQ(RunString("a.join('-')"), "10---x");
    EXPECT_EQ(RunString("a instanceof Array ? 'yes' : 'no'"), "yes");
    EXPECT_EQ(a->GetValue(0)->GetIntValue(), 10);
    EXPECT_TRUE(a->GetValue(1)->IsUndefined());
    EXPECT_TRUE(a->HasValue(3));
    // Deletes the element itself, so HasValue turns false, just as for a named property.
    EXPECT_TRUE(a->DeleteValue(3));
    EXPECT_FALSE(a->HasValue(3));
    // A negative length is taken as zero and still gives an array, unlike the negative index
    // above, which is refused.
    EXPECT_EQ(CefV8Value::CreateArray(-3)->GetArrayLength(), 0);
    CefRefPtr<CefV8Value> from_script = Run("[1, 2, 3]");
    EXPECT_EQ(from_script->GetArrayLength(), 3);
    // The name "1" and the index 1 mean the same property.
    EXPECT_EQ(from_script->GetValue("1")->GetIntValue(), 2);
  });
}

TEST_F(EngineV8, DatesConvertBothWays) {
  InContext([&] {
    // Months count from 1 here, so 2 is February. day_of_week is not filled in; the expected ISO
    // text shows that the date and time fields are enough, and that they are read as UTC.
    CefTime leap;
    leap.year = 2020;
    leap.month = 2;
    leap.day_of_month = 29;
    leap.hour = 12;
    leap.minute = 34;
    leap.second = 56;
    leap.millisecond = 789;
    CefRefPtr<CefV8Value> d = CefV8Value::CreateDate(leap);
    ASSERT_TRUE(d.get() && d->IsDate());
    ASSERT_TRUE(Global()->SetValue("d", d, V8_PROPERTY_ATTRIBUTE_NONE));
    EXPECT_EQ(RunString("d.toISOString()"), "2020-02-29T12:34:56.789Z");

    // Date.UTC counts months from 0 while CefTime counts from 1, so the 11 passed in has to come
    // back as 12.
    CefTime t = Run("new Date(Date.UTC(1999, 11, 31, 23, 59, 58, 5))")
                    ->GetDateValue();
    EXPECT_EQ(t.year, 1999);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day_of_month, 31);
    // Weekdays count from Sunday as 0.
    EXPECT_EQ(t.day_of_week, 5);  // a Friday
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 58);
    EXPECT_EQ(t.millisecond, 5);
    // One millisecond before the epoch. The conversion has to round towards the past: cutting
    // towards zero would give 1970 or a negative millisecond instead of 1969 and 999.
    CefTime before = Run("new Date(-1)")->GetDateValue();
    EXPECT_EQ(before.year, 1969);
    EXPECT_EQ(before.millisecond, 999);
  });
}

TEST_F(EngineV8, ExceptionsCarryMessageLineAndColumns) {
  // Columns count from 0 and point at the first character of the line that is not blank; positions
  // count from the start of the code. In the second row "var a = 1;" and its newline take 11
  // characters and the indent 2, giving 13. The 1 +; row starts at column 2, although the parser
  // stumbles further right. Rows without a source line skip the text and position checks.
  struct Case {
    const char* code;
    const char* message;  // a prefix
    int line;
    const char* source_line;
    int start_column;
    int start_position;
  } cases[] = {
      {"throw new Error('boom')", "Uncaught Error: boom", 1,
       "throw new Error('boom')", 0, 0},
      {"var a = 1;\n  throw 'x';", "Uncaught x", 2, "  throw 'x';", 2, 13},
      {"\n\n  1 +;", "Uncaught SyntaxError: ", 3, "  1 +;", 2, 4},
      {"function f() {\n\tmissing.x;\n}\nf();",
       "Uncaught ReferenceError: ", 2, "\tmissing.x;", 1, 16},
      {"JSON.parse('{')", "Uncaught SyntaxError", 1, "JSON.parse('{')", 0, 0},
      {"throw {toString: function () { return 'custom'; }}",
       "Uncaught custom", 1, nullptr, 0, 0},
  };
  OnRenderer([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.code);
      CefRefPtr<CefV8Exception> e = Throw(c.code);
      ASSERT_TRUE(e.get());
      std::string message = Narrow(e->GetMessage());
      // rfind with position 0 tries only the start of the string, so this is a prefix test; the
      // rest of the wording may vary.
      EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
      EXPECT_EQ(e->GetLineNumber(), c.line);
      EXPECT_EQ(Narrow(e->GetScriptResourceName()), "");
      if (c.source_line) {
        EXPECT_EQ(Narrow(e->GetSourceLine()), c.source_line);
      }
      EXPECT_EQ(e->GetStartColumn(), c.start_column);
      // The reported range is one character wide in these cases, whatever the length of the
      // failing expression.
      EXPECT_EQ(e->GetEndColumn(), c.start_column + 1);
      if (c.source_line) {
        EXPECT_EQ(e->GetStartPosition(), c.start_position);
        EXPECT_EQ(e->GetEndPosition(), c.start_position + 1);
      }
    }
    // The context is still usable after errors.
    EXPECT_EQ(Run("40 + 2")->GetIntValue(), 42);
  });
}

TEST_F(EngineV8, EvalKeepsGlobalsAndRunsCachedCodeAgain) {
  OnRenderer([&] {
    // Variables declared in one evaluation have to be there for the next, so the context keeps one
    // global scope across calls.
    Run("var counter = 0; var q = 5");
    EXPECT_EQ(Run("q")->GetIntValue(), 5);
    EXPECT_EQ(Run("counter++")->GetIntValue(), 0);
    // The same text as the line before. If a repeated source gave back its earlier result instead
    // of running again, this would be 0, and the counter would not reach 2.
    EXPECT_EQ(Run("counter++")->GetIntValue(), 1);
    EXPECT_EQ(Run("counter")->GetIntValue(), 2);
    // Empty code is refused (it is required): no value, no exception.
    EXPECT_FALSE(Throw("").get());
    EXPECT_TRUE(Run("this === window && window.window === window")
                    ->GetBoolValue());
    // typeof does not throw for a missing name, so the string proves that pages find no global
    // called Duktape.
    EXPECT_EQ(RunString("typeof Duktape"), "undefined");
  });
}

TEST_F(EngineV8, AccessorServesReadsAndWrites) {
  // Created outside the render thread's work so that the test can read its records between
  // scripts; it is dropped only after InContext has returned.
  CefRefPtr<RecordingAccessor> accessor = new RecordingAccessor();
  InContext([&] {
    CefRefPtr<CefV8Value> app = CefV8Value::CreateObject(accessor.get());
    ASSERT_TRUE(app.get());
    // This form of SetValue carries no value. It ties the name to the accessor given to
    // CreateObject, and later reads and writes of that name become Get and Set calls.
    EXPECT_TRUE(app->SetValue("x", V8_ACCESS_CONTROL_DEFAULT,
                              V8_PROPERTY_ATTRIBUTE_NONE));
    EXPECT_TRUE(app->SetValue("y", V8_ACCESS_CONTROL_DEFAULT,
                              V8_PROPERTY_ATTRIBUTE_NONE));
    EXPECT_TRUE(app->SetValue("bad", V8_ACCESS_CONTROL_DEFAULT,
                              V8_PROPERTY_ATTRIBUTE_DONTENUM));
    EXPECT_TRUE(app->SetValue("ro", V8_ACCESS_CONTROL_DEFAULT,
                              V8_PROPERTY_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Global()->SetValue("app", app, V8_PROPERTY_ATTRIBUTE_NONE));

    EXPECT_EQ(Run("app.x")->GetIntValue(), 5);
    ASSERT_EQ(accessor->gets.size(), 1u);
    EXPECT_EQ(accessor->gets[0], "x");
    ASSERT_TRUE(accessor->receiver.get());
    EXPECT_TRUE(accessor->receiver->IsSame(app));

    // The write stores 3 in the accessor's x and the read fetches it back through Get, so the
    // result passes through C++ twice.
    EXPECT_EQ(Run("app.x = 3; app.x")->GetIntValue(), 3);
    ASSERT_EQ(accessor->sets.size(), 1u);
    EXPECT_EQ(accessor->sets[0], "x");
    EXPECT_TRUE(Run("app.y")->IsUndefined());  // not handled
    // The text set by Get has to arrive as an error that script can catch, with that text as its
    // message.
    EXPECT_EQ(RunString("try { app.bad; 'read' } catch (e) { e.message }"),
              "no reading");
    Run("app.ro = 1");
    EXPECT_EQ(accessor->sets.size(), 1u);  // read-only: no setter call
    EXPECT_EQ(RunString("Object.keys(app).join()"), "x,y,ro");
    // C++ reads and plain writes go through the accessor as well; a write
    // to a read-only one is ignored.
    EXPECT_EQ(app->GetValue("x")->GetIntValue(), 3);
    // Although it looks like the attribute-less write that creates properties on other objects,
    // here it has to end in a Set call, not replace the accessor.
    EXPECT_TRUE(app->SetValue("x", CefV8Value::CreateInt(8),
                              V8_PROPERTY_ATTRIBUTE_NONE));
    ASSERT_EQ(accessor->sets.size(), 2u);
    EXPECT_EQ(accessor->x, 8);
    EXPECT_TRUE(app->SetValue("ro", CefV8Value::CreateInt(1),
                              V8_PROPERTY_ATTRIBUTE_NONE));
    EXPECT_FALSE(app->HasException());
    EXPECT_EQ(accessor->sets.size(), 2u);
    // The accessor hears no call without a name, however script calls.
    const size_t gets = accessor->gets.size();
    // Takes the property's getter and setter out of its descriptor and calls them directly, so
    // they run without the property name. Each call has its own try, so one that throws does not
    // keep the next from running. The setter is passed 4, and x still has to be 8 afterwards.
    Run("var d = Object.getOwnPropertyDescriptor(app, 'x');"
        "try { d.get.call(app) } catch (e) {}"
        "try { d.set.call(app, 4) } catch (e) {}"
        "try { d.get.call(app, 7) } catch (e) {}");
    EXPECT_EQ(accessor->gets.size(), gets);
    EXPECT_EQ(accessor->sets.size(), 2u);
    EXPECT_EQ(accessor->x, 8);

    // Without an accessor there is nothing to register.
    CefRefPtr<CefV8Value> plain = CefV8Value::CreateObject(nullptr);
    EXPECT_FALSE(plain->SetValue("x", V8_ACCESS_CONTROL_DEFAULT,
                                 V8_PROPERTY_ATTRIBUTE_NONE));
    // The last receiver is a value of this context, so it has to go before TearDown counts what is
    // left.
    accessor->Forget();
  });
  accessor = nullptr;
}

TEST_F(EngineV8, ScriptEntersItsContextAndCallsOnlyMakeOthersCurrent) {
  // A function of |other| called by script of the fixture's context, as a
  // frame calls into another: current is |other|, entered the caller's;
  // code of |other| run from C++ enters it.
  CefRefPtr<RecordingHandler> handler = new RecordingHandler();
  std::vector<std::string> seen;
  CefRefPtr<CefV8Context> other;
  handler->on_call = [&](const CefV8ValueList&, CefRefPtr<CefV8Value>&,
                         CefString&) {
    CefRefPtr<CefV8Context> current = CefV8Context::GetCurrentContext();
    CefRefPtr<CefV8Context> entered = CefV8Context::GetEnteredContext();
    // Each entry reads "current/entered", so one string shows both answers for a call.
    seen.push_back(std::string(current->IsSame(other) ? "other" : "main") +
                   "/" + (entered->IsSame(other) ? "other" : "main"));
    return true;
  };
  OnRenderer([&] {
    // Created without a page, as this test needs no console, title or dialogs from it.
    other = engine::CreateFrameContext(nullptr, nullptr, nullptr);
    ASSERT_TRUE(other->Enter());
    // Made while |other| is entered, which is what makes it a function of |other| although script
    // of the main context calls it later.
    CefRefPtr<CefV8Value> fn = CefV8Value::CreateFunction("f", handler.get());
    ASSERT_TRUE(other->GetGlobal()->SetValue("f", fn,
                                             V8_PROPERTY_ATTRIBUTE_NONE));
    other->Exit();
    ASSERT_TRUE(context_->Enter());
    ASSERT_TRUE(context_->GetGlobal()->SetValue(
        "otherWindow", other->GetGlobal(), V8_PROPERTY_ATTRIBUTE_NONE));
    // A call across contexts changes only the current one. Nobody entered |other| for it, so the
    // first record is "other/main".
    Eval(context_, "otherWindow.f()");
    // Entered from inside the main context's turn: the innermost entry.
    Eval(other, "f()");
    context_->Exit();
    engine::ReleaseFrameContext(other);
    other = nullptr;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"other/main", "other/other"}));
  // The callback refers to |seen| and |other|, and the handler is declared before them and
  // outlives them, so the link is cut here.
  handler->on_call = nullptr;
  handler->Forget();
}

TEST_F(EngineV8, NativeFunctionSeesItsReceiver) {
  CefRefPtr<RecordingHandler> handler = new RecordingHandler();
  InContext([&] {
    CefRefPtr<CefV8Value> app = CefV8Value::CreateObject(nullptr);
    // The three functions share one handler, which tells them apart by the name it is called with.
    for (const char* name : {"f", "fail", "skip"}) {
      CefRefPtr<CefV8Value> fn = CefV8Value::CreateFunction(name, handler.get());
      ASSERT_TRUE(fn.get() && fn->IsFunction());
      EXPECT_EQ(Narrow(fn->GetFunctionName()), name);
      EXPECT_EQ(fn->GetFunctionHandler().get(), handler.get());
      app->SetValue(name, fn, V8_PROPERTY_ATTRIBUTE_NONE);
    }
    ASSERT_TRUE(Global()->SetValue("app", app, V8_PROPERTY_ATTRIBUTE_NONE));

    // Only the form of the call decides the receiver. Once g holds the function, g() has forgotten
    // app, and a null receiver passed to call() is replaced by the global object, as in code that
    // is not strict.
    struct Case {
      const char* code;
      bool bound;  // the receiver is app, else the global object
      size_t argc;
    } cases[] = {
        {"app.f(1, 'a')", true, 2},
        {"var g = app.f; g()", false, 0},
        {"app.f.call(null, 1)", false, 1},
        {"app['f'].apply(app, [1, 2, 3])", true, 3},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.code);
      CefRefPtr<CefV8Value> result = Run(c.code);
      EXPECT_EQ(handler->last_name, "f");
      EXPECT_EQ(result->GetIntValue(), static_cast<int>(c.argc));
      ASSERT_TRUE(handler->receiver.get());
      EXPECT_EQ(handler->receiver->IsSame(app), c.bound);
      // Together with the line above this demands that the receiver is one of the two, not some
      // third object.
      EXPECT_EQ(handler->receiver->IsSame(Global()), !c.bound);
      EXPECT_EQ(handler->args.size(), c.argc);
      EXPECT_TRUE(handler->current_is_own);
    }
    // Still the arguments of the last case, apply(app, [1, 2, 3]).
    ASSERT_EQ(handler->args.size(), 3u);
    EXPECT_TRUE(handler->args[2]->IsInt());

    EXPECT_EQ(RunString("try { app.fail(); 'ran' } catch (e) {"
                        " (e instanceof Error) + ':' + e.message }"),
              "true:nope");
    CefRefPtr<CefV8Exception> e = Throw("\n app.fail()");
    ASSERT_TRUE(e.get());
    EXPECT_EQ(Narrow(e->GetMessage()), "Uncaught Error: nope");
    EXPECT_EQ(e->GetLineNumber(), 2);
    EXPECT_TRUE(Run("app.skip(1)")->IsUndefined());
    EXPECT_EQ(handler->last_name, "skip");
    handler->Forget();
  });
  handler = nullptr;
}

// A callback may keep its receiver and arguments; they stay usable after
// script dropped every reference and the heap was collected. Those it does
// not keep go with the call.
TEST_F(EngineV8, ReceiverAndArgumentsKeptByACallbackOutliveTheCall) {
  CefRefPtr<RecordingHandler> handler = new RecordingHandler();
  int values_before = 0;
  InContext([&] {
    // The baseline for the comparison at the end of the test, taken before any value of its own
    // exists.
    values_before = cef_control::LiveObjectCount("CefV8Value");
    Run("var holder = {f: null, tag: 'holder'}");
    CefRefPtr<CefV8Value> holder = Global()->GetValue("holder");
    holder->SetValue("f", CefV8Value::CreateFunction("f", handler.get()),
                     V8_PROPERTY_ATTRIBUTE_NONE);
    // From here on only script and the handler's own records refer to the object, so nothing in
    // the test keeps it alive by accident.
    holder = nullptr;
    // The object literal and the array exist only as arguments, and the holder loses its last name
    // in the second statement. What is left after this is kept by the handler alone.
    Run("holder.f({k: 7}, [1, 2], 'text'); holder = null");
    ASSERT_EQ(handler->args.size(), 3u);
  });
  // Without a forced collection, objects freed too early could still look intact below, and the
  // test would pass by luck.
  OnRenderer([] { cef_control::CollectScriptGarbage(); });
  InContext([&] {
    ASSERT_TRUE(handler->receiver.get() && handler->receiver->IsValid());
    EXPECT_EQ(Narrow(handler->receiver->GetValue("tag")->GetStringValue()),
              "holder");
    EXPECT_EQ(handler->args[0]->GetValue("k")->GetIntValue(), 7);
    EXPECT_EQ(handler->args[1]->GetArrayLength(), 2);
    EXPECT_EQ(Narrow(handler->args[2]->GetStringValue()), "text");
    handler->Forget();
  });
  OnRenderer([] { cef_control::CollectScriptGarbage(); });
  InContext([&] {
    // Nothing kept: a call leaves no value behind.
    Run("var once = {g: null}");
    CefRefPtr<CefV8Value> once = Global()->GetValue("once");
    once->SetValue("g", CefV8Value::CreateFunction("g", handler.get()),
                   V8_PROPERTY_ATTRIBUTE_NONE);
    once = nullptr;
    handler->on_call = [](const CefV8ValueList&, CefRefPtr<CefV8Value>&,
                          CefString&) { return true; };
    // Each pass hands over a new object and a number. One value left behind per call would put the
    // count about a hundred above the baseline.
    Run("for (var i = 0; i < 100; i++) once.g({}, i)");
    // The handler records each call even with on_call set, so the last receiver and arguments have
    // to be dropped before counting.
    handler->Forget();
    handler->on_call = nullptr;
    EXPECT_EQ(cef_control::LiveObjectCount("CefV8Value"), values_before);
  });
  handler = nullptr;
}

TEST_F(EngineV8, ExecuteFunctionFromCpp) {
  CefRefPtr<RecordingHandler> handler = new RecordingHandler();
  InContext([&] {
    Run("var k = 100");
    CefRefPtr<CefV8Value> add =
        Run("(function (a, b) { return this.k + a + b; })");
    CefRefPtr<CefV8Value> receiver = Run("({k: 1})");
    // With the receiver {k: 1} the sum is 1 + 2 + 3 = 6. Without a receiver, this is the global
    // object, whose k is 100, so the same arguments give 105.
    CefV8ValueList args = {CefV8Value::CreateInt(2), CefV8Value::CreateInt(3)};
    EXPECT_EQ(add->ExecuteFunction(receiver, args)->GetIntValue(), 6);
    EXPECT_EQ(add->ExecuteFunction(nullptr, args)->GetIntValue(), 105);
    EXPECT_EQ(add->ExecuteFunctionWithContext(context_, nullptr, args)
                  ->GetIntValue(),
              105);

    // An error stays on the function value unless it rethrows.
    CefRefPtr<CefV8Value> thrower = Run("(function () { throw new Error('in'); })");
    // An empty result marks the failure; the error itself is fetched from the function value that
    // was called, not from the context.
    EXPECT_FALSE(thrower->ExecuteFunctionWithContext(context_, nullptr, {}).get());
    ASSERT_TRUE(thrower->HasException());
    EXPECT_EQ(Narrow(thrower->GetException()->GetMessage()),
              "Uncaught Error: in");
    EXPECT_TRUE(thrower->ClearException());
    EXPECT_FALSE(thrower->HasException());

    // A native handler calling back into script: with rethrowing on, the
    // error reaches the script that called the native.
    CefRefPtr<CefV8Value> thrower_ref = thrower;
    // Changes where the error goes: it is passed on to the script that is waiting and is no longer
    // kept on the value.
    thrower_ref->SetRethrowExceptions(true);
    handler->on_call = [thrower_ref](const CefV8ValueList&,
                                     CefRefPtr<CefV8Value>& retval,
                                     CefString&) {
      // The result is null here, and the handler still reports the call as handled with no
      // exception text. The message "in" seen by the catch therefore comes from the rethrow alone.
      retval = thrower_ref->ExecuteFunction(nullptr, {});
      return true;
    };
    Global()->SetValue("callBack",
                       CefV8Value::CreateFunction("callBack", handler.get()),
                       V8_PROPERTY_ATTRIBUTE_NONE);
    EXPECT_EQ(RunString("try { callBack(); 'no' } catch (e) { e.message }"),
              "in");
    EXPECT_FALSE(thrower->HasException());

    // Native functions run from C++ too.
    handler->on_call = nullptr;
    CefRefPtr<CefV8Value> native = CefV8Value::CreateFunction("n", handler.get());
    EXPECT_EQ(native->ExecuteFunctionWithContext(context_, receiver, args)
                  ->GetIntValue(),
              2);
    EXPECT_TRUE(handler->receiver->IsSame(receiver));
    handler->Forget();
  });
  handler->on_call = nullptr;
  handler = nullptr;
}

TEST_F(EngineV8, UserDataLivesWithItsObject) {
  InContext([&] {
    CefRefPtr<CefBase> data = new Tracked();
    CefRefPtr<CefV8Value> o = CefV8Value::CreateObject(nullptr);
    ASSERT_TRUE(o->SetUserData(data));
    EXPECT_EQ(o->GetUserData().get(), data.get());
    ASSERT_TRUE(Global()->SetValue("keep", o, V8_PROPERTY_ATTRIBUTE_NONE));
    // Script hands back another reference to the same object, and the data must be reachable
    // through that one too, so it belongs to the object and not to |o|.
    EXPECT_EQ(Run("keep")->GetUserData().get(), data.get());
    // The return value is the new total: 0 + 100.
    EXPECT_EQ(o->AdjustExternallyAllocatedMemory(100), 100);
    EXPECT_EQ(o->GetExternallyAllocatedMemory(), 100);
    data = nullptr;
    o = nullptr;
    // Script still holds the object, so the data stays.
    EXPECT_EQ(g_client_objects, 1);
    // Once script lets go, collection releases it.
    Run("keep = null");
    EXPECT_EQ(g_client_objects, 0);
  });
  // Released at the latest with the context (TearDown checks the count).
}

TEST_F(EngineV8, ReleasedContextInvalidatesWhatIsStillHeld) {
  CefRefPtr<CefV8Value> held_object;
  CefRefPtr<CefV8Value> held_string;
  CefRefPtr<RecordingHandler> handler = new RecordingHandler();
  InContext([&] {
    // An object and a string, to show the difference after the release: the object dies with its
    // context and the string does not.
    held_object = Run("({a: 1})");
    held_string = Run("'text'");
    Global()->SetValue("f", CefV8Value::CreateFunction("f", handler.get()),
                       V8_PROPERTY_ATTRIBUTE_NONE);
    CefRefPtr<CefV8Value> o = CefV8Value::CreateObject(nullptr);
    o->SetUserData(new Tracked());
    Global()->SetValue("o", o, V8_PROPERTY_ATTRIBUTE_NONE);
    // The objects point at each other and at themselves, so reference counts alone would not reach
    // zero. The user data on |o| can go only if the release frees the whole heap.
    Run("var cycle = {}; cycle.self = cycle; cycle.o = o; o.back = cycle");
    // The context is still entered at this point, so the release has to work from inside its own
    // turn.
    engine::ReleaseFrameContext(context_);

    EXPECT_FALSE(context_->IsValid());
    CefRefPtr<CefV8Value> value;
    CefRefPtr<CefV8Exception> exception;
    EXPECT_FALSE(context_->Eval("1", value, exception));
    EXPECT_FALSE(context_->GetGlobal().get());
    EXPECT_FALSE(context_->Enter());
    EXPECT_FALSE(held_object->IsValid());
    EXPECT_FALSE(held_object->IsObject());
    EXPECT_FALSE(held_object->GetValue("a").get());
    EXPECT_FALSE(held_object->SetValue("a", CefV8Value::CreateInt(1),
                                       V8_PROPERTY_ATTRIBUTE_NONE));
    // Primitives were copied out and stay readable.
    EXPECT_TRUE(held_string->IsValid());
    EXPECT_EQ(Narrow(held_string->GetStringValue()), "text");
    // The handler and the user data went with the context.
    EXPECT_EQ(g_client_objects, 1);  // the handler this test still holds
  });
  EXPECT_EQ(handler->calls, 0);
  handler = nullptr;
  EXPECT_EQ(g_client_objects, 0);
  // The last references are dropped on the render thread, and a null context_ makes TearDown skip
  // the release.
  OnRenderer([&] {
    held_object = nullptr;
    held_string = nullptr;
    context_ = nullptr;
  });
}

TEST_F(EngineV8, ValuesReleasedOnAnotherThreadGiveTheirSlotBack) {
  CefRefPtr<CefV8Value> value;
  OnRenderer([&] { value = Run("({})"); });
  // Off the render thread objects are not usable, and releasing one is safe.
  EXPECT_FALSE(value->IsValid());
  EXPECT_FALSE(value->GetValue("x").get());
  EXPECT_FALSE(CefV8Context::GetCurrentContext().get());
  EXPECT_FALSE(context_->IsValid());
  // The last reference goes away on the test's own thread, so the engine has to pass the actual
  // release on to the render thread.
  value = nullptr;
  // Works as a barrier: tasks on one thread run in posting order, so once this empty one is done,
  // the release posted before it is done too.
  OnRenderer([] {});  // the posted release has run
  // The fixture's context is still alive here, so a living context by itself must not hold any
  // CefV8Value.
  EXPECT_EQ(cef_control::LiveObjectCount("CefV8Value"), 0);
}

TEST_F(EngineV8, ContextStackTracksEnteredAndCurrent) {
  OnRenderer([&] {
    CefRefPtr<CefV8Context> other =
        engine::CreateFrameContext(nullptr, nullptr, nullptr);
    ASSERT_TRUE(other.get());
    EXPECT_FALSE(CefV8Context::InContext());
    EXPECT_FALSE(CefV8Context::GetCurrentContext().get());
    EXPECT_FALSE(CefV8Value::CreateObject(nullptr).get());  // no context

    ASSERT_TRUE(context_->Enter());
    ASSERT_TRUE(other->Enter());
    EXPECT_TRUE(CefV8Context::InContext());
    EXPECT_TRUE(CefV8Context::GetCurrentContext()->IsSame(other));
    // As V8's: the context entered last (a call into another context's
    // function, not an entry, leaves it as it is).
    EXPECT_TRUE(CefV8Context::GetEnteredContext()->IsSame(other));
    // The refused exit must not disturb the stack: |other| stays on top, and its own Exit on the
    // next line still succeeds.
    EXPECT_FALSE(context_->Exit());  // not the innermost
    EXPECT_TRUE(other->Exit());
    EXPECT_TRUE(CefV8Context::GetCurrentContext()->IsSame(context_));
    EXPECT_TRUE(CefV8Context::GetEnteredContext()->IsSame(context_));
    EXPECT_TRUE(context_->Exit());
    // Already left, so there is nothing to exit, and the call reports that by returning false.
    EXPECT_FALSE(context_->Exit());
    EXPECT_FALSE(CefV8Context::InContext());

    engine::ReleaseFrameContext(other);
  });
}

TEST_F(EngineV8, FramesDoNotShareGlobals) {
  InContext([&] {
    CefRefPtr<CefV8Context> other =
        engine::CreateFrameContext(nullptr, nullptr, &page_);
    ASSERT_TRUE(other.get());
    // Changes a variable, the shared prototype and a built-in, the three ways in which one page's
    // script could show up in another.
    Run("var shared = 1; Object.prototype.polluted = true; Array = null");
    EXPECT_EQ(Narrow(Eval(other, "typeof shared")->GetStringValue()),
              "undefined");
    EXPECT_EQ(Narrow(Eval(other, "typeof ({}).polluted")->GetStringValue()),
              "undefined");
    // Would throw if setting Array to null had reached this context.
    EXPECT_TRUE(Eval(other, "[1] instanceof Array")->GetBoolValue());
    EXPECT_FALSE(other->GetGlobal()->IsSame(Global()));
    // Objects made for one context carry its realm even when another
    // context's script is running.
    ASSERT_TRUE(other->Enter());
    CefRefPtr<CefV8Value> array = CefV8Value::CreateArray(0);
    EXPECT_TRUE(other->Exit());
    Global()->SetValue("fromOther", array, V8_PROPERTY_ATTRIBUTE_NONE);
    // An array made in this context would inherit |polluted| from Object.prototype and read true.
    // Reading undefined shows that the array kept the prototypes of the context that was entered
    // when it was made.
    EXPECT_TRUE(Run("fromOther.polluted === undefined")->GetBoolValue());
    engine::ReleaseFrameContext(other);
  });
}

TEST_F(EngineV8, ConsoleReachesThePageWithSourceAndLine) {
  OnRenderer([&] {
    engine::RunPageScript(context_,
                          "console.log('a', 1, {});\n"
                          "console.info('i');\n"
                          "  console.warn('w'); console.error('e', null)",
                          "http://host/app.js", 10);
    Run("\nconsole.log('from eval')");
  });
  struct Expected {
    int level;
    const char* message;
    const char* source;
    int line;
  } expected[] = {
      {0, "a 1 [object Object]", "http://host/app.js", 10},
      {1, "i", "http://host/app.js", 11},
      {2, "w", "http://host/app.js", 12},
      {3, "e null", "http://host/app.js", 12},
      {0, "from eval", "", 2},
  };
  // Fatal on purpose: the loop runs over the recorded messages and indexes |expected| with the
  // same number.
  ASSERT_EQ(page_.console.size(), sizeof(expected) / sizeof(expected[0]));
  for (size_t i = 0; i < page_.console.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page_.console[i].level, expected[i].level);
    EXPECT_EQ(page_.console[i].message, expected[i].message);
    EXPECT_EQ(page_.console[i].source, expected[i].source);
    EXPECT_EQ(page_.console[i].line, expected[i].line);
  }
}

TEST_F(EngineV8, UncaughtPageScriptErrorsGoToTheConsole) {
  OnRenderer([&] {
    engine::RunPageScript(context_, "var before = 1;\n  throw new Error('bad');",
                          "http://host/p.js", 5);
    engine::RunPageScript(context_, "\n\n  1 +", "http://host/q.js", 1);
    // A thrown string has no error type, so the message is just "Uncaught plain".
    engine::RunPageScript(context_, "throw 'plain'", "http://host/r.js", 3);
    // What ran before the error stays.
    EXPECT_EQ(Run("before")->GetIntValue(), 1);
  });
  ASSERT_EQ(page_.console.size(), 3u);
  // The same level as console.error.
  EXPECT_EQ(page_.console[0].level, 3);
  EXPECT_EQ(page_.console[0].message, "Uncaught Error: bad");
  EXPECT_EQ(page_.console[0].source, "http://host/p.js");
  EXPECT_EQ(page_.console[0].line, 6);
  EXPECT_EQ(page_.console[1].message.rfind("Uncaught SyntaxError: ", 0), 0u);
  EXPECT_EQ(page_.console[1].source, "http://host/q.js");
  EXPECT_EQ(page_.console[1].line, 3);
  EXPECT_EQ(page_.console[2].message, "Uncaught plain");
  EXPECT_EQ(page_.console[2].line, 3);
}

TEST_F(EngineV8, PageObjectsReachTheFrame) {
  OnRenderer([&] {
    EXPECT_EQ(RunString("document.title"), "Page");
    Run("document.title = 'New ' + 1");
    EXPECT_EQ(RunString("document.cookie"), "a=1");
    Run("document.cookie = 'b=2; path=/'");
    EXPECT_EQ(RunString("location.href"), "http://host/page.html");
    // Converting the object to a string and reading its href must agree, both for the global
    // location and for the document's.
    EXPECT_EQ(RunString("String(location) + '|' + document.location.href"),
              "http://host/page.html|http://host/page.html");
    // Three ways to navigate, which all have to end in Navigate. The fake page only records the
    // address, so the script carries on afterwards.
    Run("location.href = 'http://host/one'");
    Run("location.assign('http://host/two')");
    Run("window.location = 'http://host/three'");
    EXPECT_TRUE(Run("window.open('http://pop/', 'name', 'width=1')")
                    ->IsNull());
    Run("window.open()");
    EXPECT_TRUE(Run("alert('hi')")->IsUndefined());
    EXPECT_TRUE(Run("confirm('sure?')")->GetBoolValue());
    EXPECT_EQ(RunString("prompt('name?', 'guess')"), "typed");
    // From here on the user refuses: confirm gives false and prompt gives null, even though the
    // page still offers "typed" as the answer.
    page_.dialog_result = false;
    EXPECT_FALSE(Run("confirm('again?')")->GetBoolValue());
    EXPECT_TRUE(Run("prompt('name?')")->IsNull());
  });
  EXPECT_EQ(page_.title_text(), "New 1");
  ASSERT_EQ(page_.cookie_lines.size(), 1u);
  EXPECT_EQ(page_.cookie_lines[0], "b=2; path=/");
  EXPECT_EQ(page_.navigations,
            (std::vector<std::string>{"http://host/one", "http://host/two",
                                      "http://host/three"}));
  EXPECT_EQ(page_.opened,
            (std::vector<std::string>{"http://pop/|name|width=1", "||"}));
  // In order: alert, confirm, prompt, confirm, prompt. Index 4 is the prompt without a default,
  // for which an empty string is expected.
  ASSERT_EQ(page_.dialogs.size(), 5u);
  EXPECT_EQ(page_.dialogs[0].type, 0);
  EXPECT_EQ(page_.dialogs[0].message, "hi");
  EXPECT_EQ(page_.dialogs[1].type, 1);
  EXPECT_EQ(page_.dialogs[2].type, 2);
  EXPECT_EQ(page_.dialogs[2].default_prompt, "guess");
  EXPECT_EQ(page_.dialogs[4].default_prompt, "");
}

TEST_F(EngineV8, PageObjectsOfAReleasedFrameDoNothing) {
  OnRenderer([&] {
    // Uses the same page object as the fixture's context, so the page is still there when the
    // first context goes. If the log call stays silent, that is due to the released context.
    CefRefPtr<CefV8Context> other =
        engine::CreateFrameContext(nullptr, nullptr, &page_);
    // The other frame keeps a function of this one.
    CefRefPtr<CefV8Value> log = Run("console.log");
    other->GetGlobal()->SetValue("foreignLog", log, V8_PROPERTY_ATTRIBUTE_NONE);
    log = nullptr;
    engine::ReleaseFrameContext(context_);
    // The call must not throw, or Eval would record a failure and the title would not be set.
    Eval(other, "foreignLog('after release'); document.title = 'x'");
    engine::ReleaseFrameContext(other);
  });
  ASSERT_EQ(page_.console.size(), 0u);
  EXPECT_EQ(page_.title_text(), "x");  // the other frame's own document
}


TEST_F(EngineV8, StackTraceListsScriptFrames) {
  CefRefPtr<RecordingHandler> handler = new RecordingHandler();
  // Copied into plain strings and numbers during the call, so the checks can run on the test's
  // thread without touching engine objects.
  struct Frame {
    std::string function;
    std::string script;
    int line;
    int column;  // where the frame's call stands
    bool eval;
  };
  std::vector<Frame> frames;
  int limited = -1;
  handler->on_call = [&](const CefV8ValueList&, CefRefPtr<CefV8Value>&,
                         CefString&) {
    CefRefPtr<CefV8StackTrace> trace = CefV8StackTrace::GetCurrent(10);
    for (int i = 0; i < trace->GetFrameCount(); ++i) {
      CefRefPtr<CefV8StackFrame> f = trace->GetFrame(i);
      frames.push_back({Narrow(f->GetFunctionName()),
                        Narrow(f->GetScriptName()), f->GetLineNumber(),
                        f->GetColumn(), f->IsEval()});
    }
    // Taken at the same depth as the trace above, so a count of 1 comes from the limit and not
    // from a short stack.
    limited = CefV8StackTrace::GetCurrent(1)->GetFrameCount();
    return true;
  };
  InContext([&] {
    // With a context entered but no script running, the trace is an empty object and not null.
    EXPECT_EQ(CefV8StackTrace::GetCurrent(10)->GetFrameCount(), 0);
    Global()->SetValue("trace",
                       CefV8Value::CreateFunction("trace", handler.get()),
                       V8_PROPERTY_ATTRIBUTE_NONE);
    engine::RunPageScript(context_,
                          "function outer() { inner(); }\n"
                          "function inner() { trace(); }\n"
                          "outer();",
                          "http://host/s.js", 1);
  });
  // An error inside the page script would have been reported here instead of failing the call.
  EXPECT_TRUE(page_.console.empty());
  ASSERT_GE(frames.size(), 3u);
  EXPECT_EQ(frames[0].function, "inner");
  EXPECT_EQ(frames[0].script, "http://host/s.js");
  EXPECT_EQ(frames[0].line, 2);
  EXPECT_FALSE(frames[0].eval);
  EXPECT_EQ(frames[1].function, "outer");
  EXPECT_EQ(frames[1].line, 1);
  // The frames run from the innermost outwards, so this is the top-level call.
  EXPECT_EQ(frames[2].line, 3);
  EXPECT_EQ(frames[2].function, "");  // top-level code has no name
  // Columns count from 1 here, unlike those of exceptions. "function inner() { " has 19
  // characters, so the call to trace stands at column 20, and outer's call to inner stands at the
  // same place.
  EXPECT_EQ(frames[0].column, 20);
  EXPECT_EQ(frames[1].column, 20);
  EXPECT_EQ(frames[2].column, 1);
  EXPECT_EQ(limited, 1);

  // Evaluated code: no script name, its source known while it runs.
  frames.clear();
  InContext([&] {
    CefRefPtr<CefV8Value> retval;
    CefRefPtr<CefV8Exception> exception;
    EXPECT_TRUE(context_->Eval("function f() { return trace(); }\n f();",
                               retval, exception));
  });
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].function, "f");
  EXPECT_TRUE(frames[0].eval);
  EXPECT_EQ(frames[0].script, "");
  // "function f() { return " has 22 characters. Column 23 is where the call starts, not the return
  // statement in front of it.
  EXPECT_EQ(frames[0].column, 23);
  EXPECT_EQ(frames[1].line, 2);
  EXPECT_EQ(frames[1].column, 2);
  handler->on_call = nullptr;
  handler->Forget();
  handler = nullptr;
}

TEST_F(EngineV8, FrameReleasedByItsOwnScriptFinishesSafely) {
  // A navigation that replaces the document while its script runs.
  page_.on_navigate = [this] { engine::ReleaseFrameContext(context_); };
  CefRefPtr<CefV8Value> from_other;
  OnRenderer([&] {
    CefRefPtr<CefV8Context> other =
        engine::CreateFrameContext(nullptr, nullptr, nullptr);
    // Kept beyond its context on purpose; it is offered to a living context further down.
    from_other = Eval(other, "({o: 1})");
    engine::ReleaseFrameContext(other);

    // The release happens in the third statement, yet the last one must still read the array, so
    // the heap has to stay until the script has returned. The log call in between reaches nobody.
    CefRefPtr<CefV8Value> result = Run(
        "var big = [];\n"
        "for (var i = 0; i < 100; ++i) big.push({i: i});\n"
        "location.href = 'http://host/next';\n"
        "console.log('after');\n"
        "big.length");
    ASSERT_TRUE(result.get());
    EXPECT_EQ(result->GetIntValue(), 100);
    EXPECT_FALSE(context_->IsValid());
    // Values of a released context are refused, not used.
    CefRefPtr<CefV8Context> live =
        engine::CreateFrameContext(nullptr, nullptr, nullptr);
    // Storing a value of a dead context has to fail cleanly and leave no property behind, which
    // the typeof check confirms.
    EXPECT_FALSE(live->GetGlobal()->SetValue("o", from_other,
                                             V8_PROPERTY_ATTRIBUTE_NONE));
    EXPECT_TRUE(Eval(live, "typeof o === 'undefined'")->GetBoolValue());
    engine::ReleaseFrameContext(live);
    from_other = nullptr;
  });
  page_.on_navigate = nullptr;
  EXPECT_EQ(page_.navigations.size(), 1u);
  EXPECT_TRUE(page_.console.empty());
}

// Calls back into the client from script: the handler serves "f" and
// "outer" (which calls its first argument back, so that script reaches a
// native through C++ and script again); the accessor serves "x". Each call
// of "f" or "x" runs |probe| with the receiver.
using Probe = std::function<void(CefRefPtr<CefV8Value> receiver)>;

// Used with ProbeAccessor and the table of steps below. The same probe is given to both, so a
// function call and a property access are tested with the same operations.
class ProbeHandler : public CefV8Handler {
 public:
  explicit ProbeHandler(Probe probe) : probe_(std::move(probe)) {
    ++g_client_objects;
  }
  ~ProbeHandler() override { --g_client_objects; }
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object,
               const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
               CefString& exception) override {
    // Does not run the probe itself, so a nested call still counts as one probe. Anything but a
    // single function as argument is left unhandled.
    if (Narrow(name) == "outer") {
      if (arguments.size() != 1 || !arguments[0]->IsFunction())
        return false;
      retval = arguments[0]->ExecuteFunction(nullptr, CefV8ValueList());
      return true;
    }
    probe_(object);
    retval = CefV8Value::CreateString("done");
    return true;
  }

 private:
  Probe probe_;
  IMPLEMENT_REFCOUNTING(ProbeHandler);
};

class ProbeAccessor : public CefV8Accessor {
 public:
  explicit ProbeAccessor(Probe probe) : probe_(std::move(probe)) {
    ++g_client_objects;
  }
  ~ProbeAccessor() override { --g_client_objects; }
  bool Get(const CefString& name, const CefRefPtr<CefV8Value> object,
           CefRefPtr<CefV8Value>& retval, CefString& exception) override {
    // Runs for whatever name is read, and a write through Set runs the probe as well. The steps
    // must therefore not read or write "x" themselves, or the probe would start again inside
    // itself.
    probe_(object);
    retval = CefV8Value::CreateString("done");
    return true;
  }
  bool Set(const CefString& name, const CefRefPtr<CefV8Value> object,
           const CefRefPtr<CefV8Value> value, CefString& exception) override {
    probe_(object);
    return true;
  }

 private:
  Probe probe_;
  IMPLEMENT_REFCOUNTING(ProbeAccessor);
};

// A value as "kind:text", for comparing what a callback read.
std::string Describe(const CefRefPtr<CefV8Value>& v) {
  // "(none)" stands for a read that failed and gave no object, which the expected texts keep apart
  // from "undefined", a property that is not there.
  if (!v.get())
    return "(none)";
  if (v->IsString())
    return "string:" + Narrow(v->GetStringValue());
  if (v->IsInt())
    return "int:" + std::to_string(v->GetIntValue());
  if (v->IsUndefined())
    return "undefined";
  if (v->IsNull())
    return "null";
  if (v->IsBool())
    return v->GetBoolValue() ? "true" : "false";
  if (v->IsObject())
    return "object";
  return "?";
}

// Keeps the order in which the engine lists the keys, so the expected texts check that order too.
// A refused call gives "(failed)", which cannot be mistaken for an object without keys.
std::string KeysOf(const CefRefPtr<CefV8Value>& v) {
  std::vector<CefString> keys;
  if (!v->GetKeys(keys))
    return "(failed)";
  std::string joined;
  for (const CefString& key : keys)
    joined += (joined.empty() ? "" : ",") + Narrow(key);
  return joined;
}

// Puts several yes or no answers into one text. The elements of a braced list are evaluated from
// left to right, so a step may delete first and test next: {DeleteValue("s"), HasValue("s")} gives
// "10".
std::string Bits(std::initializer_list<bool> bits) {
  std::string s;
  for (bool b : bits)
    s += b ? '1' : '0';
  return s;
}

// What a callback reaches: its receiver (the object "o"), the global
// object, an object and an array made by script, and an object of another
// context, whose script is idle.
struct Reach {
  // Filled anew for each probe and dropped when it ends, so no step can keep a value beyond its
  // context.
  CefRefPtr<CefV8Context> context;
  CefRefPtr<CefV8Value> receiver, global, other, list, foreign;
  FakePage* page;
};

// Every property operation, on the receiver and on other objects, as a
// callback does it while script waits for it.
const struct ProbeStep {
  const char* what;
  std::string (*run)(Reach& r);
  const char* expected;
} kProbeSteps[] = {
    {"receiver is o",
     [](Reach& r) {
       return Bits({r.receiver->IsSame(r.global->GetValue("o"))});
     },
     "1"},
    {"receiver reads a C++ property",
     [](Reach& r) { return Describe(r.receiver->GetValue("k")); }, "string:v"},
    {"receiver reads a script property",
     [](Reach& r) { return Describe(r.receiver->GetValue("s")); }, "string:s"},
    {"receiver tests properties",
     [](Reach& r) {
       // "x" has to be found without calling its getter, since that would run the probe again.
       return Bits({r.receiver->HasValue("k"), r.receiver->HasValue("s"),
                    r.receiver->HasValue("x"), r.receiver->HasValue("none")});
     },
     "1110"},
    {"receiver lists its keys",
     [](Reach& r) { return KeysOf(r.receiver); }, "k,x,f,outer,s"},
    {"global reads a script variable",
     [](Reach& r) { return Describe(r.global->GetValue("gs")); }, "string:gs"},
    {"global tests properties",
     [](Reach& r) {
       return Bits({r.global->HasValue("gs"), r.global->HasValue("o"),
                    r.global->HasValue("none")});
     },
     "110"},
    {"global lists its keys",
     [](Reach& r) {
       // The commas around the list make ",o," match the whole name and not part of another one.
       // Only these two names are checked, as the global object lists more than the test put
       // there.
       std::string keys = "," + KeysOf(r.global) + ",";
       return Bits({keys.find(",gs,") != std::string::npos,
                    keys.find(",o,") != std::string::npos});
     },
     "11"},
    {"other object reads and lists",
     [](Reach& r) {
       // The property "boom" is not listed, because defineProperty makes it non-enumerable by
       // default.
       std::string value = Describe(r.other->GetValue("p"));
       return value + " " + KeysOf(r.other);
     },
     "int:1 p,r"},
    {"array reads by index",
     [](Reach& r) {
       // The list is still [10, 20]: index 1 gives 20, index 0 exists, index 2 does not, and the
       // length is 2.
       std::string value = Describe(r.list->GetValue(1));
       std::string has = Bits({r.list->HasValue(0), r.list->HasValue(2)});
       return value + " " + has + " " +
              std::to_string(r.list->GetArrayLength());
     },
     "int:20 10 2"},
    {"object of another context",
     [](Reach& r) {
       // Takes "y" through its whole life on an object whose own context is idle: written, found,
       // listed after "z", deleted and gone.
       std::string value = Describe(r.foreign->GetValue("z"));
       std::string written = Bits({r.foreign->SetValue(
           "y", CefV8Value::CreateInt(1), V8_PROPERTY_ATTRIBUTE_NONE)});
       std::string has = Bits({r.foreign->HasValue("y")});
       std::string keys = KeysOf(r.foreign);
       std::string deleted = Bits({r.foreign->DeleteValue("y"),
                                   r.foreign->HasValue("y")});
       return value + " " + written + has + " " + keys + " " + deleted;
     },
     "string:zz 11 z,y 10"},
    {"receiver writes",
     [](Reach& r) {
       std::string written = Bits({r.receiver->SetValue(
           "w", CefV8Value::CreateInt(7), V8_PROPERTY_ATTRIBUTE_NONE)});
       return written + " " + Describe(r.receiver->GetValue("w"));
     },
     "1 int:7"},
    {"global writes",
     [](Reach& r) {
       std::string written = Bits({r.global->SetValue(
           "gw", CefV8Value::CreateString("gw"), V8_PROPERTY_ATTRIBUTE_NONE)});
       return written + " " + Describe(r.global->GetValue("gw"));
     },
     "1 string:gw"},
    {"other object and array write",
     [](Reach& r) {
       std::string written =
           Bits({r.other->SetValue("q", CefV8Value::CreateString("q"),
                                   V8_PROPERTY_ATTRIBUTE_NONE),
                 r.list->SetValue(2, CefV8Value::CreateInt(30))});
       // Writing index 2 of a two-element list extends it to 3.
       return written + " " + std::to_string(r.list->GetArrayLength());
     },
     "11 3"},
    {"receiver deletes",
     [](Reach& r) {
       return Bits({r.receiver->DeleteValue("s"), r.receiver->HasValue("s")});
     },
     "10"},
    {"global, other object and array delete",
     [](Reach& r) {
       // Three pairs of deleting and looking again, hence "101010". The list keeps its length and
       // only index 0 becomes empty.
       return Bits({r.global->DeleteValue("gd"), r.global->HasValue("gd"),
                    r.other->DeleteValue("p"), r.other->HasValue("p"),
                    r.list->DeleteValue(0), r.list->HasValue(0)});
     },
     "101010"},
    {"evaluation inside the callback",
     [](Reach& r) {
       CefRefPtr<CefV8Value> value;
       CefRefPtr<CefV8Exception> exception;
       // Mixes earlier results: "v" and "gs" are strings, and the length is 3 after the write at
       // index 2, so the sum is the string "vgs3".
       bool ok = r.context->Eval("o.k + gs + list.length", value, exception);
       return Bits({ok}) + " " + Describe(value);
     },
     "1 string:vgs3"},
    {"evaluation error inside the callback",
     [](Reach& r) {
       CefRefPtr<CefV8Value> value;
       CefRefPtr<CefV8Exception> e;
       bool ok = r.context->Eval("\n\n  1 +", value, e);
       if (ok || !e.get())
         return std::string("no exception");
       // "Uncaught SyntaxError:" has 21 characters, so the cut leaves out the parser's own
       // wording. The source line keeps its two leading spaces, which with the separator makes
       // three before the 1.
       return Narrow(e->GetMessage()).substr(0, 21) + " line " +
              std::to_string(e->GetLineNumber()) + " " +
              Narrow(e->GetSourceLine());
     },
     "Uncaught SyntaxError: line 3   1 +"},
    {"page script inside the callback",
     [](Reach& r) {
       engine::RunPageScript(r.context, "var inner = o.k + gs",
                             "http://host/inner.js", 1);
       engine::RunPageScript(r.context, "\n  1 +", "http://host/inner.js", 4);
       if (r.page->console.empty())
         return std::string("no console message");
       // Copied before the entry is removed. It has to be removed because the test ends by
       // demanding an empty console.
       FakePage::Console error = r.page->console.back();
       r.page->console.pop_back();
       return Describe(r.global->GetValue("inner")) + " " +
              error.message.substr(0, 21) + " " + error.source + " " +
              std::to_string(error.line);
     },
     "string:vgs Uncaught SyntaxError: http://host/inner.js 5"},
    {"a throwing read inside the callback",
     [](Reach& r) {
       // The getter throws inside a read made from C++. The read gives no value and the error
       // waits on the object, instead of breaking the script that called the probe.
       CefRefPtr<CefV8Value> value = r.other->GetValue("boom");
       CefRefPtr<CefV8Exception> e = r.other->GetException();
       std::string seen = Describe(value) + " " +
                          (e.get() ? Narrow(e->GetMessage()) : "no exception");
       // Leaves no error on the object for whatever uses it next.
       r.other->ClearException();
       return seen;
     },
     "(none) Uncaught Error: boom"},
    {"stack trace inside the callback",
     [](Reach& r) {
       return Bits({CefV8StackTrace::GetCurrent(10)->GetFrameCount() > 0});
     },
     "1"},
    {"nothing failed on the receiver",
     [](Reach& r) { return Bits({r.receiver->HasException()}); }, "0"},
};

TEST_F(EngineV8, CallbacksReachPropertiesWhereverScriptCallsThemFrom) {
  // How script reaches the callback; the probe must see the same wherever
  // the call comes from.
  struct Callback {
    const char* what;
    const char* direct;  // code that calls it and sets |result|
    const char* nested;  // the same through o.outer
    const char* result;
  } callbacks[] = {
      {"getter", "result = o.x",
       "result = o.outer(function () { return o.x; })", "done"},
      {"setter", "o.x = 1; result = 'set'",
       "o.outer(function () { o.x = 1; }); result = 'set'", "set"},
      {"function", "result = o.f(1, 'a')",
       "result = o.outer(function () { return o.f(1, 'a'); })", "done"},
      {"function without arguments", "result = o.f()",
       "result = o.outer(function () { return o.f(); })", "done"},
  };
  enum Source { kEval, kPageScript };

  std::vector<std::string> seen;
  int probes = 0;
  CefRefPtr<CefV8Value> foreign;
  // Refers to locals of the test, so handler and accessor must not run it after the test has
  // returned.
  Probe probe = [&](CefRefPtr<CefV8Value> receiver) {
    ++probes;
    Reach r;
    r.context = CefV8Context::GetCurrentContext();
    r.receiver = receiver;
    r.foreign = foreign;
    r.page = &page_;
    r.global = r.context.get() ? r.context->GetGlobal() : nullptr;
    if (r.global.get()) {
      r.other = r.global->GetValue("other");
      r.list = r.global->GetValue("list");
    }
    // Checked up front so that a missing object gives one readable entry in |seen| instead of a
    // null access in the middle of the steps.
    if (!receiver.get() || !r.global.get() || !r.other.get() ||
        !r.other->IsObject() || !r.list.get() || !r.list->IsArray() ||
        !r.foreign.get()) {
      seen.push_back("objects out of reach");
      return;
    }
    for (const ProbeStep& step : kProbeSteps)
      seen.push_back(std::string(step.what) + ": " + step.run(r));
  };
  // Built in the same form as the entries of |seen|, so a difference shows the name of the step
  // along with its result.
  std::vector<std::string> expected;
  for (const ProbeStep& step : kProbeSteps)
    expected.push_back(std::string(step.what) + ": " + step.expected);

  CefRefPtr<ProbeHandler> handler = new ProbeHandler(probe);
  CefRefPtr<ProbeAccessor> accessor = new ProbeAccessor(probe);
  // Four callbacks, each from two kinds of source, direct and nested, make 16 runs that all
  // compare with the same list.
  OnRenderer([&] {
    for (const Callback& c : callbacks) {
      for (Source source : {kEval, kPageScript}) {
        for (bool nested : {false, true}) {
          const char* code = nested ? c.nested : c.direct;
          SCOPED_TRACE(std::string(source == kEval ? "Eval: " : "page: ") +
                       code);
          seen.clear();
          probes = 0;
          // A fresh context for each case, since the probe changes it.
          CefRefPtr<CefV8Context> cx =
              engine::CreateFrameContext(nullptr, nullptr, &page_);
          ASSERT_TRUE(cx.get());
          CefRefPtr<CefV8Context> elsewhere =
              engine::CreateFrameContext(nullptr, nullptr, nullptr);
          ASSERT_TRUE(elsewhere.get());
          // Made in a context of its own that runs no script during the probe; this is the object
          // the foreign step works on.
          foreign = Eval(elsewhere, "({z: 'zz'})");
          // Entered only to build the objects, since CreateObject and CreateFunction need a
          // current context.
          ASSERT_TRUE(cx->Enter());
          CefRefPtr<CefV8Value> o = CefV8Value::CreateObject(accessor.get());
          ASSERT_TRUE(o.get());
          EXPECT_TRUE(o->SetValue("k", CefV8Value::CreateString("v"),
                                  V8_PROPERTY_ATTRIBUTE_NONE));
          EXPECT_TRUE(o->SetValue("x", V8_ACCESS_CONTROL_DEFAULT,
                                  V8_PROPERTY_ATTRIBUTE_NONE));
          for (const char* name : {"f", "outer"}) {
            EXPECT_TRUE(o->SetValue(
                name, CefV8Value::CreateFunction(name, handler.get()),
                V8_PROPERTY_ATTRIBUTE_NONE));
          }
          EXPECT_TRUE(cx->GetGlobal()->SetValue("o", o,
                                                V8_PROPERTY_ATTRIBUTE_NONE));
          o = nullptr;
          // Adds what script itself owns. "s" goes last onto o, after k, x, f and outer, which
          // gives the key order the probe expects. The getter of "boom" throws on each read.
          Eval(cx,
               "o.s = 's'; var gs = 'gs', gd = 1, result;"
               " var other = {p: 1, r: 2}, list = [10, 20];"
               " Object.defineProperty(other, 'boom', {get: function () {"
               " throw new Error('boom'); }})");
          // Left before the callback code runs, so that the script has to enter the context by
          // itself, as a page's script does.
          cx->Exit();

          if (source == kEval)
            Eval(cx, code);
          else
            engine::RunPageScript(cx, code, "http://host/probe.js", 1);

          // Guards the comparison below: an empty |seen| could mean that the callback was not
          // reached at all, and two probes that a step set it off again.
          EXPECT_EQ(probes, 1);
          EXPECT_EQ(seen, expected);
          // Script carried on with what the callback returned, and sees
          // what it wrote and deleted.
          auto text = [&cx](const char* code) {
            CefRefPtr<CefV8Value> v = Eval(cx, code);
            return v.get() ? Narrow(v->GetStringValue()) : "(failed)";
          };
          EXPECT_EQ(text("String(result)"), c.result);
          // The traces of the probe as script sees them: w was written, s deleted, gw created, gd
          // deleted, q added and p deleted. The list reads ",20,30" because index 0 is now empty
          // and 30 was added at index 2.
          EXPECT_EQ(text("[o.w, 's' in o, typeof gw, typeof gd, other.q,"
                         " 'p' in other, list.join()].join('|')"),
                    "7|false|string|undefined|q|false|,20,30");
          // Declared outside the loop, so it would otherwise carry a value of this case into the
          // next one.
          foreign = nullptr;
          engine::ReleaseFrameContext(elsewhere);
          engine::ReleaseFrameContext(cx);
        }
      }
    }
  });
  // The page scripts ran without errors, and the error that one step provokes was taken off the
  // list by that step.
  EXPECT_TRUE(page_.console.empty());
  handler = nullptr;
  accessor = nullptr;
}

// Doubles its argument; not counted, since the extension keeps it for the
// rest of the process.
class DoublingHandler : public CefV8Handler {
 public:
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object,
               const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
               CefString& exception) override {
    // The name and the number of arguments are checked first, so the access to arguments[0] below
    // has an element to read.
    if (Narrow(name) != "twice" || arguments.size() != 1)
      return false;
    retval = CefV8Value::CreateInt(arguments[0]->GetIntValue() * 2);
    return true;
  }
  IMPLEMENT_REFCOUNTING(DoublingHandler);
};

// Registered extensions run in every context made afterwards (so this test
// comes last).
TEST_F(EngineV8, ExtensionsRunInNewContexts) {
  OnRenderer([&] {
    // The native function is declared inside the closure, so it is visible there alone, and pages
    // reach it through ext.twice. The typeof check below confirms that no global "twice" appears.
    EXPECT_TRUE(CefRegisterExtension(
        "v8/zinc-test",
        "var ext = {};\n"
        "(function () {\n"
        "  ext.twice = function (x) {\n"
        "    native function twice();\n"
        "    return twice(x);\n"
        "  };\n"
        "})();",
        new DoublingHandler()));
    // Code that declares a native function needs a handler to serve it, so this registration is
    // refused.
    EXPECT_FALSE(CefRegisterExtension("v8/no-handler",
                                      "native function f();", nullptr));
    // The fixture's context existed before the registration, so a new one is needed to see the
    // extension.
    CefRefPtr<CefV8Context> fresh =
        engine::CreateFrameContext(nullptr, nullptr, &page_);
    ASSERT_TRUE(fresh.get());
    // 21 goes through the script wrapper to the handler, and 21 * 2 = 42 comes back the same way.
    EXPECT_EQ(Eval(fresh, "ext.twice(21)")->GetIntValue(), 42);
    EXPECT_EQ(Narrow(Eval(fresh, "typeof twice")->GetStringValue()),
              "undefined");
    engine::ReleaseFrameContext(fresh);
  });
  // An extension that fails while a context is being set up would be heard of here.
  EXPECT_TRUE(page_.console.empty());
}

}  // namespace

int main(int argc, char** argv) {
  return test_support::RunEngineSuite(argc, argv);
}
