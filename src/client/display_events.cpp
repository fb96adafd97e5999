// CefDisplayHandler: address, title, icons, full screen, tooltip and status
// text, console messages, forwarded to callback slots 2 to 7 on CEF's UI
// thread.
#include "src/client/client.h"
#include "src/containers/containers.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

// The source a console message reports when CEF gives none.
const char kNoConsoleSource[] = "about:blank";

// The console level argument of slot 7: the library passes no level.
const int kNoConsoleLevel = -1;

// Tooltip and status texts share slot 6; an empty text is not passed on.
void ForwardTooltip(const CefRefPtr<CefBrowser>& browser,
                    const CefString& text) {
  ZincOnTooltipFn slot = ZINC_SLOT(OnTooltip);
  if (!slot || text.empty())
    return;
  zinc::Guarded([&] {
    zinc::AnsiArg converted(text);
    slot(zinc::Lend<ZincBrowser>(browser), converted.text());
  });
}

}  // namespace

void ZincCallBrowser::OnAddressChange(CefRefPtr<CefBrowser> browser,
                                      CefRefPtr<CefFrame> frame,
                                      const CefString& url) {
  ZincOnAddressChangeFn slot = ZINC_SLOT(OnAddressChange);
  if (!slot || url.empty())
    return;
  zinc::Guarded([&] {
    zinc::AnsiArg converted(url);
    slot(zinc::Lend<ZincBrowser>(browser), zinc::Lend<ZincFrame>(frame),
         converted.text());
  });
}

void ZincCallBrowser::OnTitleChange(CefRefPtr<CefBrowser> browser,
                                    const CefString& title) {
  ZincOnTitleChangeFn slot = ZINC_SLOT(OnTitleChange);
  if (!slot || title.empty())
    return;
  zinc::Guarded([&] {
    zinc::AnsiArg converted(title);
    slot(zinc::Lend<ZincBrowser>(browser), converted.text());
  });
}

void ZincCallBrowser::OnFaviconURLChange(
    CefRefPtr<CefBrowser> browser, const std::vector<CefString>& icon_urls) {
  ZincOnFaviconURLChangeFn slot = ZINC_SLOT(OnFaviconURLChange);
  if (!slot)
    return;
  // CEF's own list, lent read-only: the host reads it with the vector
  // getters during the call.
  slot(zinc::Lend<ZincBrowser>(browser),
       zinc::ToHandle(const_cast<zinc::StrVector*>(&icon_urls)));
}

void ZincCallBrowser::OnFullscreenModeChange(CefRefPtr<CefBrowser> browser,
                                             bool fullscreen) {
  if (ZincOnFullscreenModeChangeFn slot = ZINC_SLOT(OnFullscreenModeChange))
    slot(zinc::Lend<ZincBrowser>(browser), fullscreen);
}

bool ZincCallBrowser::OnTooltip(CefRefPtr<CefBrowser> browser,
                                CefString& text) {
  ForwardTooltip(browser, text);
  return false;  // CEF shows the tooltip itself, with its own text.
}

void ZincCallBrowser::OnStatusMessage(CefRefPtr<CefBrowser> browser,
                                      const CefString& value) {
  ForwardTooltip(browser, value);
}

bool ZincCallBrowser::OnConsoleMessage(CefRefPtr<CefBrowser> browser,
                                       const CefString& message,
                                       const CefString& source, int line) {
  ZincOnConsoleMessageFn slot = ZINC_SLOT(OnConsoleMessage);
  if (!slot || message.empty())
    return false;
  return zinc::Guarded(false, [&] {
    zinc::AnsiArg converted_message(message);
    zinc::AnsiArg converted_source(source);
    const char* source_text =
        source.empty() ? kNoConsoleSource : converted_source.text();
    return zinc::HostBool(slot(zinc::Lend<ZincBrowser>(browser),
                               kNoConsoleLevel, converted_message.text(),
                               source_text, line));
  });
}
