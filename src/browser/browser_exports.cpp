// The ZincBrowser exports: one CefBrowser method each, called with a
// reference held on the browser for the call. CEF's browser methods may be
// called from any thread of the browser process.
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_process_message.h"
#include "include/cef_values.h"
#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

// Shared by the five frame getters, so that main, focused, by-identifier and by-name lookups all
// hand out frames in the same way.
ZincFrame* NewFrameReference(const CefRefPtr<CefFrame>& frame) {
  return zinc::ReturnNewReference<ZincFrame>(frame);
}

}  // namespace

extern "C" {

ZincBrowserHost* ZINC_API ZincBrowserGetHost(ZincBrowser* browser) {
  return zinc::WithHandle(
      browser, static_cast<ZincBrowserHost*>(nullptr), [](CefBrowser& b) {
        return zinc::ReturnNewReference<ZincBrowserHost>(b.GetHost());
      });
}

// Navigation.

int ZINC_API ZincBrowserCanGoBack(ZincBrowser* browser) {
  return zinc::WithHandle(browser, 0,
                          [](CefBrowser& b) { return b.CanGoBack() ? 1 : 0; });
}

void ZINC_API ZincBrowserGoBack(ZincBrowser* browser) {
  zinc::WithHandle(browser, [](CefBrowser& b) { b.GoBack(); });
}

int ZINC_API ZincBrowserCanGoForward(ZincBrowser* browser) {
  return zinc::WithHandle(
      browser, 0, [](CefBrowser& b) { return b.CanGoForward() ? 1 : 0; });
}

void ZINC_API ZincBrowserGoForward(ZincBrowser* browser) {
  zinc::WithHandle(browser, [](CefBrowser& b) { b.GoForward(); });
}

int ZINC_API ZincBrowserIsLoading(ZincBrowser* browser) {
  return zinc::WithHandle(browser, 0,
                          [](CefBrowser& b) { return b.IsLoading() ? 1 : 0; });
}

void ZINC_API ZincBrowserReload(ZincBrowser* browser) {
  zinc::WithHandle(browser, [](CefBrowser& b) { b.Reload(); });
}

void ZINC_API ZincBrowserReloadIgnoreCache(ZincBrowser* browser) {
  zinc::WithHandle(browser, [](CefBrowser& b) { b.ReloadIgnoreCache(); });
}

void ZINC_API ZincBrowserStopLoad(ZincBrowser* browser) {
  zinc::WithHandle(browser, [](CefBrowser& b) { b.StopLoad(); });
}

// Identity.

int ZINC_API ZincBrowserGetIdentifier(ZincBrowser* browser) {
  return zinc::WithHandle(browser, 0,
                          [](CefBrowser& b) { return b.GetIdentifier(); });
}

int ZINC_API ZincBrowserIsSame(ZincBrowser* browser, ZincBrowser* other) {
  if (!other)
    return 0;
  return zinc::WithHandle(browser, 0, [&](CefBrowser& b) {
    return b.IsSame(zinc::Hold(other)) ? 1 : 0;
  });
}

int ZINC_API ZincBrowserIsPopup(ZincBrowser* browser) {
  return zinc::WithHandle(browser, 0,
                          [](CefBrowser& b) { return b.IsPopup() ? 1 : 0; });
}

int ZINC_API ZincBrowserHasDocument(ZincBrowser* browser) {
  return zinc::WithHandle(
      browser, 0, [](CefBrowser& b) { return b.HasDocument() ? 1 : 0; });
}

// Frames.

ZincFrame* ZINC_API ZincBrowserGetMainFrame(ZincBrowser* browser) {
  return zinc::WithHandle(
      browser, static_cast<ZincFrame*>(nullptr),
      [](CefBrowser& b) { return NewFrameReference(b.GetMainFrame()); });
}

ZincFrame* ZINC_API ZincBrowserGetFocusedFrame(ZincBrowser* browser) {
  return zinc::WithHandle(
      browser, static_cast<ZincFrame*>(nullptr),
      [](CefBrowser& b) { return NewFrameReference(b.GetFocusedFrame()); });
}

ZincFrame* ZINC_API ZincBrowserGetFrameFromId(ZincBrowser* browser,
                                              long long identifier) {
  return zinc::WithHandle(
      browser, static_cast<ZincFrame*>(nullptr), [&](CefBrowser& b) {
        return NewFrameReference(b.GetFrame(static_cast<int64>(identifier)));
      });
}

ZincFrame* ZINC_API ZincBrowserGetFrameFromNameA(ZincBrowser* browser,
                                                 const char* name) {
  return zinc::WithHandle(
      browser, static_cast<ZincFrame*>(nullptr), [&](CefBrowser& b) {
        return NewFrameReference(b.GetFrame(zinc::FromAnsi(name)));
      });
}

ZincFrame* ZINC_API ZincBrowserGetFrameFromNameW(ZincBrowser* browser,
                                                 const wchar_t* name) {
  return zinc::WithHandle(
      browser, static_cast<ZincFrame*>(nullptr), [&](CefBrowser& b) {
        return NewFrameReference(b.GetFrame(zinc::FromUtf16(name)));
      });
}

unsigned int ZINC_API ZincBrowserGetFrameCount(ZincBrowser* browser) {
  return zinc::WithHandle(browser, 0u, [](CefBrowser& b) {
    return static_cast<unsigned int>(b.GetFrameCount());
  });
}

ZincInt64Vector* ZINC_API ZincBrowserGetFrameIdentifiers(ZincBrowser* browser) {
  return zinc::WithHandle(
      browser, static_cast<ZincInt64Vector*>(nullptr), [](CefBrowser& b) {
        return zinc::NewFilledBy<zinc::Int64Vector>(
            [&](zinc::Int64Vector& ids) { b.GetFrameIdentifiers(ids); });
      });
}

ZincStrVector* ZINC_API ZincBrowserGetFrameNames(ZincBrowser* browser) {
  return zinc::WithHandle(
      browser, static_cast<ZincStrVector*>(nullptr), [](CefBrowser& b) {
        return zinc::NewFilledBy<zinc::StrVector>(
            [&](zinc::StrVector& names) { b.GetFrameNames(names); });
      });
}

// Process messages: one argument, a copy of the caller's bytes, or a null
// entry when there are none. CEF refuses a message without a name.
int ZINC_API ZincBrowserSendProcessMessageA(ZincBrowser* browser,
                                            int target_process,
                                            const char* name,
                                            const void* data,
                                            unsigned int size) {
  return zinc::WithHandle(browser, 0, [&](CefBrowser& b) {
    CefRefPtr<CefProcessMessage> message =
        CefProcessMessage::Create(zinc::FromAnsi(name));
    if (!message)
      return 0;
    CefRefPtr<CefListValue> arguments = message->GetArgumentList();
    arguments->SetSize(1);
    if (data) {
      CefRefPtr<CefBinaryValue> bytes = CefBinaryValue::Create(data, size);
      if (bytes)
        arguments->SetBinary(0, bytes);
    }
    return b.SendProcessMessage(static_cast<CefProcessId>(target_process),
                                message)
               ? 1
               : 0;
  });
}

}  // extern "C"
