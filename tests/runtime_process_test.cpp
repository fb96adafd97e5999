// Process-level behaviour, seen from outside: the crash message, process
// exit, the message loop and sub-process start-up, each in a child host.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using test_support::RunChild;

struct FoundBox {
  // Stays NULL when no box showed up in time, so callers test it before they trust the two texts.
  HWND window = NULL;
  std::wstring caption;
  std::wstring text;
};

// Keeps the last Static text it meets; a Static without text is skipped, so it can't wipe a
// message already stored.
BOOL CALLBACK CollectStatic(HWND child, LPARAM param) {
  wchar_t cls[64] = {};
  GetClassNameW(child, cls, 64);
  if (_wcsicmp(cls, L"Static") == 0) {
    wchar_t text[512] = {};
    GetWindowTextW(child, text, 512);
    if (text[0])
      reinterpret_cast<FoundBox*>(param)->text = text;
  }
  return TRUE;
}

struct BoxSearch {
  DWORD pid;
  HWND found;
};

// #32770 is the class of the system's dialogs, message boxes included. The process id is compared
// as well, or a dialog of some other program on the desktop would be taken.
BOOL CALLBACK FindDialogOf(HWND window, LPARAM param) {
  BoxSearch* search = reinterpret_cast<BoxSearch*>(param);
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == search->pid && wcscmp(cls, L"#32770") == 0) {
    search->found = window;
    // Ends the enumeration at the first match. EnumWindows then returns FALSE too, so its result
    // tells nothing here.
    return FALSE;
  }
  return TRUE;
}

// Finds the message box of process |pid|, reads it and presses OK.
FoundBox ReadAndDismissBox(DWORD pid) {
  FoundBox box;
  // The box exists before its text is set: wait for both.
  test_support::WaitUntil([&] {
    // Built anew on each poll, so a box that has gone since the last one leaves no stale handle.
    BoxSearch search = {pid, NULL};
    EnumWindows(FindDialogOf, reinterpret_cast<LPARAM>(&search));
    box.window = search.found;
    if (box.window)
      EnumChildWindows(box.window, CollectStatic, reinterpret_cast<LPARAM>(&box));
    return box.window != NULL && !box.text.empty() &&
           IsWindowVisible(box.window);
  }, 20000);
  // Only the window decides: if the wait ran out on a box without text, OK is still pressed and
  // the child isn't left standing in it.
  if (!box.window)
    return box;
  wchar_t caption[256] = {};
  GetWindowTextW(box.window, caption, 256);
  box.caption = caption;
  // Posted, not sent, so this thread doesn't wait for the child; IDOK with a zero high word reads
  // as a click on the button.
  PostMessageW(box.window, WM_COMMAND, IDOK, 0);
  return box;
}

// Parses the hex digits after "name=". In "image=400000 size=9000" the field size is found at 13,
// so parsing starts at 13 + 4 + 1 = 18 and gives 0x9000. A missing field gives 0.
unsigned long HexField(const std::string& text, const char* name) {
  size_t at = text.find(std::string(name) + "=");
  if (at == std::string::npos)
    return 0;
  return strtoul(text.c_str() + at + strlen(name) + 1, nullptr, 16);
}

