/* Loads the library, says where its code and the faulting thread's stack
** are, then faults: on its own thread, or with the argument "ui" inside
** callback slot 1, which CEF runs on its UI thread. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "zincaro.h"

static void Fault(void) {
  volatile int* nowhere = (volatile int*)0;
  *nowhere = 1;
}

static void SayWhereAndFault(void) {
  HMODULE self = GetModuleHandleW(NULL);
  IMAGE_NT_HEADERS32* nt = (IMAGE_NT_HEADERS32*)((BYTE*)self +
                            ((IMAGE_DOS_HEADER*)self)->e_lfanew);
  volatile int local = 0;
  printf("image=%08lX size=%08lX stack=%08lX thread=%lu\n",
         (unsigned long)(DWORD_PTR)self,
         (unsigned long)nt->OptionalHeader.SizeOfImage,
         (unsigned long)(DWORD_PTR)&local, GetCurrentThreadId());
  fflush(stdout);
  Fault();
}

static void ZINC_CALLBACK OnContextInitialized(void) { SayWhereAndFault(); }

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "ui") == 0) {
    ZincCallbackTable table;
    memset(&table, 0, sizeof(table));
    table.OnContextInitialized = OnContextInitialized;
    ZincBind(&table);
    printf("host=%lu\n", GetCurrentThreadId());
    fflush(stdout);
    ZincDoWinMain(NULL);
    for (;;)
      Sleep(1000);  /* the fault ends the process */
  }
  ZincBind(NULL);
  SayWhereAndFault();
  return 3;
}
