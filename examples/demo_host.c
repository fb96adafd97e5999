/*
** The demo host: a plain Win32 program that loads libzincaro, binds a
** callback table that prints what it hears, starts the runtime, opens a
** child browser in its own window on a built-in page, publishes an object
** with a variable and a function in every page that the page's script uses,
** evaluates script, answers a script alert itself, zooms the page, lists
** the frames, saves a screenshot of its window, downloads a file and
** prints its progress, loads a page from a small HTTP server of its own
** and captures the response body, shows a page it serves itself from
** memory through a scheme of its own (demo://) and reads a table off it as
** JSON (the extensions of zincaro_ext.h), lists the cookies its server set,
** and closes everything before it exits with ZincQuitProcess.
*/
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <winsock2.h>
#include <windows.h>

#include "zincaro.h"
#include "zincaro_ext.h"

/* The callbacks post these so that the next step runs in MainWindowProc on the host thread. They
   form a chain: the loaded page starts a download, its end the capture, the capture the
   host-served page, and that page the closing. A step that posts nothing leaves the demo to the
   timeout. */
#define WM_DEMO_LOADED (WM_APP + 1)
#define WM_DEMO_CLOSED (WM_APP + 2)
#define WM_DEMO_DOWNLOADED (WM_APP + 3)
#define WM_DEMO_CAPTURED (WM_APP + 4)
#define WM_DEMO_SERVED (WM_APP + 5)

enum { kTimeoutTimer = 1, kClosedTimer = 2 };

static HWND g_main_window;
/* Set in main before the table is bound, so that ThreadName can already compare in the first
   callback. */
static DWORD g_host_thread;
/* Changes from 0 to 1 once, at the first finished load. */
static volatile LONG g_main_frame_loaded;
/* The page's own script and the evaluated demo.greet('host') each add one. */
static int g_greetings;

/* The built-in page: a title, an icon, a named frame, and script that uses
** the object the host publishes in every page. */
static const char kPage[] =
    "<html><head><title>Zinc demo page</title>"
    "<link rel=\"icon\" href=\"http://localhost/demo.ico\"></head><body>"
    "<h1>Hello from libzincaro</h1>"
    "<p>The host published window.demo in this page.</p>"
    "<iframe name=\"side\" src=\"data:text/html,<title>side</title>"
    "<p>side frame</p>\"></iframe>"
    "<script>"
    "console.log('demo.version is ' + demo.version);"
    "document.title = demo.greet('page') + ' / ' + document.title;"
    "</script>"
    "</body></html>";

static void Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  /* Flushed on every call, so that the lines appear at once and in order even when the output goes
     to a pipe or file. */
  fflush(stdout);
}

static const char* ThreadName(void) {
  return GetCurrentThreadId() == g_host_thread ? "host" : "cef";
}

/* Slot 0 and 1: start-up. */
static void ZINC_CALLBACK OnBeforeCommandLineProcessing(const char* type,
                                                        ZincCommandLine* cl) {
  Print("[slot 0] command line for %s process\n", type ? type : "the browser");
  /* main looks for this switch on the global command line later, which shows whether the change
     reached CEF. */
  ZincCommandLineAppendSwitchA(cl, "demo-host");
}

static void ZINC_CALLBACK OnContextInitialized(void) {
  Print("[slot 1] CEF context initialised (%s thread)\n", ThreadName());
}

/* Display and load events. */
static void ZINC_CALLBACK OnAddressChange(ZincBrowser* browser,
                                          ZincFrame* frame, const char* url) {
  /* An address of 60 characters prints whole; one of 61 prints its first 60 and the dots. */
  Print("[slot 2] address of %s frame: %.60s%s\n",
        ZincFrameIsMain(frame) ? "the main" : "a child", url,
        strlen(url) > 60 ? "..." : "");
}

static void ZINC_CALLBACK OnTitleChange(ZincBrowser* browser,
                                        const char* title) {
  Print("[slot 3] title: %s\n", title);
}

static void ZINC_CALLBACK OnFaviconURLChange(ZincBrowser* browser,
                                             ZincStrVector* icons) {
  /* Zeroed, and one byte less is offered below, so the text stays terminated. With no icon it
     prints as an empty string. */
  char url[260] = {0};
  int count = ZincStrVectorGetBound(icons);
  if (count > 0)
    ZincStrVectorGetElementA(icons, 0, url, sizeof(url) - 1);
  Print("[slot 4] %d icon(s), first %s\n", count, url);
}

