// The ZincWindow exports: CEF's window-info record (CefWindowInfo), made by
// the host or lent by CEF for a popup.
#include <windows.h>

#include "include/zincaro.h"
#include "src/browser/records.h"
#include "src/runtime/text.h"

namespace {

// The styles the window setters store, as CEF's own helpers do.
constexpr DWORD kChildStyle =
    WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE;
// This is an overlapped window with a caption and sizing frame; WS_POPUP isn't among the bits.
// That matters for CW_USEDEFAULT below, which Windows honours only for overlapped windows.
constexpr DWORD kPopupStyle =
    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE;
// The sum is 0x40000000 child, 0x10000000 visible, 0x04000000 and 0x02000000 clipping, and
// 0x00010000 tab stop.
static_assert(kChildStyle == 0x56010000, "child style");
static_assert(kPopupStyle == 0x16CF0000, "popup style");

// A popup: the system places and sizes it; |title| is ANSI or UTF-16.
template <typename Char>
void SetAsPopup(ZincWindow* record, void* parent, const Char* title) {
  zinc::EditRecord(record, [&](cef_window_info_t& info) {
    // The type of |title| picks the conversion, so both exports share this body.
    zinc::SetFromHost(title, &info.window_name);
    info.style = kPopupStyle;
    // Without WS_CHILD, Windows treats this handle as the owner, not as a parent that contains the
    // window.
    info.parent_window = static_cast<HWND>(parent);
    info.x = CW_USEDEFAULT;
    info.y = CW_USEDEFAULT;
    info.width = CW_USEDEFAULT;
    info.height = CW_USEDEFAULT;
  });
}

}  // namespace

extern "C" {

ZincWindow* ZINC_API ZincWindowCreate(void) {
  return zinc::NewObject<ZincWindow>();
}

ZincWindow* ZINC_API ZincWindowCopy(ZincWindow* record) {
  return zinc::CopyObject(record);
}

void ZINC_API ZincWindowDestoryed(ZincWindow* record) {
  zinc::DeleteObject(record);
}

void ZINC_API ZincWindowSetAsChild(ZincWindow* record,
                                   void* parent,
                                   int x,
                                   int y,
                                   int width,
                                   int height) {
  zinc::EditRecord(record, [&](cef_window_info_t& info) {
    // The title, extended style, menu and windowless flags keep their values, so a record set up
    // as windowless earlier stays windowless.
    info.style = kChildStyle;
    info.x = x;
    info.y = y;
    info.width = width;
    info.height = height;
    info.parent_window = static_cast<HWND>(parent);
  });
}

void ZINC_API ZincWindowSetAsPopupA(ZincWindow* record,
                                    void* parent,
                                    const char* title) {
  SetAsPopup(record, parent, title);
}

void ZINC_API ZincWindowSetAsPopupW(ZincWindow* record,
                                    void* parent,
                                    const wchar_t* title) {
  SetAsPopup(record, parent, title);
}

void ZINC_API ZincWindowSetAsWindowless(ZincWindow* record, void* parent) {
  zinc::EditRecord(record, [&](cef_window_info_t& info) {
    // Style and bounds aren't touched, so this can be combined with SetAsChild in either order;
    // the later call decides the parent.
    info.windowless_rendering_enabled = 1;
    info.transparent_painting_enabled = 1;
    info.parent_window = static_cast<HWND>(parent);
  });
}

void ZINC_API ZincWindowModifyStyle(ZincWindow* record,
                                    unsigned int style,
                                    unsigned int ex_style) {
  zinc::EditRecord(record, [&](cef_window_info_t& info) {
    // Both words are replaced, not merged: passing WS_BORDER alone drops WS_CHILD and WS_VISIBLE.
    // Call this after SetAsChild or SetAsPopup, which would overwrite |style| but leave
    // |ex_style|.
    info.style = style;
    info.ex_style = ex_style;
  });
}

}  // extern "C"
