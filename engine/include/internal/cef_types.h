// Plain C types of the API: records, enumerations and handles.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
#pragma once

#include <limits.h>
#include <stddef.h>
#include <stdint.h>

#include "include/base/cef_basictypes.h"
#include "include/base/cef_build.h"
#include "include/internal/cef_string.h"
#include "include/internal/cef_string_list.h"
#include "include/internal/cef_string_map.h"
#include "include/internal/cef_string_multimap.h"
#include "include/internal/cef_time.h"

#if defined(OS_WIN)
#include "include/internal/cef_types_win.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

// One byte per channel, alpha in the highest: 0xAARRGGBB. A zeroed color is therefore black with
// alpha 0, not opaque black.
typedef uint32 cef_color_t;

// For 0x80FF4020 the four getters give 0x80, 0xFF, 0x40 and 0x20. The mask drops the channels that
// the shift leaves above the wanted one.
#define CefColorGetA(color) (((color) >> 24) & 0xFF)
#define CefColorGetR(color) (((color) >> 16) & 0xFF)
#define CefColorGetG(color) (((color) >> 8) & 0xFF)
#define CefColorGetB(color) (((color) >> 0) & 0xFF)

// Builds an int64 from its low and high 32-bit halves, and takes them apart.
#define CefInt64Set(int32_low, int32_high)                          \
  static_cast<int64>((static_cast<uint32>(int32_low)) |             \
                     (static_cast<int64>(static_cast<int32>(int32_high))) \
                         << 32)
// The low half comes back signed: low bits 0xFFFFFFFF read as -1. CefInt64Set passes that half
// through uint32 first, so the -1 is not sign-extended over the high half and the round trip
// holds.
#define CefInt64GetLow(int64_val) static_cast<int32>(int64_val)
// The shift brings the high half down and the mask clears the copies of the sign bit above it;
// 0x100000002 gives 1.
#define CefInt64GetHigh(int64_val) \
  static_cast<int32>((static_cast<int64>(int64_val) >> 32) & 0xFFFFFFFFL)
// Each channel becomes unsigned before the shift, because 0xFF << 24 does not fit in a signed int.
// Channels are not masked, so they must be 0 to 255: a green of 256 would set the lowest bit of
// red.
#define CefColorSetARGB(a, r, g, b)                                       \
  static_cast<cef_color_t>(                                               \
      (static_cast<unsigned>(a) << 24) | (static_cast<unsigned>(r) << 16) | \
      (static_cast<unsigned>(g) << 8) | (static_cast<unsigned>(b) << 0))

// Values rise with severity, so they can be compared as thresholds. DISABLE is set well apart at
// 99, above ERROR at 4, which leaves room between them.
typedef enum {
  LOGSEVERITY_DEFAULT,
  LOGSEVERITY_VERBOSE,
  LOGSEVERITY_INFO,
  LOGSEVERITY_WARNING,
  LOGSEVERITY_ERROR,
  LOGSEVERITY_DISABLE = 99
} cef_log_severity_t;

// Three states, so do not test one as a boolean: STATE_DISABLED is 2 and would count as true. With
// DEFAULT at 0, a zeroed record asks for no change.
typedef enum {
  STATE_DEFAULT = 0,
  STATE_ENABLED,
  STATE_DISABLED,
} cef_state_t;

// Process-wide settings. The record crosses a C boundary by layout, so inserting or reordering a
// field moves the offsets of those after it, and both sides must be built with the same
// definition. The int switches are booleans.
typedef struct _cef_settings_t {
  // Holds sizeof the record as the caller compiled it, and stays first so that it can be read
  // whatever follows.
  size_t size;
  int single_process;
  int no_sandbox;
  cef_string_t browser_subprocess_path;
  int multi_threaded_message_loop;
  int windowless_rendering_enabled;
  int command_line_args_disabled;
  cef_string_t cache_path;
  cef_string_t user_data_path;
  int persist_session_cookies;
  int persist_user_preferences;
  cef_string_t user_agent;
  cef_string_t product_version;
  cef_string_t locale;
  cef_string_t log_file;
  cef_log_severity_t log_severity;
  cef_string_t javascript_flags;
  cef_string_t resources_dir_path;
  cef_string_t locales_dir_path;
  int pack_loading_disabled;
  int remote_debugging_port;
  // A number of stack frames, not of bytes.
  int uncaught_exception_stack_size;
  int context_safety_implementation;
  int ignore_certificate_errors;
  // In the 0xAARRGGBB form of cef_color_t.
  cef_color_t background_color;
  cef_string_t accept_language_list;
} cef_settings_t;

typedef enum {
  PID_BROWSER,
  PID_RENDERER,
} cef_process_id_t;

// In CEF's process model the threads from TID_UI to TID_IO belong to the browser process, and
// TID_RENDERER is the main thread of a render process.
typedef enum {
  TID_UI,

  TID_DB,

  TID_FILE,

  TID_FILE_USER_BLOCKING,

  TID_PROCESS_LAUNCHER,

  TID_CACHE,

  TID_IO,

  TID_RENDERER,
} cef_thread_id_t;