static ZincBool ZINC_CALLBACK OnConsoleMessage(ZincBrowser* browser, int level,
                                               const char* message,
                                               const char* source, int line) {
  Print("[slot 7] console: %s (line %d)\n", message, line);
  /* 1 tells CEF that the message has been handled. */
  return 1;
}

static void ZINC_CALLBACK OnAfterCreated(ZincBrowser* browser) {
  Print("[slot 9] browser %d created; %d open\n",
        ZincBrowserGetIdentifier(browser), ZincManagerGetCount());
}

static void ZINC_CALLBACK OnBeforeClose(ZincBrowser* browser) {
  Print("[slot 11] browser %d closes\n", ZincBrowserGetIdentifier(browser));
  PostMessageW(g_main_window, WM_DEMO_CLOSED, 0, 0);
}

static void ZINC_CALLBACK OnLoadingStateChange(ZincBrowser* browser,
                                               ZincBool loading,
                                               ZincBool back,
                                               ZincBool forward) {
  /* Only the low byte of the flag counts: a value such as 0x100 reads as false. */
  Print("[slot 12] %s\n", (loading & 0xFF) ? "loading" : "done loading");
  /* The exchange returns the old value, which is 0 only the first time. Later loads, such as the
     captured page and the host-served one, therefore do not start the whole sequence again. */
  if (!(loading & 0xFF) &&
      InterlockedCompareExchange(&g_main_frame_loaded, 1, 0) == 0)
    PostMessageW(g_main_window, WM_DEMO_LOADED, 0, 0);
}

static void ZINC_CALLBACK OnLoadStart(ZincBrowser* browser, ZincFrame* frame,
                                      int zero) {
  Print("[slot 13] load start (%s frame)\n",
        ZincFrameIsMain(frame) ? "main" : "child");
}

static void ZINC_CALLBACK OnLoadEnd(ZincBrowser* browser, ZincFrame* frame,
                                    int status) {
  char url[64] = {0};
  Print("[slot 14] load end (%s frame), status %d\n",
        ZincFrameIsMain(frame) ? "main" : "child", status);
  ZincFrameGetURLA(frame, url, sizeof(url) - 1);
  /* Only the prefix matters, so a URL cut to fit the small buffer still matches. Other pages and
     child frames post nothing here. */
  if (ZincFrameIsMain(frame) && strncmp(url, "demo://", 7) == 0)
    PostMessageW(g_main_window, WM_DEMO_SERVED, 0, 0);
}

static void ZINC_CALLBACK OnLoadError(ZincBrowser* browser, ZincFrame* frame,
                                      int code, const char* text,
                                      const char* url) {
  Print("[slot 15] load error %d %s\n", code, text ? text : "");
}

/* Script: a new context gets the demo object; its members call back here. */
static void ZINC_CALLBACK OnContextCreated(ZincBrowser* browser) {
  /* Only the names are registered. Reading demo.version comes back to V8AccessorGet, and calling
     demo.greet to V8HandlerExecute. */
  ZincV8Object* demo = ZincV8SpecCreateAccessor("demo");
  ZincV8SpecRegisterVar(demo, "version");
  ZincV8SpecRegisterFunction(demo, "greet");
  ZincRelease(demo);
  Print("[slot 16] script context of browser %d: window.demo published\n",
        ZincBrowserGetIdentifier(browser));
}

static ZincBool ZINC_CALLBACK V8AccessorGet(const char* object,
                                            const char* name,
                                            ZincV8Value* result) {
  ZincV8Data value = {0};
  /* Returning 0 leaves the result unset for names this host does not supply. */
  if (strcmp(name, "version") != 0)
    return 0;
  /* Type 3 goes with stringValue, here and in V8HandlerExecute. */
  value.type = 3;
  value.stringValue = (char*)"1.0";
  ZincV8ValueSetValue(result, &value);
  Print("[slot 18] page read %s.%s\n", object, name);
  return 1;
}

static ZincBool ZINC_CALLBACK V8HandlerExecute(const char* object,
                                               const char* name, int count,
                                               ZincV8Value* arguments,
                                               ZincV8Value* result) {
  char text[128];
  ZincV8Data reply = {0};
  /* Asked for without looking at count; a call without arguments is covered by the null tests
     below. */
  ZincV8Data* who = ZincV8ValueGetValue(arguments, 0);
  /* The tests run from left to right, so the string is read only from a value that exists and is a
     string. greet('page') gives "Hello, page", anything else "Hello, nobody". snprintf cuts a long
     name to fit. */
  snprintf(text, sizeof(text), "Hello, %s",
           who && who->type == 3 && who->stringValue ? who->stringValue
                                                     : "nobody");
  /* Released only now, when the name has been copied into the text. */
  if (who)
    who->release(who);
  g_greetings++;
  reply.type = 3;
  reply.stringValue = text;
  ZincV8ValueSetValue(result, &reply);
  Print("[slot 20] page called %s.%s with %d argument(s)\n", object, name,
        count);
  return 1;
}

