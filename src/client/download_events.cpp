// CefDownloadHandler (UI thread). Slots 27 and 28 are not forwarded yet:
// until they are, a download goes on only if something continues it, as
// when the host leaves slot 27 null.
#include "src/client/client.h"

// Slot 27 goes here.
void ZincCallBrowser::OnBeforeDownload(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> download_item,
    const CefString& suggested_name,
    CefRefPtr<CefBeforeDownloadCallback> callback) {}

// Slot 28 goes here.
void ZincCallBrowser::OnDownloadUpdated(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> download_item,
    CefRefPtr<CefDownloadItemCallback> callback) {}
