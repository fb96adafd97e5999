// CefDownloadHandler: a download's start and its progress, forwarded to
// callback slots 27 and 28 on CEF's UI thread. The download item is lent
// for the call only (CEF detaches it when the handler returns); the
// continuations may be kept with ZincAddRef and answered later from any
// thread. With slot 27 null nobody continues the download, so CEF cancels
// it; nothing is written.
#include "src/client/client.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

void ZincCallBrowser::OnBeforeDownload(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> download_item,
    const CefString& suggested_name,
    CefRefPtr<CefBeforeDownloadCallback> callback) {
  ZincOnBeforeDownloadFn slot = ZINC_SLOT(OnBeforeDownload);
  if (!slot)
    return;
  zinc::Guarded([&] {
    zinc::AnsiArg name(suggested_name);
    slot(zinc::Lend<ZincBrowser>(browser),
         zinc::Lend<ZincDownloadItem>(download_item), name.text(),
         zinc::Lend<ZincBeforeDownloadCallback>(callback));
  });
}

void ZincCallBrowser::OnDownloadUpdated(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> download_item,
    CefRefPtr<CefDownloadItemCallback> callback) {
  ZincOnDownloadUpdatedFn slot = ZINC_SLOT(OnDownloadUpdated);
  if (!slot)
    return;
  zinc::Guarded([&] {
    slot(zinc::Lend<ZincBrowser>(browser),
         zinc::Lend<ZincDownloadItem>(download_item),
         zinc::Lend<ZincDownloadItemCallback>(callback));
  });
}