/* Slot 24: the host shows script dialogs itself; here it prints the alert
** and answers at once (a host with a dialog of its own would keep the
** callback with ZincAddRef and answer later). */
static ZincBool ZINC_CALLBACK OnJSDialog(ZincBrowser* browser,
                                         const char* origin_url,
                                         const char* accept_lang, int type,
                                         const char* message,
                                         const char* default_prompt,
                                         ZincJSDialogCallback* callback) {
  if (type != 0)
    return 0; /* confirm and prompt: CEF's own dialog */
  Print("[slot 24] alert from the page: \"%s\"; answered by the host\n",
        message);
  /* The script stands still in alert() until this answer. An alert has no input, hence the NULL;
     the 1 returned next says that the host took the dialog. */
  ZincJSDialogContinue(callback, 1, NULL);
  return 1;
}

/* Slots 27 and 28: a download, saved beside the demo and followed to its
** end. */
static void ZINC_CALLBACK OnBeforeDownload(ZincBrowser* browser,
                                           ZincDownloadItem* item,
                                           const char* suggested_name,
                                           ZincBeforeDownloadCallback* cb) {
  char mime[64] = {0};
  ZincDownloadGetMimeType(item, mime, sizeof(mime) - 1);
  Print("[slot 27] download %u (%s), suggested name \"%s\"\n",
        ZincDownloadGetId(item), mime, suggested_name);
  /* CEF starts saving only when the callback is continued. The fixed name makes OnDownloadUpdated
     report the same file on every run, whatever name was suggested. */
  ZincDownloadCallbackContinue(cb, "demo-download.txt", 0);
}

static void ZINC_CALLBACK OnDownloadUpdated(ZincBrowser* browser,
                                            ZincDownloadItem* item,
                                            ZincDownloadItemCallback* cb) {
  char path[MAX_PATH] = {0};
  ZincDownloadGetFullPath(item, path, sizeof(path) - 1);
  /* Runs repeatedly while the download goes on, so one download prints several lines. */
  Print("[slot 28] download %u: %lld of %lld bytes (%d%%)%s%s %s\n",
        ZincDownloadGetId(item), ZincDownloadGetReceivedBytes(item),
        ZincDownloadGetTotalBytes(item), ZincDownloadGetPercentComplete(item),
        ZincDownloadIsComplete(item) ? ", complete" : "",
        ZincDownloadIsCanceled(item) ? ", cancelled" : "", path);
  /* A cancelled download moves the demo on as well; otherwise it would wait for the timeout. */
  if (ZincDownloadIsComplete(item) || ZincDownloadIsCanceled(item))
    PostMessageW(g_main_window, WM_DEMO_DOWNLOADED, 0, 0);
}

static void ZINC_CALLBACK EvalDone(int kind, const char* text, int flag,
                                   int number, double real, void* user,
                                   const char* error) {
  /* The user pointer is the label given to ZincFrameEvalA. The kind decides which parameter is
     meaningful: text for 4, number for 2, error for -1; for other kinds only the kind is printed.
     With kind 2 and number 42, the second evaluation prints "eval 6 * 7: kind 2, 42". */
  Print("eval %s: kind %d", (const char*)user, kind);
  if (kind == 4)
    Print(", \"%s\"", text);
  else if (kind == 2)
    Print(", %d", number);
  else if (kind == -1)
    Print(", error %s", error);
  Print("\n");
}

static void ListFrames(ZincBrowser* browser) {
  ZincInt64Vector* ids = ZincBrowserGetFrameIdentifiers(browser);
  ZincStrVector* names = ZincBrowserGetFrameNames(browser);
  int i, count = ZincInt64VectorGetBound(ids);
  Print("%d frame(s):\n", count);
  for (i = 0; i < count; ++i) {
    char url[128] = {0}, name[64] = {0};
    ZincFrame* frame =
        ZincBrowserGetFrameFromId(browser, ZincInt64VectorGetElement(ids, i));
    ZincFrameGetNameA(frame, name, sizeof(name) - 1);
    ZincFrameGetURLA(frame, url, sizeof(url) - 1);
    Print("  frame %lld name \"%s\" %s url %.40s...\n",
          ZincFrameGetIdentifier(frame), name,
          ZincFrameIsMain(frame) ? "(main)" : "", url);
    /* Each lookup by identifier gives a frame to release, so this belongs inside the loop. */
    ZincRelease(frame);
  }
  /* The vectors have a function of their own for this, spelled as the library spells it. */
  ZincInt64VectorDestory(ids);
  ZincStrVectorDestory(names);
}

