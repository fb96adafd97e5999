// The runtime's CefCommandLine: Windows parsing rules, the command-line
// string and its quoting, wrappers, copies, the read-only global object and
// the lent one that is detached after use.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "include/cef_command_line.h"
#include "libcef/core/command_line.h"

namespace {

// Exercises a command line object through its public interface: objects come from FromArgv,
// FromString, the setters, Copy or the process-wide line, and are read back through ArgvOf,
// SwitchesOf and ArgumentsOf, which turn CEF strings into std::wstring containers that gtest can
// compare. The full item list has a fixed order the expectations rely on: program, switches, then
// "--" if present, then arguments. The last three tests touch the process-wide line, and one of
// them leaves a switch in it, so nothing may assume its exact contents; compare with a snapshot or
// a baseline count instead.
typedef std::vector<std::wstring> Strings;
typedef std::map<std::wstring, std::wstring> Switches;

// Starts from an empty vector, so an object that hands out nothing yields an empty list, which
// differs from the single empty program an initialised but blank line gives.
Strings ArgvOf(CefRefPtr<CefCommandLine> cl) {
  std::vector<CefString> argv;
  cl->GetArgv(argv);
  return Strings(argv.begin(), argv.end());
}

Strings ArgumentsOf(CefRefPtr<CefCommandLine> cl) {
  CefCommandLine::ArgumentList args;
  cl->GetArguments(args);
  return Strings(args.begin(), args.end());
}

// Loses order and repeats: "--a=1 --A=2" becomes the one entry a -> 2 here, while ArgvOf still
// shows both items. Names come back lower-cased and without their prefix.
Switches SwitchesOf(CefRefPtr<CefCommandLine> cl) {
  CefCommandLine::SwitchMap map;
  cl->GetSwitches(map);
  Switches result;
  for (const auto& entry : map)
    result[entry.first.ToWString()] = entry.second.ToWString();
  return result;
}

// An empty vector is passed as count 0, in which case data() may be null.
CefRefPtr<CefCommandLine> FromArgv(const std::vector<const char*>& argv) {
  CefRefPtr<CefCommandLine> cl = CefCommandLine::CreateCommandLine();
  cl->InitFromArgv(static_cast<int>(argv.size()), argv.data());
  return cl;
}

// Because blank text changes nothing, passing it here returns the object just as CreateCommandLine
// made it.
CefRefPtr<CefCommandLine> FromString(const std::wstring& text) {
  CefRefPtr<CefCommandLine> cl = CefCommandLine::CreateCommandLine();
  cl->InitFromString(text);
  return cl;
}

// One row of the parsing table. The loop reads expected_argv[0] as the expected program, so that
// list must never be empty; even the row without input expects one empty string.
struct ParseCase {
  const char* name;
  std::vector<const char*> argv;  // UTF-8, program first
  Strings expected_argv;
  Switches expected_switches;
  Strings expected_arguments;
};

TEST(EngineCommandLine, ParsesArgvWithWindowsRules) {
  // In the "--" row, --a is taken as a switch, the first "--" ends switch parsing, and --b, -c and
  // the second "--" become arguments; the full list keeps both markers. In the "---x" row "--" is
  // stripped rather than "-", leaving the name "-x". When editing the UTF-8 row, note that a hex
  // escape swallows each hex digit after it, so the letter that follows must not be 0-9 or a-f.
  const ParseCase cases[] = {
      {"three prefixes, names lower-cased, own prefix kept",
       {"prog", "--a", "-B=Val", "/c", "x"},
       {L"prog", L"--a", L"-b=Val", L"/c", L"x"},
       {{L"a", L""}, {L"b", L"Val"}, {L"c", L""}},
       {L"x"}},
      {"switches move before arguments",
       {"prog", "x", "--a", "y"},
       {L"prog", L"--a", L"x", L"y"},
       {{L"a", L""}},
       {L"x", L"y"}},
      {"-- ends switch parsing and only the first one is dropped",
       {"prog", "--a", "--", "--b", "-c", "--"},
       {L"prog", L"--a", L"--", L"--b", L"-c", L"--"},
       {{L"a", L""}},
       {L"--b", L"-c", L"--"}},
      {"a bare prefix is an argument",
       {"prog", "-", "/"},
       {L"prog", L"-", L"/"},
       {},
       {L"-", L"/"}},
      {"value splits at the first =, an empty value leaves no =",
       {"prog", "--k=a=b", "--e="},
       {L"prog", L"--k=a=b", L"--e"},
       {{L"k", L"a=b"}, {L"e", L""}},
       {}},
      {"a repeated switch takes the last value",
       {"prog", "--a=1", "--A=2"},
       {L"prog", L"--a=1", L"--a=2"},
       {{L"a", L"2"}},
       {}},
      {"the longest prefix is removed",
       {"prog", "---x"},
       {L"prog", L"---x"},
       {{L"-x", L""}},
       {}},
      {"UTF-8 converted, only ASCII lower-cased",
       {"pr\xc3\xb6g", "--N\xc3\x84me=\xe4\xb8\xad"},
       {L"pr\u00f6g", L"--n\u00c4me=\u4e2d"},
       {{L"n\u00c4me", L"\u4e2d"}},
       {}},
      {"whitespace around each item is trimmed",
       {"  prog ", " --a ", "\t x \t", " -- "},
       {L"prog", L"--a", L"x", L"--"},
       {{L"a", L""}},
       {L"x"}},
      {"no items at all", {}, {L""}, {}, {}},
  };
  for (const ParseCase& c : cases) {
    // Failures in this loop are non-fatal and come from shared checks, so the row name is needed
    // to tell which input failed.
    SCOPED_TRACE(c.name);
    CefRefPtr<CefCommandLine> cl = FromArgv(c.argv);
    EXPECT_EQ(ArgvOf(cl), c.expected_argv);
    EXPECT_EQ(SwitchesOf(cl), c.expected_switches);
    EXPECT_EQ(ArgumentsOf(cl), c.expected_arguments);
    EXPECT_EQ(cl->HasSwitches(), !c.expected_switches.empty());
    EXPECT_EQ(cl->HasArguments(), !c.expected_arguments.empty());
    EXPECT_EQ(cl->GetProgram().ToWString(), c.expected_argv[0]);
  }
}

TEST(EngineCommandLine, InitFromArgvReplacesEverything) {
  CefRefPtr<CefCommandLine> cl = FromArgv({"old", "--old", "arg"});
  const char* const argv[] = {"new", "--new"};
  cl->InitFromArgv(2, argv);
  EXPECT_EQ(ArgvOf(cl), (Strings{L"new", L"--new"}));
  EXPECT_FALSE(cl->HasSwitch("old"));
  // A zero count with a null array is valid input: it still clears the old items and leaves one
  // empty program, as in the table row without items.
  cl->InitFromArgv(0, nullptr);
  EXPECT_EQ(ArgvOf(cl), Strings{L""});
}

TEST(EngineCommandLine, ParsesStringsLikeCommandLineToArgvW) {
  // In the second row, the two backslashes before the closing quote of --path collapse to one and
  // the quote still closes the item, while three backslashes and a quote after "a" give one
  // backslash and a literal quote. The third row needs leading blanks skipped first, since
  // CommandLineToArgvW itself would report an empty program for such text.
  struct Case {
    const wchar_t* text;
    Strings expected_argv;
  } cases[] = {
      {L"prog.exe --a=1 -B \"x y\" /c:d -- --e f",
       {L"prog.exe", L"--a=1", L"-b", L"/c:d", L"x y", L"--", L"--e", L"f"}},
      {L"\"C:\\Program Files\\app.exe\" \"--path=C:\\My Dir\\\\\" a\\\\\\\"b",
       {L"C:\\Program Files\\app.exe", L"--path=C:\\My Dir\\", L"a\\\"b"}},
      {L"  prog\t --x  ", {L"prog", L"--x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ArgvOf(FromString(c.text)), c.expected_argv);
  }
}

TEST(EngineCommandLine, BlankStringLeavesCommandLineAlone) {
  // Unlike InitFromArgv with no items, which resets the object, text of nothing but whitespace
  // must keep the earlier contents.
  for (const wchar_t* blank : {L"", L"   ", L" \t\r\n "}) {
    CefRefPtr<CefCommandLine> cl = FromString(L"prog --a x");
    cl->InitFromString(blank);
    EXPECT_EQ(ArgvOf(cl), (Strings{L"prog", L"--a", L"x"})) << blank;
  }
}

TEST(EngineCommandLine, SwitchLookupIgnoresAsciiCase) {
  CefRefPtr<CefCommandLine> cl = FromString(L"prog --Mixed-Case=V -lower");
  EXPECT_TRUE(cl->HasSwitch("mixed-case"));
  EXPECT_TRUE(cl->HasSwitch("MIXED-CASE"));
  EXPECT_TRUE(cl->HasSwitch("LOWER"));
  EXPECT_EQ(cl->GetSwitchValue("Mixed-case").ToWString(), L"V");
  EXPECT_FALSE(cl->HasSwitch("missing"));
  // An absent switch and one without a value both read as empty, so only HasSwitch can tell them
  // apart.
  EXPECT_TRUE(cl->GetSwitchValue("missing").empty());
  EXPECT_TRUE(cl->GetSwitchValue("lower").empty());
}

TEST(EngineCommandLine, AppendedSwitchesStayBeforeArguments) {
  CefRefPtr<CefCommandLine> cl = CefCommandLine::CreateCommandLine();
  cl->SetProgram("  prog  ");
  cl->AppendArgument("x");
  cl->AppendSwitch("Flag");
  cl->AppendSwitchWithValue("/slash", "v");
  cl->AppendSwitch("--key");
  cl->AppendArgument(" y ");
  // Each text is required, as through CEF's translation: an empty one
  // changes nothing.
  cl->AppendSwitchWithValue("none", "");
  cl->AppendSwitchWithValue("", "v");
  cl->AppendSwitch("");
  cl->AppendArgument("");
  EXPECT_EQ(ArgvOf(cl), (Strings{L"prog", L"--flag", L"/slash=v", L"--key",
                                 L"x", L" y "}));
  EXPECT_EQ(SwitchesOf(cl),
            (Switches{{L"flag", L""}, {L"slash", L"v"}, {L"key", L""}}));
  EXPECT_EQ(ArgumentsOf(cl), (Strings{L"x", L" y "}));
}

TEST(EngineCommandLine, ResetKeepsOnlyTheProgram) {
  CefRefPtr<CefCommandLine> cl = FromString(L"prog --a=1 x -- y");
  cl->Reset();
  EXPECT_EQ(ArgvOf(cl), Strings{L"prog"});
  EXPECT_FALSE(cl->HasSwitches());
  EXPECT_FALSE(cl->HasArguments());
  // The spot where switches go must return to just after the program on Reset, and the old "--"
  // must be gone, or this switch would be misplaced or read as an argument.
  cl->AppendSwitch("b");
  EXPECT_EQ(ArgvOf(cl), (Strings{L"prog", L"--b"}));
}

TEST(EngineCommandLine, OutputContainersAreReplaced) {
  CefRefPtr<CefCommandLine> cl = FromString(L"prog --a x");
  // Preloaded so that a getter which appends or merges instead of replacing would be caught; the
  // map and the argument list below are treated the same way.
  std::vector<CefString> argv = {"stale"};
  cl->GetArgv(argv);
  EXPECT_EQ(Strings(argv.begin(), argv.end()), (Strings{L"prog", L"--a", L"x"}));
  CefCommandLine::SwitchMap switches = {{"stale", "1"}};
  cl->GetSwitches(switches);
  EXPECT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches.count("a"), 1u);
  CefCommandLine::ArgumentList args = {"stale"};
  cl->GetArguments(args);
  EXPECT_EQ(Strings(args.begin(), args.end()), Strings{L"x"});
}

TEST(EngineCommandLine, CommandLineStringQuotesForCommandLineToArgvW) {
  struct Case {
    const char* name;
    std::wstring program;
    std::vector<std::pair<std::wstring, std::wstring>> switches;
    Strings arguments;
    std::wstring expected;
  } cases[] = {
      {"nothing to quote", L"prog", {{L"a", L""}, {L"b", L"1"}}, {L"x"},
       L"prog --a --b=1 x"},
      {"program alone", L"prog", {}, {}, L"prog"},
      {"spaces and inner backslashes",
       L"C:\\Program Files\\app.exe",
       {{L"user-agent", L"Mozilla/5.0 (X)"}},
       {L"C:\\dir\\file"},
       L"\"C:\\Program Files\\app.exe\" --user-agent=\"Mozilla/5.0 (X)\" "
       L"\"C:\\dir\\file\""},
      {"backslashes doubled before a quote and at the end",
       L"prog",
       {{L"path", L"C:\\My Dir\\"}},
       {L"x\"y", L"a\\\\b\"", L"t\\\\"},
       L"prog --path=\"C:\\My Dir\\\\\" \"x\\\"y\" \"a\\\\b\\\"\" "
       L"\"t\\\\\\\\\""},
      {"tabs quoted", L"prog", {}, {L"a\tb"}, L"prog \"a\tb\""},
      {"after -- nothing is a switch", L"prog", {}, {L"--", L"-a b"},
       L"prog -- \"-a b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CefRefPtr<CefCommandLine> cl = CefCommandLine::CreateCommandLine();
    cl->SetProgram(c.program);
    for (const auto& s : c.switches) {
      if (s.second.empty())
        cl->AppendSwitch(s.first);
      else
        cl->AppendSwitchWithValue(s.first, s.second);
    }
    for (const std::wstring& arg : c.arguments)
      cl->AppendArgument(arg);
    EXPECT_EQ(cl->GetCommandLineString().ToWString(), c.expected);
  }
  // An empty argument comes only from a parsed line, and is kept.
  EXPECT_EQ(FromString(L"prog \"\" x")->GetCommandLineString().ToWString(),
            L"prog \"\" x");
}

TEST(EngineCommandLine, CommandLineStringParsesBackToTheSameItems) {
  const Strings values = {L"C:\\My Dir\\", L"say \"hi\"", L"a=b",
                          L"x\\\\\"y", L"tab\there", L"\\\\server\\share\\"};
  const Strings arguments = {L"a b", L"c\\",  L"d\"e",  L"f\\\\\"g", L"-z",
                             L"/x y", L"--", L"plain", L"\\\\"};
  CefRefPtr<CefCommandLine> cl = CefCommandLine::CreateCommandLine();
  cl->SetProgram("C:\\Program Files\\app.exe");
  for (size_t i = 0; i < values.size(); ++i)
    cl->AppendSwitchWithValue("v" + std::to_string(i), values[i]);
  cl->AppendArgument("--");  // so that "-z" and "/x y" stay arguments
  for (const std::wstring& arg : arguments)
    cl->AppendArgument(arg);

  CefRefPtr<CefCommandLine> parsed = FromString(cl->GetCommandLineString());
  EXPECT_EQ(parsed->GetProgram().ToWString(), L"C:\\Program Files\\app.exe");
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(parsed->GetSwitchValue("v" + std::to_string(i)).ToWString(),
              values[i]);
  EXPECT_EQ(ArgumentsOf(parsed), arguments);
  EXPECT_EQ(ArgvOf(parsed), ArgvOf(cl));
}

TEST(EngineCommandLine, PrependWrapperSplitsOnSingleSpaces) {
  // Each single space is a separator, so two in a row produce an empty item. In " v\t" the leading
  // space gives an empty first item and the tab is trimmed from the second; an empty wrapper adds
  // nothing.
  struct Case {
    const wchar_t* wrapper;
    Strings expected_prefix;
  } cases[] = {
      {L"gdb --args", {L"gdb", L"--args"}},
      {L"a  b", {L"a", L"", L"b"}},
      {L" v\t", {L"", L"v"}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrapper);
    CefRefPtr<CefCommandLine> cl = FromString(L"prog --a x");
    // The insertion point for switches has to move by the number of items added: with "gdb --args"
    // it goes from index 2 to index 4. Otherwise the switch appended next would land among the
    // wrapper items.
    cl->PrependWrapper(c.wrapper);
    // A switch added afterwards still lands after the existing switches.
    cl->AppendSwitch("b");
    Strings expected = c.expected_prefix;
    for (const wchar_t* item : {L"prog", L"--a", L"--b", L"x"})
      expected.push_back(item);
    EXPECT_EQ(ArgvOf(cl), expected);
    // The first wrapper item takes over as program, which is an empty string for " v\t" and still
    // "prog" for the empty wrapper.
    EXPECT_EQ(cl->GetProgram().ToWString(), expected[0]);
    EXPECT_EQ(ArgumentsOf(cl), Strings{L"x"});
  }
  CefRefPtr<CefCommandLine> cl = FromString(L"prog --a x");
  cl->PrependWrapper("gdb --args");
  EXPECT_EQ(cl->GetCommandLineString().ToWString(), L"gdb --args prog --a x");
}

TEST(EngineCommandLine, CopyIsWritableAndIndependent) {
  CefRefPtr<CefCommandLine> original = FromString(L"prog --a=1 x");
  CefRefPtr<CefCommandLine> copy = original->Copy();
  ASSERT_TRUE(copy.get());
  EXPECT_NE(copy.get(), original.get());
  EXPECT_TRUE(copy->IsValid());
  EXPECT_FALSE(copy->IsReadOnly());
  EXPECT_EQ(ArgvOf(copy), ArgvOf(original));
  EXPECT_EQ(SwitchesOf(copy), SwitchesOf(original));

  copy->AppendSwitch("only-copy");
  // Changes the other side too, so that sharing is caught in both directions.
  original->AppendArgument("only-original");
  EXPECT_FALSE(original->HasSwitch("only-copy"));
  EXPECT_EQ(ArgumentsOf(copy), Strings{L"x"});
  EXPECT_TRUE(copy->HasSwitch("only-copy"));
}

TEST(EngineCommandLine, GlobalIsOneReadOnlyObjectOverTheProcessLine) {
  CefRefPtr<CefCommandLine> global = CefCommandLine::GetGlobalCommandLine();
  ASSERT_TRUE(global.get());
  EXPECT_EQ(global.get(), CefCommandLine::GetGlobalCommandLine().get());
  EXPECT_TRUE(global->IsValid());
  EXPECT_TRUE(global->IsReadOnly());
  // Ties the test to the executable's name: the binary must have "engine_command_line" in its path
  // or this fails.
  EXPECT_NE(global->GetProgram().ToWString().find(L"engine_command_line"),
            std::wstring::npos);

  // Taken at run time because the process line depends on how the test was started, including
  // gtest flags.
  const Strings before = ArgvOf(global);
  const char* const argv[] = {"other", "--x"};
  // The array is handed in as a parameter because only lambdas without captures convert to a plain
  // function pointer.
  struct Edit {
    const char* name;
    void (*apply)(CefRefPtr<CefCommandLine>, const char* const*);
  } edits[] = {
      {"InitFromArgv", [](CefRefPtr<CefCommandLine> cl, const char* const* a) {
         cl->InitFromArgv(2, a);
       }},
      {"InitFromString", [](CefRefPtr<CefCommandLine> cl, const char* const*) {
         cl->InitFromString("other --x");
       }},
      {"Reset", [](CefRefPtr<CefCommandLine> cl, const char* const*) {
         cl->Reset();
       }},
      {"SetProgram", [](CefRefPtr<CefCommandLine> cl, const char* const*) {
         cl->SetProgram("other");
       }},
      {"AppendSwitch", [](CefRefPtr<CefCommandLine> cl, const char* const*) {
         cl->AppendSwitch("x");
       }},
      {"AppendSwitchWithValue",
       [](CefRefPtr<CefCommandLine> cl, const char* const*) {
         cl->AppendSwitchWithValue("x", "1");
       }},
      {"AppendArgument", [](CefRefPtr<CefCommandLine> cl, const char* const*) {
         cl->AppendArgument("x");
       }},
      {"PrependWrapper", [](CefRefPtr<CefCommandLine> cl, const char* const*) {
         cl->PrependWrapper("gdb --args");
       }},
  };
  for (const Edit& edit : edits) {
    // Each edit must be ignored quietly; checking after each one names the call that got through.
    edit.apply(global, argv);
    EXPECT_EQ(ArgvOf(global), before) << edit.name;
  }

  CefRefPtr<CefCommandLine> copy = global->Copy();
  ASSERT_TRUE(copy.get());
  EXPECT_FALSE(copy->IsReadOnly());
  copy->AppendSwitch("x");
  EXPECT_TRUE(copy->HasSwitch("x"));
  EXPECT_FALSE(global->HasSwitch("x"));
}

TEST(EngineCommandLine, LentGlobalWritesThroughAndIsDeadOnceDetached) {
  CefRefPtr<CefCommandLineImpl> lent = engine::MakeWritableGlobalCommandLine();
  CefRefPtr<CefCommandLine> global = CefCommandLine::GetGlobalCommandLine();
  ASSERT_TRUE(lent->IsValid());
  EXPECT_FALSE(lent->IsReadOnly());
  // This stays in the process-wide data after the test ends, since nothing here removes it.
  lent->AppendSwitchWithValue("zinc-lent", "1");
  EXPECT_EQ(global->GetSwitchValue("zinc-lent").ToWString(), L"1");

  lent->Detach();
  EXPECT_FALSE(lent->IsValid());
  // After Detach a write must neither crash nor reach the global data.
  lent->AppendSwitch("zinc-after-detach");
  EXPECT_FALSE(global->HasSwitch("zinc-after-detach"));
  EXPECT_FALSE(lent->HasSwitch("zinc-lent"));
  EXPECT_FALSE(lent->HasSwitches());
  EXPECT_FALSE(lent->HasArguments());
  EXPECT_TRUE(lent->GetProgram().empty());
  EXPECT_TRUE(lent->GetSwitchValue("zinc-lent").empty());
  EXPECT_TRUE(lent->GetCommandLineString().empty());
  // Copy has nothing left to duplicate and returns null, so callers must check it.
  EXPECT_FALSE(lent->Copy().get());
  // Not even an empty program is listed, unlike a valid object initialised from no items.
  EXPECT_TRUE(ArgvOf(lent.get()).empty());
  EXPECT_TRUE(SwitchesOf(lent.get()).empty());
  EXPECT_TRUE(ArgumentsOf(lent.get()).empty());

  // The global data outlives the lent object.
  EXPECT_TRUE(global->IsValid());
  EXPECT_EQ(global->GetSwitchValue("zinc-lent").ToWString(), L"1");
}

TEST(EngineCommandLine, EveryObjectIsFreedByItsLastRelease) {
  // Must run before the baseline is read; otherwise creating the singleton inside the block would
  // raise the count and look like a leak.
  CefCommandLine::GetGlobalCommandLine();  // the singleton stays alive
  const int before = cef_control::LiveObjectCount("CefCommandLine");
  {
    CefRefPtr<CefCommandLine> created = FromString(L"prog --a x");
    CefRefPtr<CefCommandLine> copy = created->Copy();
    CefRefPtr<CefCommandLine> global_copy =
        CefCommandLine::GetGlobalCommandLine()->Copy();
    CefRefPtr<CefCommandLineImpl> lent =
        engine::MakeWritableGlobalCommandLine();
    CefRefPtr<CefCommandLineImpl> owned_detached = new CefCommandLineImpl(
        new engine::CommandLineData, true, false);
    // Detach cuts the object off from its data but does not destroy it, so it still counts as live
    // until its reference goes.
    owned_detached->Detach();
    // Five for created, copy, global_copy, lent and owned_detached; the object global_copy was
    // made from is already in the baseline.
    EXPECT_EQ(cef_control::LiveObjectCount("CefCommandLine"), before + 5);
    // The local pointer must hold the only reference; a spare one left by creation or Copy would
    // keep the object alive past the block.
    EXPECT_TRUE(created->HasOneRef());
    EXPECT_TRUE(copy->HasOneRef());
  }
  // The block's pointers have released their objects by now, including the lent one, which was
  // never detached.
  EXPECT_EQ(cef_control::LiveObjectCount("CefCommandLine"), before);
}

}  // namespace
