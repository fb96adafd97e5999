// The native window of a windowed browser: one window class, registered
// once; the UI thread owns every browser window and pumps its messages.
#ifndef CEF_LIBCEF_BROWSER_WINDOW_BROWSER_H_
#define CEF_LIBCEF_BROWSER_WINDOW_BROWSER_H_

#include <windows.h>

#include "include/cef_base.h"

namespace engine {

class BrowserImpl;

// TID_UI. Makes the window |window_info| describes (a child of its parent,
// or a top-level popup owned by it) for |browser|. Null when Windows
// refuses it.
HWND CreateBrowserWindow(const CefWindowInfo& window_info,
                         BrowserImpl* browser);

}  // namespace engine

#endif  // CEF_LIBCEF_BROWSER_WINDOW_BROWSER_H_
