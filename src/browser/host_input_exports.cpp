// The ZincBrowserHost exports a windowless browser needs, since it has no
// window of its own to hear about: size, visibility, screen and paint
// notifications, key, mouse, focus and capture input, and the frame rate.
// Each event record is copied field by field into CEF's own event before the
// call, so the host's record is only read and free again on return; each
// event reaches CEF within the call that carries it.
#include "include/cef_browser.h"
#include "include/zincaro.h"
#include "src/browser/host_calls.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/handles.h"
#include "src/runtime/key_event.h"

namespace {

CefMouseEvent CopyMouseEvent(const ZincMouseEvent& record) {
  CefMouseEvent event;
  event.x = record.x;
  event.y = record.y;
  event.modifiers = record.modifiers;
  return event;
}

// Runs |send| with the host and a copy of the record; a null host or record
// sends nothing.
template <typename Send>
void SendMouse(ZincBrowserHost* host, const ZincMouseEvent* record, Send send) {
  if (!record)
    return;
  zinc::WithHandle(
      host, [&](CefBrowserHost& h) { send(h, CopyMouseEvent(*record)); });
}

}  // namespace

extern "C" {

void ZINC_API ZincBrowserHostWasResized(ZincBrowserHost* host) {
  zinc::WithHandle(host, [](CefBrowserHost& h) { h.WasResized(); });
}

void ZINC_API ZincBrowserHostWasHidden(ZincBrowserHost* host, ZincBool hidden) {
  zinc::WithHandle(
      host, [&](CefBrowserHost& h) { h.WasHidden(zinc::HostBool(hidden)); });
}

void ZINC_API ZincBrowserHostNotifyScreenInfoChanged(ZincBrowserHost* host) {
  zinc::WithHandle(host,
                   [](CefBrowserHost& h) { h.NotifyScreenInfoChanged(); });
}

void ZINC_API ZincBrowserHostInvalidate(ZincBrowserHost* host, int type) {
  zinc::WithHandle(host, [&](CefBrowserHost& h) {
    h.Invalidate(static_cast<CefBrowserHost::PaintElementType>(type));
  });
}

void ZINC_API ZincBrowserHostSendKeyEvent(ZincBrowserHost* host,
                                          const ZincKeyEvent* event) {
  if (!event)
    return;
  zinc::WithHandle(host, [&](CefBrowserHost& h) {
    h.SendKeyEvent(zinc::CopyKeyEvent<CefKeyEvent>(*event));
  });
}

void ZINC_API ZincBrowserHostSendMouseClickEvent(ZincBrowserHost* host,
                                                 const ZincMouseEvent* event,
                                                 int button_type,
                                                 ZincBool mouse_up,
                                                 int click_count) {
  SendMouse(host, event, [&](CefBrowserHost& h, const CefMouseEvent& copy) {
    h.SendMouseClickEvent(
        copy, static_cast<CefBrowserHost::MouseButtonType>(button_type),
        zinc::HostBool(mouse_up), click_count);
  });
}

void ZINC_API ZincBrowserHostSendMouseMoveEvent(ZincBrowserHost* host,
                                                const ZincMouseEvent* event,
                                                ZincBool mouse_leave) {
  SendMouse(host, event, [&](CefBrowserHost& h, const CefMouseEvent& copy) {
    h.SendMouseMoveEvent(copy, zinc::HostBool(mouse_leave));
  });
}

void ZINC_API ZincBrowserHostSendMouseWheelEvent(ZincBrowserHost* host,
                                                 const ZincMouseEvent* event,
                                                 int delta_x,
                                                 int delta_y) {
  SendMouse(host, event, [&](CefBrowserHost& h, const CefMouseEvent& copy) {
    h.SendMouseWheelEvent(copy, delta_x, delta_y);
  });
}

void ZINC_API ZincBrowserHostSendFocusEvent(ZincBrowserHost* host,
                                            ZincBool set_focus) {
  zinc::WithHandle(host, [&](CefBrowserHost& h) {
    h.SendFocusEvent(zinc::HostBool(set_focus));
  });
}

void ZINC_API ZincBrowserHostSendCaptureLostEvent(ZincBrowserHost* host) {
  zinc::WithHandle(host, [](CefBrowserHost& h) { h.SendCaptureLostEvent(); });
}

void ZINC_API ZincBrowserHostNotifyMoveOrResizeStarted(ZincBrowserHost* host) {
  zinc::WithHandle(host,
                   [](CefBrowserHost& h) { h.NotifyMoveOrResizeStarted(); });
}

// CEF answers the frame rate on its UI thread only (0 elsewhere): the UI
// thread is asked, as for the zoom level.
int ZINC_API ZincBrowserHostGetWindowlessFrameRate(ZincBrowserHost* host) {
  return zinc::WithHandle(host, 0, [](CefBrowserHost& h) {
    return zinc::ReadOnUiThread<int>(
        h, [](CefBrowserHost& ui) { return ui.GetWindowlessFrameRate(); });
  });
}

void ZINC_API ZincBrowserHostSetWindowlessFrameRate(ZincBrowserHost* host,
                                                    int frame_rate) {
  zinc::WithHandle(
      host, [&](CefBrowserHost& h) { h.SetWindowlessFrameRate(frame_rate); });
}

}  // extern "C"
