// Runs ZincDoWinMain against a runtime that reports another API version.
#include <stdio.h>

#include "control/cef_control.h"
#include "zincaro.h"

static int g_settings_called = 0;

static void ZINC_CALLBACK Settings(ZincSettings*) { g_settings_called = 1; }

int main() {
  cef_control::SetApiHashForTesting("another-version");
  ZincBind(nullptr);
  int rc = ZincDoWinMain(Settings);
  printf("rc=%d settings=%d initialize=%d\n", rc, g_settings_called,
         cef_control::InitializeCallCount());
  return 0;
}
