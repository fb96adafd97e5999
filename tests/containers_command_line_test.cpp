// The ZincCommandLine exports as a host uses them: what each variant does
// with its text, the out-buffer getters, the lists they hand out, the
// read-only global command line, references and null handles. Runs under
// the code page the run was started with (1252 or 936).
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <stdint.h>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

typedef std::vector<std::wstring> Strings;

const char kEAcuteUtf8[] = "\xc3\xa9";

// The result is only ever compared with baseline_, an earlier reading, so objects that were alive
// before a test started do not disturb the checks.
int LiveCommandLines() {
  return cef_control::LiveObjectCount("CefCommandLine");
}

// Reads a text through an out-buffer getter: once for the length, once
// into a buffer of exactly that size.
std::wstring ReadW(const std::function<int(wchar_t*, int)>& get) {
  // Called with a null buffer and size 0, a getter must return the full length in code units,
  // without a terminator: "prog" gives 4, and text becomes a string of exactly 4 units.
  std::wstring text(get(nullptr, 0), L'\0');
  // For an empty text there is nothing to copy, so the second call is skipped.
  // EmptyResultsReturnZeroAndLeaveTheBuffer covers what a getter does with a real buffer in that
  // case.
  if (!text.empty()) {
    // The second call must report the same length as the first. A mismatch is recorded as a
    // failure, but the text is still returned, so the calling test carries on.
    EXPECT_EQ(get(&text[0], static_cast<int>(text.size())),
              static_cast<int>(text.size()));
  }
  return text;
}

// The char twin of ReadW. Lengths here count bytes, not characters: in code page 936 a single
// character can take two of them.
std::string ReadA(const std::function<int(char*, int)>& get) {
  std::string text(get(nullptr, 0), '\0');
  if (!text.empty()) {
    EXPECT_EQ(get(&text[0], static_cast<int>(text.size())),
              static_cast<int>(text.size()));
  }
  return text;
}

std::wstring ProgramW(ZincCommandLine* cl) {
  return ReadW([cl](wchar_t* b, int s) {
    return ZincCommandLineGetProgramW(cl, b, s);
  });
}

std::wstring SwitchValueW(ZincCommandLine* cl, const std::wstring& name) {
  // Capturing name by reference is enough because ReadW makes both of its calls before it returns.
  return ReadW([&](wchar_t* b, int s) {
    return ZincCommandLineGetSwitchValueW(cl, name.c_str(), b, s);
  });
}

std::wstring CommandLineStringW(ZincCommandLine* cl) {
  return ReadW([cl](wchar_t* b, int s) {
    return ZincCommandLineGetCommandLineStringW(cl, b, s);
  });
}

// Reads a list an export returned, then destroys it.
Strings TakeList(ZincStrVector* list) {
  Strings items;
  // ADD_FAILURE marks the test as failed without leaving it, so a missing list reaches the caller
  // as an empty one.
  if (!list) {
    ADD_FAILURE() << "no list returned";
    return items;
  }
  // The bound is the number of elements, so valid indexes run from 0 to bound - 1. It is read
  // once, as nothing changes the list inside the loop.
  const int bound = ZincStrVectorGetBound(list);
  for (int i = 0; i < bound; ++i) {
    items.push_back(ReadW([&](wchar_t* b, int s) {
      return ZincStrVectorGetElementW(list, i, b, s);
    }));
  }
  // The items are copies by now, so the list can go. The caller must not use or destroy the
  // pointer again after passing it in; a test that still needs its list passes a ZincStrVectorCopy
  // instead.
  ZincStrVectorDestory(list);
  return items;
}

// Covers the whole command line: wrapper, program, switches with their "--" prefix, and arguments,
// in that order.
Strings Argv(ZincCommandLine* cl) {
  return TakeList(ZincCommandLineGetArgv(cl));
}

// Covers the plain arguments alone. For the line gdb --args prog --s first, built up in the
// wrapper test below, this gives just "first" while Argv gives all five parts.
Strings Arguments(ZincCommandLine* cl) {
  return TakeList(ZincCommandLineGetArguments(cl));
}

// Unlike TakeList this leaves the container alive; the caller still has to destroy the dictionary.
std::wstring FindSwitch(ZincStrDict* switches, const wchar_t* name) {
  return ReadW([&](wchar_t* b, int s) {
    return ZincStrDictFindW(switches, name, b, s);
  });
}

// Every test works on a fresh command line and must give back every
// reference it takes: the live count returns to where it started.
class CommandLineExports : public test_support::CodePageTest {
 protected:
  // Runs once, before the first SetUp, so that each baseline_ already includes the global object.
  // Otherwise the first test to ask for it would end with one live object more than it started
  // with and be reported as a leak.
  static void SetUpTestSuite() {
    // The global command line stays alive from its first use on.
    ZincRelease(ZincGetGlobalCommandLine());
  }

  void SetUp() override {
    CodePageTest::SetUp();
    // An ASSERT that fails inside the base SetUp only leaves that function, so the failure has to
    // be checked for here before going on.
    if (HasFatalFailure())
      return;
    // Taken before cl_ is created. While a test runs and holds nothing extra, the live count is
    // therefore baseline_ + 1.
    baseline_ = LiveCommandLines();
    cl_ = ZincCreateCommandLine();
    ASSERT_NE(cl_, nullptr);
  }

