// The handlers of input and page interaction (UI thread): drag, find, focus,
// keyboard and context menu. Keys go to callback slot 26 before the page
// sees them, context menus to slot 29; drag, find and focus answer with
// CEF's defaults.
#include "include/zincaro.h"
#include "src/client/client.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/key_event.h"

// CefDragHandler methods.

bool ZincCallBrowser::OnDragEnter(CefRefPtr<CefBrowser> browser,
                                  CefRefPtr<CefDragData> drag_data,
                                  DragOperationsMask mask) {
  return false;  // The drag proceeds.
}

void ZincCallBrowser::OnDraggableRegionsChanged(
    CefRefPtr<CefBrowser> browser,
    const std::vector<CefDraggableRegion>& regions) {}

// CefFindHandler methods.

void ZincCallBrowser::OnFindResult(CefRefPtr<CefBrowser> browser,
                                   int identifier, int count,
                                   const CefRect& selection_rect,
                                   int active_match_ordinal,
                                   bool final_update) {}

// CefFocusHandler methods.

void ZincCallBrowser::OnTakeFocus(CefRefPtr<CefBrowser> browser, bool next) {}

bool ZincCallBrowser::OnSetFocus(CefRefPtr<CefBrowser> browser,
                                 FocusSource source) {
  return false;  // The browser may take the focus.
}

void ZincCallBrowser::OnGotFocus(CefRefPtr<CefBrowser> browser) {}

// CefKeyboardHandler methods.

// True from the host keeps the key from the page. The host may set CEF's
// keyboard-shortcut flag through its address; the native event stays here.
bool ZincCallBrowser::OnPreKeyEvent(CefRefPtr<CefBrowser> browser,
                                    const CefKeyEvent& event,
                                    CefEventHandle os_event,
                                    bool* is_keyboard_shortcut) {
  ZincOnPreKeyEventFn slot = ZINC_SLOT(OnPreKeyEvent);
  if (!slot)
    return false;
  return zinc::Guarded(false, [&] {
    // The host's copy, on the library's side: what the host writes into it
    // changes nothing.
    ZincKeyEvent record = zinc::CopyKeyEvent<ZincKeyEvent>(event);
    static_assert(sizeof(bool) == sizeof(ZincBool8), "one-byte flag");
    return zinc::HostBool(
        slot(zinc::Lend<ZincBrowser>(browser), &record,
             reinterpret_cast<ZincBool8*>(is_keyboard_shortcut)));
  });
}

bool ZincCallBrowser::OnKeyEvent(CefRefPtr<CefBrowser> browser,
                                 const CefKeyEvent& event,
                                 CefEventHandle os_event) {
  return false;
}

// CefContextMenuHandler methods.

// The menu model stays as CEF built it.
void ZincCallBrowser::OnBeforeContextMenu(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model) {}

// The host hears where the menu opens; true means CEF shows none. The
// parameters, the model and the menu callback stay here: the callback is
// given back unrun when this returns.
bool ZincCallBrowser::RunContextMenu(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model,
    CefRefPtr<CefRunContextMenuCallback> callback) {
  ZincRunContextMenuFn slot = ZINC_SLOT(RunContextMenu);
  if (!slot || !params.get())
    return false;
  return zinc::Guarded(false, [&] {
    return zinc::HostBool(slot(zinc::Lend<ZincBrowser>(browser),
                               zinc::Lend<ZincFrame>(frame),
                               params->GetXCoord(), params->GetYCoord()));
  });
}

// CEF executes the command itself.
bool ZincCallBrowser::OnContextMenuCommand(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefContextMenuParams> params, int command_id,
    EventFlags event_flags) {
  return false;
}

void ZincCallBrowser::OnContextMenuDismissed(CefRefPtr<CefBrowser> browser,
                                             CefRefPtr<CefFrame> frame) {}
