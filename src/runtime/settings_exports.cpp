// The ZincInit exports: each writes one field of the settings record that
// the settings callback received.
#include <stddef.h>

#include "include/internal/cef_types_wrappers.h"
#include "include/zincaro.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

// Hosts hand these records across by address; the layout is CEF's i386 one.
static_assert(sizeof(cef_settings_t) == 192, "cef_settings_t is 192 bytes");
// Offsets count from the start of the structure, whose size member fills bytes 0 to 3. A
// cef_string_t takes 12 bytes on i386 (pointer, length, destructor), so the path at 12 puts the
// next field at 24, and the language list at 180 ends the record at 192. A build with other
// pointer sizes or another field order stops here instead of writing into the wrong field.
static_assert(offsetof(cef_settings_t, single_process) == 4, "layout");
static_assert(offsetof(cef_settings_t, browser_subprocess_path) == 12, "layout");
static_assert(offsetof(cef_settings_t, multi_threaded_message_loop) == 24, "layout");
static_assert(offsetof(cef_settings_t, windowless_rendering_enabled) == 28, "layout");
static_assert(offsetof(cef_settings_t, cache_path) == 36, "layout");
static_assert(offsetof(cef_settings_t, user_data_path) == 48, "layout");
static_assert(offsetof(cef_settings_t, persist_session_cookies) == 60, "layout");
static_assert(offsetof(cef_settings_t, persist_user_preferences) == 64, "layout");
static_assert(offsetof(cef_settings_t, user_agent) == 68, "layout");
static_assert(offsetof(cef_settings_t, product_version) == 80, "layout");
static_assert(offsetof(cef_settings_t, locale) == 92, "layout");
static_assert(offsetof(cef_settings_t, log_severity) == 116, "layout");
static_assert(offsetof(cef_settings_t, javascript_flags) == 120, "layout");
static_assert(offsetof(cef_settings_t, pack_loading_disabled) == 156, "layout");
static_assert(offsetof(cef_settings_t, remote_debugging_port) == 160, "layout");
static_assert(offsetof(cef_settings_t, uncaught_exception_stack_size) == 164, "layout");
static_assert(offsetof(cef_settings_t, ignore_certificate_errors) == 172, "layout");
static_assert(offsetof(cef_settings_t, background_color) == 176, "layout");
static_assert(offsetof(cef_settings_t, accept_language_list) == 180, "layout");
// The wrapper puts a 4-byte table pointer before the structure and a 4-byte member of its own
// after it. Counted from the handle each field therefore lies 4 bytes further on: cache_path, at
// 36 in the structure, is at 40.
static_assert(sizeof(CefSettings) == 4 + 192 + 4, "CefSettings");

// The handle is the CefSettings object; runtime/handles.h edits its
// structure like every other record's.
#define ZINC_TEXT_SETTING(Export, field) \
  ZINC_TEXT_SETTER(Export, ZincSettings,  \
                   zinc::SetRecordText<&cef_settings_t::field>)

// The field's own type, taken with decltype, is the target of the cast, so one macro serves plain
// integers and the unsigned colour alike. The macro adds no range check.
#define ZINC_INT_SETTING(Export, type, field)                    \
  extern "C" void ZINC_API Export(ZincSettings* s, type value) { \
    zinc::SetRecordValue<&cef_settings_t::field>(                \
        s, static_cast<decltype(cef_settings_t::field)>(value)); \
  }

// Each text line defines two exports, here ZincInitCachePathA for ANSI and ZincInitCachePathW for
// UTF-16. Call the setters inside the settings callback: the record is a local of DoWinMain, and
// CefInitialize reads it soon after the callback returns. ForceSettings runs in between, so a
// host's locale, session cookie and user preference values are replaced there.
ZINC_TEXT_SETTING(ZincInitCachePath, cache_path)
ZINC_TEXT_SETTING(ZincInitUserData, user_data_path)
ZINC_TEXT_SETTING(ZincInitUserAgent, user_agent)
ZINC_TEXT_SETTING(ZincInitProductVersion, product_version)
ZINC_TEXT_SETTING(ZincInitLocale, locale)
ZINC_TEXT_SETTING(ZincInitJavascriptFlags, javascript_flags)
ZINC_TEXT_SETTING(ZincInitAcceptLanguageList, accept_language_list)

ZINC_INT_SETTING(ZincInitWindowlessRenderingEnabled, int,
                 windowless_rendering_enabled)
ZINC_INT_SETTING(ZincInitPersistSessionCookies, int, persist_session_cookies)
ZINC_INT_SETTING(ZincInitPersistUserPreferences, int, persist_user_preferences)
ZINC_INT_SETTING(ZincInitPackloadingDisabled, int, pack_loading_disabled)
ZINC_INT_SETTING(ZincInitRemoteDebuggingPort, int, remote_debugging_port)
ZINC_INT_SETTING(ZincInitUncaughtExceptionStackSize, int,
                 uncaught_exception_stack_size)
ZINC_INT_SETTING(ZincInitIgnoreCertificateErrors, int,
                 ignore_certificate_errors)
ZINC_INT_SETTING(ZincInitBackgroundColor, unsigned int, background_color)
