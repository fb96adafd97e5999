/*
** The smallest complete host: it binds a callback table, starts the
** runtime, opens one browser in a window of its own on the URL it is given,
** captures the body of the page's main document, evaluates script in the
** loaded page, then closes the browser and ends. Without a URL it shows a
** page it serves from its own memory (the extensions of zincaro_ext.h).
**
**   quickstart_host.exe [URL]
*/
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "zincaro.h"
#include "zincaro_ext.h"

#define WM_PAGE_LOADED (WM_APP + 1)

static HWND g_window;
static char g_url[1024];

/* The page served from memory, at app://quickstart/ (any path). */
static const char kPage[] =
    "<html><head><title>served from memory</title></head>"
    "<body><p>No server was asked for this page.</p></body></html>";

/* CEF's IO thread: a request to app://quickstart/. The job is answered at
** once, with the whole body; it could as well be answered later, from any
** thread. Returning 1 takes the job. */
static int ZINC_CALLBACK ServePage(ZincBrowser* browser, ZincFrame* frame,
                                   ZincRequest* request,
                                   ZincExResourceJob* job, void* user) {
  ZincExResourceJobRespondW(job, 200, L"OK", L"text/html", NULL, kPage,
                            (int)strlen(kPage));
  return 1;
}

/* Slot 21, CEF's IO thread: every request before it is sent. Asking for
** the body of the page itself: set the capture flag. Returning 1 lets the
** request go. */
static ZincBool ZINC_CALLBACK OnBeforeResourceLoad(ZincBrowser* browser,
                                                   ZincFrame* frame,
                                                   ZincRequest* request,
                                                   int* capture_body) {
  char url[1024] = {0};
  ZincRequestGetURL(request, url, sizeof(url) - 1);
  if (strcmp(url, g_url) == 0)
    *capture_body = 1;
  return 1;
}

/* Slot 23, CEF's IO thread: the load is complete. |body| is the captured
** body (null when nothing was captured); it lives only during this call. */
static void ZINC_CALLBACK OnResourceLoadComplete(
    ZincBrowser* browser, ZincFrame* frame, ZincRequest* request,
    ZincResponse* response, int status, long long received,
    ZincCapturedBody* body) {
  if (body)
    printf("captured %u bytes, status %d: %.20s...\n", body->size,
           ZincResponseGetStatus(response), (const char*)body->data);
}

/* Slot 14, CEF's UI thread: a frame finished loading. The host's own thread
** does the rest, so post it a message. */
static void ZINC_CALLBACK OnLoadEnd(ZincBrowser* browser, ZincFrame* frame,
                                    int http_status) {
  if (ZincFrameIsMain(frame))
    PostMessageW(g_window, WM_PAGE_LOADED, 0, 0);
}

/* Slot 11, CEF's UI thread: the browser is going away; end the loop. */
static void ZINC_CALLBACK OnBeforeClose(ZincBrowser* browser) {
  PostMessageW(g_window, WM_CLOSE, 0, 0);
}

/* The result of an evaluation; |kind| says which argument holds it. */
static void ZINC_CALLBACK OnEvaluated(int kind, const char* text, int flag,
                                      int number, double real, void* user,
                                      const char* error) {
  if (kind == 4)
    printf("document.title is \"%s\"\n", text);
  else
    printf("evaluation gave kind %d\n", kind);
}

static void OnPageLoaded(void) {
  /* Handles an export returns carry a reference: give each one back. */
  ZincBrowser* browser = ZincManagerQueryActor(GetWindow(g_window, GW_CHILD));
  ZincFrame* frame;
  if (!browser)
    return;
  frame = ZincBrowserGetMainFrame(browser);
  /* async 0: the callback has run when the call returns. */
  ZincFrameEvalA(frame, "document.title", "quickstart.js", 1, OnEvaluated,
                 NULL, 0);
  ZincRelease(frame);
  ZincRelease(browser);
  ZincManagerCloseAllBrowser(); /* slot 11 follows */
}

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp,
                                   LPARAM lp) {
  switch (msg) {
    case WM_SIZE: /* keep the browser filling the window */
      ZincManagerMoveOrResized(hwnd, 0, 0, LOWORD(lp), HIWORD(lp));
      return 0;
    case WM_PAGE_LOADED:
      OnPageLoaded();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

int main(int argc, char** argv) {
  ZincCallbackTable table;
  ZincExResourceCallbacks serve = {0};
  ZincWindow* window_info;
  WNDCLASSW wc = {0};
  RECT client;

  /* 1. The callback table: null slots take the library's defaults. Bind it
  **    first, in every process (CEF starts sub-processes from this program
  **    too). */
  memset(&table, 0, sizeof(table));
  table.OnBeforeResourceLoad = OnBeforeResourceLoad;
  table.OnResourceLoadComplete = OnResourceLoadComplete;
  table.OnLoadEnd = OnLoadEnd;
  table.OnBeforeClose = OnBeforeClose;
  ZincBind(&table);
  /*    A scheme of our own must be known before the runtime starts, in
  **    every process too: a standard one, with hosts and paths as http's. */
  ZincExRegisterCustomSchemeW(L"app", 1, 0, 0);

  /* 2. Start the runtime. In a sub-process this runs it and returns its
  **    exit code; in the browser process it returns 1. */
  if (ZincDoWinMain(NULL) != 1)
    return 0;
  /*    What the host serves itself: every request to app://quickstart/. */
  serve.size = sizeof(serve);
  serve.handler = ServePage;
  ZincExRegisterResourceHandlerW(L"app", L"quickstart", &serve, NULL);
  snprintf(g_url, sizeof(g_url), "%s",
           argc >= 2 ? argv[1] : "app://quickstart/index.html");

  /* 3. A window of our own, and a browser as its child. */
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(NULL);
  wc.lpszClassName = L"QuickstartHost";
  RegisterClassW(&wc);
  g_window = CreateWindowExW(0, wc.lpszClassName, L"quick start",
                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN |
                                 WS_VISIBLE,
                             40, 40, 640, 420, NULL, NULL, wc.hInstance, NULL);
  GetClientRect(g_window, &client);
  window_info = ZincWindowCreate();
  ZincWindowSetAsChild(window_info, g_window, 0, 0, client.right,
                       client.bottom);
  ZincBrowserHostCreateBrowserA(g_url, window_info, NULL, NULL);
  ZincWindowDestoryed(window_info); /* the record is ours to free */

  /* 4. Run the message loop until the window is gone, then end. */
  ZincDoMessageLoop();
  printf("done\n");
  fflush(stdout);
  ZincQuitProcess();
  return 0;
}