///
// Supported error code values (a selection of the network error list).
///
typedef enum {
  // Zero is the one value that is not a failure; the errors are negative. The numbers follow the
  // network error list, which is why they have gaps, and must not be renumbered to close them.
  ERR_NONE = 0,
  ERR_FAILED = -2,
  ERR_ABORTED = -3,
  ERR_INVALID_ARGUMENT = -4,
  ERR_INVALID_HANDLE = -5,
  ERR_FILE_NOT_FOUND = -6,
  ERR_TIMED_OUT = -7,
  ERR_FILE_TOO_BIG = -8,
  ERR_UNEXPECTED = -9,
  ERR_ACCESS_DENIED = -10,
  ERR_NOT_IMPLEMENTED = -11,
  ERR_CONNECTION_CLOSED = -100,
  ERR_CONNECTION_RESET = -101,
  ERR_CONNECTION_REFUSED = -102,
  ERR_CONNECTION_ABORTED = -103,
  ERR_CONNECTION_FAILED = -104,
  ERR_NAME_NOT_RESOLVED = -105,
  ERR_INTERNET_DISCONNECTED = -106,
  ERR_SSL_PROTOCOL_ERROR = -107,
  ERR_ADDRESS_INVALID = -108,
  ERR_ADDRESS_UNREACHABLE = -109,
  ERR_SSL_CLIENT_AUTH_CERT_NEEDED = -110,
  ERR_TUNNEL_CONNECTION_FAILED = -111,
  ERR_NO_SSL_VERSIONS_ENABLED = -112,
  ERR_SSL_VERSION_OR_CIPHER_MISMATCH = -113,
  ERR_SSL_RENEGOTIATION_REQUESTED = -114,
  // Certificate errors occupy -200 to -299; BEGIN and END bound the ones in
  // use.
  ERR_CERT_COMMON_NAME_INVALID = -200,
  // An alias, not a further error. The codes run downwards, so BEGIN is the largest number of the
  // range: a certificate error satisfies code <= ERR_CERT_BEGIN && code >= ERR_CERT_END, as -206
  // does.
  ERR_CERT_BEGIN = ERR_CERT_COMMON_NAME_INVALID,
  ERR_CERT_DATE_INVALID = -201,
  ERR_CERT_AUTHORITY_INVALID = -202,
  ERR_CERT_CONTAINS_ERRORS = -203,
  ERR_CERT_NO_REVOCATION_MECHANISM = -204,
  ERR_CERT_UNABLE_TO_CHECK_REVOCATION = -205,
  ERR_CERT_REVOKED = -206,
  ERR_CERT_INVALID = -207,
  ERR_CERT_WEAK_SIGNATURE_ALGORITHM = -208,
  // -209 has no name here but still falls inside the BEGIN to END test.
  ERR_CERT_NON_UNIQUE_NAME = -210,
  ERR_CERT_WEAK_KEY = -211,
  ERR_CERT_NAME_CONSTRAINT_VIOLATION = -212,
  ERR_CERT_VALIDITY_TOO_LONG = -213,
  // Equals the last code in use, so the bound is inclusive. A certificate code added below -213
  // has to move it.
  ERR_CERT_END = ERR_CERT_VALIDITY_TOO_LONG,
  ERR_INVALID_URL = -300,
  ERR_DISALLOWED_URL_SCHEME = -301,
  ERR_UNKNOWN_URL_SCHEME = -302,
  ERR_TOO_MANY_REDIRECTS = -310,
  ERR_UNSAFE_REDIRECT = -311,
  ERR_UNSAFE_PORT = -312,
  ERR_INVALID_RESPONSE = -320,
  ERR_INVALID_CHUNKED_ENCODING = -321,
  ERR_METHOD_NOT_SUPPORTED = -322,
  ERR_UNEXPECTED_PROXY_AUTH = -323,
  ERR_EMPTY_RESPONSE = -324,
  ERR_RESPONSE_HEADERS_TOO_BIG = -325,
  ERR_CACHE_MISS = -400,
  ERR_INSECURE_RESPONSE = -501,
} cef_errorcode_t;

typedef enum {
  NAVIGATION_LINK_CLICKED = 0,
  NAVIGATION_FORM_SUBMITTED,
  NAVIGATION_BACK_FORWARD,
  NAVIGATION_RELOAD,
  NAVIGATION_FORM_RESUBMITTED,
  NAVIGATION_OTHER,
} cef_navigation_type_t;

// The values are positions in this list, not percentages: SCALE_FACTOR_200P is 7.
typedef enum {
  SCALE_FACTOR_NONE = 0,
  SCALE_FACTOR_100P,
  SCALE_FACTOR_125P,
  SCALE_FACTOR_133P,
  SCALE_FACTOR_140P,
  SCALE_FACTOR_150P,
  SCALE_FACTOR_180P,
  SCALE_FACTOR_200P,
  SCALE_FACTOR_250P,
  SCALE_FACTOR_300P,
} cef_scale_factor_t;

// Bits to be combined: readable and writable from all contexts is 1 | 2 = 3.
typedef enum {
  V8_ACCESS_CONTROL_DEFAULT = 0,
  V8_ACCESS_CONTROL_ALL_CAN_READ = 1,
  V8_ACCESS_CONTROL_ALL_CAN_WRITE = 1 << 1,
  V8_ACCESS_CONTROL_PROHIBITS_OVERWRITING = 1 << 2
} cef_v8_accesscontrol_t;

// Each bit takes an ability away, so 0 is an ordinary property that can be written, enumerated and
// deleted. A fixed constant would be READONLY | DONTDELETE, 1 | 4 = 5.
typedef enum {
  V8_PROPERTY_ATTRIBUTE_NONE = 0,
  V8_PROPERTY_ATTRIBUTE_READONLY = 1 << 0,
  V8_PROPERTY_ATTRIBUTE_DONTENUM = 1 << 1,
  V8_PROPERTY_ATTRIBUTE_DONTDELETE = 1 << 2
} cef_v8_propertyattribute_t;

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Repeats a few fields of cef_settings_t under the same names, here for a single request context.
typedef struct _cef_request_context_settings_t {
  size_t size;
  cef_string_t cache_path;
  int persist_session_cookies;
  int persist_user_preferences;
  int ignore_certificate_errors;
  cef_string_t accept_language_list;
} cef_request_context_settings_t;

