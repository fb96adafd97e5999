// Starting a download from the host: CefBrowserHost::StartDownload, with
// the URL in the ANSI code page (A) or in UTF-8 (W).
#include "include/cef_browser.h"
#include "include/zincaro.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

extern "C" {

void ZINC_API ZincBrowserHostStartDownloadA(ZincBrowserHost* host,
                                            const char* url) {
  zinc::WithHandle(
      host, [&](CefBrowserHost& h) { h.StartDownload(zinc::FromAnsi(url)); });
}

void ZINC_API ZincBrowserHostStartDownloadW(ZincBrowserHost* host,
                                            const char* url) {
  zinc::WithHandle(
      host, [&](CefBrowserHost& h) { h.StartDownload(zinc::FromUtf8(url)); });
}

}  // extern "C"
