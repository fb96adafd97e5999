// The ZincTypeBs exports: CEF's browser-settings record (CefBrowserSettings),
// made by the host or lent by CEF for a popup. Every setter writes the
// caller's value unchanged unless its comment says otherwise.
#include "include/zincaro.h"
#include "src/browser/records.h"

namespace {

using Settings = cef_browser_settings_t;

template <typename Body>
void EditSettings(ZincTypeBs* record, Body edit) {
  zinc::EditRecord(record, edit);
}

cef_state_t State(int value) {
  return static_cast<cef_state_t>(value);
}

}  // namespace

#define ZINC_BS_TEXT(Export, field) \
  ZINC_TEXT_SETTER(Export, ZincTypeBs, zinc::SetRecordText<&Settings::field>)

#define ZINC_BS_INT(Export, field)                                 \
  extern "C" void ZINC_API Export(ZincTypeBs* record, int value) { \
    zinc::SetRecordValue<&Settings::field>(record, value);         \
  }

#define ZINC_BS_STATE(Export, field)                               \
  extern "C" void ZINC_API Export(ZincTypeBs* record, int value) { \
    zinc::SetRecordValue<&Settings::field>(record, State(value));  \
  }

extern "C" {

ZincTypeBs* ZINC_API ZincTypeBsCreate(void) {
  return zinc::NewObject<ZincTypeBs>();
}

ZincTypeBs* ZINC_API ZincTypeBsCopy(ZincTypeBs* record) {
  return zinc::CopyObject(record);
}

void ZINC_API ZincTypeBsDestoryed(ZincTypeBs* record) {
  zinc::DeleteObject(record);
}

// Script: one switch for all five script permissions. The finer setters
// below change one each; javascript_open_windows has no setter of its own.
void ZINC_API ZincTypeBsJavaScript(ZincTypeBs* record, int state) {
  EditSettings(record, [&](Settings& s) {
    s.javascript = State(state);
    s.javascript_open_windows = State(state);
    s.javascript_close_windows = State(state);
    s.javascript_access_clipboard = State(state);
    s.javascript_dom_paste = State(state);
  });
}

// 1 opens file URLs to each other and to the web and switches web security
// off; any other value stores the same file-URL states and switches web
// security explicitly on.
void ZINC_API ZincTypeBsWebSecurity(ZincTypeBs* record, int value) {
  EditSettings(record, [&](Settings& s) {
    s.universal_access_from_file_urls = State(value);
    s.file_access_from_file_urls = State(value);
    s.web_security = value == STATE_ENABLED ? STATE_DISABLED : STATE_ENABLED;
  });
}

// The host's 1 and 2 mean the opposite of CEF's states: they are swapped;
// every other value is stored unchanged.
void ZINC_API ZincTypeBsImageLoading(ZincTypeBs* record, int value) {
  EditSettings(record, [&](Settings& s) {
    s.image_loading = value == STATE_ENABLED    ? STATE_DISABLED
                      : value == STATE_DISABLED ? STATE_ENABLED
                                                : State(value);
  });
}

void ZINC_API ZincTypeBsBackgroundColor(ZincTypeBs* record, unsigned int argb) {
  zinc::SetRecordValue<&Settings::background_color>(
      record, static_cast<cef_color_t>(argb));
}

}  // extern "C"

ZINC_BS_INT(ZincTypeBsWindowlessFrameRate, windowless_frame_rate)

ZINC_BS_TEXT(ZincTypeBsStandardFontFamily, standard_font_family)
ZINC_BS_TEXT(ZincTypeBsFixedFontFamily, fixed_font_family)
ZINC_BS_TEXT(ZincTypeBsSerifFontFamily, serif_font_family)
ZINC_BS_TEXT(ZincTypeBsSansSerifFontFamily, sans_serif_font_family)
ZINC_BS_TEXT(ZincTypeBsCursiveFontFamily, cursive_font_family)
ZINC_BS_TEXT(ZincTypeBsFantasyFontFamily, fantasy_font_family)
ZINC_BS_INT(ZincTypeBsDefaultFontSize, default_font_size)
ZINC_BS_INT(ZincTypeBsDefaultFixedFontFize, default_fixed_font_size)
ZINC_BS_INT(ZincTypeBsMinimumFontSize, minimum_font_size)
ZINC_BS_INT(ZincTypeBsMinimumLogicalFontSize, minimum_logical_font_size)
ZINC_BS_TEXT(ZincTypeBsDefaultEncoding, default_encoding)

ZINC_BS_STATE(ZincTypeBsRemoteFonts, remote_fonts)
ZINC_BS_STATE(ZincTypeBsJavaScriptCloseWindows, javascript_close_windows)
ZINC_BS_STATE(ZincTypeBsJavascriptAccessClipboard, javascript_access_clipboard)
ZINC_BS_STATE(ZincTypeBsJavascriptDomPaste, javascript_dom_paste)
ZINC_BS_STATE(ZincTypeBsPlugins, plugins)
ZINC_BS_STATE(ZincTypeBsUniversalAccessFromFileUrls,
              universal_access_from_file_urls)
ZINC_BS_STATE(ZincTypeBsFileAccessFromFileUrls, file_access_from_file_urls)
ZINC_BS_STATE(ZincTypeBsImageShrinkStandaloneToFit,
              image_shrink_standalone_to_fit)
ZINC_BS_STATE(ZincTypeBsTextAreaResize, text_area_resize)
ZINC_BS_STATE(ZincTypeBsTabToLinks, tab_to_links)
ZINC_BS_STATE(ZincTypeBsLocalStorage, local_storage)
ZINC_BS_STATE(ZincTypeBsDatabases, databases)
ZINC_BS_STATE(ZincTypeBsApplicationCache, application_cache)
ZINC_BS_STATE(ZincTypeBsWebGL, webgl)

ZINC_BS_TEXT(ZincTypeBsAcceptLanguageList, accept_language_list)