// Settings of one browser. The cef_state_t fields can each say "default", while the plain int
// fields have no such separate state.
typedef struct _cef_browser_settings_t {
  size_t size;
  int windowless_frame_rate;

  cef_string_t standard_font_family;
  cef_string_t fixed_font_family;
  cef_string_t serif_font_family;
  cef_string_t sans_serif_font_family;
  cef_string_t cursive_font_family;
  cef_string_t fantasy_font_family;
  int default_font_size;
  int default_fixed_font_size;
  int minimum_font_size;
  int minimum_logical_font_size;

  cef_string_t default_encoding;

  cef_state_t remote_fonts;
  cef_state_t javascript;
  cef_state_t javascript_open_windows;
  cef_state_t javascript_close_windows;
  cef_state_t javascript_access_clipboard;
  cef_state_t javascript_dom_paste;
  cef_state_t caret_browsing;
  cef_state_t plugins;
  // Wider than the next field: this one concerns access from file URLs to any origin, the next
  // only access to other file URLs.
  cef_state_t universal_access_from_file_urls;
  cef_state_t file_access_from_file_urls;
  // Governs the same-origin checks; STATE_DISABLED turns them off.
  cef_state_t web_security;
  cef_state_t image_loading;
  cef_state_t image_shrink_standalone_to_fit;
  cef_state_t text_area_resize;
  cef_state_t tab_to_links;
  cef_state_t local_storage;
  cef_state_t databases;
  cef_state_t application_cache;
  cef_state_t webgl;

  cef_color_t background_color;
  cef_string_t accept_language_list;
} cef_browser_settings_t;

// The window features a page asked for. Each position and size has a companion Set flag, because 0
// is a valid coordinate and cannot stand for "not given".
typedef struct _cef_popup_features_t {
  int x;
  int xSet;
  int y;
  int ySet;
  int width;
  int widthSet;
  int height;
  int heightSet;

  // From here on the flags have no Set companion, so a feature that was not mentioned cannot be
  // told from one that was refused.
  int menuBarVisible;
  int statusBarVisible;
  int toolBarVisible;
  int locationBarVisible;
  int scrollbarsVisible;
  int resizable;

  int fullscreen;
  int dialog;
  // A list handle, unlike the string records embedded in other structures here.
  cef_string_list_t additionalFeatures;
} cef_popup_features_t;

// Numbered by position, as are the other lists without explicit values; a new entry in the middle
// would change the numbers of those after it.
typedef enum {
  WOD_UNKNOWN,
  WOD_SUPPRESS_OPEN,
  WOD_CURRENT_TAB,
  WOD_SINGLETON_TAB,
  WOD_NEW_FOREGROUND_TAB,
  WOD_NEW_BACKGROUND_TAB,
  WOD_NEW_POPUP,
  WOD_NEW_WINDOW,
  WOD_SAVE_TO_DISK,
  WOD_OFF_THE_RECORD,
  WOD_IGNORE_ACTION
} cef_window_open_disposition_t;

typedef enum {
  PDF_PRINT_MARGIN_DEFAULT,
  PDF_PRINT_MARGIN_NONE,
  PDF_PRINT_MARGIN_MINIMUM,
  PDF_PRINT_MARGIN_CUSTOM,
} cef_pdf_print_margin_type_t;

// The four margins matter when margin_type is PDF_PRINT_MARGIN_CUSTOM; the other types choose
// margins themselves.
typedef struct _cef_pdf_print_settings_t {
  cef_string_t header_footer_title;
  cef_string_t header_footer_url;
  int page_width;
  int page_height;
  double margin_top;
  double margin_right;
  double margin_bottom;
  double margin_left;
  cef_pdf_print_margin_type_t margin_type;
  int header_footer_enabled;
  int selection_only;
  int landscape;
  int backgrounds_enabled;
} cef_pdf_print_settings_t;

typedef enum {
  DOM_DOCUMENT_TYPE_UNKNOWN = 0,
  DOM_DOCUMENT_TYPE_HTML,
  DOM_DOCUMENT_TYPE_XHTML,
  DOM_DOCUMENT_TYPE_PLUGIN,
} cef_dom_document_type_t;

// Not the DOM standard's nodeType numbers. They agree up to CDATA_SECTION, 4, and then part: a
// comment is 6 here and 8 in the DOM.
typedef enum {
  DOM_NODE_TYPE_UNSUPPORTED = 0,
  DOM_NODE_TYPE_ELEMENT,
  DOM_NODE_TYPE_ATTRIBUTE,
  DOM_NODE_TYPE_TEXT,
  DOM_NODE_TYPE_CDATA_SECTION,
  DOM_NODE_TYPE_PROCESSING_INSTRUCTIONS,
  DOM_NODE_TYPE_COMMENT,
  DOM_NODE_TYPE_DOCUMENT,
  DOM_NODE_TYPE_DOCUMENT_TYPE,
  DOM_NODE_TYPE_DOCUMENT_FRAGMENT,
} cef_dom_node_type_t;

