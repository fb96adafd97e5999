// The download continuations: where a download goes (the before-download
// callback of slot 27) and pausing, resuming or cancelling it (the
// download-item callback of slot 28). Each export calls one CEF method with
// a reference held on the callback; CEF does the rest.
#include "include/cef_download_handler.h"
#include "include/zincaro.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

extern "C" {

void ZINC_API ZincDownloadCallbackContinue(
    ZincBeforeDownloadCallback* callback, const char* download_path,
    ZincBool show_dialog) {
  zinc::WithHandle(callback, [&](CefBeforeDownloadCallback& c) {
    // A null path is the empty path: CEF then uses the suggested name
    // in its download folder.
    c.Continue(zinc::FromAnsi(download_path), zinc::HostBool(show_dialog));
  });
}

void ZINC_API ZincDownloadItemCallbackCancel(
    ZincDownloadItemCallback* callback) {
  zinc::WithHandle(callback, [](CefDownloadItemCallback& c) { c.Cancel(); });
}

void ZINC_API ZincDownloadItemCallbackPause(
    ZincDownloadItemCallback* callback) {
  zinc::WithHandle(callback, [](CefDownloadItemCallback& c) { c.Pause(); });
}

void ZINC_API ZincDownloadItemCallbackResume(
    ZincDownloadItemCallback* callback) {
  zinc::WithHandle(callback, [](CefDownloadItemCallback& c) { c.Resume(); });
}

}  // extern "C"
