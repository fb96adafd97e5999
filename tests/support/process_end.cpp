/*
 * Lets a process exit only after its other threads are gone. ExitOnceOtherThreadsEnd hands a
 * heap-allocated Finish to a new thread and ends its own. FinishProcess waits for that caller
 * first, then takes fresh thread lists until none is left or the grace period is over, and calls
 * exit with the stored code.
 */
#include "support/process_end.h"

#include <windows.h>
#include <tlhelp32.h>

#include <stdio.h>
#include <stdlib.h>

#include <vector>

namespace test_support {

namespace {

// Long enough for a thread that is already on its way out; a thread still
// running after it is a leak, reported, and the process exits regardless.
const DWORD kGraceMs = 10000;

struct Finish {
  HANDLE main_thread;
  int exit_code;
};

std::vector<DWORD> OtherThreads() {
  std::vector<DWORD> ids;
  // This snapshot covers the threads of the whole system, so the loop keeps only those owned by
  // this process.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE)
    return ids;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more;
       more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId() &&
        entry.th32ThreadID != GetCurrentThreadId())
      ids.push_back(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  return ids;
}

DWORD WINAPI FinishProcess(void* param) {
  // This thread owns the Finish, so it copies the fields out and frees it before the long wait.
  const Finish finish = *static_cast<Finish*>(param);
  delete static_cast<Finish*>(param);
  WaitForSingleObject(finish.main_thread, INFINITE);
  CloseHandle(finish.main_thread);
  const ULONGLONG deadline = GetTickCount64() + kGraceMs;
  for (;;) {
    const std::vector<DWORD> others = OtherThreads();
    if (others.empty())
      break;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      fprintf(stderr, "%u thread(s) still running at exit:",
              static_cast<unsigned>(others.size()));
      for (DWORD id : others)
        fprintf(stderr, " %lu", static_cast<unsigned long>(id));
      fprintf(stderr, "\n");
      break;
    }
    // Waiting on one thread is enough per pass, as the next list shows who remains.
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, others.front());
    if (thread) {
      // Here now is below deadline, so the difference cannot wrap and fits a DWORD.
      WaitForSingleObject(thread, static_cast<DWORD>(deadline - now));
      CloseHandle(thread);
    } else {
      Sleep(1);  // it ended between the snapshot and now
    }
  }
  fflush(stdout);
  fflush(stderr);
  exit(finish.exit_code);
}

}  // namespace

void ExitOnceOtherThreadsEnd(int exit_code) {
  fflush(stdout);
  fflush(stderr);
  Finish* finish = new Finish{NULL, exit_code};
  HANDLE finisher = NULL;
  // GetCurrentThread returns a pudo-handle that means whichever thread uses it, so the finisher
  // needs a real duplicate.
  if (DuplicateHandle(GetCurrentProcess(), GetCurrentThread(),
                      GetCurrentProcess(), &finish->main_thread, SYNCHRONIZE,
                      FALSE, 0))
    finisher = CreateThread(NULL, 0, FinishProcess, finish, 0, NULL);
  if (!finisher) {
    // No way to wait: end the ordinary way.
    if (finish->main_thread)
      CloseHandle(finish->main_thread);
    delete finish;
    exit(exit_code);
  }
  CloseHandle(finisher);
  ExitThread(static_cast<DWORD>(exit_code));
}

}  // namespace test_support
