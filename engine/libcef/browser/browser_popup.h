// Popups: window.open of a page becomes CefLifeSpanHandler::OnBeforePopup on
// TID_IO and, unless the handler cancels it, a new popup browser made on
// TID_UI from the records as the handler left them.
#ifndef CEF_LIBCEF_BROWSER_BROWSER_POPUP_H_
#define CEF_LIBCEF_BROWSER_BROWSER_POPUP_H_

#include <string>

#include "include/cef_browser.h"

namespace engine {

class FrameImpl;

// Reads a window.open features string ("left=10,width=300,menubar=no") into
// |features|, which keeps CefPopupFeatures' defaults for what is not named.
// False when the string names nothing.
bool ParsePopupFeatures(const std::string& features_text,
                        CefPopupFeatures* features);

// window.open(|url|, |target|, |features|) in |frame|; |url| is resolved
// already (empty: the popup loads nothing). A target naming the frame
// itself, its top, its parent or another named frame of the browser
// navigates that frame instead. With |wait| the call returns
// once OnBeforePopup has run and tells whether the popup is being made;
// otherwise it returns at once (page script never waits) and says whether
// the request went out.
bool OpenWindowFromFrame(CefRefPtr<FrameImpl> frame, const std::string& url,
                         const CefString& target, const CefString& features,
                         bool wait);

}  // namespace engine

#endif  // CEF_LIBCEF_BROWSER_BROWSER_POPUP_H_
