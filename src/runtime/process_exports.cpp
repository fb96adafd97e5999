// The host's message loop, process exit and the adapter text.
#include <windows.h>

#include "include/zincaro.h"

extern "C" {

int ZINC_API ZincDoMessageLoop(void) {
  MSG msg = {};
  while (GetMessageW(&msg, NULL, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void ZINC_API ZincQuitProcess(void) {
  TerminateProcess(GetCurrentProcess(), 0);
}

const char* ZINC_API ZincGetAdapter(void) {
  static const char kAdapter[] =
      "Zincarocef/1.0 (Beta Version 007) Chromium/49.0.2623.110 "
      "CEF/3.2623.1401";
  return kAdapter;
}

}  // extern "C"
