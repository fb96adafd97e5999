#include "libcef/browser/browser_popup.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "include/cef_life_span_handler.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/browser/frame_impl.h"
#include "libcef/threads/closure_task.h"
#include "libcef/util/ascii_text.h"

namespace engine {

namespace {

// A feature's value as window.open reads it: nothing or "yes" is 1, a
// number is itself (its leading digits), anything else is 0.
int FeatureValue(const std::string& value) {
  if (value.empty() || value == "yes" || value == "true")
    return 1;
  size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+'))
    negative = value[i++] == '-';
  long long number = 0;
  size_t digits = 0;
  while (i < value.size() && value[i] >= '0' && value[i] <= '9' &&
         number < 100000000) {
    number = number * 10 + (value[i++] - '0');
    ++digits;
  }
  if (!digits)
    return 0;
  return static_cast<int>(negative ? -number : number);
}

// The life-span handler's say on a popup, on TID_IO; true when the popup is
// being made.
bool RunBeforePopup(CefRefPtr<BrowserImpl> opener, CefRefPtr<FrameImpl> frame,
                    const std::string& url, const CefString& target_name,
                    const CefString& features) {
  CefRefPtr<CefClient> client = opener->GetClient();
  if (!client.get())
    return false;  // The opener is closing.

  CefPopupFeatures popup_features;
  bool has_features = ParsePopupFeatures(features.ToString(), &popup_features);
  cef_window_open_disposition_t disposition =
      has_features ? WOD_NEW_POPUP : WOD_NEW_FOREGROUND_TAB;

  // CEF's default for a popup: an overlapped window owned by the opener's
  // top-level window, placed where the page asked.
  CefWindowInfo window_info;
  HWND opener_window = opener->GetWindowHandle();
  HWND owner = opener_window ? GetAncestor(opener_window, GA_ROOT) : NULL;
  window_info.SetAsPopup(owner, CefString());
  if (popup_features.xSet)
    window_info.x = popup_features.x;
  if (popup_features.ySet)
    window_info.y = popup_features.y;
  if (popup_features.widthSet)
    window_info.width = popup_features.width;
  if (popup_features.heightSet)
    window_info.height = popup_features.height;

  CefBrowserSettings settings(opener->settings());
  CefRefPtr<CefClient> popup_client = client;
  bool no_javascript_access = false;
  if (CefRefPtr<CefLifeSpanHandler> handler = client->GetLifeSpanHandler()) {
    if (handler->OnBeforePopup(opener.get(), frame.get(), CefString(url),
                               target_name, disposition, false, popup_features,
                               window_info, popup_client, settings,
                               &no_javascript_access))
      return false;
  }

  std::shared_ptr<BrowserCreateParams> params =
      std::make_shared<BrowserCreateParams>();
  params->window_info.Set(window_info, true);
  params->client = popup_client;
  params->url = url;
  params->settings = settings;
  params->request_context = opener->GetRequestContext();
  params->is_popup = true;
  params->opener_window = opener_window;
  params->transition_type = TT_LINK;
  return PostClosure(TID_UI, [params] {
    // An opener closed meanwhile leaves its popup without an owner, not
    // without a window.
    CefWindowInfo& info = params->window_info;
    if (!(info.style & WS_CHILD) && info.parent_window &&
        !IsWindow(info.parent_window))
      info.parent_window = NULL;
    BrowserImpl::Create(*params);
  });
}

// The frame a target name points at within the opener's browser, if any.
CefRefPtr<FrameImpl> TargetFrame(CefRefPtr<FrameImpl> frame,
                                 CefRefPtr<BrowserImpl> browser,
                                 const std::string& target) {
  std::string lower = ToLowerAscii(target);
  if (lower == "_self")
    return frame;
  if (lower == "_top")
    return browser->main_frame();
  if (lower == "_parent") {
    FrameImpl* parent = frame->parent_frame();
    return parent ? CefRefPtr<FrameImpl>(parent) : frame;
  }
  if (target.empty() || lower == "_blank")
    return NULL;
  CefRefPtr<CefFrame> named = browser->GetFrame(CefString(target));
  if (named.get() && !named->IsMain())
    return static_cast<FrameImpl*>(named.get());
  return NULL;
}

}  // namespace

bool ParsePopupFeatures(const std::string& features_text,
                        CefPopupFeatures* features) {
  bool named = false;
  std::vector<std::string> additional;
  size_t start = 0;
  while (start <= features_text.size()) {
    size_t comma = features_text.find_first_of(",;", start);
    std::string item = features_text.substr(
        start, comma == std::string::npos ? std::string::npos : comma - start);
    start = comma == std::string::npos ? features_text.size() + 1 : comma + 1;
    size_t equals = item.find('=');
    std::string key = ToLowerAscii(TrimHtmlSpace(item.substr(0, equals)));
    if (key.empty())
      continue;
    std::string value;
    if (equals != std::string::npos) {
      value = ToLowerAscii(TrimHtmlSpace(item.substr(equals + 1)));
      size_t space = 0;
      while (space < value.size() && !IsHtmlSpace(value[space]))
        ++space;
      value.resize(space);
    }
    named = true;
    int number = FeatureValue(value);
    bool on = number != 0;
    if (key == "left" || key == "screenx") {
      features->x = number;
      features->xSet = true;
    } else if (key == "top" || key == "screeny") {
      features->y = number;
      features->ySet = true;
    } else if (key == "width" || key == "innerwidth") {
      features->width = number;
      features->widthSet = true;
    } else if (key == "height" || key == "innerheight") {
      features->height = number;
      features->heightSet = true;
    } else if (key == "menubar") {
      features->menuBarVisible = on;
    } else if (key == "status") {
      features->statusBarVisible = on;
    } else if (key == "toolbar") {
      features->toolBarVisible = on;
    } else if (key == "location") {
      features->locationBarVisible = on;
    } else if (key == "scrollbars") {
      features->scrollbarsVisible = on;
    } else if (key == "resizable") {
      features->resizable = on;
    } else if (key == "fullscreen") {
      features->fullscreen = on;
    } else if (key == "dialog") {
      features->dialog = on;
    } else {
      additional.push_back(key);
    }
  }
  if (!additional.empty()) {
    if (!features->additionalFeatures)
      features->additionalFeatures = cef_string_list_alloc();
    for (const std::string& key : additional) {
      CefString value(key);
      cef_string_list_append(features->additionalFeatures, value.GetStruct());
    }
  }
  return named;
}

bool OpenWindowFromFrame(CefRefPtr<FrameImpl> frame, const std::string& url,
                         const CefString& target, const CefString& features,
                         bool wait) {
  CefRefPtr<BrowserImpl> browser = frame->browser();
  if (!browser.get())
    return false;
  std::string target_name = target.ToString();
  if (CefRefPtr<FrameImpl> target_frame =
          TargetFrame(frame, browser, target_name)) {
    if (!url.empty())
      target_frame->LoadURL(CefString(url));
    return false;
  }
  // A browser that may not open windows from script gets no popup.
  if (browser->settings().javascript_open_windows == STATE_DISABLED)
    return false;
  CefString name = ToLowerAscii(target_name) == "_blank"
                       ? CefString()
                       : CefString(target_name);
  CefString features_copy(features);
  if (!wait) {
    return PostClosure(TID_IO, [browser, frame, url, name, features_copy] {
      RunBeforePopup(browser, frame, url, name, features_copy);
    });
  }
  bool made = false;
  if (!RunOnThreadAndWait(TID_IO, [&] {
        made = RunBeforePopup(browser, frame, url, name, features_copy);
      }))
    return false;
  return made;
}

}  // namespace engine
