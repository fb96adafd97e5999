// The process's crash message: any unhandled exception shows its code and
// where it happened in a message box, then the process ends.
#include <stdio.h>
#include <windows.h>

namespace {

LONG WINAPI ShowCrashMessage(EXCEPTION_POINTERS* info) {
  wchar_t text[260];
  const DWORD code =
      info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
  const DWORD address = info && info->ContextRecord ? info->ContextRecord->Eip : 0;
  const DWORD stack = info && info->ContextRecord ? info->ContextRecord->Esp : 0;
  _snwprintf(text, 260, L"CODE: %08X , ADDR: %08X , %08X", code, address,
             stack);
  text[259] = L'\0';
  MessageBoxW(NULL, text, NULL, MB_OK);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason,
                               LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH)
    SetUnhandledExceptionFilter(ShowCrashMessage);
  return TRUE;
}