/* Writes the window's client area as a 24-bit BMP. */
static int SaveScreenshot(HWND window, const char* path) {
  RECT rect;
  HDC screen, memory;
  HBITMAP bitmap;
  BITMAPINFOHEADER info = {0};
  BITMAPFILEHEADER file = {0};
  int width, height, stride, ok = 0;
  unsigned char* pixels;
  FILE* out;

  GetClientRect(window, &rect);
  /* A client rectangle starts at 0,0, so right and bottom are its width and height. */
  width = rect.right;
  height = rect.bottom;
  /* BMP rows are padded to a multiple of 4 bytes. A width of 5 needs 15 bytes: 15 + 3 is 18, and
     clearing the low two bits gives 16. */
  stride = (width * 3 + 3) & ~3;
  screen = GetDC(window);
  memory = CreateCompatibleDC(screen);
  /* Made from the window's DC, not the memory DC: a new memory DC holds a monochrome bitmap, and
     one compatible with it would have no colours. */
  bitmap = CreateCompatibleBitmap(screen, width, height);
  SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);

  info.biSize = sizeof(info);
  info.biWidth = width;
  /* A positive height asks for the rows from bottom to top, the usual order in a BMP file. */
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  pixels = (unsigned char*)malloc((size_t)stride * height);
  /* The header alone can stand for a BITMAPINFO, as 24-bit BI_RGB pixels have no colour table to
     fill in. */
  if (pixels && GetDIBits(memory, bitmap, 0, height, pixels,
                          (BITMAPINFO*)&info, DIB_RGB_COLORS)) {
    file.bfType = 0x4D42;
    /* The pixels follow the two headers directly: 14 + 40 puts them at byte 54. */
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + (DWORD)stride * height;
    out = fopen(path, "wb");
    if (out) {
      fwrite(&file, sizeof(file), 1, out);
      fwrite(&info, sizeof(info), 1, out);
      fwrite(pixels, (size_t)stride * height, 1, out);
      fclose(out);
      ok = 1;
    }
  }
  /* Success and failure both pass here; free accepts the null pointer of a failed allocation. */
  free(pixels);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return ok;
}

static void StartDownload(ZincBrowser* browser);

/* The first step of the chain, run on the host thread after the first load. It ends by starting
   the download, whose last update triggers the next step. */
static void OnLoaded(void) {
  /* The browser's window is the child of the main window, and its handle is enough to find the
     browser object. */
  ZincBrowser* browser = ZincManagerQueryActor(
      GetWindow(g_main_window, GW_CHILD));
  ZincFrame* main_frame;
  if (!browser) {
    Print("no browser window found\n");
    /* No message is posted here, so the demo then ends through the timeout timer. */
    return;
  }
  ListFrames(browser);
  main_frame = ZincBrowserGetMainFrame(browser);
  /* The labels are string literals, so the pointer stays valid whenever EvalDone runs. */
  ZincFrameEvalA(main_frame, "document.title", "demo.js", 1, EvalDone,
                 (void*)"document.title", 0);
  ZincFrameEvalA(main_frame, "6 * 7", "demo.js", 1, EvalDone, (void*)"6 * 7",
                 0);
  ZincFrameEvalA(main_frame, "demo.greet('host')", "demo.js", 1, EvalDone,
                 (void*)"demo.greet('host')", 0);
  /* The value of a script is that of its last statement, so EvalDone gets 'the page went on' only
     after OnJSDialog has answered the alert. */
  ZincFrameEvalA(main_frame, "alert('Hello, host'); 'the page went on'",
                 "demo.js", 1, EvalDone, (void*)"alert", 0);
  ZincRelease(main_frame);

  /* Zoom in one step; the page is laid out and painted larger. */
  {
    ZincBrowserHost* host = ZincBrowserGetHost(browser);
    /* In CEF, level 0 is 100 percent and each level multiplies by 1.2, so 1.0 shows the page at
       120 percent. */
    ZincBrowserHostSetZoomLevel(host, 1.0);
    Print("zoom level now %.1f\n", ZincBrowserHostGetZoomLevel(host));
    ZincRelease(host);
  }

  UpdateWindow(g_main_window);
  /* Leaves the zoomed page 200 ms to reach the window before its pixels are copied. This thread
     handles no posted messages meanwhile. */
  Sleep(200);
  Print("screenshot %s\n", SaveScreenshot(g_main_window, "demo-screenshot.bmp")
                               ? "saved to demo-screenshot.bmp"
                               : "failed");
  /* Called before the release, because it still needs the browser to get its host. */
  StartDownload(browser);
  ZincRelease(browser);
}