  void TearDown() override {
    // cl_ must go back before the count is compared, because baseline_ was read without it.
    ZincRelease(cl_);
    EXPECT_EQ(LiveCommandLines(), baseline_) << "a command line was leaked";
  }

  // Live command lines before cl_ existed, the global one included.
  int baseline_ = 0;
  // Owned by the fixture and released in TearDown; a test must not release it itself.
  ZincCommandLine* cl_ = nullptr;
};

TEST_F(CommandLineExports, EverySwitchAppenderStoresNameAndValue) {
  // Each case pairs one appender with the value that must be read back; the two appenders without
  // a value parameter expect the empty text.
  struct Case {
    const char* label;
    std::function<void(ZincCommandLine*)> append;
    std::wstring value;
  } cases[] = {
      {"AppendSwitchA", [](ZincCommandLine* cl) {
         ZincCommandLineAppendSwitchA(cl, "a");
       }, L""},
      {"AppendSwitchW", [](ZincCommandLine* cl) {
         ZincCommandLineAppendSwitchW(cl, L"a");
       }, L""},
      {"AppendSwitchWithValueA", [](ZincCommandLine* cl) {
         ZincCommandLineAppendSwitchWithValueA(cl, "a", "1");
       }, L"1"},
      {"AppendSwitchWithValueW", [](ZincCommandLine* cl) {
         // Despite the W, this export takes narrow UTF-8 strings, whereas AppendSwitchW above
         // takes a wide one.
         ZincCommandLineAppendSwitchWithValueW(cl, "a", "1");
       }, L"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh object per case rather than cl_, since HasSwitches has to go from 0 to 1 and the
    // dictionary must hold exactly one entry.
    ZincCommandLine* cl = ZincCreateCommandLine();
    EXPECT_EQ(ZincCommandLineHasSwitches(cl), 0);
    c.append(cl);
    EXPECT_EQ(ZincCommandLineHasSwitches(cl), 1);
    EXPECT_EQ(ZincCommandLineHasSwitchA(cl, "a"), 1);
    EXPECT_EQ(ZincCommandLineHasSwitchW(cl, L"a"), 1);
    EXPECT_EQ(ZincCommandLineHasSwitchA(cl, "b"), 0);
    EXPECT_EQ(SwitchValueW(cl, L"a"), c.value);
    if (!c.value.empty()) {
      // The getter is told the size is 1, which is exactly the length of "1". The second char is a
      // guard: it stays '#' only if no terminator is written behind the text.
      char one[2] = {'#', '#'};
      EXPECT_EQ(ZincCommandLineGetSwitchValueA(cl, "a", one, 1), 1);
      EXPECT_EQ(one[0], '1');
      EXPECT_EQ(one[1], '#');
    }
    ZincStrDict* switches = ZincCommandLineGetSwitches(cl);
    ASSERT_NE(switches, nullptr);
    EXPECT_EQ(ZincStrDictGetBound(switches), 1);
    // A switch without a value is expected to read as empty here, so it is the count of 1 above
    // that shows the entry is really in the dictionary.
    EXPECT_EQ(FindSwitch(switches, L"a"), c.value);
    ZincStrDictDestory(switches);
    ZincRelease(cl);
  }
}

TEST_F(CommandLineExports, EmptyResultsReturnZeroAndLeaveTheBuffer) {
  // Gives the third case a switch that exists but has no value. The program is left unset on
  // purpose for the last two cases.
  ZincCommandLineAppendSwitchA(cl_, "bare");
  struct Case {
    const char* label;
    // Each getter receives both buffers and uses the one of its own width, so narrow and wide
    // exports fit in one table.
    std::function<int(ZincCommandLine*, char*, wchar_t*)> get;
  } cases[] = {
      {"GetSwitchValueA of an absent switch",
       [](ZincCommandLine* cl, char* a, wchar_t*) {
         return ZincCommandLineGetSwitchValueA(cl, "absent", a, 8);
       }},
      {"GetSwitchValueW of an absent switch",
       [](ZincCommandLine* cl, char*, wchar_t* w) {
         return ZincCommandLineGetSwitchValueW(cl, L"absent", w, 8);
       }},
      {"GetSwitchValueW of a switch without value",
       [](ZincCommandLine* cl, char*, wchar_t* w) {
         return ZincCommandLineGetSwitchValueW(cl, L"bare", w, 8);
       }},
      {"GetProgramA without program",
       [](ZincCommandLine* cl, char* a, wchar_t*) {
         return ZincCommandLineGetProgramA(cl, a, 8);
       }},
      {"GetProgramW without program",
       [](ZincCommandLine* cl, char*, wchar_t* w) {
         return ZincCommandLineGetProgramW(cl, w, 8);
       }},
  };
  for (const Case& c : cases) {
    char a[8];
    wchar_t w[8];
    // With both buffers filled with '#', any write shows up, even a lone terminator.
    memset(a, '#', sizeof(a));
    wmemset(w, L'#', 8);
    // An absent switch and a switch without value both give 0, so the getter alone cannot tell
    // them apart; that takes HasSwitch.
    EXPECT_EQ(c.get(cl_, a, w), 0) << c.label;
    EXPECT_EQ(std::string(a, 8), std::string(8, '#')) << c.label;
    EXPECT_EQ(std::wstring(w, 8), std::wstring(8, L'#')) << c.label;
  }
}

TEST_F(CommandLineExports, ProgramWCopiesWholeCodeUnitsWithoutTerminator) {
  ZincCommandLineSetProgramW(cl_, L"progs");
  struct Case {
    int size;
    // The smaller of size and the 5 units of "progs". Size 3 copies "pro", size 5 fits exactly,
    // and size 9 leaves room that must stay untouched.
    int copied;
  } cases[] = {{3, 3}, {5, 5}, {9, 5}};
  for (const Case& c : cases) {
    // One unit more than the largest size passed, 9, so the array always extends past what the
    // getter may use.
    wchar_t buffer[10];
    wmemset(buffer, L'#', 10);
    // The return value is the full length whatever the size: with size 3 it is still 5, which is
    // how a host notices that the text was cut.
    EXPECT_EQ(ZincCommandLineGetProgramW(cl_, buffer, c.size), 5) << c.size;
    EXPECT_EQ(std::wstring(buffer, c.copied),
              std::wstring(L"progs", c.copied));
    // Looks at the first unit after the copy: index 3 for size 3, index 5 for the other two. With
    // size 9 there would be room for a terminator, and still none may appear.
    EXPECT_EQ(buffer[c.copied], L'#') << "wrote past the copy, size "
                                      << c.size;
  }
}

// Each A export takes the text in the code page, each UTF-16 W export as
// UTF-16 and the three UTF-8 W exports as UTF-8; all must arrive as the
// same text.
TEST_F(CommandLineExports, EachStringArgumentArrivesInItsVariantsEncoding) {
  typedef std::function<void(ZincCommandLine*, const test_support::CodePageFacts&)> Edit;
  // An Edit puts the sample text in through one export and the Read paired with it fetches the
  // text from wherever that export stores it. Both get the code page facts as a parameter, so the
  // lambdas need no captures.
  typedef std::function<std::wstring(ZincCommandLine*, const test_support::CodePageFacts&)>
      Read;
  const Read program = [](ZincCommandLine* cl, const test_support::CodePageFacts&) {
    return ProgramW(cl);
  };
  const Read value_of_v = [](ZincCommandLine* cl, const test_support::CodePageFacts&) {
    return SwitchValueW(cl, L"v");
  };
  // A switch name is checked by looking it up, not by reading it back. On a hit the name itself is
  // returned, on a miss a marker that cannot pass for the sample, so the common comparison with
  // facts_.present works here too.
  const Read switch_named_text = [](ZincCommandLine* cl,
                                    const test_support::CodePageFacts& f) {
    return ZincCommandLineHasSwitchW(cl, f.present.c_str()) ? f.present
                                                         : L"(absent)";
  };
  const Read last_argument = [](ZincCommandLine* cl, const test_support::CodePageFacts&) {
    Strings args = Arguments(cl);
    // The marker avoids calling back() on an empty list when the argument was not stored.
    return args.empty() ? L"(none)" : args.back();
  };
  // A wrapper is placed ahead of the program, so its text has to be the first element.
  const Read first_of_argv = [](ZincCommandLine* cl, const test_support::CodePageFacts&) {
    return Argv(cl).front();
  };
  struct Case {
    const char* label;
    Edit edit;
    Read read;
  } cases[] = {
      {"SetProgramA", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLineSetProgramA(cl, f.present_bytes.c_str());
       }, program},
      {"SetProgramW", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLineSetProgramW(cl, f.present.c_str());
       }, program},
      {"AppendSwitchA", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLineAppendSwitchA(cl, f.present_bytes.c_str());
       }, switch_named_text},
      {"AppendSwitchW", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLineAppendSwitchW(cl, f.present.c_str());
       }, switch_named_text},
      {"AppendSwitchWithValueA name",
       [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         // The value "1" is plain ASCII and the same bytes in each encoding, so only the name is
         // being tested.
         ZincCommandLineAppendSwitchWithValueA(cl, f.present_bytes.c_str(), "1");
       }, switch_named_text},
      {"AppendSwitchWithValueW name",
       [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLineAppendSwitchWithValueW(cl, f.present_utf8.c_str(), "1");
       }, switch_named_text},
      {"AppendSwitchWithValueA value",
       [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         // The reverse of the name cases: the name "v" is ASCII and the value carries the sample
         // text.
         ZincCommandLineAppendSwitchWithValueA(cl, "v", f.present_bytes.c_str());
       }, value_of_v},
      {"AppendSwitchWithValueW value",
       [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLineAppendSwitchWithValueW(cl, "v", f.present_utf8.c_str());
       }, value_of_v},
      {"AppendArgumentA", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLineAppendArgumentA(cl, f.present_bytes.c_str());
       }, last_argument},
      {"AppendArgumentW", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLineAppendArgumentW(cl, f.present_utf8.c_str());
       }, last_argument},
      {"PrependWrapperA", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLinePrependWrapperA(cl, f.present_bytes.c_str());
       }, first_of_argv},
      {"PrependWrapperW", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLinePrependWrapperW(cl, f.present_utf8.c_str());
       }, first_of_argv},
      {"InitFromStringA", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         // The first word of the string becomes the program, so "prog " is put in front to make
         // the sample text an argument.
         ZincCommandLineInitFromStringA(cl, ("prog " + f.present_bytes).c_str());
       }, last_argument},
      {"InitFromStringW", [](ZincCommandLine* cl, const test_support::CodePageFacts& f) {
         ZincCommandLineInitFromStringW(cl, (L"prog " + f.present).c_str());
       }, last_argument},
  };
  for (const Case& c : cases) {
    // A new object per case keeps one edit from supplying the text that the next case reads.
    ZincCommandLine* cl = ZincCreateCommandLine();
    c.edit(cl, facts_);
    // Whatever encoding went in, the same UTF-16 text must come out; the readers use wide getters
    // only, so the A getters are left to the next test.
    EXPECT_EQ(c.read(cl, facts_), facts_.present) << c.label;
    ZincRelease(cl);
  }
}

