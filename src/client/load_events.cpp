// CefLoadHandler: loading state, load start, end and error, forwarded to
// callback slots 12 to 15 on CEF's UI thread.
#include "src/client/client.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

void ZincCallBrowser::OnLoadingStateChange(CefRefPtr<CefBrowser> browser,
                                           bool isLoading, bool canGoBack,
                                           bool canGoForward) {
  if (ZincOnLoadingStateChangeFn slot = ZINC_SLOT(OnLoadingStateChange))
    slot(zinc::Lend<ZincBrowser>(browser), isLoading, canGoBack,
         canGoForward);
}

void ZincCallBrowser::OnLoadStart(CefRefPtr<CefBrowser> browser,
                                  CefRefPtr<CefFrame> frame) {
  // The third argument has no CEF counterpart and is always 0.
  if (ZincOnLoadStartFn slot = ZINC_SLOT(OnLoadStart))
    slot(zinc::Lend<ZincBrowser>(browser), zinc::Lend<ZincFrame>(frame), 0);
}

void ZincCallBrowser::OnLoadEnd(CefRefPtr<CefBrowser> browser,
                                CefRefPtr<CefFrame> frame,
                                int httpStatusCode) {
  if (ZincOnLoadEndFn slot = ZINC_SLOT(OnLoadEnd))
    slot(zinc::Lend<ZincBrowser>(browser), zinc::Lend<ZincFrame>(frame),
         httpStatusCode);
}

void ZincCallBrowser::OnLoadError(CefRefPtr<CefBrowser> browser,
                                  CefRefPtr<CefFrame> frame,
                                  ErrorCode errorCode,
                                  const CefString& errorText,
                                  const CefString& failedUrl) {
  // A load aborted by another navigation is no error for the host.
  if (errorCode == ERR_ABORTED)
    return;
  ZincOnLoadErrorFn slot = ZINC_SLOT(OnLoadError);
  if (!slot)
    return;
  zinc::Guarded([&] {
    zinc::AnsiArg text(errorText);
    zinc::AnsiArg url(failedUrl);
    slot(zinc::Lend<ZincBrowser>(browser), zinc::Lend<ZincFrame>(frame),
         errorCode, text.text_or_null(), url.text_or_null());
  });
}