/* A text of some 40 kB as a data: URL, downloaded through the browser. */
static void StartDownload(ZincBrowser* browser) {
  /* Static, to keep 64 kB off the stack. */
  static char url[64 * 1024];
  size_t at = (size_t)snprintf(url, sizeof(url), "data:text/plain,");
  int line = 0;
  ZincBrowserHost* host = ZincBrowserGetHost(browser);
  /* The doubled percent sign leaves %0A in the URL, an encoded line break. Each line adds 33
     characters to the 16 of the prefix, so the count of 1000 ends the loop, at 33,016 characters.
     The margin of 64 is more than one line needs, so no line is ever cut. */
  while (at + 64 < sizeof(url) && line < 1000)
    at += (size_t)snprintf(url + at, sizeof(url) - at,
                           "line %04d of the demo download%%0A", ++line);
  Print("downloading %d lines\n", line);
  ZincBrowserHostStartDownloadW(host, url);
  ZincRelease(host);
}

/* Slots 21 and 23: the body of one response, captured. The demo serves it
** itself, over HTTP on the loopback address, from a thread of its own. */
static SOCKET g_listener = INVALID_SOCKET;
/* Set by StartServer before its thread starts; StartCapture builds the URL from it. */
static int g_port;

/* Takes one connection at a time and gives each the same answer, whatever path it asks for. */
static DWORD WINAPI Serve(LPVOID unused) {
  static char body[40000];
  char head[256], request[4096];
  int line = 0, at = 0;
  (void)unused;
  /* Each line has 20 bytes and is written only while 48 are left, so it ends with 1998 lines and
     39,960 bytes. That total becomes the Content-Length. */
  while (at + 48 < (int)sizeof(body))
    at += snprintf(body + at, sizeof(body) - at, "captured line %05d\n",
                   ++line);
  for (;;) {
    int got = 0, n;
    /* Blocks until a client connects. Closing the listener, as the WM_DEMO_CAPTURED step does,
       makes it fail and so ends the thread. */
    SOCKET client = accept(g_listener, NULL, NULL);
    if (client == INVALID_SOCKET)
      return 0; /* the listener was closed */
    /* Reads until the blank line that ends the headers, the peer closes, or 4095 bytes are in; the
       last byte is kept for the terminator. */
    while (got < (int)sizeof(request) - 1 &&
           (n = recv(client, request + got, sizeof(request) - 1 - got, 0)) >
               0) {
      got += n;
      request[got] = '\0';
      /* Searches from the start each time, so a blank line split between two reads is still found. */
      if (strstr(request, "\r\n\r\n"))
        break;
    }
    /* From here on n is the length of the header block. ListCookies later looks for the two
       cookies set here; only session is HttpOnly. */
    n = snprintf(head, sizeof(head),
                 "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                 "Set-Cookie: demo=captured; Path=/\r\n"
                 "Set-Cookie: session=42; Path=/; HttpOnly\r\n"
                 "Content-Length: %d\r\nConnection: close\r\n\r\n", at);
    send(client, head, n, 0);
    send(client, body, at, 0);
    closesocket(client);
  }
}

static int StartServer(void) {
  WSADATA wsa;
  struct sockaddr_in address;
  int length = sizeof(address);
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
    return 0;
  g_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  /* Leaves the port 0, which lets the system choose a free one; getsockname below reads back
     which. */
  memset(&address, 0, sizeof(address));
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  /* Each step needs the one before it, and the first failure skips the rest. */
  if (g_listener == INVALID_SOCKET ||
      bind(g_listener, (struct sockaddr*)&address, sizeof(address)) != 0 ||
      listen(g_listener, 4) != 0 ||
      getsockname(g_listener, (struct sockaddr*)&address, &length) != 0)
    return 0;
  g_port = ntohs(address.sin_port);
  /* Closing the handle does not stop the thread; it only means that nothing here waits for it. The
     listener and port are already set when it starts. */
  CloseHandle(CreateThread(NULL, 0, Serve, NULL, 0, NULL));
  return 1;
}

