// The ZincFrame exports: one CefFrame method each, called with a reference
// held on the frame for the call. CEF's frame methods may be called from any
// thread of the browser process and post their work to the UI thread.
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"
#include "include/zincaro.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

// A frame's text by the out-buffer rule, read up to its first NUL.
int CopyOutFrameText(const CefString& text, char* buffer, int size) {
  return zinc::CopyOutAnsi(text.c_str(),
                           zinc::LengthUpToNul(text.c_str(), text.length()),
                           buffer, size);
}

}  // namespace

extern "C" {

int ZINC_API ZincFrameIsValid(ZincFrame* frame) {
  return zinc::WithHandle(frame, 0,
                          [](CefFrame& f) { return f.IsValid() ? 1 : 0; });
}

// The frame's validity, like ZincFrameIsValid, not its focus: hosts use it
// to ask whether a frame is still alive.
int ZINC_API ZincFrameIsFocused(ZincFrame* frame) {
  return ZincFrameIsValid(frame);
}

// Editing commands, on the frame's focused element.

void ZINC_API ZincFrameUndo(ZincFrame* frame) {
  zinc::WithHandle(frame, [](CefFrame& f) { f.Undo(); });
}

void ZINC_API ZincFrameRedo(ZincFrame* frame) {
  zinc::WithHandle(frame, [](CefFrame& f) { f.Redo(); });
}

void ZINC_API ZincFrameCut(ZincFrame* frame) {
  zinc::WithHandle(frame, [](CefFrame& f) { f.Cut(); });
}

void ZINC_API ZincFrameCopy(ZincFrame* frame) {
  zinc::WithHandle(frame, [](CefFrame& f) { f.Copy(); });
}

void ZINC_API ZincFramePaste(ZincFrame* frame) {
  zinc::WithHandle(frame, [](CefFrame& f) { f.Paste(); });
}

void ZINC_API ZincFrameDelete(ZincFrame* frame) {
  zinc::WithHandle(frame, [](CefFrame& f) { f.Delete(); });
}

void ZINC_API ZincFrameSelectAll(ZincFrame* frame) {
  zinc::WithHandle(frame, [](CefFrame& f) { f.SelectAll(); });
}

// Loading and script. The three int results are always 1, for a null frame
// too: hosts have always been told nothing by them.

int ZINC_API ZincFrameLoadURLA(ZincFrame* frame, const char* url) {
  zinc::WithHandle(frame, [&](CefFrame& f) { f.LoadURL(zinc::FromAnsi(url)); });
  return 1;
}

int ZINC_API ZincFrameLoadStringA(ZincFrame* frame,
                                  const char* text,
                                  const char* url) {
  zinc::WithHandle(frame, [&](CefFrame& f) {
    const CefString page = zinc::FromAnsi(text);
    f.LoadString(page, zinc::FromAnsi(url));
  });
  return 1;
}

void ZINC_API ZincFrameLoadRequest(ZincFrame* frame, ZincRequest* request) {
  if (!request)
    return;
  zinc::WithHandle(frame,
                   [&](CefFrame& f) { f.LoadRequest(zinc::Hold(request)); });
}

int ZINC_API ZincFrameExecuteJavaScriptA(ZincFrame* frame,
                                         const char* code,
                                         const char* script_url,
                                         int start_line) {
  zinc::WithHandle(frame, [&](CefFrame& f) {
    const CefString script = zinc::FromAnsi(code);
    f.ExecuteJavaScript(script, zinc::FromAnsi(script_url), start_line);
  });
  return 1;
}

// Identity and place in the frame tree.

int ZINC_API ZincFrameIsMain(ZincFrame* frame) {
  return zinc::WithHandle(frame, 0,
                          [](CefFrame& f) { return f.IsMain() ? 1 : 0; });
}

int ZINC_API ZincFrameGetNameA(ZincFrame* frame, char* buffer, int size) {
  return zinc::WithHandle(frame, 0, [&](CefFrame& f) {
    return CopyOutFrameText(f.GetName(), buffer, size);
  });
}

long long ZINC_API ZincFrameGetIdentifier(ZincFrame* frame) {
  return zinc::WithHandle(frame, -1LL, [](CefFrame& f) {
    return static_cast<long long>(f.GetIdentifier());
  });
}

ZincFrame* ZINC_API ZincFrameGetParent(ZincFrame* frame) {
  return zinc::WithHandle(
      frame, static_cast<ZincFrame*>(nullptr), [](CefFrame& f) {
        return zinc::ReturnNewReference<ZincFrame>(f.GetParent());
      });
}

int ZINC_API ZincFrameGetURLA(ZincFrame* frame, char* buffer, int size) {
  return zinc::WithHandle(frame, 0, [&](CefFrame& f) {
    return CopyOutFrameText(f.GetURL(), buffer, size);
  });
}

ZincBrowser* ZINC_API ZincFrameGetBrowser(ZincFrame* frame) {
  return zinc::WithHandle(
      frame, static_cast<ZincBrowser*>(nullptr), [](CefFrame& f) {
        return zinc::ReturnNewReference<ZincBrowser>(f.GetBrowser());
      });
}

}  // extern "C"