TEST_F(CommandLineExports, AnsiGettersAndNamesUseTheCodePage) {
  // The opposite direction to the test above: the text goes in as UTF-16 or UTF-8 and is looked up
  // and read back as code page bytes.
  ZincCommandLineSetProgramW(cl_, facts_.present.c_str());
  ZincCommandLineAppendSwitchWithValueW(cl_, facts_.present_utf8.c_str(),
                                        facts_.present_utf8.c_str());
  EXPECT_EQ(ZincCommandLineHasSwitchA(cl_, facts_.present_bytes.c_str()), 1);
  EXPECT_EQ(ReadA([&](char* b, int s) {
              return ZincCommandLineGetSwitchValueA(cl_, facts_.present_bytes.c_str(),
                                                    b, s);
            }),
            facts_.present_bytes);
  EXPECT_EQ(ReadA([&](char* b, int s) {
              return ZincCommandLineGetProgramA(cl_, b, s);
            }),
            facts_.present_bytes);
}

TEST_F(CommandLineExports, Utf8ValueStaysIntactWhileTheAnsiOneIsConverted) {
  // The same two bytes go through both variants. As UTF-8 they are one character, U+00E9. As ANSI
  // text they depend on the code page: 1252 makes each byte a character of its own, giving two,
  // while 936 joins them into one double-byte character.
  ZincCommandLineAppendSwitchWithValueW(cl_, "w", kEAcuteUtf8);
  ZincCommandLineAppendSwitchWithValueA(cl_, "a", kEAcuteUtf8);
  EXPECT_EQ(SwitchValueW(cl_, L"w"), L"\u00e9");
  // The two UTF-8 bytes of U+00E9 read as ANSI text.
  const wchar_t* as_ansi = facts_.code_page == 936 ? L"\u8305" : L"\u00c3\u00a9";
  EXPECT_EQ(SwitchValueW(cl_, L"a"), as_ansi);
}

