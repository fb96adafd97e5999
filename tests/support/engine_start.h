// Starting the engine for a suite that drives it directly (the engine_*
// suites): the runtime's UI thread runs its own message loop, so the test
// thread stays free to wait and pump its own windows.
#ifndef TESTS_SUPPORT_ENGINE_START_H_
#define TESTS_SUPPORT_ENGINE_START_H_

#include <stdio.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "include/cef_app.h"
#include "support/process_end.h"

namespace test_support {

// CefInitialize with |settings| (multi_threaded_message_loop switched on)
// and |app|. False, said on stderr, when it refuses.
inline bool StartEngine(const CefSettings& settings = CefSettings(),
                        CefRefPtr<CefApp> app = nullptr) {
  CefSettings started(settings);
  started.multi_threaded_message_loop = 1;
  if (!CefInitialize(CefMainArgs(GetModuleHandleW(NULL)), started, app,
                     NULL)) {
    fprintf(stderr, "CefInitialize failed\n");
    return false;
  }
  return true;
}

// The end of such a suite: CefShutdown, so that no runtime thread is still
// at work while the process unloads what it uses, then the process ends
// with |exit_code| once its last other thread has.
[[noreturn]] inline void StopEngineAndExit(int exit_code) {
  CefShutdown();
  ExitOnceOtherThreadsEnd(exit_code);
}

// The whole main of a suite that needs nothing more than a running engine.
inline int RunEngineSuite(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!StartEngine())
    return 1;
  StopEngineAndExit(RUN_ALL_TESTS());
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_ENGINE_START_H_
