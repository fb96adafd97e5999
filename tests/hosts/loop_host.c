/* Runs ZincDoMessageLoop until a quit message posted from a timer; exits
** with the loop's result if the window saw its messages, otherwise 3. */
#include <windows.h>

#include "zincaro.h"

static int g_user_messages = 0;

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 1)
    ++g_user_messages;
  if (msg == WM_TIMER) {
    KillTimer(hwnd, 1);
    PostQuitMessage(42);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

int main(void) {
  WNDCLASSW wc = {0};
  HWND window;
  int result;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(NULL);
  wc.lpszClassName = L"ZincLoopHost";
  RegisterClassW(&wc);
  window = CreateWindowExW(0, wc.lpszClassName, L"loop", 0, 0, 0, 10, 10,
                           HWND_MESSAGE, NULL, wc.hInstance, NULL);
  ZincBind(NULL);
  ZincDoWinMain(NULL);
  PostMessageW(window, WM_USER + 1, 0, 0);
  PostMessageW(window, WM_USER + 1, 0, 0);
  SetTimer(window, 1, 50, NULL);
  result = ZincDoMessageLoop();
  if (g_user_messages != 2)
    return 3;
  return result;
}
