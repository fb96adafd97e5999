/*
** The demo host: a plain Win32 program that loads libzincaro, binds a
** callback table that prints what it hears, starts the runtime with a few
** settings, runs the message loop until a timer posts the quit message, and
** exits with ZincQuitProcess.
*/
#include <stdio.h>
#include <windows.h>

#include "zincaro.h"

static void ZINC_CALLBACK OnBeforeCommandLineProcessing(const char* type,
                                                        ZincCommandLine* cl) {
  printf("[slot 0] command line for %s process\n",
         type ? type : "the browser");
  ZincCommandLineAppendSwitchA(cl, "demo-host");
}

static void ZINC_CALLBACK OnContextInitialized(void) {
  printf("[slot 1] CEF context initialised (thread %lu)\n",
         (unsigned long)GetCurrentThreadId());
}

static void ZINC_CALLBACK Settings(ZincSettings* settings) {
  printf("settings callback: cache path, user agent, debugging port\n");
  ZincInitCachePathA(settings, "demo-cache");
  ZincInitUserAgentA(settings, "ZincDemo/1.0");
  ZincInitRemoteDebuggingPort(settings, 9222);
}

static void CALLBACK QuitSoon(HWND hwnd, UINT msg, UINT_PTR id, DWORD time) {
  KillTimer(NULL, id);
  PostQuitMessage(7);
}

int main(void) {
  ZincCallbackTable table = {0};
  ZincCommandLine* global;
  char value[64] = {0};
  int rc, loop_result;

  printf("adapter: %s\n", ZincGetAdapter());
  table.OnBeforeCommandLineProcessing = OnBeforeCommandLineProcessing;
  table.OnContextInitialized = OnContextInitialized;
  ZincBind(&table);

  rc = ZincDoWinMain(Settings);
  if (rc != 1)
    return rc; /* a sub-process has finished */
  printf("ZincDoWinMain returned %d (host thread %lu)\n", rc,
         (unsigned long)GetCurrentThreadId());

  global = ZincGetGlobalCommandLine();
  ZincCommandLineGetSwitchValueA(global, "lang", value, sizeof(value) - 1);
  printf("CEF started with --lang=%s, --demo-host %s\n", value,
         ZincCommandLineHasSwitchA(global, "demo-host") ? "present" : "missing");
  ZincRelease(global);

  SetTimer(NULL, 0, 500, QuitSoon);
  loop_result = ZincDoMessageLoop();
  printf("message loop ended with %d\n", loop_result);
  fflush(stdout);
  ZincQuitProcess();
  return 0;
}