// On the host's own thread and on one of CEF's threads (slot 1 runs on the
// UI thread) alike: the box names the fault, its address in the host's code
// and the faulting thread's stack pointer, and the process ends.
TEST(Process, AccessViolationShowsTheCrashMessageAndEndsTheProcess) {
  struct Case {
    const char* where;
    const wchar_t* args;
    bool on_cef_thread;
  };
  const Case cases[] = {
      {"the host's thread", L"", false},
      {"CEF's UI thread", L"ui", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    FoundBox box;
    // The callback fills box while the child is blocked in its message box; without the click the
    // child couldn't go on to its end.
    test_support::ChildResult child =
        RunChild(L"crash_host.exe", c.args, 40000,
                 [&](DWORD pid) { box = ReadAndDismissBox(pid); });
    ASSERT_TRUE(child.started);
    ASSERT_NE(box.window, nullptr) << "no message box appeared";
    EXPECT_TRUE(child.finished);
    EXPECT_EQ(child.exit_code, 0xC0000005u);
    EXPECT_EQ(box.caption, L"Error") << "the system's default caption";

    // Keeps the low byte of each character, enough for the plain ASCII message expected below.
    std::string text(box.text.begin(), box.text.end());
    std::smatch m;
    // regex_match must cover the whole text, so extra words before or after the message fail too.
    ASSERT_TRUE(std::regex_match(
        text, m,
        std::regex("CODE: C0000005 , ADDR: ([0-9A-F]{8}) , ([0-9A-F]{8})")))
        << text;
    const unsigned long addr = strtoul(m[1].str().c_str(), nullptr, 16);
    const unsigned long esp = strtoul(m[2].str().c_str(), nullptr, 16);
    const unsigned long image = HexField(child.output, "image");
    const unsigned long size = HexField(child.output, "size");
    const unsigned long stack = HexField(child.output, "stack");
    // The range is half open: image 400000 with size 9000 admits 400000 to 408FFF.
    EXPECT_GE(addr, image) << "the fault was in the host's own code";
    EXPECT_LT(addr, image + size);
    // The smaller value is taken from the larger because unsigned subtraction would wrap: 12F000
    // and 130000 are 1000 apart in either order.
    EXPECT_LT(esp > stack ? esp - stack : stack - esp, 0x10000ul)
        << "the stack pointer is the faulting thread's";
    if (c.on_cef_thread) {
      const std::string& out = child.output;
      const size_t host_at = out.find("host=");
      const size_t thread_at = out.find("thread=");
      ASSERT_NE(host_at, std::string::npos) << out;
      ASSERT_NE(thread_at, std::string::npos) << out;
      // Thread ids are read as decimal, unlike the addresses; 5 and 7 are the lengths of "host="
      // and "thread=".
      EXPECT_NE(strtoul(out.c_str() + host_at + 5, nullptr, 10),
                strtoul(out.c_str() + thread_at + 7, nullptr, 10))
          << "the fault happened on a thread of CEF's";
    }
  }
}

TEST(Process, QuitProcessEndsWithExitCodeZero) {
  test_support::ChildResult child = RunChild(L"quit_host.exe", L"");
  ASSERT_TRUE(child.finished);
  EXPECT_EQ(child.exit_code, 0u);
}

TEST(Process, MessageLoopDispatchesAndReturnsTheQuitCode) {
  test_support::ChildResult child = RunChild(L"loop_host.exe", L"");
  ASSERT_TRUE(child.finished);
  EXPECT_EQ(child.exit_code, 42u);
}

TEST(Process, DoWinMainInEachKindOfProcess) {
  // The first and last rows both expect rc=1, so rc alone can't tell a started browser process
  // from an unknown type; the context flag and the exit code do.
  struct Case {
    const wchar_t* args;
    const char* type_line;
    const char* rc_line;
    bool context;
    DWORD exit_code;
  } cases[] = {
      {L"", "type=(null)", "rc=1", true, 0},
      {L"--type=renderer", "type=renderer", "rc=0", false, 0},
      {L"--type=gpu-process --lang=de", "type=gpu-process", "rc=0", false, 0},
      {L"--type=no-such-type", "type=no-such-type", "rc=1", false, 1},
  };
  for (const Case& c : cases) {
    test_support::ChildResult child = RunChild(L"subprocess_host.exe", c.args);
    ASSERT_TRUE(child.finished) << child.output;
    EXPECT_NE(child.output.find(c.type_line), std::string::npos) << child.output;
    // The newline keeps "rc=1" from matching a longer number such as "rc=10".
    EXPECT_NE(child.output.find(std::string(c.rc_line) + "\n"),
              std::string::npos)
        << child.output;
    // Checked both ways: the line must be there for the browser process and absent for the others.
    EXPECT_EQ(child.output.find("context-initialized") != std::string::npos,
              c.context)
        << child.output;
    EXPECT_EQ(child.exit_code, c.exit_code) << child.output;
  }
}

TEST(Process, MismatchingRuntimeIsNotStarted) {
  test_support::ChildResult child = RunChild(L"mismatch_host.exe", L"");
  ASSERT_TRUE(child.finished);
  // One search string, so the three values must stand together on one line in this order.
  EXPECT_NE(child.output.find("rc=0 settings=0 initialize=0"),
            std::string::npos)
      << child.output;
}

}  // namespace
