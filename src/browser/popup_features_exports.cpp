// ZincTypePfSetFeatures: the popup-features record that CEF lends while it
// asks about a popup (CefPopupFeatures). CEF reads nothing back from it.
#include "include/zincaro.h"
#include "src/browser/records.h"

extern "C" void ZINC_API ZincTypePfSetFeatures(ZincTypePf* record,
                                               int x,
                                               int x_set,
                                               int y,
                                               int y_set,
                                               int width,
                                               int width_set,
                                               int height,
                                               int height_set,
                                               int menu_bar_visible,
                                               int status_bar_visible,
                                               int tool_bar_visible,
                                               int scrollbars_visible) {
  zinc::EditRecord(record,
                   [&](cef_popup_features_t& features) {
                     features.x = x;
                     features.xSet = x_set;
                     features.y = y;
                     features.ySet = y_set;
                     features.width = width;
                     features.widthSet = width_set;
                     features.height = height;
                     features.heightSet = height_set;
                     features.menuBarVisible = menu_bar_visible;
                     features.statusBarVisible = status_bar_visible;
                     features.toolBarVisible = tool_bar_visible;
                     // The twelfth value is the scroll bars'; the location
                     // bar, resizing, full screen and dialog keep theirs.
                     features.scrollbarsVisible = scrollbars_visible;
                   });
}
