/* Loads the library, says where its code and stack are, then faults. */
#include <stdio.h>
#include <windows.h>

#include "zincaro.h"

static void Fault(void) {
  volatile int* nowhere = (volatile int*)0;
  *nowhere = 1;
}

int main(void) {
  HMODULE self = GetModuleHandleW(NULL);
  IMAGE_NT_HEADERS32* nt = (IMAGE_NT_HEADERS32*)((BYTE*)self +
                            ((IMAGE_DOS_HEADER*)self)->e_lfanew);
  volatile int local = 0;
  ZincBind(NULL);
  printf("image=%08lX size=%08lX stack=%08lX\n", (unsigned long)(DWORD_PTR)self,
         (unsigned long)nt->OptionalHeader.SizeOfImage,
         (unsigned long)(DWORD_PTR)&local);
  fflush(stdout);
  Fault();
  return 3;
}