static ZincBool ZINC_CALLBACK OnBeforeResourceLoad(ZincBrowser* browser,
                                                   ZincFrame* frame,
                                                   ZincRequest* request,
                                                   int* capture) {
  char url[256] = {0};
  ZincRequestGetURL(request, url, sizeof(url) - 1);
  /* The 17 characters end with the colon, so any port on the loopback address matches, and other
     requests load without capture. */
  if (strncmp(url, "http://127.0.0.1:", 17) == 0) {
    Print("[slot 21] %s %s: capture its body\n",
          ZincRequestGetResourceType(request) == 0 ? "main frame" : "resource",
          url);
    *capture = 1;
  }
  return 1; /* let it load */
}

static void ZINC_CALLBACK OnResourceLoadComplete(
    ZincBrowser* browser, ZincFrame* frame, ZincRequest* request,
    ZincResponse* response, int status, long long received,
    ZincCapturedBody* body) {
  char first[40] = {0};
  /* Without a captured body there is nothing to show, and the chain must not move on for such a
     load. */
  if (!body)
    return;
  memcpy(first, body->data, body->size < 32 ? body->size : 32);
  first[strcspn(first, "\n")] = '\0';
  Print("[slot 23] status %d, HTTP %d, %lld bytes received, %u captured, "
        "first bytes \"%s\"\n",
        status, ZincResponseGetStatus(response), received, body->size, first);
  PostMessageW(g_main_window, WM_DEMO_CAPTURED, 0, 0);
}

static void StartCapture(void) {
  char url[64];
  ZincBrowser* browser = ZincManagerQueryActor(
      GetWindow(g_main_window, GW_CHILD));
  ZincFrame* main_frame;
  /* The server is started only if there is a browser to use it. */
  if (!browser || !StartServer()) {
    Print("no capture: %s\n", browser ? "no server" : "no browser");
    if (browser)
      ZincRelease(browser);
    /* Skips the capture but keeps the chain going. The handler also closes a listener that an
       unfinished StartServer left open. */
    PostMessageW(g_main_window, WM_DEMO_CAPTURED, 0, 0);
    return;
  }
  snprintf(url, sizeof(url), "http://127.0.0.1:%d/capture", g_port);
  main_frame = ZincBrowserGetMainFrame(browser);
  /* From here the callbacks carry on: OnBeforeResourceLoad asks for the capture, and
     OnResourceLoadComplete posts the next step. */
  ZincFrameLoadURLA(main_frame, url);
  ZincRelease(main_frame);
  ZincRelease(browser);
}

/* The page the demo serves itself, at demo://pages/ (any path): no server,
** no file, only this text. */
static const char kOwnPage[] =
    "<html><head><title>Served by the host</title></head><body>"
    "<p>This page came from the host's memory.</p>"
    "<script>"
    "window.planets = [{name: 'Mercury', moons: 0, rings: false},"
    " {name: 'Saturn', moons: 146, rings: true}];"
    "</script></body></html>";

/* CEF's IO thread: a request to demo://pages/. The job is answered at once
** with the whole body; it could be answered later, from any thread. */
static int ZINC_CALLBACK ServeOwnPage(ZincBrowser* browser, ZincFrame* frame,
                                      ZincRequest* request,
                                      ZincExResourceJob* job, void* user) {
  char url[256] = {0};
  ZincRequestGetURL(request, url, sizeof(url) - 1);
  Print("[host-served] %s: %d bytes from memory\n", url,
        (int)strlen(kOwnPage));
  /* The length is passed apart from the text and does not count the terminator. Returning 1 says
     that the host took the request. */
  ZincExResourceJobRespondW(job, 200, L"OK", L"text/html", NULL, kOwnPage,
                            (int)strlen(kOwnPage));
  return 1;
}

static void ShowOwnPage(void) {
  ZincBrowser* browser = ZincManagerQueryActor(
      GetWindow(g_main_window, GW_CHILD));
  ZincFrame* main_frame;
  if (!browser) {
    /* Without a browser the page is skipped, but the closing step must still run. */
    PostMessageW(g_main_window, WM_DEMO_SERVED, 0, 0);
    return;
  }
  main_frame = ZincBrowserGetMainFrame(browser);
  /* The request for this address comes to ServeOwnPage, and OnLoadEnd recognises the scheme and
     posts WM_DEMO_SERVED. */
  ZincFrameLoadURLA(main_frame, "demo://pages/own.html");
  ZincRelease(main_frame);
  ZincRelease(browser);
}

