/*
 * Makes a browser's native window, hands its messages to the BrowserImpl and paints the page with
 * GDI. CreateBrowserWindow passes the browser as the creation parameter; the window procedure
 * stores that pointer in the window's user data at WM_NCCREATE and looks it up there until
 * WM_DESTROY clears it. Painting records the text and font height it used under lock_, and the
 * Painted... getters read that record instead of the window.
 */
#include "libcef/browser/window_browser.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "libcef/browser/browser_impl.h"
#include "libcef/browser/frame_impl.h"
#include "libcef/page/page_document.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

const wchar_t kBrowserWindowClass[] = L"CefBrowserWindow";

// Finds the module that contains this very function, which need not be the host's executable. The
// reference count is left alone, so nobody has to free the handle.
HINSTANCE EngineModule() {
  HMODULE module = NULL;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&EngineModule), &module);
  return module;
}

// Null before WM_NCCREATE has stored the pointer and again once WM_DESTROY has cleared it, so
// callers check the result.
BrowserImpl* BrowserOf(HWND hwnd) {
  return reinterpret_cast<BrowserImpl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The browser outlives its window: the engine's reference goes only after
// WM_DESTROY, in OnBeforeClose's wake.
LRESULT CALLBACK BrowserWindowProc(HWND hwnd, UINT message, WPARAM wparam,
                                   LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE: {
      CREATESTRUCTW* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      // DefWindowProcW must still see this message: its result lets the creation go on, and it
      // sets the window's title.
      break;
    }
    case WM_CLOSE:
      if (BrowserImpl* browser = BrowserOf(hwnd)) {
        if (!browser->OnWindowCloseRequest())
          return 0;
      }
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      if (BrowserImpl* browser = BrowserOf(hwnd)) {
        // Cleared before the call, so that messages arriving during or after it, such as
        // WM_NCDESTROY, no longer reach the browser.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        browser->OnWindowDestroyed();
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole client area.
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE:
      if (BrowserImpl* browser = BrowserOf(hwnd)) {
        // What the browser does not take goes on to DefWindowProcW, which for example turns Alt+F4
        // into WM_CLOSE.
        if (browser->OnWindowInput(hwnd, message, wparam, lparam))
          return 0;
      }
      break;
    case WM_PAINT:
      if (BrowserImpl* browser = BrowserOf(hwnd)) {
        browser->PaintWindow(hwnd);
        return 0;
      }
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

bool RegisterBrowserWindowClass() {
  static bool registered = false;  // TID_UI only.
  if (registered)
    return true;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  // A new width wraps the text differently, so a resize has to repaint the whole client area.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = BrowserWindowProc;
  wc.hInstance = EngineModule();
  wc.hCursor = LoadCursorW(NULL, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kBrowserWindowClass;
  // A class that already exists counts as registered. After another error the flag stays false and
  // the next window tries again.
  registered = RegisterClassExW(&wc) != 0 ||
               GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return registered;
}

}  // namespace

HWND CreateBrowserWindow(const CefWindowInfo& window_info,
                         BrowserImpl* browser) {
  if (!RegisterBrowserWindowClass())
    return NULL;
  std::wstring title = CefString(&window_info.window_name).ToWString();
  // A child window is made under the host's window from this thread: the
  // creation sends messages to the parent's thread, which serves them while
  // it waits for its events.
  return CreateWindowExW(window_info.ex_style, kBrowserWindowClass,
                         title.c_str(), window_info.style, window_info.x,
                         window_info.y, window_info.width, window_info.height,
                         window_info.parent_window, window_info.menu,
                         EngineModule(), browser);
}

// The page as far as the engine shows it: its title on the first line, its
// text below, black on white.
void BrowserImpl::PaintWindow(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  std::wstring title, text;
  // The shared pointer keeps the document alive while its title and text are copied.
  if (std::shared_ptr<PageDocument> document = main_frame_->document()) {
    title = document->display_title().ToWString();
    text = CefString(document->text()).ToWString();
  }
  // The page's text scales with the browser's zoom.
  LOGFONTW face = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(face), &face);
  const double factor = ViewState(2);
  int base_height = face.lfHeight ? std::abs(face.lfHeight) : 11;
  // Negative heights measure the characters without the internal leading. The product is rounded
  // and kept at 1 or more, since 0 would select GDI's default height: base 11 with factor 1.5
  // gives 17, stored as -17.
  face.lfHeight = -std::max(1, static_cast<int>(base_height * factor + 0.5));
  face.lfWidth = 0;
  HFONT font = CreateFontIndirectW(&face);
  HGDIOBJ old_font = SelectObject(
      dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  RECT area = client;
  InflateRect(&area, -8, -8);
  RECT title_area = area;
  int title_height = DrawTextW(dc, title.c_str(), static_cast<int>(title.size()),
                               &title_area,
                               DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  RECT text_area = area;
  // A title 16 high puts the text's top at 8 + 16 + 8 = 32.
  text_area.top += title_height + 8;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area,
            DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  // The font must be out of the device context before it can be deleted.
  SelectObject(dc, old_font);
  if (font)
    DeleteObject(font);
  EndPaint(hwnd, &paint);

  std::wstring painted = title.empty() && text.empty() ? L"" : title + L"\n" + text;
  std::lock_guard<Lock> guard(lock_);
  painted_text_ = painted;
  painted_font_height_ = -face.lfHeight;
}

int BrowserImpl::PaintedFontHeight() {
  std::lock_guard<Lock> guard(lock_);
  return painted_font_height_;
}

void BrowserImpl::InvalidateWindow() {
  HWND hwnd = hwnd_.load();
  if (!hwnd || window_destroyed_)
    return;
  // UpdateWindow sends WM_PAINT at once instead of leaving it to the message queue, so
  // PaintWindow, which takes lock_, runs within this call.
  InvalidateRect(hwnd, NULL, TRUE);
  UpdateWindow(hwnd);
}

CefString BrowserImpl::PaintedText() {
  std::lock_guard<Lock> guard(lock_);
  return painted_text_;
}

}  // namespace engine
