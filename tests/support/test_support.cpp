/*
 * Gives test threads ways to wait, launch helpers and pick expected texts without stalling the
 * code they exercise. The wait loop alternates between testing a condition and dispatching the
 * thread's messages. A child's stdout goes through a pipe that a second thread drains while the
 * caller waits on the process, and the text is handed over after that thread is joined. The
 * code-page helpers let a fixture compare the page in force with the one named in the environment.
 */
#include "support/test_support.h"

#include <stdlib.h>

#include <thread>

namespace test_support {

bool WaitUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    if (done())
      return true;
    // The condition is tested once more here, so one that came true right at the deadline still
    // counts.
    if (GetTickCount64() >= deadline)
      return done();
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Wakes on new input or after 2 ms, since a condition set by another thread posts no message
    // here.
    MsgWaitForMultipleObjects(0, NULL, FALSE, 2, QS_ALLINPUT);
  }
}

std::wstring ExeDir() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(NULL, path, MAX_PATH);
  std::wstring dir(path, n);
  return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

std::string ReadFileBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return bytes;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read)
    bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

ChildResult RunChild(const std::wstring& exe, const std::wstring& args,
                     DWORD timeout_ms,
                     const std::function<void(DWORD pid)>& while_running) {
  ChildResult result;
  SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
  HANDLE read_end = NULL, write_end = NULL;
  if (!CreatePipe(&read_end, &write_end, &sa, 0))
    return result;
  // Only the write end may be inherited.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);

  std::wstring path = ExeDir() + exe;
  std::wstring command = L"\"" + path + L"\" " + args;
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write_end;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi = {};
  BOOL ok = CreateProcessW(path.c_str(), &command[0], NULL, NULL, TRUE, 0,
                           NULL, NULL, &si, &pi);
  // While this copy stays open the reader never sees the end of the pipe, and the join would hang.
  CloseHandle(write_end);
  if (!ok) {
    CloseHandle(read_end);
    return result;
  }
  result.started = true;

  std::string output;
  // Reads during the wait because a child that fills the pipe blocks in its write and never exits.
  std::thread reader([&] {
    char buf[512];
    DWORD got = 0;
    while (ReadFile(read_end, buf, sizeof(buf), &got, NULL) && got > 0)
      output.append(buf, got);
  });
  // Runs on the calling thread before the wait, so its time is not part of timeout_ms.
  if (while_running)
    while_running(pi.dwProcessId);
  if (WaitForSingleObject(pi.hProcess, timeout_ms) == WAIT_OBJECT_0) {
    result.finished = true;
    GetExitCodeProcess(pi.hProcess, &result.exit_code);
  } else {
    // exit_code stays 0 on this path; check finished first.
    TerminateProcess(pi.hProcess, 1);
    WaitForSingleObject(pi.hProcess, 5000);
  }
  reader.join();
  CloseHandle(read_end);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // Text-mode stdio ends lines with CR LF; callers look for plain lines.
  for (char c : output) {
    if (c != '\r')
      result.output.push_back(c);
  }
  return result;
}

UINT ExpectedCodePage() {
  const char* cp = getenv("ZINC_EXPECT_ACP");
  // Text that is not a number also gives 0, which CodePageTest takes as no expectation.
  return cp ? static_cast<UINT>(atoi(cp)) : 0;
}

CodePageFacts CurrentCodePageFacts() {
  CodePageFacts facts;
  facts.code_page = GetACP();
  if (facts.code_page == 936) {
    facts.present = L"\u4e2d\u6587";
    facts.present_bytes = "\xd6\xd0\xce\xc4";
    facts.present_utf8 = "\xe4\xb8\xad\xe6\x96\x87";
    facts.absent = L"\u0e01";  // Thai ko kai
  } else {
    facts.present = L"\u00e9t\u00e9";
    facts.present_bytes = "\xe9t\xe9";
    facts.present_utf8 = "\xc3\xa9t\xc3\xa9";
    facts.absent = L"\u4e2d";
  }
  return facts;
}

}  // namespace test_support