/* A script result of any shape, as JSON text the library wrote. */
static void ZINC_CALLBACK JsonDone(int kind, const wchar_t* text,
                                   void* user) {
  /* Stays an empty string when there is no text. The length of -1 below makes the conversion
     include the terminator. */
  char utf8[512] = {0};
  if (text)
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8) - 1, NULL,
                        NULL);
  Print("eval as JSON %s: kind %d, %s\n", (const char*)user, kind, utf8);
}

static void ReadOwnPage(void) {
  ZincBrowser* browser = ZincManagerQueryActor(
      GetWindow(g_main_window, GW_CHILD));
  ZincFrame* main_frame;
  if (!browser)
    return;
  main_frame = ZincBrowserGetMainFrame(browser);
  /* The array of objects arrives in JsonDone as one piece of JSON text. */
  ZincExFrameEvalJsonW(main_frame, L"window.planets", 0, JsonDone,
                       (void*)"window.planets");
  ZincRelease(main_frame);
  ZincRelease(browser);
}

/* Cookies: the ones the demo's server set, listed from the global store.
** The listing waits for CEF, then calls back once per cookie on this
** thread, with the count on every call. */
static void ZINC_CALLBACK PrintCookie(int count, const char* name,
                                      const char* value, const char* domain,
                                      int secure, int httponly,
                                      int has_expires, const ZincTime* expires,
                                      void* user) {
  /* An empty store still gives one call, with a count of 0 and no cookie to print. */
  if (count == 0) {
    Print("no cookies\n");
    return;
  }
  /* Counts in the variable of ListCookies, so the first of two cookies prints as "cookie 1 of 2". */
  Print("cookie %d of %d: %s=%s for %s%s\n", ++*(int*)user, count, name,
        value, domain, httponly ? " (HttpOnly)" : "");
}

static void ListCookies(void) {
  /* A local is enough because the callbacks come before the listing returns. */
  int seen = 0;
  ZincCookieManager* cookies = ZincCookieInitFromGlobal();
  ZincCookieGetAllCookies(cookies, PrintCookie, &seen);
  ZincRelease(cookies);
}

static void CloseBrowsers(void) {
  Print("closing %d browser(s)\n", ZincManagerGetCount());
  /* Each browser that closes comes back through OnBeforeClose, which starts the wait for the end. */
  ZincManagerCloseAllBrowser();
}

/* Drives the demo on the host thread: each WM_DEMO message runs one step, and that step or the
   callbacks it causes post the next. */
static LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wp,
                                       LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      /* The low word of lp is the new client width and the high word its height, so the browser
         keeps filling the window. */
      ZincManagerMoveOrResized(hwnd, 0, 0, LOWORD(lp), HIWORD(lp));
      return 0;
    case WM_DEMO_LOADED:
      OnLoaded();
      return 0;
    case WM_DEMO_DOWNLOADED:
      StartCapture();
      return 0;
    case WM_DEMO_CAPTURED:
      /* Closing the listener releases the server thread from accept. The variable is then reset,
         so that a second message of this kind does not close the socket again. */
      if (g_listener != INVALID_SOCKET)
        closesocket(g_listener);
      g_listener = INVALID_SOCKET;
      ShowOwnPage();
      return 0;
    case WM_DEMO_SERVED:
      /* The page and the cookies are asked for first, as closing the browsers starts the way to
         the end of the program. */
      ReadOwnPage();
      ListCookies();
      CloseBrowsers();
      return 0;
    case WM_TIMER:
      if (wp == kClosedTimer) {
        /* Slot 11 runs while the browser is still registered: it leaves the
        ** registry right after, so look again until it has. */
        if (ZincManagerGetCount() == 0) {
          /* Stopped before quitting, since the timer would otherwise keep firing. */
          KillTimer(hwnd, kClosedTimer);
          PostQuitMessage(0);
        }
        return 0;
      }
      /* A demo that hangs is a failed demo: give up after a while. */
      Print("timed out waiting for the browser\n");
      /* The 1 tells this end from the normal one, which quits with 0. */
      PostQuitMessage(1);
      return 0;
    case WM_DEMO_CLOSED:
      /* Looks every 20 ms. Setting a timer with the same identifier again only restarts it, so
         several closing browsers share one. */
      SetTimer(hwnd, kClosedTimer, 20, NULL);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

static HWND CreateMainWindow(void) {
  WNDCLASSW wc = {0};
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = GetModuleHandleW(NULL);
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = L"ZincDemoHost";
  RegisterClassW(&wc);
  /* WS_CLIPCHILDREN keeps the main window from painting over the browser, which is its child. */
  return CreateWindowExW(0, wc.lpszClassName, L"libzincaro demo",
                         WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                         40, 40, 640, 420, NULL, NULL, wc.hInstance, NULL);
}