TEST_F(CommandLineExports, WrapperGoesBeforeTheProgramAndArgumentsStayPut) {
  ZincCommandLineSetProgramW(cl_, L"prog");
  ZincCommandLineAppendSwitchA(cl_, "s");
  ZincCommandLineAppendArgumentA(cl_, "first");
  // The wrapper is split at the space and fills two elements of argv, "gdb" and "--args", both
  // ahead of "prog".
  ZincCommandLinePrependWrapperW(cl_, "gdb --args");
  EXPECT_EQ(Argv(cl_), (Strings{L"gdb", L"--args", L"prog", L"--s", L"first"}));
  // The wrapper's words must not turn up among the arguments, so "first" is still the only one.
  EXPECT_EQ(Arguments(cl_), Strings{L"first"});

  ZincCommandLineAppendArgumentW(cl_, "last");
  EXPECT_EQ(ZincCommandLineHasArguments(cl_), 1);
  EXPECT_EQ(Arguments(cl_), (Strings{L"first", L"last"}));
  EXPECT_EQ(Argv(cl_).back(), L"last");
}

TEST_F(CommandLineExports, InitFromStringReplacesTheWholeCommandLine) {
  struct Case {
    const char* label;
    std::function<void(ZincCommandLine*)> init;
  } cases[] = {
      {"InitFromStringA", [](ZincCommandLine* cl) {
         // Parses into program "prog", switch a with value "1", and the arguments "x" and "y z".
         // The quotes keep "y z" together and are not part of the result.
         ZincCommandLineInitFromStringA(cl, "prog --a=1 x \"y z\"");
       }},
      {"InitFromStringW", [](ZincCommandLine* cl) {
         ZincCommandLineInitFromStringW(cl, L"prog --a=1 x \"y z\"");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ZincCommandLine* cl = ZincCreateCommandLine();
    // "old" is stored both as a switch and as an argument, so that an init which merged instead of
    // replacing would show in either place.
    ZincCommandLineAppendSwitchA(cl, "old");
    ZincCommandLineAppendArgumentA(cl, "old");
    c.init(cl);
    EXPECT_EQ(ProgramW(cl), L"prog");
    EXPECT_EQ(ZincCommandLineHasSwitchA(cl, "old"), 0);
    EXPECT_EQ(SwitchValueW(cl, L"a"), L"1");
    // Comparing the whole list also proves that the argument "old" is gone.
    EXPECT_EQ(Arguments(cl), (Strings{L"x", L"y z"}));
    ZincRelease(cl);
  }
}

TEST_F(CommandLineExports, InitFromArgvTakesCountAndUtf8ArrayAsTheyAre) {
  // Five entries, of which only the first four are announced by the count. The fourth is the
  // sample text as UTF-8, and the last must not appear among the arguments.
  const char* argv[] = {"prog", "--a=1", "x", facts_.present_utf8.c_str(),
                        "beyond-the-count"};
  ZincCommandLineInitFromArgv(cl_, 4, argv);
  EXPECT_EQ(ProgramW(cl_), L"prog");
  EXPECT_EQ(SwitchValueW(cl_, L"a"), L"1");
  EXPECT_EQ(Arguments(cl_), (Strings{L"x", facts_.present}));
}

TEST_F(CommandLineExports, CommandLineStringInBothVariants) {
  ZincCommandLineSetProgramW(cl_, L"prog");
  ZincCommandLineAppendSwitchWithValueA(cl_, "a", "1");
  ZincCommandLineAppendArgumentA(cl_, ("x " + facts_.present_bytes).c_str());
  // The argument contains a space, so it is put in quotes when the string is built; the program
  // and the switch need none.
  EXPECT_EQ(CommandLineStringW(cl_),
            L"prog --a=1 \"x " + facts_.present + L"\"");
  const std::string ansi = "prog --a=1 \"x " + facts_.present_bytes + "\"";
  EXPECT_EQ(ReadA([&](char* b, int s) {
              return ZincCommandLineGetCommandLineStringA(cl_, b, s);
            }),
            ansi);
  // Four chars for the getter and one as a guard behind them.
  char prefix[5];
  memset(prefix, '#', sizeof(prefix));
  // Only "prog" fits, yet the full byte length of the ANSI string is returned. The cut falls
  // inside the ASCII part, so the expected prefix is the same under both code pages.
  EXPECT_EQ(ZincCommandLineGetCommandLineStringA(cl_, prefix, 4),
            static_cast<int>(ansi.size()));
  EXPECT_EQ(std::string(prefix, 5), "prog#");
}

TEST_F(CommandLineExports, OnlyTheGlobalCommandLineIsReadOnly) {
  ZincCommandLine* global = ZincGetGlobalCommandLine();
  ZincCommandLine* global_copy = ZincCommandLineCopy(global);
  // Copying both a read-only and a writable source shows that a copy is writable either way.
  ZincCommandLine* created_copy = ZincCommandLineCopy(cl_);
  struct Case {
    const char* label;
    ZincCommandLine* cl;
    int read_only;
  } cases[] = {{"global", global, 1},
               {"created", cl_, 0},
               {"copy of the global", global_copy, 0},
               {"copy of a created one", created_copy, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ZincCommandLineIsValid(c.cl), 1) << c.label;
    EXPECT_EQ(ZincCommandLineIsReadOnly(c.cl), c.read_only) << c.label;
  }
  // The three handles obtained here are given back, while cl_, which is also in the table, is left
  // for TearDown.
  ZincRelease(created_copy);
  ZincRelease(global_copy);
  ZincRelease(global);
}

TEST_F(CommandLineExports, GlobalIgnoresEditsWhileItsCopyTakesThem) {
  ZincCommandLine* global = ZincGetGlobalCommandLine();
  const std::wstring before = CommandLineStringW(global);
  // An empty text would make the later comparisons with before prove very little.
  EXPECT_FALSE(before.empty());
  const char* argv[] = {"other", "--zinc-edit"};
  // The editing exports return nothing, so an ignored edit can only be recognised by the text
  // staying the same. The calls cover both kinds of init, the program, switches with and without
  // value, arguments and the wrapper.
  ZincCommandLineInitFromArgv(global, 2, argv);
  ZincCommandLineInitFromStringW(global, L"other --zinc-edit");
  ZincCommandLineSetProgramA(global, "other");
  ZincCommandLineAppendSwitchA(global, "zinc-edit");
  ZincCommandLineAppendSwitchWithValueW(global, "zinc-edit", "1");
  ZincCommandLineAppendArgumentA(global, "zinc-edit");
  ZincCommandLinePrependWrapperW(global, "zinc-edit");
  EXPECT_EQ(CommandLineStringW(global), before);
  EXPECT_EQ(ZincCommandLineHasSwitchA(global, "zinc-edit"), 0);

  ZincCommandLine* copy = ZincCommandLineCopy(global);
  // The copy starts with the global's full content; what it does not take over is the read-only
  // state.
  EXPECT_EQ(CommandLineStringW(copy), before);
  ZincCommandLineAppendSwitchA(copy, "zinc-edit");
  EXPECT_EQ(ZincCommandLineHasSwitchA(copy, "zinc-edit"), 1);
  EXPECT_EQ(ZincCommandLineHasSwitchA(global, "zinc-edit"), 0);
  ZincRelease(copy);
  ZincRelease(global);
}

TEST_F(CommandLineExports, CopyIsIndependentOfItsSource) {
  ZincCommandLineAppendSwitchWithValueA(cl_, "a", "1");
  ZincCommandLine* copy = ZincCommandLineCopy(cl_);
  EXPECT_EQ(SwitchValueW(copy, L"a"), L"1");
  // Each side gets a different edit, a switch on the copy and an argument on the source, and is
  // then checked for the other's. Shared storage would show up in either direction.
  ZincCommandLineAppendSwitchA(copy, "b");
  ZincCommandLineAppendArgumentA(cl_, "x");
  EXPECT_EQ(ZincCommandLineHasSwitchA(cl_, "b"), 0);
  EXPECT_EQ(ZincCommandLineHasArguments(copy), 0);
  ZincRelease(copy);
}

TEST_F(CommandLineExports, FactoriesAndCopiesReturnExactlyOneReference) {
  // Holding this handle adds nothing to the live count, because the global object is already part
  // of baseline_. The sums below therefore need to include only cl_ and the new object.
  ZincCommandLine* global = ZincGetGlobalCommandLine();
  struct Case {
    const char* label;
    std::function<ZincCommandLine*()> make;
  } cases[] = {
      {"ZincCreateCommandLine", [] { return ZincCreateCommandLine(); }},
      {"ZincCommandLineCopy of a created one",
       [this] { return ZincCommandLineCopy(cl_); }},
      {"ZincCommandLineCopy of the global",
       [global] { return ZincCommandLineCopy(global); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ZincCommandLine* cl = c.make();
    ASSERT_NE(cl, nullptr);
    // One reference means the caller is the sole holder, so the single release below must destroy
    // the object.
    EXPECT_EQ(ZincHasOenRef(cl), 1);
    // The global's copy must count as a new object as well: baseline_ plus cl_ plus the result
    // gives + 2.
    EXPECT_EQ(LiveCommandLines(), baseline_ + 2);  // with cl_
    ZincRelease(cl);
    // Back to cl_ alone, which proves that one release was enough.
    EXPECT_EQ(LiveCommandLines(), baseline_ + 1);
  }
  ZincRelease(global);
}

// The global command line outlives every handle on it; each handle carries
// a reference of its own that the caller gives back.
TEST_F(CommandLineExports, EveryGlobalHandleCarriesItsOwnReference) {
  ZincCommandLine* handles[3];
  // The loop variable is a reference to the pointer, so the assignment fills the array itself.
  for (ZincCommandLine*& handle : handles)
    handle = ZincGetGlobalCommandLine();
  for (ZincCommandLine* handle : handles)
    ZincRelease(handle);
  // Only cl_ is on top of the baseline: three requests created no further objects, and three
  // releases did not destroy the global, which would have made the count one lower.
  EXPECT_EQ(LiveCommandLines(), baseline_ + 1);
  ZincCommandLine* again = ZincGetGlobalCommandLine();
  EXPECT_EQ(ZincCommandLineIsValid(again), 1);
  EXPECT_EQ(ZincCommandLineIsReadOnly(again), 1);
  ZincRelease(again);
}

TEST_F(CommandLineExports, ListsAreNewContainersTheHostOwns) {
  ZincCommandLineSetProgramW(cl_, L"prog");
  ZincCommandLineAppendSwitchWithValueA(cl_, "a", "1");
  ZincCommandLineAppendArgumentA(cl_, "x");
  struct Case {
    const char* label;
    // Both exports have the same signature, so a plain function pointer is enough here.
    ZincStrVector* (*get)(ZincCommandLine*);
  } cases[] = {{"GetArgv", ZincCommandLineGetArgv},
               {"GetArguments", ZincCommandLineGetArguments}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ZincStrVector* first = c.get(cl_);
    ZincStrVector* second = c.get(cl_);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // TakeList destroys what it is given, so it gets a copy; first is still needed for the edit
    // that follows.
    const Strings expected = TakeList(ZincStrVectorCopy(first));
    ZincStrVectorAppendA(first, "added");
    // This also destroys second, which leaves only first to clean up below.
    EXPECT_EQ(TakeList(second), expected);
    // A list fetched after the edit must be unchanged too, so appending to a returned list does
    // not write through to the command line.
    EXPECT_EQ(TakeList(c.get(cl_)), expected);
    ZincStrVectorDestory(first);
  }

  ZincStrDict* first = ZincCommandLineGetSwitches(cl_);
  ZincStrDict* second = ZincCommandLineGetSwitches(cl_);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // The same check for the dictionary: the insert must reach neither the second dictionary nor the
  // command line's own switches.
  ZincStrDictInsertA(first, "added", "2");
  EXPECT_EQ(ZincStrDictGetBound(second), 1);
  EXPECT_EQ(ZincCommandLineHasSwitchA(cl_, "added"), 0);
  ZincStrDictDestory(second);
  ZincStrDictDestory(first);
}

// A null text is the empty text, for A exports too; and as through CEF's
// translation, where each of these texts is required, an empty one leaves
// the command line as it was, in both flavours.
TEST_F(CommandLineExports, NullTextIsTakenAsEmpty) {
  // The argv of "prog x", the state that each case starts from and must end with.
  const Strings unchanged = {L"prog", L"x"};
  struct Case {
    const char* label;
    // Exports without a result return 0 from their lambda, so a single check fits them and also
    // the lookups, which must themselves report 0.
    std::function<int(ZincCommandLine*)> call;
  } cases[] = {
      {"InitFromStringA", [](ZincCommandLine* cl) {
         // Init is the notable case: null does not reset the command line to empty, as the argv
         // comparison below shows.
         ZincCommandLineInitFromStringA(cl, nullptr);
         return 0;
       }},
      {"InitFromStringW", [](ZincCommandLine* cl) {
         ZincCommandLineInitFromStringW(cl, nullptr);
         return 0;
       }},
      {"SetProgramA", [](ZincCommandLine* cl) {
         ZincCommandLineSetProgramA(cl, nullptr);
         return 0;
       }},
      {"SetProgramW", [](ZincCommandLine* cl) {
         ZincCommandLineSetProgramW(cl, nullptr);
         return 0;
       }},
      {"HasSwitchA", [](ZincCommandLine* cl) {
         return ZincCommandLineHasSwitchA(cl, nullptr);
       }},
      {"HasSwitchW", [](ZincCommandLine* cl) {
         return ZincCommandLineHasSwitchW(cl, nullptr);
       }},
      {"GetSwitchValueA", [](ZincCommandLine* cl) {
         char a[4];
         return ZincCommandLineGetSwitchValueA(cl, nullptr, a, 4);
       }},
      {"GetSwitchValueW", [](ZincCommandLine* cl) {
         wchar_t w[4];
         return ZincCommandLineGetSwitchValueW(cl, nullptr, w, 4);
       }},
      {"AppendSwitchA", [](ZincCommandLine* cl) {
         ZincCommandLineAppendSwitchA(cl, nullptr);
         return 0;
       }},
      {"AppendSwitchW", [](ZincCommandLine* cl) {
         ZincCommandLineAppendSwitchW(cl, nullptr);
         return 0;
       }},
      {"AppendSwitchWithValueA", [](ZincCommandLine* cl) {
         // Name and value are both null here; it is the empty name that turns the call into a
         // no-op.
         ZincCommandLineAppendSwitchWithValueA(cl, nullptr, nullptr);
         return 0;
       }},
      {"AppendSwitchWithValueW", [](ZincCommandLine* cl) {
         ZincCommandLineAppendSwitchWithValueW(cl, nullptr, nullptr);
         return 0;
       }},
      {"AppendArgumentA", [](ZincCommandLine* cl) {
         ZincCommandLineAppendArgumentA(cl, nullptr);
         return 0;
       }},
      {"AppendArgumentW", [](ZincCommandLine* cl) {
         ZincCommandLineAppendArgumentW(cl, nullptr);
         return 0;
       }},
      {"PrependWrapperA", [](ZincCommandLine* cl) {
         ZincCommandLinePrependWrapperA(cl, nullptr);
         return 0;
       }},
      {"PrependWrapperW", [](ZincCommandLine* cl) {
         ZincCommandLinePrependWrapperW(cl, nullptr);
         return 0;
       }},
  };
  for (const Case& c : cases) {
    ZincCommandLine* cl = ZincCreateCommandLine();
    ZincCommandLineInitFromStringW(cl, L"prog x");
    EXPECT_EQ(c.call(cl), 0) << c.label;
    // Argv spans program, switches and arguments, so one comparison catches a change to any of
    // them.
    EXPECT_EQ(Argv(cl), unchanged) << c.label;
    ZincRelease(cl);
  }
}

// A null handle returns 0 or null at once and touches nothing, not even the
// buffer.
TEST_F(CommandLineExports, NullHandleReturnsAtOnce) {
  // A valid array, so that in the InitFromArgv case the handle is the only null.
  const char* argv[] = {"prog"};
  struct Case {
    const char* label;
    // intptr_t can hold an int as well as a pointer, so a 0 result and a null pointer are compared
    // in the same way.
    std::function<intptr_t(char*, wchar_t*)> call;
  } cases[] = {
      {"IsValid", [](char*, wchar_t*) {
         return intptr_t(ZincCommandLineIsValid(nullptr));
       }},
      {"IsReadOnly", [](char*, wchar_t*) {
         return intptr_t(ZincCommandLineIsReadOnly(nullptr));
       }},
      {"Copy", [](char*, wchar_t*) {
         return reinterpret_cast<intptr_t>(ZincCommandLineCopy(nullptr));
       }},
      {"InitFromArgv", [&argv](char*, wchar_t*) {
         ZincCommandLineInitFromArgv(nullptr, 1, argv);
         return intptr_t(0);
       }},
      {"InitFromStringA", [](char*, wchar_t*) {
         ZincCommandLineInitFromStringA(nullptr, "prog");
         return intptr_t(0);
       }},
      {"InitFromStringW", [](char*, wchar_t*) {
         ZincCommandLineInitFromStringW(nullptr, L"prog");
         return intptr_t(0);
       }},
      {"GetArgv", [](char*, wchar_t*) {
         return reinterpret_cast<intptr_t>(ZincCommandLineGetArgv(nullptr));
       }},
      {"GetCommandLineStringA", [](char* a, wchar_t*) {
         return intptr_t(ZincCommandLineGetCommandLineStringA(nullptr, a, 4));
       }},
      {"GetCommandLineStringW", [](char*, wchar_t* w) {
         return intptr_t(ZincCommandLineGetCommandLineStringW(nullptr, w, 4));
       }},
      {"GetProgramA", [](char* a, wchar_t*) {
         return intptr_t(ZincCommandLineGetProgramA(nullptr, a, 4));
       }},
      {"GetProgramW", [](char*, wchar_t* w) {
         return intptr_t(ZincCommandLineGetProgramW(nullptr, w, 4));
       }},
      {"SetProgramA", [](char*, wchar_t*) {
         ZincCommandLineSetProgramA(nullptr, "prog");
         return intptr_t(0);
       }},
      {"SetProgramW", [](char*, wchar_t*) {
         ZincCommandLineSetProgramW(nullptr, L"prog");
         return intptr_t(0);
       }},
      {"HasSwitches", [](char*, wchar_t*) {
         return intptr_t(ZincCommandLineHasSwitches(nullptr));
       }},
      {"HasSwitchA", [](char*, wchar_t*) {
         return intptr_t(ZincCommandLineHasSwitchA(nullptr, "a"));
       }},
      {"HasSwitchW", [](char*, wchar_t*) {
         return intptr_t(ZincCommandLineHasSwitchW(nullptr, L"a"));
       }},
      {"GetSwitchValueA", [](char* a, wchar_t*) {
         return intptr_t(ZincCommandLineGetSwitchValueA(nullptr, "a", a, 4));
       }},
      {"GetSwitchValueW", [](char*, wchar_t* w) {
         return intptr_t(ZincCommandLineGetSwitchValueW(nullptr, L"a", w, 4));
       }},
      {"GetSwitches", [](char*, wchar_t*) {
         return reinterpret_cast<intptr_t>(
             ZincCommandLineGetSwitches(nullptr));
       }},
      {"AppendSwitchA", [](char*, wchar_t*) {
         ZincCommandLineAppendSwitchA(nullptr, "a");
         return intptr_t(0);
       }},
      {"AppendSwitchW", [](char*, wchar_t*) {
         ZincCommandLineAppendSwitchW(nullptr, L"a");
         return intptr_t(0);
       }},
      {"AppendSwitchWithValueA", [](char*, wchar_t*) {
         ZincCommandLineAppendSwitchWithValueA(nullptr, "a", "1");
         return intptr_t(0);
       }},
      {"AppendSwitchWithValueW", [](char*, wchar_t*) {
         ZincCommandLineAppendSwitchWithValueW(nullptr, "a", "1");
         return intptr_t(0);
       }},
      {"HasArguments", [](char*, wchar_t*) {
         return intptr_t(ZincCommandLineHasArguments(nullptr));
       }},
      {"GetArguments", [](char*, wchar_t*) {
         return reinterpret_cast<intptr_t>(
             ZincCommandLineGetArguments(nullptr));
       }},
      {"AppendArgumentA", [](char*, wchar_t*) {
         ZincCommandLineAppendArgumentA(nullptr, "x");
         return intptr_t(0);
       }},
      {"AppendArgumentW", [](char*, wchar_t*) {
         ZincCommandLineAppendArgumentW(nullptr, "x");
         return intptr_t(0);
       }},
      {"PrependWrapperA", [](char*, wchar_t*) {
         ZincCommandLinePrependWrapperA(nullptr, "w");
         return intptr_t(0);
       }},
      {"PrependWrapperW", [](char*, wchar_t*) {
         ZincCommandLinePrependWrapperW(nullptr, "w");
         return intptr_t(0);
       }},
  };
  for (const Case& c : cases) {
    // Refilled for each case. Both buffers are compared afterwards, so a getter that wrote to its
    // buffer before looking at the handle would be caught.
    char a[4] = {'#', '#', '#', '#'};
    wchar_t w[4] = {L'#', L'#', L'#', L'#'};
    EXPECT_EQ(c.call(a, w), 0) << c.label;
    EXPECT_EQ(std::string(a, 4), "####") << c.label;
    EXPECT_EQ(std::wstring(w, 4), L"####") << c.label;
  }
  // In particular, Copy of a null handle must not have produced an object.
  EXPECT_EQ(LiveCommandLines(), baseline_ + 1);  // only cl_
}

}  // namespace
