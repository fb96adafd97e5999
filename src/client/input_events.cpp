// The handlers of input and page interaction (UI thread): drag, find, focus,
// keyboard and context menu. Drag, find and focus keep CEF's defaults for
// good; keys (slot 26) and context menus (slot 29) are not forwarded yet and
// meanwhile take the answers CEF gets when the host leaves those slots null.
#include "src/client/client.h"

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

// Slot 26 goes here; without it CEF processes every key itself.
bool ZincCallBrowser::OnPreKeyEvent(CefRefPtr<CefBrowser> browser,
                                    const CefKeyEvent& event,
                                    CefEventHandle os_event,
                                    bool* is_keyboard_shortcut) {
  return false;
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

// Slot 29 goes here; without it CEF shows its own menu.
bool ZincCallBrowser::RunContextMenu(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model,
    CefRefPtr<CefRunContextMenuCallback> callback) {
  return false;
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
