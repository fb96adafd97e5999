// Starting the engine for a suite that drives it directly (the engine_*
// suites): the runtime's UI thread runs its own message loop, so the test
// thread stays free to wait and pump its own windows.
#ifndef TESTS_SUPPORT_ENGINE_START_H_
#define TESTS_SUPPORT_ENGINE_START_H_

#include <stdio.h>
#include <windows.h>

#include <functional>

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

// What a suite's main gives the engine beyond the defaults, and the steps
// around its shutdown.
struct EngineSuite {
  CefSettings settings;
  CefRefPtr<CefApp> app;
  // Before start; false ends the run with 1 (a check that needs the
  // engine not yet started).
  std::function<bool()> before_start;
  // After the tests, while the engine still runs (giving back what the
  // suite kept of it).
  std::function<void()> before_shutdown;
  // After CefShutdown, before the process ends (removing what the engine
  // wrote until its end).
  std::function<void()> after_shutdown;
};

// The whole main of an engine suite: the tests between StartEngine and
// CefShutdown (so that no runtime thread is still at work while the
// process unloads what it uses), with |suite|'s settings, application and
// steps; the process then ends with the tests' result once its last other
// thread has.
inline int RunEngineSuite(int argc, char** argv,
                          const EngineSuite& suite = EngineSuite()) {
  testing::InitGoogleTest(&argc, argv);
  if (suite.before_start && !suite.before_start())
    return 1;
  if (!StartEngine(suite.settings, suite.app))
    return 1;
  const int result = RUN_ALL_TESTS();
  if (suite.before_shutdown)
    suite.before_shutdown();
  CefShutdown();
  if (suite.after_shutdown)
    suite.after_shutdown();
  ExitOnceOtherThreadsEnd(result);
}

// The settings most engine suites run with: the browser and its renderer
// in one process, no sandbox.
inline CefSettings SingleProcessSettings() {
  CefSettings settings;
  settings.single_process = 1;
  settings.no_sandbox = 1;
  return settings;
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_ENGINE_START_H_
