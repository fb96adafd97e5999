/* Starts the runtime and ends with ZincQuitProcess; returning would exit 3. */
#include <windows.h>

#include "zincaro.h"

static volatile LONG g_context_ready = 0;

static void ZINC_CALLBACK OnContextInitialized(void) {
  InterlockedExchange(&g_context_ready, 1);
}

int main(void) {
  ZincCallbackTable table = {0};
  int i;
  table.OnContextInitialized = OnContextInitialized;
  ZincBind(&table);
  ZincDoWinMain(NULL);
  for (i = 0; i < 500 && !g_context_ready; ++i)
    Sleep(10);
  ZincQuitProcess();
  return 3;
}