typedef enum {
  PLUGIN_POLICY_ALLOW,
  PLUGIN_POLICY_DETECT_IMPORTANT,
  PLUGIN_POLICY_BLOCK,
  PLUGIN_POLICY_DISABLE,
} cef_plugin_policy_t;

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
extern "C" {
#endif

// INVALID and NULL differ: a null is a proper value, while INVALID, the zero value, means there is
// none.
typedef enum {
  VTYPE_INVALID = 0,
  VTYPE_NULL,
  VTYPE_BOOL,
  VTYPE_INT,
  VTYPE_DOUBLE,
  VTYPE_STRING,
  VTYPE_BINARY,
  VTYPE_DICTIONARY,
  VTYPE_LIST,
} cef_value_type_t;

typedef struct _cef_point_t {
  int x;
  int y;
} cef_point_t;

// Origin and extent, not two corners: x 10 with width 20 covers columns 10 to 29.
typedef struct _cef_rect_t {
  int x;
  int y;
  int width;
  int height;
} cef_rect_t;

typedef struct _cef_size_t {
  int width;
  int height;
} cef_size_t;

typedef struct _cef_draggable_region_t {
  cef_rect_t bounds;

  // Zero marks an area that must not drag the window, such as a button lying inside a draggable
  // title bar.
  int draggable;
} cef_draggable_region_t;

typedef struct _cef_screen_info_t {
  float device_scale_factor;

  // Bits per pixel over all channels, commonly 24, where depth_per_component counts a single
  // channel, commonly 8.
  int depth;

  int depth_per_component;

  int is_monochrome;

  cef_rect_t rect;

  // The part of rect left for windows once taskbars and the like are taken off, so it is never
  // meant to exceed rect.
  cef_rect_t available_rect;
} cef_screen_info_t;

typedef struct _cef_cookie_t {
  cef_string_t name;

  cef_string_t value;

  cef_string_t domain;

  cef_string_t path;

  // When set, the cookie is sent only over secure connections.
  int secure;

  // When set, page scripts cannot read the cookie.
  int httponly;

  cef_time_t creation;

  cef_time_t last_access;

  // Guards expires: read that field only when this is nonzero. Zero means a session cookie, which
  // has no expiry date.
  int has_expires;
  cef_time_t expires;
} cef_cookie_t;

typedef enum {
  TS_ABNORMAL_TERMINATION,

  TS_PROCESS_WAS_KILLED,

  TS_PROCESS_CRASHED,
} cef_termination_status_t;

///
// Path key values (used by CefGetPath).
///
typedef enum {
  PK_DIR_CURRENT,
  PK_DIR_EXE,
  PK_DIR_MODULE,
  PK_DIR_TEMP,
  PK_FILE_EXE,
  PK_FILE_MODULE,
  PK_LOCAL_APP_DATA,
  PK_USER_DATA,
} cef_path_key_t;

typedef enum {
  ST_LOCALSTORAGE = 0,
  ST_SESSIONSTORAGE,
} cef_storage_type_t;

typedef enum {
  MBT_LEFT = 0,
  MBT_MIDDLE,
  MBT_RIGHT,
} cef_mouse_button_type_t;

typedef struct _cef_mouse_event_t {
  int x;

  int y;

  // An OR of cef_event_flags_t bits; it is an integer because a combination is not itself a named
  // enumerator.
  uint32_t modifiers;
} cef_mouse_event_t;

typedef enum {
  PET_VIEW = 0,
  PET_POPUP,
} cef_paint_element_type_t;

// Keyboard and mouse state share one set of bits. Shift and Control held together are 2 | 4 = 6,
// and a drag with the left button adds 16.
typedef enum {
  EVENTFLAG_NONE = 0,
  EVENTFLAG_CAPS_LOCK_ON = 1 << 0,
  EVENTFLAG_SHIFT_DOWN = 1 << 1,
  EVENTFLAG_CONTROL_DOWN = 1 << 2,
  EVENTFLAG_ALT_DOWN = 1 << 3,
  EVENTFLAG_LEFT_MOUSE_BUTTON = 1 << 4,
  EVENTFLAG_MIDDLE_MOUSE_BUTTON = 1 << 5,
  EVENTFLAG_RIGHT_MOUSE_BUTTON = 1 << 6,
  EVENTFLAG_COMMAND_DOWN = 1 << 7,
  EVENTFLAG_NUM_LOCK_ON = 1 << 8,
  EVENTFLAG_IS_KEY_PAD = 1 << 9,
  // Tells which of two like keys was pressed, such as left or right Shift. It has nothing to do
  // with the left mouse button, which is 1 << 4.
  EVENTFLAG_IS_LEFT = 1 << 10,
  EVENTFLAG_IS_RIGHT = 1 << 11,
} cef_event_flags_t;

typedef enum {
  MENUITEMTYPE_NONE,
  MENUITEMTYPE_COMMAND,
  MENUITEMTYPE_CHECK,
  MENUITEMTYPE_RADIO,
  MENUITEMTYPE_SEPARATOR,
  MENUITEMTYPE_SUBMENU,
} cef_menu_item_type_t;

// What lies under the pointer, as bits, since several can hold at once: an image inside a link
// gives LINK | MEDIA, 4 | 8 = 12. The kind of media is then in cef_context_menu_media_type_t.
typedef enum {
  CM_TYPEFLAG_NONE = 0,
  CM_TYPEFLAG_PAGE = 1 << 0,
  CM_TYPEFLAG_FRAME = 1 << 1,
  CM_TYPEFLAG_LINK = 1 << 2,
  CM_TYPEFLAG_MEDIA = 1 << 3,
  CM_TYPEFLAG_SELECTION = 1 << 4,
  CM_TYPEFLAG_EDITABLE = 1 << 5,
} cef_context_menu_type_flags_t;

// Single values, not bits, unlike the flag lists on either side.
typedef enum {
  CM_MEDIATYPE_NONE,
  CM_MEDIATYPE_IMAGE,
  CM_MEDIATYPE_VIDEO,
  CM_MEDIATYPE_AUDIO,
  CM_MEDIATYPE_FILE,
  CM_MEDIATYPE_PLUGIN,
} cef_context_menu_media_type_t;

// State of the media element and the actions it allows, mixed in one set of bits. Test each with
// &, never by equality.
typedef enum {
  CM_MEDIAFLAG_NONE = 0,
  CM_MEDIAFLAG_ERROR = 1 << 0,
  CM_MEDIAFLAG_PAUSED = 1 << 1,
  CM_MEDIAFLAG_MUTED = 1 << 2,
  CM_MEDIAFLAG_LOOP = 1 << 3,
  CM_MEDIAFLAG_CAN_SAVE = 1 << 4,
  CM_MEDIAFLAG_HAS_AUDIO = 1 << 5,
  CM_MEDIAFLAG_HAS_VIDEO = 1 << 6,
  CM_MEDIAFLAG_CONTROL_ROOT_ELEMENT = 1 << 7,
  CM_MEDIAFLAG_CAN_PRINT = 1 << 8,
  CM_MEDIAFLAG_CAN_ROTATE = 1 << 9,
} cef_context_menu_media_state_flags_t;

typedef enum {
  CM_EDITFLAG_NONE = 0,
  CM_EDITFLAG_CAN_UNDO = 1 << 0,
  CM_EDITFLAG_CAN_REDO = 1 << 1,
  CM_EDITFLAG_CAN_CUT = 1 << 2,
  CM_EDITFLAG_CAN_COPY = 1 << 3,
  CM_EDITFLAG_CAN_PASTE = 1 << 4,
  CM_EDITFLAG_CAN_DELETE = 1 << 5,
  CM_EDITFLAG_CAN_SELECT_ALL = 1 << 6,
  CM_EDITFLAG_CAN_TRANSLATE = 1 << 7,
} cef_context_menu_edit_state_flags_t;

typedef enum {
  KEYEVENT_RAWKEYDOWN = 0,

  KEYEVENT_KEYDOWN,

  KEYEVENT_KEYUP,

  // Carries typed text rather than a key going down or up; one key press can bring both a key-down
  // event and this.
  KEYEVENT_CHAR
} cef_key_event_type_t;

typedef struct _cef_key_event_t {
  cef_key_event_type_t type;

  // An OR of cef_event_flags_t bits, as in cef_mouse_event_t.
  uint32_t modifiers;

  ///
  // The Windows virtual-key code of the key event, as the page's DOM key
  // events report it. On Windows it comes straight from the message.
  ///
  int windows_key_code;

  // The platform's own code for the key, so its meaning varies between systems, unlike
  // windows_key_code.
  int native_key_code;

  // Set for the key events that Windows delivers as WM_SYSKEYDOWN and its relatives, typically
  // those with Alt held.
  int is_system_key;

  // A single UTF-16 unit, so a character above U+FFFF does not fit in one event.
  char16 character;

  // The character as it would be without modifiers such as Control, though Shift still counts.
  char16 unmodified_character;

  int focus_on_editable_field;
} cef_key_event_t;

typedef enum {
  FOCUS_SOURCE_NAVIGATION = 0,
  FOCUS_SOURCE_SYSTEM,
} cef_focus_source_t;

typedef enum {
  JSDIALOGTYPE_ALERT = 0,
  JSDIALOGTYPE_CONFIRM,
  JSDIALOGTYPE_PROMPT,
} cef_jsdialog_type_t;

typedef enum {
  FILE_DIALOG_OPEN = 0,

  FILE_DIALOG_OPEN_MULTIPLE,

  FILE_DIALOG_OPEN_FOLDER,

  FILE_DIALOG_SAVE,

  // Splits a mode from its flags: the low byte is one of the four modes and the flags sit above
  // it. 0x02000003 & 0xFF gives 3, FILE_DIALOG_SAVE, with HIDEREADONLY set. Comparing the whole
  // value with a mode fails once a flag is present.
  FILE_DIALOG_TYPE_MASK = 0xFF,

  FILE_DIALOG_OVERWRITEPROMPT_FLAG = 0x01000000,

  FILE_DIALOG_HIDEREADONLY_FLAG = 0x02000000,
} cef_file_dialog_mode_t;

// Bits, so a source may allow several operations: copy or move is 1 | 16 = 17.
typedef enum {
  DRAG_OPERATION_NONE = 0,
  DRAG_OPERATION_COPY = 1,
  DRAG_OPERATION_LINK = 2,
  DRAG_OPERATION_GENERIC = 4,
  DRAG_OPERATION_PRIVATE = 8,
  DRAG_OPERATION_MOVE = 16,
  DRAG_OPERATION_DELETE = 32,
  // Sets all bits, not just the six named ones, which add up to 63. Test it with & rather than by
  // comparing sums.
  DRAG_OPERATION_EVERY = UINT_MAX
} cef_drag_operations_mask_t;

typedef enum {
  CT_POINTER = 0,
  CT_CROSS,
  CT_HAND,
  CT_IBEAM,
  CT_WAIT,
  CT_HELP,
  CT_EASTRESIZE,
  CT_NORTHRESIZE,
  CT_NORTHEASTRESIZE,
  CT_NORTHWESTRESIZE,
  CT_SOUTHRESIZE,
  CT_SOUTHEASTRESIZE,
  CT_SOUTHWESTRESIZE,
  CT_WESTRESIZE,
  CT_NORTHSOUTHRESIZE,
  CT_EASTWESTRESIZE,
  CT_NORTHEASTSOUTHWESTRESIZE,
  CT_NORTHWESTSOUTHEASTRESIZE,
  CT_COLUMNRESIZE,
  CT_ROWRESIZE,
  CT_MIDDLEPANNING,
  CT_EASTPANNING,
  CT_NORTHPANNING,
  CT_NORTHEASTPANNING,
  CT_NORTHWESTPANNING,
  CT_SOUTHPANNING,
  CT_SOUTHEASTPANNING,
  CT_SOUTHWESTPANNING,
  CT_WESTPANNING,
  CT_MOVE,
  CT_VERTICALTEXT,
  CT_CELL,
  CT_CONTEXTMENU,
  CT_ALIAS,
  CT_PROGRESS,
  CT_NODROP,
  CT_COPY,
  CT_NONE,
  CT_NOTALLOWED,
  CT_ZOOMIN,
  CT_ZOOMOUT,
  CT_GRAB,
  CT_GRABBING,
  // No built-in shape: the image is described by cef_cursor_info_t.
  CT_CUSTOM,
} cef_cursor_type_t;

// Image of a custom cursor. The hotspot is the point of the image that does the pointing. There is
// no length field, so the extent of buffer has to be worked out from size.
typedef struct _cef_cursor_info_t {
  cef_point_t hotspot;
  float image_scale_factor;
  void* buffer;
  cef_size_t size;
} cef_cursor_info_t;

typedef enum {
  // Navigation.
  MENU_ID_BACK = 100,
  MENU_ID_FORWARD = 101,
  MENU_ID_RELOAD = 102,
  MENU_ID_RELOAD_NOCACHE = 103,
  MENU_ID_STOPLOAD = 104,

  // Editing.
  MENU_ID_UNDO = 110,
  MENU_ID_REDO = 111,
  MENU_ID_CUT = 112,
  MENU_ID_COPY = 113,
  MENU_ID_PASTE = 114,
  MENU_ID_DELETE = 115,
  MENU_ID_SELECT_ALL = 116,

  MENU_ID_FIND = 130,
  MENU_ID_PRINT = 131,
  MENU_ID_VIEW_SOURCE = 132,

  // The suggestions are consecutive, so id - MENU_ID_SPELLCHECK_SUGGESTION_0 is the index of the
  // chosen one: 202 gives 2.
  MENU_ID_SPELLCHECK_SUGGESTION_0 = 200,
  MENU_ID_SPELLCHECK_SUGGESTION_1 = 201,
  MENU_ID_SPELLCHECK_SUGGESTION_2 = 202,
  MENU_ID_SPELLCHECK_SUGGESTION_3 = 203,
  MENU_ID_SPELLCHECK_SUGGESTION_4 = 204,
  // Alias of suggestion 4 that closes the range, both ends included. A sixth suggestion would
  // collide with 205, the next command.
  MENU_ID_SPELLCHECK_SUGGESTION_LAST = 204,
  MENU_ID_NO_SPELLING_SUGGESTIONS = 205,
  MENU_ID_ADD_TO_DICTIONARY = 206,

  MENU_ID_CUSTOM_FIRST = 220,
  MENU_ID_CUSTOM_LAST = 250,

  // Applications take the ids of their own commands from this range, both ends included, which
  // keeps them clear of the built-in ids above.
  MENU_ID_USER_FIRST = 26500,
  MENU_ID_USER_LAST = 28500,
} cef_menu_id_t;

typedef enum {
  // Not a failure: the filter has done what it can for now and expects to be called again.
  RESPONSE_FILTER_NEED_MORE_DATA,

  RESPONSE_FILTER_DONE,

  RESPONSE_FILTER_ERROR
} cef_response_filter_status_t;

typedef enum {
  RV_CANCEL = 0,

  RV_CONTINUE,

  // The decision comes later, through a callback, and the request waits until then.
  RV_CONTINUE_ASYNC,
} cef_return_value_t;

typedef enum {
  REFERRER_POLICY_ALWAYS,

  REFERRER_POLICY_DEFAULT,

  // Withholds the referrer when going from HTTPS to HTTP.
  REFERRER_POLICY_NO_REFERRER_WHEN_DOWNGRADE,

  REFERRER_POLICY_NEVER,

  // Sends only scheme, host and port, without path or query.
  REFERRER_POLICY_ORIGIN,

  // The full URL within the same origin, only the origin elsewhere.
  REFERRER_POLICY_ORIGIN_WHEN_CROSS_ORIGIN,
} cef_referrer_policy_t;

typedef enum {
  PDE_TYPE_EMPTY = 0,
  PDE_TYPE_BYTES,
  PDE_TYPE_FILE,
} cef_postdataelement_type_t;

typedef enum {
  RT_MAIN_FRAME = 0,

  RT_SUB_FRAME,

  RT_STYLESHEET,

  RT_SCRIPT,

  RT_IMAGE,

  ///
  // Font.
  ///
  RT_FONT_RESOURCE,

  // For a subresource that has no more exact type in this list.
  RT_SUB_RESOURCE,

  RT_OBJECT,

  RT_MEDIA,

  RT_WORKER,

  RT_SHARED_WORKER,

  RT_PREFETCH,

  ///
  // Favicon.
  ///
  RT_FAVICON,

  RT_XHR,

  RT_PING,

  RT_SERVICE_WORKER,

  ///
  // A report of a content-security-policy violation.
  ///
  RT_CSP_REPORT,

  ///
  // A resource a plugin asked for.
  ///
  RT_PLUGIN_RESOURCE,
} cef_resource_type_t;

// A source in the low byte, with qualifier flags above it. The sources are numbered with gaps, so
// a value such as 2 has no name here.
typedef enum {
  TT_LINK = 0,

  TT_EXPLICIT = 1,

  // The page loaded the subframe by itself; MANUAL_SUBFRAME is for one the user navigated.
  TT_AUTO_SUBFRAME = 3,

  TT_MANUAL_SUBFRAME = 4,

  TT_FORM_SUBMIT = 7,

  TT_RELOAD = 8,

  // Apply it before comparing with a source: 0x01000001 & 0xFF is 1, TT_EXPLICIT, and the rest is
  // TT_FORWARD_BACK_FLAG.
  TT_SOURCE_MASK = 0xFF,

  TT_BLOCKED_FLAG = 0x00800000,

  TT_FORWARD_BACK_FLAG = 0x01000000,

  TT_CHAIN_START_FLAG = 0x10000000,

  TT_CHAIN_END_FLAG = 0x20000000,

  TT_CLIENT_REDIRECT_FLAG = 0x40000000,

  // The top bit of 32, so a value holding it is negative when kept in a signed int. Test with !=
  // 0, not > 0.
  TT_SERVER_REDIRECT_FLAG = 0x80000000,

  // CLIENT_REDIRECT and SERVER_REDIRECT together, 0x40000000 | 0x80000000; a nonzero result of &
  // means either kind.
  TT_IS_REDIRECT_MASK = 0xC0000000,

  // The complement of TT_SOURCE_MASK within 32 bits.
  TT_QUALIFIER_MASK = 0xFFFFFF00,
} cef_transition_type_t;

// Bits to be combined. Positions 2, 4 and 5 have no name here, so REPORT_UPLOAD_PROGRESS is 8 and
// NO_DOWNLOAD_DATA is 64.
typedef enum {
  UR_FLAG_NONE = 0,

  UR_FLAG_SKIP_CACHE = 1 << 0,

  UR_FLAG_ALLOW_CACHED_CREDENTIALS = 1 << 1,

  UR_FLAG_REPORT_UPLOAD_PROGRESS = 1 << 3,

  UR_FLAG_NO_DOWNLOAD_DATA = 1 << 6,

  UR_FLAG_NO_RETRY_ON_5XX = 1 << 7,
} cef_urlrequest_flags_t;

typedef enum {
  UR_UNKNOWN = 0,

  UR_SUCCESS,

  UR_IO_PENDING,

  UR_CANCELED,

  UR_FAILED,
} cef_urlrequest_status_t;

///
// Bits of a certificate's status; several may be set at once.
///
typedef enum {
  // Up to bit 11 the bit's position is the distance of the matching error code from -200: REVOKED
  // is bit 6 and ERR_CERT_REVOKED is -206.
  CERT_STATUS_NONE = 0,
  CERT_STATUS_COMMON_NAME_INVALID = 1 << 0,
  CERT_STATUS_DATE_INVALID = 1 << 1,
  CERT_STATUS_AUTHORITY_INVALID = 1 << 2,
  // 1 << 3 is not used.
  CERT_STATUS_NO_REVOCATION_MECHANISM = 1 << 4,
  CERT_STATUS_UNABLE_TO_CHECK_REVOCATION = 1 << 5,
  CERT_STATUS_REVOKED = 1 << 6,
  CERT_STATUS_INVALID = 1 << 7,
  CERT_STATUS_WEAK_SIGNATURE_ALGORITHM = 1 << 8,
  // 1 << 9 is not used.
  CERT_STATUS_NON_UNIQUE_NAME = 1 << 10,
  CERT_STATUS_WEAK_KEY = 1 << 11,
  // 1 << 12 is not used.
  CERT_STATUS_PINNED_KEY_MISSING = 1 << 13,
  // Here the match with the error codes ends: this is bit 14, but its code is -212. Do not compute
  // one from the other beyond bit 11.
  CERT_STATUS_NAME_CONSTRAINT_VIOLATION = 1 << 14,
  CERT_STATUS_VALIDITY_TOO_LONG = 1 << 15,
  // Flags, not errors.
  CERT_STATUS_IS_EV = 1 << 16,
  CERT_STATUS_REV_CHECKING_ENABLED = 1 << 17,
  // 1 << 18 is not used.
  CERT_STATUS_SHA1_SIGNATURE_PRESENT = 1 << 19,
  CERT_STATUS_CT_COMPLIANCE_FAILED = 1 << 20,
} cef_cert_status_t;

///
// Kind of DOM event, as bits.
///
typedef enum {
  // No bit at all, so it cannot be found with &; compare with 0 instead.
  DOM_EVENT_CATEGORY_UNKNOWN = 0x0,
  DOM_EVENT_CATEGORY_UI = 0x1,
  DOM_EVENT_CATEGORY_MOUSE = 0x2,
  DOM_EVENT_CATEGORY_MUTATION = 0x4,
  DOM_EVENT_CATEGORY_KEYBOARD = 0x8,
  DOM_EVENT_CATEGORY_TEXT = 0x10,
  DOM_EVENT_CATEGORY_COMPOSITION = 0x20,
  DOM_EVENT_CATEGORY_DRAG = 0x40,
  DOM_EVENT_CATEGORY_CLIPBOARD = 0x80,
  DOM_EVENT_CATEGORY_MESSAGE = 0x100,
  DOM_EVENT_CATEGORY_WHEEL = 0x200,
  DOM_EVENT_CATEGORY_BEFORE_TEXT_INSERTED = 0x400,
  DOM_EVENT_CATEGORY_OVERFLOW = 0x800,
  DOM_EVENT_CATEGORY_PAGE_TRANSITION = 0x1000,
  DOM_EVENT_CATEGORY_POPSTATE = 0x2000,
  DOM_EVENT_CATEGORY_PROGRESS = 0x4000,
  DOM_EVENT_CATEGORY_XMLHTTPREQUEST_PROGRESS = 0x8000,
} cef_dom_event_category_t;

///
// Where in its travel through the tree a DOM event is.
///
typedef enum {
  // The numbers agree with the DOM's own eventPhase: 1 capturing, 2 at the target, 3 bubbling.
  DOM_EVENT_PHASE_UNKNOWN = 0,
  DOM_EVENT_PHASE_CAPTURING,
  DOM_EVENT_PHASE_AT_TARGET,
  DOM_EVENT_PHASE_BUBBLING,
} cef_dom_event_phase_t;

///
// A printer's color model.
///
typedef enum {
  COLOR_MODEL_UNKNOWN,
  COLOR_MODEL_GRAY,
  COLOR_MODEL_COLOR,
  COLOR_MODEL_CMYK,
  COLOR_MODEL_CMY,
  // The letters give the order of the inks: the same four as CMYK, with black first.
  COLOR_MODEL_KCMY,
  COLOR_MODEL_CMY_K,  // CMY and a separate black.
  COLOR_MODEL_BLACK,
  COLOR_MODEL_GRAYSCALE,
  COLOR_MODEL_RGB,
  COLOR_MODEL_RGB16,
  COLOR_MODEL_RGBA,
  // The remaining names are those printer description files use.
  COLOR_MODEL_COLORMODE_COLOR,
  COLOR_MODEL_COLORMODE_MONOCHROME,
  COLOR_MODEL_HP_COLOR_COLOR,
  COLOR_MODEL_HP_COLOR_BLACK,
  COLOR_MODEL_PRINTOUTMODE_NORMAL,
  COLOR_MODEL_PRINTOUTMODE_NORMAL_GRAY,
  COLOR_MODEL_PROCESSCOLORMODEL_CMYK,
  COLOR_MODEL_PROCESSCOLORMODEL_GREYSCALE,
  COLOR_MODEL_PROCESSCOLORMODEL_RGB,
} cef_color_model_t;

///
// Two-sided printing.
///
typedef enum {
  // Starts at -1 so that SIMPLEX is 0. A zeroed value therefore means one-sided, not unknown.
  DUPLEX_MODE_UNKNOWN = -1,
  DUPLEX_MODE_SIMPLEX,
  DUPLEX_MODE_LONG_EDGE,
  DUPLEX_MODE_SHORT_EDGE,
} cef_duplex_mode_t;

///
// A range of printed pages, both ends included.
///
typedef struct _cef_page_range_t {
  // As both ends count, the number of pages is to - from + 1: from 3 to 5 is three pages.
  int from;
  int to;
} cef_page_range_t;

///
// Why a position could not be had (the names keep their historic spelling).
///
typedef enum {
  GEOPOSITON_ERROR_NONE = 0,
  GEOPOSITON_ERROR_PERMISSION_DENIED,
  GEOPOSITON_ERROR_POSITION_UNAVAILABLE,
  GEOPOSITON_ERROR_TIMEOUT,
} cef_geoposition_error_code_t;

///
// A geographic position: degrees, metres, metres per second.
///
typedef struct _cef_geoposition_t {
  double latitude;
  double longitude;
  double altitude;           // Above the WGS84 ellipsoid.
  double accuracy;           // Of latitude and longitude.
  double altitude_accuracy;  // Of altitude.
  double heading;            // Clockwise from true north, 0 to 360.
  double speed;              // Over the ground.
  cef_time_t timestamp;
  // Check this before using the coordinates: 0, 0 is a real place and does not signal failure.
  cef_geoposition_error_code_t error_code;
  cef_string_t error_message;  // For people, not for programs.
} cef_geoposition_t;

///
// The parts of a URL, as CefParseURL splits it and CefCreateURL joins it.
///
typedef struct _cef_urlparts_t {
  cef_string_t spec;      // The whole URL, normalized.
  cef_string_t scheme;    // "http", "file", ...
  cef_string_t username;
  cef_string_t password;
  cef_string_t host;      // A name or an IP address.
  // Text like the other parts, not a number.
  cef_string_t port;
  cef_string_t origin;    // scheme://host:port/ of a standard URL.
  cef_string_t path;      // Begins with '/'.
  cef_string_t query;     // Without the '?'.
} cef_urlparts_t;

///
// What CefURIDecode turns back from its escaped form, as bits.
///
typedef enum {
  UU_NONE = 0,                     // Nothing.
  // The "also" rules below are added to this one: NORMAL | SPACES, 1 | 2 = 3, turns a%20b into "a
  // b".
  UU_NORMAL = 1,                   // Everything that is safe in a URL.
  UU_SPACES = 2,                   // Also spaces.
  UU_URL_SPECIAL_CHARS = 4,        // Also characters that change a URL's
                                   // meaning (?, #, /, ...).
  UU_CONTROL_CHARS = 8,            // Also control characters.
  UU_REPLACE_PLUS_WITH_SPACE = 16, // '+' becomes a space (form data).
} cef_uri_unescape_rule_t;

///
// How CefParseJSON reads.
///
typedef enum {
  JSON_PARSER_RFC = 0,                     // Strict JSON.
  // Accepts [1,2,], which strict JSON refuses.
  JSON_PARSER_ALLOW_TRAILING_COMMAS = 1 << 0,  // A comma may end a list.
} cef_json_parser_options_t;

///
// Why CefParseJSONAndReturnError failed.
///
typedef enum {
  JSON_NO_ERROR = 0,
  JSON_INVALID_ESCAPE,
  JSON_SYNTAX_ERROR,
  JSON_UNEXPECTED_TOKEN,
  JSON_TRAILING_COMMA,
  JSON_TOO_MUCH_NESTING,
  JSON_UNEXPECTED_DATA_AFTER_ROOT,
  JSON_UNSUPPORTED_ENCODING,
  JSON_UNQUOTED_DICTIONARY_KEY,
  // Not an error but the number of codes, 9 counting JSON_NO_ERROR. It must stay last, so new
  // codes go before it.
  JSON_PARSE_ERROR_COUNT
} cef_json_parser_error_t;

///
// How CefWriteJSON writes, as bits.
///
typedef enum {
  JSON_WRITER_DEFAULT = 0,
  JSON_WRITER_OMIT_BINARY_VALUES = 1 << 0,  // Skip binaries instead of
                                            // failing.
  JSON_WRITER_OMIT_DOUBLE_TYPE_PRESERVATION = 1 << 1,  // Write 1.0 as 1.
  // Combines with the others: indented output without binaries is 4 | 1 = 5.
  JSON_WRITER_PRETTY_PRINT = 1 << 2,        // Indent and end lines.
} cef_json_writer_options_t;

///
// The text encoding an XML reader expects.
///
typedef enum {
  XML_ENCODING_NONE = 0,
  XML_ENCODING_UTF8,
  // The two UTF-16 forms differ in byte order: "A" is 41 00 here and 00 41 in UTF16BE.
  XML_ENCODING_UTF16LE,
  XML_ENCODING_UTF16BE,
  XML_ENCODING_ASCII,
} cef_xml_encoding_type_t;

///
// Kinds of node an XML reader stops at.
///
typedef enum {
  XML_NODE_UNSUPPORTED = 0,
  XML_NODE_PROCESSING_INSTRUCTION,
  XML_NODE_DOCUMENT_TYPE,
  // An element's start and end are separate kinds, so a reader can follow nesting by counting
  // them.
  XML_NODE_ELEMENT_START,
  XML_NODE_ELEMENT_END,
  XML_NODE_ATTRIBUTE,
  XML_NODE_TEXT,
  XML_NODE_CDATA,
  XML_NODE_ENTITY_REFERENCE,
  XML_NODE_WHITESPACE,
  XML_NODE_COMMENT,
} cef_xml_node_type_t;

#ifdef __cplusplus
}
#endif

#endif
