// Helpers shared by the suites: waiting while the thread keeps serving
// cross-thread window messages, running child programs, code-page facts.
#ifndef TESTS_SUPPORT_TEST_SUPPORT_H_
#define TESTS_SUPPORT_TEST_SUPPORT_H_

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace test_support {

// True when the suite reaches the engine only through CEF's C interface
// (the library built against a distribution, tests/CMakeLists.txt). There
// CEF's own translation layer, not the engine, settles a few edge cases, as
// it would with a real libcef.dll: it drops a call whose required text is
// empty, and copies structures into fresh ones of the right size.
#if defined(ZINC_THROUGH_CEF_C_INTERFACE)
constexpr bool kThroughCefCInterface = true;
#else
constexpr bool kThroughCefCInterface = false;
#endif

// Waits until |done| returns true, pumping this thread's messages, at most
// |timeout_ms|. Returns the last result of |done|.
bool WaitUntil(const std::function<bool()>& done, DWORD timeout_ms = 10000);

// The folder of the running test executable, with a trailing backslash.
std::wstring ExeDir();

// The bytes of the file at |path| (empty when it cannot be opened), read
// while others may still write or delete it.
std::string ReadFileBytes(const std::wstring& path);

struct ChildResult {
  bool started = false;
  bool finished = false;  // false: still running at the time-out (killed)
  DWORD exit_code = 0;
  std::string output;  // what the child wrote to stdout
};

// Starts |exe| (relative to ExeDir) with |args|, lets |while_running| act on
// the running process (its id), and waits for it to end.
ChildResult RunChild(const std::wstring& exe, const std::wstring& args,
                     DWORD timeout_ms = 30000,
                     const std::function<void(DWORD pid)>& while_running = {});

// The ANSI code page the test expects to run under (ZINC_EXPECT_ACP), or 0.
UINT ExpectedCodePage();

// Texts whose conversion depends on the ANSI code page of the run (1252 or
// 936): a text the page has, in each encoding the exports take, and a
// character it lacks (it reads back as '?').
struct CodePageFacts {
  UINT code_page = 0;
  std::wstring present;
  std::string present_bytes;  // |present| in the ANSI code page
  std::string present_utf8;
  std::wstring absent;
};

// The facts for the page this process runs under.
CodePageFacts CurrentCodePageFacts();

// A fixture for suites whose results depend on the code page: it fails
// when the run did not get the page it was started for.
class CodePageTest : public testing::Test {
 protected:
  void SetUp() override {
    facts_ = CurrentCodePageFacts();
    if (UINT expected = ExpectedCodePage()) {
      ASSERT_EQ(facts_.code_page, expected)
          << "the run did not get its code page";
    }
  }
  CodePageFacts facts_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_TEST_SUPPORT_H_
