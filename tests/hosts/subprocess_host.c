/* Reports what ZincDoWinMain returned and what slots 0 and 1 saw. In a
** sub-process it exits with ZincDoWinMain's result; in the browser process
** it waits for the context and ends with ZincQuitProcess. */
#include <stdio.h>
#include <windows.h>

#include "zincaro.h"

static volatile LONG g_context_ready = 0;
static int g_is_subprocess = 0;

static void ZINC_CALLBACK OnBeforeCommandLineProcessing(const char* type,
                                                        ZincCommandLine* cl) {
  printf("type=%s\n", type ? type : "(null)");
  g_is_subprocess = type != NULL;
}

static void ZINC_CALLBACK OnContextInitialized(void) {
  printf("context-initialized\n");
  InterlockedExchange(&g_context_ready, 1);
}

int main(void) {
  ZincCallbackTable table = {0};
  int rc, i;
  table.OnBeforeCommandLineProcessing = OnBeforeCommandLineProcessing;
  table.OnContextInitialized = OnContextInitialized;
  ZincBind(&table);
  rc = ZincDoWinMain(NULL);
  printf("rc=%d\n", rc);
  fflush(stdout);
  if (g_is_subprocess)
    return rc;
  for (i = 0; i < 500 && !g_context_ready; ++i)
    Sleep(10);
  fflush(stdout);
  ZincQuitProcess();
  return 3;
}
