/* page_probe: loads one page through the library and writes what its
** script and its text came to, for tools/compare_pages.py to set beside a
** real browser's.
**
**   page_probe.exe URL OUT_FILE
**
** The page (a copy made by compare_pages.py) carries a probe script that,
** a second after the load event, puts its findings in window.__probe and
** sets the title to "RESULT:". Then this host reads window.__probe as JSON
** (ZincExFrameEvalJsonW, so the text comes through whole, not in the ANSI
** code page), adds the console's uncaught errors, writes it all to
** OUT_FILE as UTF-8 and closes the browser. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "zincaro.h"
#include "zincaro_ext.h"

#define WM_PROBE_READY (WM_APP + 1)

static HWND g_window;
static const char* g_out;
static int g_errors;
static char g_first_errors[3][512];
static int g_written;

static void ZINC_CALLBACK OnTitleChange(ZincBrowser* browser,
                                        const char* title) {
  if (title && strncmp(title, "RESULT:", 7) == 0)
    PostMessageW(g_window, WM_PROBE_READY, 0, 0);
}

/* Uncaught errors reach the console as "Uncaught ...", as in Chromium. */
static ZincBool ZINC_CALLBACK OnConsoleMessage(ZincBrowser* browser, int level,
                                               const char* message,
                                               const char* source, int line) {
  if (message && strncmp(message, "Uncaught", 8) == 0) {
    if (g_errors < 3)
      snprintf(g_first_errors[g_errors], sizeof(g_first_errors[0]),
               "%s (%s:%d)", message, source ? source : "", line);
    ++g_errors;
  }
  return 0;
}

static void ZINC_CALLBACK OnBeforeClose(ZincBrowser* browser) {
  PostMessageW(g_window, WM_CLOSE, 0, 0);
}

/* |text| as a JSON string: the console's text is in the ANSI code page,
** so anything past ASCII is left out. */
static void PutJsonString(FILE* f, const char* text) {
  fputc('"', f);
  for (; *text; ++text) {
    unsigned char c = (unsigned char)*text;
    if (c == '"' || c == '\\')
      fprintf(f, "\\%c", c);
    else if (c >= 0x20 && c < 0x7f)
      fputc(c, f);
  }
  fputc('"', f);
}

static void ZINC_CALLBACK OnProbe(int kind, const wchar_t* text, void* user) {
  FILE* f = fopen(g_out, "wb");
  int i;
  if (f) {
    fprintf(f, "{\"first_errors\": [");
    for (i = 0; i < g_errors && i < 3; ++i) {
      if (i)
        fputc(',', f);
      PutJsonString(f, g_first_errors[i]);
    }
    fprintf(f, "], ");
    if (kind == ZINC_EX_JSON_VALUE && text) {
      int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
      char* utf8 = (char*)malloc(n);
      WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, n, NULL, NULL);
      fprintf(f, "\"console_errors\": %d, \"probe\": %s}\n", g_errors, utf8);
      free(utf8);
    } else {
      fprintf(f, "\"console_errors\": %d, \"probe\": null}\n", g_errors);
    }
    fclose(f);
    g_written = 1;
  }
}

static void ReadProbe(void) {
  ZincBrowser* browser = ZincManagerQueryActor(GetWindow(g_window, GW_CHILD));
  ZincFrame* frame;
  if (!browser)
    return;
  frame = ZincBrowserGetMainFrame(browser);
  ZincExFrameEvalJsonW(frame, L"window.__probe", 0, OnProbe, NULL);
  ZincRelease(frame);
  ZincRelease(browser);
  ZincManagerCloseAllBrowser();
}

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PROBE_READY:
      if (!g_written)
        ReadProbe();
      return 0;
    case WM_TIMER: /* the page never reported: end anyway */
      ZincManagerCloseAllBrowser();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

int main(int argc, char** argv) {
  ZincCallbackTable table;
  ZincWindow* window_info;
  WNDCLASSW wc = {0};
  RECT client;

  memset(&table, 0, sizeof(table));
  table.OnTitleChange = OnTitleChange;
  table.OnConsoleMessage = OnConsoleMessage;
  table.OnBeforeClose = OnBeforeClose;
  ZincBind(&table);
  if (ZincDoWinMain(NULL) != 1)
    return 0;
  if (argc < 3) {
    fprintf(stderr, "usage: page_probe URL OUT_FILE\n");
    ZincQuitProcess();
    return 2;
  }
  g_out = argv[2];

  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(NULL);
  wc.lpszClassName = L"PageProbe";
  RegisterClassW(&wc);
  g_window = CreateWindowExW(0, wc.lpszClassName, L"page probe",
                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                             1024, 768, NULL, NULL, wc.hInstance, NULL);
  GetClientRect(g_window, &client);
  SetTimer(g_window, 1, 30000, NULL);
  window_info = ZincWindowCreate();
  ZincWindowSetAsChild(window_info, g_window, 0, 0, client.right,
                       client.bottom);
  ZincBrowserHostCreateBrowserA(argv[1], window_info, NULL, NULL);
  ZincWindowDestoryed(window_info);

  ZincDoMessageLoop();
  ZincQuitProcess();
  return g_written ? 0 : 1;
}