static void ZINC_CALLBACK Settings(ZincSettings* settings) {
  Print("settings callback: user agent, debugging port\n");
  ZincInitUserAgentA(settings, "ZincDemo/1.0");
  ZincInitRemoteDebuggingPort(settings, 9222);
}

int main(void) {
  ZincCallbackTable table;
  ZincCommandLine* global;
  ZincWindow* window;
  char value[64] = {0};
  char url[2048];
  RECT client;
  int rc, loop_result;

  /* Slots that are not filled in below stay NULL. */
  memset(&table, 0, sizeof(table));
  g_host_thread = GetCurrentThreadId();
  Print("adapter: %s\n", ZincGetAdapter());
  table.OnBeforeCommandLineProcessing = OnBeforeCommandLineProcessing;
  table.OnContextInitialized = OnContextInitialized;
  table.OnAddressChange = OnAddressChange;
  table.OnTitleChange = OnTitleChange;
  table.OnFaviconURLChange = OnFaviconURLChange;
  table.OnConsoleMessage = OnConsoleMessage;
  table.OnAfterCreated = OnAfterCreated;
  table.OnBeforeClose = OnBeforeClose;
  table.OnLoadingStateChange = OnLoadingStateChange;
  table.OnLoadStart = OnLoadStart;
  table.OnLoadEnd = OnLoadEnd;
  table.OnLoadError = OnLoadError;
  table.OnContextCreated = OnContextCreated;
  table.V8AccessorGet = V8AccessorGet;
  table.V8HandlerExecute = V8HandlerExecute;
  table.OnJSDialog = OnJSDialog;
  table.OnBeforeDownload = OnBeforeDownload;
  table.OnDownloadUpdated = OnDownloadUpdated;
  table.OnBeforeResourceLoad = OnBeforeResourceLoad;
  table.OnResourceLoadComplete = OnResourceLoadComplete;
  /* Must come before ZincDoWinMain, as slots 0 and 1 are already called while CEF starts. */
  ZincBind(&table);
  /* The demo's own scheme, known to CEF before it starts (in every
  ** process, as the table is bound in every process). */
  ZincExRegisterCustomSchemeW(L"demo", 1, 0, 0);

  /* CEF's sub-processes run this same main. They get something other than 1 and return here, so
     everything below happens only in the browser process. */
  rc = ZincDoWinMain(Settings);
  if (rc != 1)
    return rc; /* a sub-process has finished */
  Print("ZincDoWinMain returned %d\n", rc);
  {
    ZincExResourceCallbacks serve = {0};
    /* The structure carries its own size, so it has to be set before the registration below. */
    serve.size = sizeof(serve);
    serve.handler = ServeOwnPage;
    Print("serving demo://pages/ from memory: %d\n",
          ZincExRegisterResourceHandlerW(L"demo", L"pages", &serve, NULL));
  }

  global = ZincGetGlobalCommandLine();
  ZincCommandLineGetSwitchValueA(global, "lang", value, sizeof(value) - 1);
  Print("CEF started with --lang=%s, --demo-host %s\n", value,
        ZincCommandLineHasSwitchA(global, "demo-host") ? "present" : "missing");
  ZincRelease(global);

  /* Created before the browser, whose callbacks post their messages to this window. */
  g_main_window = CreateMainWindow();
  GetClientRect(g_main_window, &client);
  window = ZincWindowCreate();
  ZincWindowSetAsChild(window, g_main_window, 0, 0, client.right,
                       client.bottom);
  /* The page goes in without escaping, so it must hold no # or % sign, which a URL reads
     differently. The buffer has room for 2032 characters of it; snprintf would cut the rest. */
  snprintf(url, sizeof(url), "data:text/html,%s", kPage);
  Print("creating a child browser: %d\n",
        ZincBrowserHostCreateBrowserA(url, window, NULL, NULL));
  ZincWindowDestoryed(window);
  /* Covers the whole run with 30 seconds, not a single step, and is set before the loop so that a
     page that never loads is caught too. */
  SetTimer(g_main_window, kTimeoutTimer, 30000, NULL);

  loop_result = ZincDoMessageLoop();
  Print("message loop ended with %d; the page greeted %d time(s)\n",
        loop_result, g_greetings);
  /* Runs once the loop has ended, normally after the last browser has left the registry. */
  DestroyWindow(g_main_window);
  ZincQuitProcess();
  return loop_result;
}
