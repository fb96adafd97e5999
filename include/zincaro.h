/*
** libzincaro: a flat C interface to the Chromium Embedded Framework 3.2623.
**
** A host loads libzincaro.dll, hands it one table of callbacks with ZincBind,
** starts the browser runtime with ZincDoWinMain and from then on drives
** browsers, frames, script, cookies, requests and downloads through the
** exports below. Every CEF event the host hears about arrives through one
** slot of the callback table, on the CEF thread that raised it.
**
** Conventions that hold for every export:
**
**   - Exports are cdecl (the caller removes the arguments). Host functions the
**     library calls (the callback table, the settings callback, result
**     callbacks) are stdcall (WINAPI).
**   - CEF objects are handles: reference-counted, released with ZincRelease.
**     A handle a callback receives is lent for the call; ZincAddRef keeps it.
**     A handle an export returns carries one reference the caller owns.
**   - Records and containers an export creates (vectors, dictionaries,
**     cursors, ...) belong to the host until it passes them to their family's
**     Destory/Erase export. They are not reference counted.
**   - "A" exports take and return text in the system ANSI code page, "W"
**     exports UTF-16, except where a line below says UTF-8.
**   - Text getters take (..., buffer, size) last. They return the full length
**     of the text (bytes for A, UTF-16 code units for W) and, when size > 0,
**     copy the first min(length, size) characters to the buffer without a
**     terminating NUL. Call with size 0 to learn the length, then with a
**     zero-filled buffer of length + 1 characters; or zero a buffer of n
**     characters and pass n - 1, so that a text cut short still ends in a
**     NUL. An empty text returns 0 and leaves the buffer as it was: a
**     buffer not zeroed first keeps whatever it held.
**   - A null handle never faults: getters return 0, false or null, setters do
**     nothing. Nothing is logged and no error is reported but by the result.
**   - Text handed to callbacks is ANSI, NUL-terminated, owned by the library
**     and valid only during the call.
*/
#ifndef ZINCARO_H
#define ZINCARO_H

#include <stddef.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_MSC_VER) || defined(__MINGW32__)
#define ZINC_API __cdecl
#define ZINC_CALLBACK __stdcall
#else
#define ZINC_API
#define ZINC_CALLBACK
#endif

#ifdef __cplusplus
#define ZINC_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define ZINC_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* A boolean passed to or returned by a callback: only the low 8 bits count. */
typedef int ZincBool;

/* A one-byte boolean that a callback may write through its address. */
typedef unsigned char ZincBool8;

/* Handles of CEF objects (reference counted). */
typedef struct ZincBrowser ZincBrowser;
typedef struct ZincBrowserHost ZincBrowserHost;
typedef struct ZincFrame ZincFrame;
typedef struct ZincRequest ZincRequest;
typedef struct ZincResponse ZincResponse;
typedef struct ZincPostData ZincPostData;
typedef struct ZincPostDataElement ZincPostDataElement;
typedef struct ZincDownloadItem ZincDownloadItem;
typedef struct ZincBeforeDownloadCallback ZincBeforeDownloadCallback;
typedef struct ZincDownloadItemCallback ZincDownloadItemCallback;
typedef struct ZincAuthCallback ZincAuthCallback;
typedef struct ZincFileDialogCallback ZincFileDialogCallback;
typedef struct ZincJSDialogCallback ZincJSDialogCallback;
typedef struct ZincCookieManager ZincCookieManager;
typedef struct ZincRequestContext ZincRequestContext;
typedef struct ZincCommandLine ZincCommandLine;

/* Records and containers owned by the host (not reference counted). */
typedef struct ZincSettings ZincSettings; /* a CefSettings: cef_settings_t at +4 */
typedef struct ZincStrVector ZincStrVector;
typedef struct ZincInt64Vector ZincInt64Vector;
typedef struct ZincStrDict ZincStrDict;
typedef struct ZincStrDictEx ZincStrDictEx;
typedef struct ZincStrDictCursor ZincStrDictCursor;
typedef struct ZincStrDictExCursor ZincStrDictExCursor;
typedef struct ZincV8Value ZincV8Value;
typedef struct ZincWindow ZincWindow;
typedef struct ZincTypeBs ZincTypeBs;
typedef struct ZincTypeRcs ZincTypeRcs;
typedef struct ZincTypePf ZincTypePf;

/*
** Key events.
**
** A key event, laid out as CEF's cef_key_event_t: what callback slot 26
** receives and ZincBrowserHostSendKeyEvent sends. |type| is a
** cef_key_event_type_t, |modifiers| a set of cef_event_flags_t bits.
*/
typedef struct ZincKeyEvent {
  int type;                      /* 0 raw key down, 1 key down, 2 key up, 3 char */
  unsigned int modifiers;        /* cef_event_flags_t bits */
  int windows_key_code;          /* virtual-key code */
  int native_key_code;           /* the message's lParam */
  int is_system_key;             /* WM_SYSKEY* / WM_SYSCHAR */
  unsigned short character;      /* the character the key produced */
  unsigned short unmodified_character; /* the same without modifiers */
  int focus_on_editable_field;   /* true when an editable field has focus */
} ZincKeyEvent;

ZINC_STATIC_ASSERT(sizeof(ZincKeyEvent) == 28, "cef_key_event_t is 28 bytes");
ZINC_STATIC_ASSERT(offsetof(ZincKeyEvent, character) == 20, "key layout");
ZINC_STATIC_ASSERT(offsetof(ZincKeyEvent, focus_on_editable_field) == 24,
                   "key layout");

/*
** Captured response bodies.
**
** A response body captured for callback slot 23: kind (always 1), the byte
** count, then the bytes. It exists only during the call.
*/
typedef struct ZincCapturedBody {
  int kind;
  unsigned int size;
  unsigned char data[1]; /* |size| bytes */
} ZincCapturedBody;

ZINC_STATIC_ASSERT(offsetof(ZincCapturedBody, size) == 4, "body layout");
ZINC_STATIC_ASSERT(offsetof(ZincCapturedBody, data) == 8, "body layout");

/*
** The callback table.
**
** 31 stdcall function pointers in slot order, handed over with ZincBind. A
** null slot means the host does not handle the event and the library applies
** its default. Each slot's comment in ZincCallbackTable gives its index and
** the thread it runs on: CEF's UI, IO or render thread, or, for slot 0, the
** host's thread during ZincDoWinMain (CEF processes the command line there,
** in the browser process and in a sub-process). Calls on different threads
** overlap.
**
** Every slot is a ZINC_CALLBACK (stdcall) function. A ZincBool result counts
** by its low byte only (0 is false). Handles, texts, lists and records a
** slot receives are lent for the call: the library holds them until the
** slot returns, and the host takes its own reference (ZincAddRef) or copy to
** keep one longer. Texts are ANSI and NUL-terminated; a text CEF does not
** have arrives empty, except where a group below says null. Where a slot
** passes a CEF enumeration as an int, the group names its type; the values
** are CEF's (see the reference's page of CEF enumerations). The end of a
** render process (cef_termination_status_t) reaches no slot.
*/

/*
** Application (slots 0 and 1).
**
** Slot 0 gets the process type (null in the browser process, CEF's type in a
** sub-process) and the command line CEF is about to use, which the host may
** still change with the ZincCommandLine exports during the call. Slot 1 runs
** once, on CEF's UI thread, when CEF is ready for browsers. No results.
*/
typedef void(ZINC_CALLBACK* ZincOnBeforeCommandLineProcessingFn)(
    const char* process_type, ZincCommandLine* command_line);
typedef void(ZINC_CALLBACK* ZincOnContextInitializedFn)(void);

/*
** Display (slots 2-7).
**
** UI thread. No slot is called for an empty URL, title, text or console
** message. Slot 4's list is CEF's own: read it during the call, never change
** or free it. Slot 6 receives tooltip and status texts alike. Slot 7: |level|
** is always -1 (CEF gives none); |source| is "about:blank" when CEF names no
** source; the result true keeps CEF from writing the message to its own
** console output, false (or no slot) lets it.
*/
typedef void(ZINC_CALLBACK* ZincOnAddressChangeFn)(ZincBrowser* browser,
                                                    ZincFrame* frame,
                                                    const char* url);
typedef void(ZINC_CALLBACK* ZincOnTitleChangeFn)(ZincBrowser* browser,
                                                  const char* title);
typedef void(ZINC_CALLBACK* ZincOnFaviconURLChangeFn)(ZincBrowser* browser,
                                                       ZincStrVector* icon_urls);
typedef void(ZINC_CALLBACK* ZincOnFullscreenModeChangeFn)(ZincBrowser* browser,
                                                           ZincBool fullscreen);
typedef void(ZINC_CALLBACK* ZincOnTooltipFn)(ZincBrowser* browser,
                                              const char* text);
typedef ZincBool(ZINC_CALLBACK* ZincOnConsoleMessageFn)(ZincBrowser* browser,
                                                        int level,
                                                        const char* message,
                                                        const char* source,
                                                        int line);

/*
** Life span (slots 8-11).
**
** Slot 8 (IO thread) is asked before a popup opens: |target_disposition| is a
** cef_window_open_disposition_t; during the call the host may edit the window
** info and browser settings with their setters (the popup is made as it leaves
** them) and write the one byte at |no_javascript_access|; the features record
** says what the page asked for and nothing written to it is read back. The
** result true cancels the popup. Slots 9-11 run on the UI thread. Slot 9 comes
** after the browser entered the registry, slot 11 before it leaves it. Slot
** 10's result true means the host closes the browser itself (the library then
** leaves its window alone); false, or no slot, lets the library hide the
** window, take it out of the host's window and let CEF close it.
*/
typedef ZincBool(ZINC_CALLBACK* ZincOnBeforePopupFn)(
    ZincBrowser* browser, ZincFrame* frame, const char* target_url,
    const char* target_frame_name, int target_disposition,
    ZincBool user_gesture, ZincTypePf* popup_features, ZincWindow* window_info,
    ZincTypeBs* settings, ZincBool8* no_javascript_access);
typedef void(ZINC_CALLBACK* ZincOnAfterCreatedFn)(ZincBrowser* browser);
typedef ZincBool(ZINC_CALLBACK* ZincDoCloseFn)(ZincBrowser* browser);
typedef void(ZINC_CALLBACK* ZincOnBeforeCloseFn)(ZincBrowser* browser);

/*
** Load (slots 12-15).
**
** UI thread. No results. Slot 13's |zero| is always 0 (in place of the
** transition type CEF 3.2623 does not give). Slot 14 gets the HTTP status code
** CEF reports. Slot 15 gets a cef_errorcode_t and texts that are null when CEF
** has none; a load aborted by a navigation (-3) never reaches it.
*/
typedef void(ZINC_CALLBACK* ZincOnLoadingStateChangeFn)(ZincBrowser* browser,
                                                         ZincBool is_loading,
                                                         ZincBool can_go_back,
                                                         ZincBool can_go_forward);
typedef void(ZINC_CALLBACK* ZincOnLoadStartFn)(ZincBrowser* browser,
                                                ZincFrame* frame, int zero);
typedef void(ZINC_CALLBACK* ZincOnLoadEndFn)(ZincBrowser* browser,
                                              ZincFrame* frame,
                                              int http_status_code);
typedef void(ZINC_CALLBACK* ZincOnLoadErrorFn)(ZincBrowser* browser,
                                                ZincFrame* frame,
                                                int error_code,
                                                const char* error_text,
                                                const char* failed_url);

/*
** Script (slots 16-20).
**
** Render thread. Slot 16 tells of a new script context: only
** inside it do the ZincV8Spec exports install bindings. Slots 18-20 serve the
** bindings, and |object_name| says which published object is accessed, so
** that one set of slots serves every object. It is the text of the object's
** "__v8_spec_" property: a plain string property that
** ZincV8SpecCreateAccessor gives each object it publishes, holding the name
** it was published under (here in ANSI). Page script sees it like any other
** property and may change or delete it; the slots report what it holds at
** the time of the access, and "" when it is missing or not a string. A
** function reports the object it is called on: "" when it is called without
** one (var f = app.f; f()), since its receiver is then the window. Slot 18's and 20's |result| lists arrive empty:
** the host appends the value (ZincV8ValueSetValue; only the first counts).
** Slot 19's |value| and slot 20's |arguments| are CEF's own, read-only. Each
** result is CEF's accessor or handler result: true when the host handled the
** access (and gave a value where one is read), false to leave it unhandled.
*/
typedef void(ZINC_CALLBACK* ZincOnContextCreatedFn)(ZincBrowser* browser);
typedef void(ZINC_CALLBACK* ZincOnContextReleasedFn)(ZincBrowser* browser);
typedef ZincBool(ZINC_CALLBACK* ZincV8AccessorGetFn)(const char* object_name,
                                                     const char* name,
                                                     ZincV8Value* result);
typedef ZincBool(ZINC_CALLBACK* ZincV8AccessorSetFn)(const char* object_name,
                                                     const char* name,
                                                     ZincV8Value* value);
typedef ZincBool(ZINC_CALLBACK* ZincV8HandlerExecuteFn)(
    const char* object_name, const char* function_name, int argument_count,
    ZincV8Value* arguments, ZincV8Value* result);

/*
** Requests (slots 21-23 and 30).
**
** IO thread. Slot 21 gets the request as it will be sent: the host may change
** it with the ZincRequest exports; the result true lets it go, false cancels
** it. |capture_body| points to an int holding 0: setting it non-zero asks for
** the response body, which slot 23 then receives as a ZincCapturedBody
** (otherwise null there). Slot 22 may replace the redirect target by calling
** |set_url| with a new ANSI URL and the |setter_context| it received, during
** the call only; the last call wins, and a null text or context does nothing.
** Slot 23's |status| is a cef_urlrequest_status_t. Slot 30's result true means
** the host will answer through the callback; false cancels the request.
*/
typedef void(ZINC_CALLBACK* ZincUrlSetter)(const char* new_url, void* context);

typedef ZincBool(ZINC_CALLBACK* ZincOnBeforeResourceLoadFn)(ZincBrowser* browser,
                                                            ZincFrame* frame,
                                                            ZincRequest* request,
                                                            int* capture_body);
typedef void(ZINC_CALLBACK* ZincOnResourceRedirectFn)(ZincBrowser* browser,
                                                       ZincFrame* frame,
                                                       ZincRequest* request,
                                                       ZincUrlSetter set_url,
                                                       void* setter_context);
typedef void(ZINC_CALLBACK* ZincOnResourceLoadCompleteFn)(
    ZincBrowser* browser, ZincFrame* frame, ZincRequest* request,
    ZincResponse* response, int status, long long received_content_length,
    ZincCapturedBody* body);
typedef ZincBool(ZINC_CALLBACK* ZincGetAuthCredentialsFn)(
    ZincBrowser* browser, ZincFrame* frame, ZincBool is_proxy,
    const char* host, int port, const char* realm, const char* scheme,
    ZincAuthCallback* callback);


/*
** Dialogs, keys, downloads and the context menu (slots 24-29).
**
** UI thread. A true result from 24 or 25 means the host shows the dialog and
** answers through the callback (which it may keep with ZincAddRef); false, or
** no slot, leaves it to CEF. Slot 24's |dialog_type| is a cef_jsdialog_type_t,
** slot 25's |mode| a cef_file_dialog_mode_t and its filter list CEF's own,
** read-only. Slot 26 gets a copy of the key event; the host may write the one
** byte at |is_keyboard_shortcut|; true means it consumed the key. Slot 27's
** callback continues the download (ZincDownloadCallbackContinue), slot 28's
** pauses, resumes or cancels it. Slot 29's true means CEF shows no menu of its
** own; |x| and |y| are the menu's position.
*/
typedef ZincBool(ZINC_CALLBACK* ZincOnJSDialogFn)(
    ZincBrowser* browser, const char* origin_url, const char* accept_lang,
    int dialog_type, const char* message_text, const char* default_prompt_text,
    ZincJSDialogCallback* callback);
typedef ZincBool(ZINC_CALLBACK* ZincOnFileDialogFn)(
    ZincBrowser* browser, int mode, const char* title,
    const char* default_file_path, ZincStrVector* accept_filters,
    int selected_accept_filter, ZincFileDialogCallback* callback);
typedef ZincBool(ZINC_CALLBACK* ZincOnPreKeyEventFn)(ZincBrowser* browser,
                                                     ZincKeyEvent* event,
                                                     ZincBool8* is_keyboard_shortcut);
typedef void(ZINC_CALLBACK* ZincOnBeforeDownloadFn)(
    ZincBrowser* browser, ZincDownloadItem* item, const char* suggested_name,
    ZincBeforeDownloadCallback* callback);
typedef void(ZINC_CALLBACK* ZincOnDownloadUpdatedFn)(
    ZincBrowser* browser, ZincDownloadItem* item,
    ZincDownloadItemCallback* callback);
typedef ZincBool(ZINC_CALLBACK* ZincRunContextMenuFn)(ZincBrowser* browser,
                                                      ZincFrame* frame, int x,
                                                      int y);

typedef struct ZincCallbackTable {
  ZincOnBeforeCommandLineProcessingFn OnBeforeCommandLineProcessing; /* 0, host */
  ZincOnContextInitializedFn OnContextInitialized;      /* 1, UI */
  ZincOnAddressChangeFn OnAddressChange;                /* 2, UI */
  ZincOnTitleChangeFn OnTitleChange;                    /* 3, UI */
  ZincOnFaviconURLChangeFn OnFaviconURLChange;          /* 4, UI */
  ZincOnFullscreenModeChangeFn OnFullscreenModeChange;  /* 5, UI */
  ZincOnTooltipFn OnTooltip; /* 6, UI: tooltips and status texts */
  ZincOnConsoleMessageFn OnConsoleMessage;              /* 7, UI */
  ZincOnBeforePopupFn OnBeforePopup;                    /* 8, IO */
  ZincOnAfterCreatedFn OnAfterCreated;                  /* 9, UI */
  ZincDoCloseFn DoClose;                                /* 10, UI */
  ZincOnBeforeCloseFn OnBeforeClose;                    /* 11, UI */
  ZincOnLoadingStateChangeFn OnLoadingStateChange;      /* 12, UI */
  ZincOnLoadStartFn OnLoadStart;                        /* 13, UI */
  ZincOnLoadEndFn OnLoadEnd;                            /* 14, UI */
  ZincOnLoadErrorFn OnLoadError;                        /* 15, UI */
  ZincOnContextCreatedFn OnContextCreated;              /* 16, render */
  ZincOnContextReleasedFn OnContextReleased;            /* 17, render */
  ZincV8AccessorGetFn V8AccessorGet;                    /* 18, render */
  ZincV8AccessorSetFn V8AccessorSet;                    /* 19, render */
  ZincV8HandlerExecuteFn V8HandlerExecute;              /* 20, render */
  ZincOnBeforeResourceLoadFn OnBeforeResourceLoad;      /* 21, IO */
  ZincOnResourceRedirectFn OnResourceRedirect;          /* 22, IO */
  ZincOnResourceLoadCompleteFn OnResourceLoadComplete;  /* 23, IO */
  ZincOnJSDialogFn OnJSDialog;                          /* 24, UI */
  ZincOnFileDialogFn OnFileDialog;                      /* 25, UI */
  ZincOnPreKeyEventFn OnPreKeyEvent;                    /* 26, UI */
  ZincOnBeforeDownloadFn OnBeforeDownload;              /* 27, UI */
  ZincOnDownloadUpdatedFn OnDownloadUpdated;            /* 28, UI */
  ZincRunContextMenuFn RunContextMenu;                  /* 29, UI */
  ZincGetAuthCredentialsFn GetAuthCredentials;          /* 30, IO */
} ZincCallbackTable;

#define ZINC_CALLBACK_SLOT_COUNT 31

#if defined(_WIN32) && !defined(_WIN64)
ZINC_STATIC_ASSERT(sizeof(ZincCallbackTable) == 124,
                   "the callback table is 31 32-bit slots");
ZINC_STATIC_ASSERT(offsetof(ZincCallbackTable, GetAuthCredentials) == 120,
                   "slot 30 is the last");
#endif

/*
** Binding.
**
** The library keeps its own copy of the table: ZincBind(NULL) unbinds every
** slot, a second call replaces the whole table, and the host's table is not
** referenced after the call. Bind before ZincDoWinMain, in every process.
*/
void ZINC_API ZincBind(const ZincCallbackTable* table);

/*
** Start-up, settings and the message loop.
**
** ZincDoWinMain first lets CEF decide whether this process is one of its
** sub-processes (a command line with a --type switch). A sub-process runs
** to completion inside the call, which returns its exit code; the host then
** returns that code from its entry point at once, without creating windows
** or running a message loop. Single-process mode keeps the render side in
** the browser process, but CEF may still start sub-processes for work it
** does not run there (a plugin's, for instance), from the sub-process
** executable ".\Thyme.exe": a host that binds its table and calls
** ZincDoWinMain like this one. ZincDoWinMain also returns 0, starting
** nothing, when the CEF runtime found is not the one the library was built
** for. So 1 means the browser process runs, and any other result is the
** process's exit code; a sub-process of a type CEF does not know ends with
** 1 as well, which only its --type switch tells apart.
**
** In the browser process it builds CEF's settings (cef_settings_t, all
** zero), calls the settings callback (which may call the ZincInit exports
** on the record it receives), then overwrites these fields, whatever the
** callback set, starts CEF and returns 1, whether or not CEF started:
**
**     single_process                1  the render side (script, bindings,
**                                      evaluation) runs in this process
**     multi_threaded_message_loop   1  CEF runs its own UI thread; slots
**                                      arrive on CEF's threads
**     log_severity                 99  LOGSEVERITY_DISABLE: CEF logs nothing
**     locale                "zh-CN"
**     persist_session_cookies       1
**     persist_user_preferences      1
**     browser_subprocess_path  ".\Thyme.exe"
**
** So ZincInitLocaleA/W, ZincInitPersistSessionCookies and
** ZincInitPersistUserPreferences never reach CEF; the other four fields have
** no ZincInit export. The record lives only during the settings callback. A
** null callback is allowed. Like every record handle (ZincWindow, ZincTypeBs,
** ZincTypeRcs, ZincTypePf) it is the address of CEF's record object: a table
** pointer at offset 0, then the plain CEF structure (here the 192-byte
** cef_settings_t) from offset 4.
*/
typedef void(ZINC_CALLBACK* ZincSettingsCallback)(ZincSettings* settings);

int ZINC_API ZincDoWinMain(ZincSettingsCallback settings_callback);

/* Runs GetMessageW/TranslateMessage/DispatchMessageW until WM_QUIT and
** returns the quit message's wParam. */
int ZINC_API ZincDoMessageLoop(void);

/* Ends the process at once with exit code 0; CEF is not shut down. */
void ZINC_API ZincQuitProcess(void);

/* The library's static identification text; never freed, never written. */
const char* ZINC_API ZincGetAdapter(void);

/* Settings: call only inside the settings callback, with its record. A text
** setter replaces the field (an empty text clears it); an int is stored as
** given. Locale and the two persistence settings are overwritten afterwards
** (see above), so what these setters write there never reaches CEF. */
void ZINC_API ZincInitCachePathA(ZincSettings* settings, const char* path);
void ZINC_API ZincInitCachePathW(ZincSettings* settings, const wchar_t* path);
void ZINC_API ZincInitUserDataA(ZincSettings* settings, const char* path);
void ZINC_API ZincInitUserDataW(ZincSettings* settings, const wchar_t* path);
void ZINC_API ZincInitUserAgentA(ZincSettings* settings, const char* agent);
void ZINC_API ZincInitUserAgentW(ZincSettings* settings, const wchar_t* agent);
void ZINC_API ZincInitProductVersionA(ZincSettings* settings,
                                      const char* version);
void ZINC_API ZincInitProductVersionW(ZincSettings* settings,
                                      const wchar_t* version);
void ZINC_API ZincInitLocaleA(ZincSettings* settings, const char* locale);
void ZINC_API ZincInitLocaleW(ZincSettings* settings, const wchar_t* locale);
void ZINC_API ZincInitJavascriptFlagsA(ZincSettings* settings,
                                       const char* flags);
void ZINC_API ZincInitJavascriptFlagsW(ZincSettings* settings,
                                       const wchar_t* flags);
void ZINC_API ZincInitAcceptLanguageListA(ZincSettings* settings,
                                          const char* languages);
void ZINC_API ZincInitAcceptLanguageListW(ZincSettings* settings,
                                          const wchar_t* languages);
void ZINC_API ZincInitWindowlessRenderingEnabled(ZincSettings* settings,
                                                 int value);
void ZINC_API ZincInitPersistSessionCookies(ZincSettings* settings, int value);
void ZINC_API ZincInitPersistUserPreferences(ZincSettings* settings, int value);
void ZINC_API ZincInitPackloadingDisabled(ZincSettings* settings, int value);
void ZINC_API ZincInitRemoteDebuggingPort(ZincSettings* settings, int port);
void ZINC_API ZincInitUncaughtExceptionStackSize(ZincSettings* settings,
                                                 int size);
void ZINC_API ZincInitIgnoreCertificateErrors(ZincSettings* settings,
                                              int value);
void ZINC_API ZincInitBackgroundColor(ZincSettings* settings,
                                      unsigned int argb);
/* CEF 3.2623 has no such setting: does nothing. */
void ZINC_API ZincInitEnableNetSecurityExpiration(ZincSettings* settings,
                                                  int value);

/*
** Reference counting.
**
** The three exports take a handle of any CEF family; null does nothing.
** ZincRelease returns false whether or not the object was destroyed;
** ZincHasOenRef is true when exactly one reference is left.
*/
void ZINC_API ZincAddRef(void* handle);
ZincBool ZINC_API ZincRelease(void* handle);
ZincBool ZINC_API ZincHasOenRef(void* handle);

/*
** Exports kept for earlier hosts.
**
** Kept for hosts written against earlier versions: they do nothing,
** ignore their arguments, and return nothing or 0.
*/
void ZINC_API ZincBrowserHostTryCloseBrowser(ZincBrowserHost* host);
void ZINC_API ZincCookieGetCookieMerge(void* ignored);
void ZINC_API ZincCookieSetCookieMerge(void* ignored);
void ZINC_API ZincCookieSetStoragePath(void* ignored);
void ZINC_API ZincPostDataDestory(ZincPostData* post_data);
void ZINC_API ZincPostDataElementDestory(ZincPostDataElement* element);
void ZINC_API ZincSchemesAddCustomScheme(void* ignored);
void ZINC_API ZincTypeRcsEnableNetSecurityExpiration(ZincTypeRcs* settings,
                                                     int value);
ZincRequestContext* ZINC_API ZincBrowserHostGetRequestContext(
    ZincBrowserHost* host);
int ZINC_API ZincBrowserHostHasDevTools(ZincBrowserHost* host);
ZincPostData* ZINC_API ZincPostDataCopy(ZincPostData* post_data);
ZincPostDataElement* ZINC_API ZincPostDataElementCopy(
    ZincPostDataElement* element);

/*
** String and int64 vectors.
**
** ZincStrVector is CEF's own string list and ZincInt64Vector CEF's list of
** 64-bit frame identifiers, so other exports hand them to CEF unchanged.
** Alloc and Copy return a list the host owns and frees with Destory; so does
** every other export that returns a list. A list that a callback receives
** belongs to CEF: read it during the call, never edit or free it. Indices
** count from 0; an index outside 0 .. bound-1 does nothing (getters return
** 0). A null string is taken as empty. No locking: one thread at a time.
*/
ZincStrVector* ZINC_API ZincStrVectorAlloc(void);
ZincStrVector* ZINC_API ZincStrVectorCopy(ZincStrVector* list); /* null: null */
void ZINC_API ZincStrVectorAppendA(ZincStrVector* list, const char* text);
void ZINC_API ZincStrVectorAppendW(ZincStrVector* list, const wchar_t* text);
void ZINC_API ZincStrVectorReplaceA(ZincStrVector* list, int index,
                                    const char* text);
void ZINC_API ZincStrVectorReplaceW(ZincStrVector* list, int index,
                                    const wchar_t* text);
void ZINC_API ZincStrVectorRemove(ZincStrVector* list, int index);
void ZINC_API ZincStrVectorClear(ZincStrVector* list);
int ZINC_API ZincStrVectorGetBound(ZincStrVector* list); /* element count */
int ZINC_API ZincStrVectorGetElementA(ZincStrVector* list, int index,
                                      char* buffer, int size);
int ZINC_API ZincStrVectorGetElementW(ZincStrVector* list, int index,
                                      wchar_t* buffer, int size);
void ZINC_API ZincStrVectorDestory(ZincStrVector* list);

ZincInt64Vector* ZINC_API ZincInt64VectorAlloc(void);
ZincInt64Vector* ZINC_API ZincInt64VectorCopy(ZincInt64Vector* list);
void ZINC_API ZincInt64VectorAppend(ZincInt64Vector* list, long long value);
void ZINC_API ZincInt64VectorReplace(ZincInt64Vector* list, int index,
                                     long long value);
void ZINC_API ZincInt64VectorRemove(ZincInt64Vector* list, int index);
void ZINC_API ZincInt64VectorClear(ZincInt64Vector* list);
int ZINC_API ZincInt64VectorGetBound(ZincInt64Vector* list);
long long ZINC_API ZincInt64VectorGetElement(ZincInt64Vector* list, int index);
void ZINC_API ZincInt64VectorDestory(ZincInt64Vector* list);

/*
** String dictionaries.
**
** ZincStrDict is CEF's command-line switch map (unique keys); ZincStrDictEx is
** CEF's header multimap (a key may repeat; equal keys keep insertion order).
** Keys are ordered as CEF orders its strings: the empty key first, then by
** UTF-16 code units. A cursor (GetFirst, ZincStrDictExFind*) denotes one entry
** and stays valid across insertions and removal of other entries; once its
** entry is gone it denotes nothing and is only freed, with Erase. The host
** owns dictionaries (Destory) and cursors (Erase). Readers on a null cursor
** or one that denotes nothing return 0. No locking: one thread at a time.
*/
ZincStrDict* ZINC_API ZincStrDictAlloc(void);
ZincStrDict* ZINC_API ZincStrDictCopy(ZincStrDict* dict);
void ZINC_API ZincStrDictDestory(ZincStrDict* dict);
void ZINC_API ZincStrDicClear(ZincStrDict* dict);
int ZINC_API ZincStrDictGetBound(ZincStrDict* dict);
ZincStrDictCursor* ZINC_API ZincStrDictGetFirst(ZincStrDict* dict);
/* 1 when the cursor moved to another entry, 0 once past the last. */
int ZINC_API ZincStrDictGetNext(ZincStrDict* dict, ZincStrDictCursor* cursor);
void ZINC_API ZincStrDictErase(ZincStrDictCursor* cursor); /* frees the cursor */
int ZINC_API ZincStrDictGetKeyA(ZincStrDictCursor* cursor, char* buffer,
                                int size);
int ZINC_API ZincStrDictGetKeyW(ZincStrDictCursor* cursor, wchar_t* buffer,
                                int size);
int ZINC_API ZincStrDictGetValueA(ZincStrDictCursor* cursor, char* buffer,
                                  int size);
int ZINC_API ZincStrDictGetValueW(ZincStrDictCursor* cursor, wchar_t* buffer,
                                  int size);
int ZINC_API ZincStrDictSetValueA(ZincStrDictCursor* cursor,
                                  const char* value); /* always 0 */
void ZINC_API ZincStrDictInsertA(ZincStrDict* dict, const char* key,
                                 const char* value); /* replaces an old value */
void ZINC_API ZincStrDictInsertW(ZincStrDict* dict, const wchar_t* key,
                                 const wchar_t* value);
int ZINC_API ZincStrDictFindA(ZincStrDict* dict, const char* key, char* buffer,
                              int size);
int ZINC_API ZincStrDictFindW(ZincStrDict* dict, const wchar_t* key,
                              wchar_t* buffer, int size);
int ZINC_API ZincStrDictAtA(ZincStrDict* dict, const char* key, char* buffer,
                            int size);
/* |key| is UTF-8; the value is returned as UTF-16. */
int ZINC_API ZincStrDictAtW(ZincStrDict* dict, const char* key,
                            wchar_t* buffer, int size);
void ZINC_API ZincStrDictRemoveA(ZincStrDict* dict, const char* key);
void ZINC_API ZincStrDictRemoveW(ZincStrDict* dict, const wchar_t* key);

ZincStrDictEx* ZINC_API ZincStrDictExAlloc(void);
ZincStrDictEx* ZINC_API ZincStrDictExCopy(ZincStrDictEx* dict);
void ZINC_API ZincStrDictExDestory(ZincStrDictEx* dict);
void ZINC_API ZincStrDictExClear(ZincStrDictEx* dict);
int ZINC_API ZincStrDictExGetBound(ZincStrDictEx* dict);
ZincStrDictExCursor* ZINC_API ZincStrDictExGetFirst(ZincStrDictEx* dict);
int ZINC_API ZincStrDictExGetNext(ZincStrDictEx* dict,
                                  ZincStrDictExCursor* cursor);
void ZINC_API ZincStrDictExErase(ZincStrDictExCursor* cursor);
int ZINC_API ZincStrDictExGetKeyA(ZincStrDictExCursor* cursor, char* buffer,
                                  int size);
int ZINC_API ZincStrDictExGetKeyW(ZincStrDictExCursor* cursor,
                                  wchar_t* buffer, int size);
int ZINC_API ZincStrDictExGetValueA(ZincStrDictExCursor* cursor, char* buffer,
                                    int size);
int ZINC_API ZincStrDictExGetValueW(ZincStrDictExCursor* cursor,
                                    wchar_t* buffer, int size);
int ZINC_API ZincStrDictExSetValueA(ZincStrDictExCursor* cursor,
                                    const char* value); /* always 0 */
void ZINC_API ZincStrDictExInsertA(ZincStrDictEx* dict, const char* key,
                                   const char* value); /* always adds */
void ZINC_API ZincStrDictExInsertW(ZincStrDictEx* dict, const wchar_t* key,
                                   const wchar_t* value);
/* The values of every entry with |key|, in order, as a new list (null when
** there is none); when |cursor| is not null it receives a new cursor at the
** first of them. */
ZincStrVector* ZINC_API ZincStrDictExFindA(ZincStrDictEx* dict,
                                           const char* key,
                                           ZincStrDictExCursor** cursor);
ZincStrVector* ZINC_API ZincStrDictExFindW(ZincStrDictEx* dict,
                                           const wchar_t* key,
                                           ZincStrDictExCursor** cursor);
void ZINC_API ZincStrDictExRemoveA(ZincStrDictEx* dict,
                                   const char* key); /* every entry */
void ZINC_API ZincStrDictExRemoveW(ZincStrDictEx* dict,
                                   const wchar_t* key); /* the first entry */
void ZINC_API ZincStrDictExReplaceA(ZincStrDictExCursor* cursor,
                                    const char* value);
void ZINC_API ZincStrDictExReplaceW(ZincStrDictExCursor* cursor,
                                    const wchar_t* value);

/*
** The command line.
**
** A CefCommandLine handle. ZincCreateCommandLine, ZincGetGlobalCommandLine
** and ZincCommandLineCopy return one reference each (ZincRelease). The global
** command line is read-only: edits are ignored. The one lent to callback slot
** 0 is the command line CEF starts with and is writable during that call.
** GetArgv, GetArguments and GetSwitches return new containers the caller
** destroys. Null W strings are empty; A strings must not be null.
*/
ZincCommandLine* ZINC_API ZincCreateCommandLine(void);
ZincCommandLine* ZINC_API ZincGetGlobalCommandLine(void);
int ZINC_API ZincCommandLineIsValid(ZincCommandLine* command_line);
int ZINC_API ZincCommandLineIsReadOnly(ZincCommandLine* command_line);
ZincCommandLine* ZINC_API ZincCommandLineCopy(ZincCommandLine* command_line);
/* |argv| is passed to CEF as it is (UTF-8). */
void ZINC_API ZincCommandLineInitFromArgv(ZincCommandLine* command_line,
                                          int argc, const char* const* argv);
void ZINC_API ZincCommandLineInitFromStringA(ZincCommandLine* command_line,
                                             const char* text);
void ZINC_API ZincCommandLineInitFromStringW(ZincCommandLine* command_line,
                                             const wchar_t* text);
ZincStrVector* ZINC_API ZincCommandLineGetArgv(ZincCommandLine* command_line);
int ZINC_API ZincCommandLineGetCommandLineStringA(ZincCommandLine* command_line,
                                                  char* buffer, int size);
int ZINC_API ZincCommandLineGetCommandLineStringW(ZincCommandLine* command_line,
                                                  wchar_t* buffer, int size);
int ZINC_API ZincCommandLineGetProgramA(ZincCommandLine* command_line,
                                        char* buffer, int size);
int ZINC_API ZincCommandLineGetProgramW(ZincCommandLine* command_line,
                                        wchar_t* buffer, int size);
void ZINC_API ZincCommandLineSetProgramA(ZincCommandLine* command_line,
                                         const char* program);
void ZINC_API ZincCommandLineSetProgramW(ZincCommandLine* command_line,
                                         const wchar_t* program);
int ZINC_API ZincCommandLineHasSwitches(ZincCommandLine* command_line);
int ZINC_API ZincCommandLineHasSwitchA(ZincCommandLine* command_line,
                                       const char* name);
int ZINC_API ZincCommandLineHasSwitchW(ZincCommandLine* command_line,
                                       const wchar_t* name);
int ZINC_API ZincCommandLineGetSwitchValueA(ZincCommandLine* command_line,
                                            const char* name, char* buffer,
                                            int size);
int ZINC_API ZincCommandLineGetSwitchValueW(ZincCommandLine* command_line,
                                            const wchar_t* name,
                                            wchar_t* buffer, int size);
ZincStrDict* ZINC_API ZincCommandLineGetSwitches(ZincCommandLine* command_line);
void ZINC_API ZincCommandLineAppendSwitchA(ZincCommandLine* command_line,
                                           const char* name);
void ZINC_API ZincCommandLineAppendSwitchW(ZincCommandLine* command_line,
                                           const wchar_t* name);
void ZINC_API ZincCommandLineAppendSwitchWithValueA(
    ZincCommandLine* command_line, const char* name, const char* value);
/* |name| and |value| are UTF-8. */
void ZINC_API ZincCommandLineAppendSwitchWithValueW(
    ZincCommandLine* command_line, const char* name, const char* value);
int ZINC_API ZincCommandLineHasArguments(ZincCommandLine* command_line);
ZincStrVector* ZINC_API ZincCommandLineGetArguments(
    ZincCommandLine* command_line);
void ZINC_API ZincCommandLineAppendArgumentA(ZincCommandLine* command_line,
                                             const char* argument);
/* |argument| is UTF-8. */
void ZINC_API ZincCommandLineAppendArgumentW(ZincCommandLine* command_line,
                                             const char* argument);
void ZINC_API ZincCommandLinePrependWrapperA(ZincCommandLine* command_line,
                                             const char* wrapper);
/* |wrapper| is UTF-8. */
void ZINC_API ZincCommandLinePrependWrapperW(ZincCommandLine* command_line,
                                             const char* wrapper);

/*
** The browser registry.
**
** The open browsers: every browser whose slot 9 (OnAfterCreated) has run and
** whose slot 11 (OnBeforeClose) has not, in creation order, popups and
** developer-tools windows included. A browser's window is the one its host's
** GetWindowHandle names; window arguments are HWNDs, coordinates are in the
** parent's client area. Any host thread may call these; before the first
** browser exists they find nothing and do nothing. ZincManagerQueryActor
** returns one reference the caller gives back with ZincRelease.
*/
/* Moves every browser window whose parent is |parent| to the rectangle and
** tells its host (NotifyMoveOrResizeStarted, NotifyScreenInfoChanged); a null
** parent moves every browser window. */
void ZINC_API ZincManagerMoveOrResized(void* parent, int x, int y, int width,
                                       int height);
/* Shows |window| and hides every other browser window of |parent|; does
** nothing when |window| is not a window. */
void ZINC_API ZincManagerSetMainHeroine(void* parent, void* window);
/* The browser whose window is |window|, or null. */
ZincBrowser* ZINC_API ZincManagerQueryActor(void* window);
/* The number of open browsers. */
int ZINC_API ZincManagerGetCount(void);
/* Asks every open browser to close (slot 10 then decides); each leaves the
** registry in its own slot 11 later. */
void ZINC_API ZincManagerCloseAllBrowser(void);

/*
** Browser creation.
**
** ZincBrowserHostCreateBrowserA/W ask CEF for a new browser and return 1
** when CEF accepted the request, else 0. Creation is asynchronous: the
** browser reaches the host later in callback slot 9 (OnAfterCreated), on
** CEF's UI thread; a creation that fails is never reported. Every browser is
** served by the library's one client. The records are only read during the
** call (CEF copies what it keeps), so the host may destroy them as soon as
** the call returns. A null request-context record means CEF's global request
** context; each non-null one gives the browser a new request context of its
** own. The A variant uses default settings for a null settings record; the W
** variant returns 0 and creates nothing without one. A null window record
** returns 0 in both. The A URL must not be null; a null W URL is empty. Make
** the first creation call before calling from a second thread.
*/
int ZINC_API ZincBrowserHostCreateBrowserA(const char* url, ZincWindow* window,
                                           ZincTypeBs* settings,
                                           ZincTypeRcs* context_settings);
int ZINC_API ZincBrowserHostCreateBrowserW(const wchar_t* url,
                                           ZincWindow* window,
                                           ZincTypeBs* settings,
                                           ZincTypeRcs* context_settings);

/*
** Window records.
**
** CEF's window-info record (cef_window_info_t), saying where and how a
** browser window is shown.
**
** Create returns a zeroed record and Copy an independent copy (null for
** null); the host frees both with ZincWindowDestoryed. The record that
** callback slot 8 (OnBeforePopup) lends belongs to CEF: the host may edit it
** during that call, and the popup is created as it leaves it, but never
** destroys it. Setters change only the fields named and do nothing for a
** null record. Window handles are HWNDs. One thread at a time per record.
*/
ZincWindow* ZINC_API ZincWindowCreate(void);
ZincWindow* ZINC_API ZincWindowCopy(ZincWindow* window);
void ZINC_API ZincWindowDestoryed(ZincWindow* window);
/* A child of |parent|: style 0x56010000 (WS_CHILD | WS_CLIPCHILDREN |
** WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE); x, y, width, height as given. */
void ZINC_API ZincWindowSetAsChild(ZincWindow* window, void* parent, int x,
                                   int y, int width, int height);
/* A popup owned by |parent|: style 0x16CF0000 (WS_OVERLAPPEDWINDOW |
** WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE), CW_USEDEFAULT geometry
** and |title| (A: not null; W: null is empty). */
void ZINC_API ZincWindowSetAsPopupA(ZincWindow* window, void* parent,
                                    const char* title);
void ZINC_API ZincWindowSetAsPopupW(ZincWindow* window, void* parent,
                                    const wchar_t* title);
/* Off-screen rendering, always with transparent painting. */
void ZINC_API ZincWindowSetAsWindowless(ZincWindow* window, void* parent);
void ZINC_API ZincWindowModifyStyle(ZincWindow* window, unsigned int style,
                                    unsigned int ex_style);

/*
** Browser-settings records.
**
** CEF's cef_browser_settings_t (200 bytes).
**
** Ownership and lending as for window records (ZincTypeBsDestoryed; slot 8
** lends the popup's settings). A new record is all zero but its size: every
** state is a cef_state_t, 0 (CEF decides), 1 enables and 2 disables. Values are stored as
** given except where a line says otherwise. Text setters copy the text; an
** empty text clears the field; A and W texts must not be null. Null records
** are ignored.
*/
ZincTypeBs* ZINC_API ZincTypeBsCreate(void);
ZincTypeBs* ZINC_API ZincTypeBsCopy(ZincTypeBs* settings);
void ZINC_API ZincTypeBsDestoryed(ZincTypeBs* settings);
void ZINC_API ZincTypeBsWindowlessFrameRate(ZincTypeBs* settings, int rate);
void ZINC_API ZincTypeBsStandardFontFamilyA(ZincTypeBs* settings,
                                            const char* family);
void ZINC_API ZincTypeBsStandardFontFamilyW(ZincTypeBs* settings,
                                            const wchar_t* family);
void ZINC_API ZincTypeBsFixedFontFamilyA(ZincTypeBs* settings,
                                         const char* family);
void ZINC_API ZincTypeBsFixedFontFamilyW(ZincTypeBs* settings,
                                         const wchar_t* family);
void ZINC_API ZincTypeBsSerifFontFamilyA(ZincTypeBs* settings,
                                         const char* family);
void ZINC_API ZincTypeBsSerifFontFamilyW(ZincTypeBs* settings,
                                         const wchar_t* family);
void ZINC_API ZincTypeBsSansSerifFontFamilyA(ZincTypeBs* settings,
                                             const char* family);
void ZINC_API ZincTypeBsSansSerifFontFamilyW(ZincTypeBs* settings,
                                             const wchar_t* family);
void ZINC_API ZincTypeBsCursiveFontFamilyA(ZincTypeBs* settings,
                                           const char* family);
void ZINC_API ZincTypeBsCursiveFontFamilyW(ZincTypeBs* settings,
                                           const wchar_t* family);
void ZINC_API ZincTypeBsFantasyFontFamilyA(ZincTypeBs* settings,
                                           const char* family);
void ZINC_API ZincTypeBsFantasyFontFamilyW(ZincTypeBs* settings,
                                           const wchar_t* family);
void ZINC_API ZincTypeBsDefaultFontSize(ZincTypeBs* settings, int size);
/* default_fixed_font_size. */
void ZINC_API ZincTypeBsDefaultFixedFontFize(ZincTypeBs* settings, int size);
void ZINC_API ZincTypeBsMinimumFontSize(ZincTypeBs* settings, int size);
void ZINC_API ZincTypeBsMinimumLogicalFontSize(ZincTypeBs* settings, int size);
void ZINC_API ZincTypeBsDefaultEncodingA(ZincTypeBs* settings,
                                         const char* encoding);
void ZINC_API ZincTypeBsDefaultEncodingW(ZincTypeBs* settings,
                                         const wchar_t* encoding);
void ZINC_API ZincTypeBsRemoteFonts(ZincTypeBs* settings, int state);
/* The same state into javascript, javascript_open_windows,
** javascript_close_windows, javascript_access_clipboard and
** javascript_dom_paste. */
void ZINC_API ZincTypeBsJavaScript(ZincTypeBs* settings, int state);
void ZINC_API ZincTypeBsJavaScriptCloseWindows(ZincTypeBs* settings,
                                               int state);
void ZINC_API ZincTypeBsJavascriptAccessClipboard(ZincTypeBs* settings,
                                                  int state);
void ZINC_API ZincTypeBsJavascriptDomPaste(ZincTypeBs* settings, int state);
void ZINC_API ZincTypeBsPlugins(ZincTypeBs* settings, int state);
void ZINC_API ZincTypeBsUniversalAccessFromFileUrls(ZincTypeBs* settings,
                                                    int state);
void ZINC_API ZincTypeBsFileAccessFromFileUrls(ZincTypeBs* settings,
                                               int state);
/* |value| into both file-URL access states; web security is then disabled
** (2) when |value| is 1 and enabled (1) for every other value. */
void ZINC_API ZincTypeBsWebSecurity(ZincTypeBs* settings, int value);
/* Stores 2 for 1 and 1 for 2; other values as given. */
void ZINC_API ZincTypeBsImageLoading(ZincTypeBs* settings, int value);
void ZINC_API ZincTypeBsImageShrinkStandaloneToFit(ZincTypeBs* settings,
                                                   int state);
void ZINC_API ZincTypeBsTextAreaResize(ZincTypeBs* settings, int state);
void ZINC_API ZincTypeBsTabToLinks(ZincTypeBs* settings, int state);
void ZINC_API ZincTypeBsLocalStorage(ZincTypeBs* settings, int state);
void ZINC_API ZincTypeBsDatabases(ZincTypeBs* settings, int state);
void ZINC_API ZincTypeBsApplicationCache(ZincTypeBs* settings, int state);
void ZINC_API ZincTypeBsWebGL(ZincTypeBs* settings, int state);
void ZINC_API ZincTypeBsBackgroundColor(ZincTypeBs* settings,
                                        unsigned int argb);
void ZINC_API ZincTypeBsAcceptLanguageListA(ZincTypeBs* settings,
                                            const char* languages);
void ZINC_API ZincTypeBsAcceptLanguageListW(ZincTypeBs* settings,
                                            const wchar_t* languages);

/*
** Request-context-settings records.
**
** CEF's cef_request_context_settings_t (40 bytes), for a browser with a
** request context of its own.
**
** Create, Copy and ZincTypeRcsDestoryed as for window records; texts as for
** browser settings; null records are ignored.
*/
ZincTypeRcs* ZINC_API ZincTypeRcsCreate(void);
ZincTypeRcs* ZINC_API ZincTypeRcsCopy(ZincTypeRcs* settings);
void ZINC_API ZincTypeRcsDestoryed(ZincTypeRcs* settings);
void ZINC_API ZincTypeRcsCachePathA(ZincTypeRcs* settings, const char* path);
void ZINC_API ZincTypeRcsCachePathW(ZincTypeRcs* settings,
                                    const wchar_t* path);
void ZINC_API ZincTypeRcsPersistSessionCookies(ZincTypeRcs* settings,
                                               int value);
void ZINC_API ZincTypeRcsPersistUserPreferences(ZincTypeRcs* settings,
                                                int value);
void ZINC_API ZincTypeRcsIgnoreCertificateErrors(ZincTypeRcs* settings,
                                                 int value);
void ZINC_API ZincTypeRcsAcceptLanguageListA(ZincTypeRcs* settings,
                                             const char* languages);
void ZINC_API ZincTypeRcsAcceptLanguageListW(ZincTypeRcs* settings,
                                             const wchar_t* languages);

/*
** Popup features.
**
** The record CEF lends in callback slot 8, describing what the page asked for.
** CEF reads nothing back from it. Writes x, xSet, y, ySet, width, widthSet,
** height, heightSet, menuBarVisible, statusBarVisible, toolBarVisible and
** scrollbarsVisible, in that order; locationBarVisible, resizable, fullscreen
** and dialog keep their values. Null is ignored.
*/
void ZINC_API ZincTypePfSetFeatures(ZincTypePf* features, int x, int x_set,
                                    int y, int y_set, int width, int width_set,
                                    int height, int height_set,
                                    int menu_bar_visible,
                                    int status_bar_visible,
                                    int tool_bar_visible,
                                    int scrollbars_visible);

/*
** Browsers.
**
** A ZincBrowser handle is a CefBrowser. Handles returned (host, frames)
** carry one reference the caller gives back with ZincRelease; frame lists
** are new containers the caller destroys (ZincInt64VectorDestory,
** ZincStrVectorDestory), filled before the call returns. A null browser
** returns 0 or null and does nothing. Callable from any thread of the
** browser process; CEF runs the work on its UI thread. Booleans are 0 or 1.
*/
ZincBrowserHost* ZINC_API ZincBrowserGetHost(ZincBrowser* browser);
int ZINC_API ZincBrowserCanGoBack(ZincBrowser* browser);
/* The page's own history entries (history.pushState, fragments) count.
** A move between entries of one document loads nothing: the page gets
** popstate (and hashchange), the host OnAddressChange and no load slots. */
void ZINC_API ZincBrowserGoBack(ZincBrowser* browser);
int ZINC_API ZincBrowserCanGoForward(ZincBrowser* browser);
void ZINC_API ZincBrowserGoForward(ZincBrowser* browser);
int ZINC_API ZincBrowserIsLoading(ZincBrowser* browser);
void ZINC_API ZincBrowserReload(ZincBrowser* browser);
void ZINC_API ZincBrowserReloadIgnoreCache(ZincBrowser* browser);
void ZINC_API ZincBrowserStopLoad(ZincBrowser* browser);
int ZINC_API ZincBrowserGetIdentifier(ZincBrowser* browser);
/* 0 when either is null. */
int ZINC_API ZincBrowserIsSame(ZincBrowser* browser, ZincBrowser* other);
int ZINC_API ZincBrowserIsPopup(ZincBrowser* browser);
int ZINC_API ZincBrowserHasDocument(ZincBrowser* browser);
ZincFrame* ZINC_API ZincBrowserGetMainFrame(ZincBrowser* browser);
ZincFrame* ZINC_API ZincBrowserGetFocusedFrame(ZincBrowser* browser);
ZincFrame* ZINC_API ZincBrowserGetFrameFromId(ZincBrowser* browser,
                                              long long identifier);
/* |name| must not be null. */
ZincFrame* ZINC_API ZincBrowserGetFrameFromNameA(ZincBrowser* browser,
                                                 const char* name);
/* A null |name| is the empty name. */
ZincFrame* ZINC_API ZincBrowserGetFrameFromNameW(ZincBrowser* browser,
                                                 const wchar_t* name);
unsigned int ZINC_API ZincBrowserGetFrameCount(ZincBrowser* browser);
ZincInt64Vector* ZINC_API ZincBrowserGetFrameIdentifiers(ZincBrowser* browser);
ZincStrVector* ZINC_API ZincBrowserGetFrameNames(ZincBrowser* browser);
/* Sends a process message named |name| (not null; empty returns 0) to
** |target_process| (a cef_process_id_t: 0 browser, 1 render) with one argument: a copy of the
** |size| bytes at |data| as a binary value, or a null entry when |data| is
** null. Returns CEF's result. */
int ZINC_API ZincBrowserSendProcessMessageA(ZincBrowser* browser,
                                            int target_process,
                                            const char* name, const void* data,
                                            unsigned int size);

/*
** Frames.
**
** A ZincFrame handle is a CefFrame; it may outlive its frame, which then
** reports itself invalid. Returned frames and browsers carry one reference
** (ZincRelease). A null frame returns 0 or null and does nothing, except
** that LoadURLA, LoadStringA and ExecuteJavaScriptA always return 1. Their
** A texts must not be null (an empty text is passed as empty). Editing
** commands act on the frame's focused element. Callable from any thread of
** the browser process.
*/
int ZINC_API ZincFrameIsValid(ZincFrame* frame);
/* The frame's validity, exactly as ZincFrameIsValid: 1 for a frame that
** still exists, whether or not it has the focus (ask
** ZincBrowserGetFocusedFrame for that). */
int ZINC_API ZincFrameIsFocused(ZincFrame* frame);
void ZINC_API ZincFrameUndo(ZincFrame* frame);
void ZINC_API ZincFrameRedo(ZincFrame* frame);
void ZINC_API ZincFrameCut(ZincFrame* frame);
void ZINC_API ZincFrameCopy(ZincFrame* frame);
void ZINC_API ZincFramePaste(ZincFrame* frame);
void ZINC_API ZincFrameDelete(ZincFrame* frame);
void ZINC_API ZincFrameSelectAll(ZincFrame* frame);
int ZINC_API ZincFrameLoadURLA(ZincFrame* frame, const char* url);
int ZINC_API ZincFrameLoadStringA(ZincFrame* frame, const char* text,
                                  const char* url);
/* Nothing happens when either handle is null. */
void ZINC_API ZincFrameLoadRequest(ZincFrame* frame, ZincRequest* request);
int ZINC_API ZincFrameExecuteJavaScriptA(ZincFrame* frame, const char* code,
                                         const char* script_url,
                                         int start_line);
int ZINC_API ZincFrameIsMain(ZincFrame* frame);
int ZINC_API ZincFrameGetNameA(ZincFrame* frame, char* buffer, int size);
/* -1 for a null frame. */
long long ZINC_API ZincFrameGetIdentifier(ZincFrame* frame);
/* Null for the main frame. */
ZincFrame* ZINC_API ZincFrameGetParent(ZincFrame* frame);
int ZINC_API ZincFrameGetURLA(ZincFrame* frame, char* buffer, int size);
ZincBrowser* ZINC_API ZincFrameGetBrowser(ZincFrame* frame);

/*
** Page source and text.
**
** ZincFrameGetSourceA hands the frame's HTML source, ZincFrameGetTextA its
** text, to |callback|: once per call, as ANSI text with its length in bytes
** (an empty page gives "" and 0), valid only during the callback. With
** |async| 0 the calling thread waits and the callback runs on it before the
** export returns; otherwise the export returns at once and the callback
** runs later on a library worker thread. The wait lets messages that other
** threads send to the caller's windows through. Returns 1 when the text was
** requested; 0 for a null frame, or for a synchronous call made on CEF's UI
** or render thread (it could never be answered), without a callback. If the
** frame goes before its text is produced the callback receives "".
*/
typedef void(ZINC_CALLBACK* ZincTextCallback)(const char* text, int length,
                                               void* user);

int ZINC_API ZincFrameGetSourceA(ZincFrame* frame, ZincTextCallback callback,
                                 void* user, int async);
int ZINC_API ZincFrameGetTextA(ZincFrame* frame, ZincTextCallback callback,
                               void* user, int async);

/*
** Script evaluation.
**
** ZincFrameEvalA evaluates |code| (ANSI) in the frame's script context on
** CEF's render thread and calls |callback| exactly once with the result:
** |kind| says which parameter holds it.
**
**   -1  the code threw: |error| holds the message, "at <", the script's
**       resource name and ">:source line:start column:end column" ("NULL"
**       when the engine gave no exception)
**    0  no value that crosses (undefined, null, objects, arrays,
**       functions, dates), and the empty result when the evaluation can no
**       longer be answered (the browser closed, the frame or its context is
**       gone, the request could not be sent)
**    1  boolean in |flag| (0 or 1)
**    2  32-bit integer in |number| (an unsigned value of 2^31 or more
**       arrives less 2^32)
**    3  any other number in |real|
**    4  string in |text| (an empty string is "", never null)
**
** Parameters that do not hold the result are 0 or null; texts are ANSI and
** valid only during the callback. With |async| 0 the calling thread waits,
** serving messages other threads send to its windows, and the callback runs
** on it before the export returns; otherwise the export returns at once
** and the callback runs later on a library worker thread. A synchronous
** call made on CEF's render thread (from a binding callback, slots 18-20)
** gets the empty result at once, since only that thread could answer it.
** |script_url| and |start_line| are carried along and do not change the
** result; null texts are empty. A null frame does nothing.
*/
typedef void(ZINC_CALLBACK* ZincEvalCallback)(int kind, const char* text,
                                               int flag, int number,
                                               double real, void* user,
                                               const char* error);

void ZINC_API ZincFrameEvalA(ZincFrame* frame, const char* code,
                             const char* script_url, int start_line,
                             ZincEvalCallback callback, void* user, int async);

/*
** Script value lists.
**
** A ZincV8Value is a list of script values, as the binding callbacks (slots
** 18-20) exchange them; only booleans, integers, doubles and strings cross.
** Alloc and Copy return a list the host owns and frees with Destory; Copy
** shares the values, so a copy outlives the list it was made from. Lists a
** callback receives belong to the library: use them during the call only
** (copy them to keep the values). Use lists on CEF's render thread, where
** the callbacks run; one thread at a time.
**
** GetType returns the kind of an element: 0 boolean, 1 integer, 2 double,
** 3 string, -1 for anything else or an index out of range. GetValue reads
** an element into a new record, null for the same cases; the host frees
** the record, its text included, by calling the record's own |release|
** with it. SetValue appends a value built from a record the host owns
** (only |type| and that kind's field are read; any other |type| appends
** nothing).
*/
typedef struct ZincV8Data {
  int type;           /* 0 boolean, 1 integer, 2 double, 3 string */
  int index;          /* the element read (ignored by SetValue) */
  int boolValue;      /* boolean: 1 or 0 (any non-zero is true on input) */
  int intValue;       /* integer */
  double doubleValue; /* double */
  char* stringValue;  /* string: ANSI, NUL-terminated; null when empty */
  /* Frees this record and its text; set by GetValue, ignored by SetValue. */
  void(ZINC_CALLBACK* release)(struct ZincV8Data* record);
} ZincV8Data;

#if defined(_WIN32) && !defined(_WIN64)
ZINC_STATIC_ASSERT(sizeof(ZincV8Data) == 32, "ZincV8Data is 32 bytes");
ZINC_STATIC_ASSERT(offsetof(ZincV8Data, index) == 4, "ZincV8Data layout");
ZINC_STATIC_ASSERT(offsetof(ZincV8Data, boolValue) == 8, "ZincV8Data layout");
ZINC_STATIC_ASSERT(offsetof(ZincV8Data, intValue) == 12, "ZincV8Data layout");
ZINC_STATIC_ASSERT(offsetof(ZincV8Data, doubleValue) == 16,
                   "ZincV8Data layout");
ZINC_STATIC_ASSERT(offsetof(ZincV8Data, stringValue) == 24,
                   "ZincV8Data layout");
ZINC_STATIC_ASSERT(offsetof(ZincV8Data, release) == 28, "ZincV8Data layout");
#endif

ZincV8Value* ZINC_API ZincV8ValueAlloc(void);
ZincV8Value* ZINC_API ZincV8ValueCopy(ZincV8Value* list); /* null: null */
void ZINC_API ZincV8ValueDestory(ZincV8Value* list);
int ZINC_API ZincV8ValueGetType(ZincV8Value* list, int index);
ZincV8Data* ZINC_API ZincV8ValueGetValue(ZincV8Value* list, int index);
/* A string record with a null stringValue appends the empty string. */
void ZINC_API ZincV8ValueSetValue(ZincV8Value* list, const ZincV8Data* record);

/*
** Native bindings.
**
** From inside callback slot 16 (a new script context) the host publishes named
** objects on the page's window: ZincV8SpecCreateAccessor makes one and returns
** it with a reference the caller gives back (ZincRelease) once its members are
** registered; outside a slot-16 call it returns null. A variable registered on
** it is served by slots 18 (read) and 19 (write), a function by slot 20; an
** empty slot leaves the access unhandled (false). The callbacks report the
** object's name from its "__v8_spec_" property, read at every access (see the
** callback table's script slots): an enumerable, writable string that page
** script sees, and that a function called without its object does not find (it
** reports ""). Names given here are UTF-8; names the callbacks receive are
** ANSI. The first value the host appends to a result list is the access's
** value. Bindings live as long as their context: every new context (frame,
** navigation) needs them again. Render thread only. The Register exports
** return 1, or 0 when an argument is null.
*/
typedef struct ZincV8Object ZincV8Object; /* a script object (CefV8Value) */

ZincV8Object* ZINC_API ZincV8SpecCreateAccessor(const char* name);
int ZINC_API ZincV8SpecRegisterVar(ZincV8Object* object, const char* name);
int ZINC_API ZincV8SpecRegisterFunction(ZincV8Object* object,
                                        const char* name);

/*
** Downloads.
**
** Callback slot 27 (OnBeforeDownload) announces a download with its item,
** the suggested file name and a ZincBeforeDownloadCallback; nothing is
** written until the host continues it, during the call or later (keep the
** callback with ZincAddRef, answer from any thread, then ZincRelease it).
** A callback released without an answer cancels the download. Slot 28
** (OnDownloadUpdated) reports the download's start, its progress (at a
** bounded rate) and its end, each time with a new item and a
** ZincDownloadItemCallback that pauses, resumes or cancels it; a cancel
** removes the partial file. Both slots run on CEF's UI thread. A download
** is written to a temporary name beside its target and renamed when its
** body is complete. A browser that closes cancels its downloads.
**
** A ZincDownloadItem is a CefDownloadItem: a snapshot of the download at
** the time of the event, valid during the call only (afterwards it reports
** itself invalid and its getters return 0). A null item returns 0 (false,
** an empty text) and the time getters write nothing. Byte counts and the
** speed (bytes per second) are 64-bit; the total is 0 and the percentage
** -1 while the size is unknown. Texts are ANSI, by the getter rule above.
*/

/* A time as CEF's cef_time_t gives it: UTC, fields copied without
** conversion; all zero for a time not set yet (the end of a running
** download). */
typedef struct ZincTime {
  int year;         /* four digits */
  int month;        /* 1-12 */
  int day_of_week;  /* 0 Sunday ... 6 Saturday */
  int day_of_month; /* 1-31 */
  int hour;         /* 0-23 */
  int minute;       /* 0-59 */
  int second;       /* 0-59 (60 for a leap second) */
  int millisecond;  /* 0-999 */
} ZincTime;

ZINC_STATIC_ASSERT(sizeof(ZincTime) == 32, "cef_time_t is 32 bytes");

int ZINC_API ZincDownloadIsValid(ZincDownloadItem* item);
int ZINC_API ZincDownloadIsInProgress(ZincDownloadItem* item);
int ZINC_API ZincDownloadIsComplete(ZincDownloadItem* item);
/* True for a download cancelled or interrupted (a failed write, a lost
** connection). */
int ZINC_API ZincDownloadIsCanceled(ZincDownloadItem* item);
long long ZINC_API ZincDownloadGetCurrentSpeed(ZincDownloadItem* item);
int ZINC_API ZincDownloadGetPercentComplete(ZincDownloadItem* item);
long long ZINC_API ZincDownloadGetTotalBytes(ZincDownloadItem* item);
long long ZINC_API ZincDownloadGetReceivedBytes(ZincDownloadItem* item);
/* Nothing is written for a null item or a null |time|. */
void ZINC_API ZincDownloadGetStartTime(ZincDownloadItem* item,
                                       ZincTime* time);
void ZINC_API ZincDownloadGetEndTime(ZincDownloadItem* item, ZincTime* time);
/* The target file, once the host has chosen it; empty before. */
int ZINC_API ZincDownloadGetFullPath(ZincDownloadItem* item, char* buffer,
                                     int size);
/* Unique among the process's downloads, never 0. */
unsigned int ZINC_API ZincDownloadGetId(ZincDownloadItem* item);
/* The URL after redirects; GetOriginalUrl the one first requested. */
int ZINC_API ZincDownloadGetURL(ZincDownloadItem* item, char* buffer,
                                int size);
int ZINC_API ZincDownloadGetOriginalUrl(ZincDownloadItem* item, char* buffer,
                                        int size);
/* The name slot 27 suggested: from Content-Disposition or the URL, reduced
** to one file name (no folder part, no characters Windows forbids). */
int ZINC_API ZincDownloadGetSuggestedFileName(ZincDownloadItem* item,
                                              char* buffer, int size);
int ZINC_API ZincDownloadGetContentDisposition(ZincDownloadItem* item,
                                               char* buffer, int size);
int ZINC_API ZincDownloadGetMimeType(ZincDownloadItem* item, char* buffer,
                                     int size);

/* Downloads |url| as if the user had chosen to, raising slots 27 and 28:
** A takes the URL in the ANSI code page (not null), W in UTF-8 (null is
** the empty URL, which starts nothing). A null host does nothing. */
void ZINC_API ZincBrowserHostStartDownloadA(ZincBrowserHost* host,
                                            const char* url);
void ZINC_API ZincBrowserHostStartDownloadW(ZincBrowserHost* host,
                                            const char* url);

/* Where the download goes: |download_path| (ANSI) is the full path of the
** file, its folder made if missing; a null or empty path takes the
** suggested name in the default download folder (a "Downloads" folder
** under the cache path when one is set, else the system's temporary
** folder), adding " (1)", " (2)", ... rather than replacing a file there.
** |show_dialog| (low 8 bits) first offers the path in a save dialog
** through callback slot 25; without a host dialog the download is
** cancelled. Only the first call counts. A null callback does nothing. */
void ZINC_API ZincDownloadCallbackContinue(
    ZincBeforeDownloadCallback* callback, const char* download_path,
    ZincBool show_dialog);
/* Null callbacks do nothing; so does a call after the download ended. */
void ZINC_API ZincDownloadItemCallbackCancel(
    ZincDownloadItemCallback* callback);
void ZINC_API ZincDownloadItemCallbackPause(
    ZincDownloadItemCallback* callback);
void ZINC_API ZincDownloadItemCallbackResume(
    ZincDownloadItemCallback* callback);

/*
** Requests, responses and post data.
**
** ZincRequest, ZincResponse, ZincPostData and ZincPostDataElement handles are
** CEF's CefRequest, CefResponse, CefPostData and CefPostDataElement. Slots 21
** to 23 lend them; Create, ZincRequestGetPostData and ZincRequestContext-
** GetGlobalContext return one reference the caller gives back (ZincRelease),
** and so does every element ZincPostDataGetElements hands its callback.
** Handles passed in are not consumed. A GetHeaderMap export returns a new
** ZincStrDictEx the caller frees (ZincStrDictExDestory); SetHeaderMap only
** reads the map. Texts are ANSI both ways (getters follow the out-buffer
** rule), except the first-party URL, which is set as UTF-8. Enumerations
** and flags are CEF's values (cef_urlrequest_flags_t, cef_referrer_policy_t,
** cef_resource_type_t, cef_postdataelement_type_t). A null handle makes a
** getter return 0 and a setter do nothing; a read-only object (what CEF
** lends in slot 23) ignores its setters. Any thread CEF allows: slot 21
** runs on CEF's IO thread with a request the host may still change.
*/
ZincRequest* ZINC_API ZincRequestCreate(void);
ZincBool ZINC_API ZincRequestIsReadOnly(ZincRequest* request);
int ZINC_API ZincRequestGetURL(ZincRequest* request, char* buffer, int size);
void ZINC_API ZincRequestSetURL(ZincRequest* request, const char* url);
int ZINC_API ZincRequestGetMethod(ZincRequest* request, char* buffer,
                                  int size);
void ZINC_API ZincRequestSetMethod(ZincRequest* request, const char* method);
int ZINC_API ZincRequestGetReferrer(ZincRequest* request, char* buffer,
                                    int size);
void ZINC_API ZincRequestsetReferrerURL(ZincRequest* request,
                                        const char* referrer_url, int policy);
int ZINC_API ZincRequestGetReferrerPolicy(ZincRequest* request);
/* A new reference, or null when the request has no body. */
ZincPostData* ZINC_API ZincRequestGetPostData(ZincRequest* request);
/* Null post data does nothing (it cannot remove a request's body). */
void ZINC_API ZincRequestSetPostData(ZincRequest* request,
                                     ZincPostData* post_data);
ZincStrDictEx* ZINC_API ZincRequestGetHeaderMap(ZincRequest* request);
void ZINC_API ZincRequestSetHeaderMap(ZincRequest* request,
                                      ZincStrDictEx* headers);
int ZINC_API ZincRequestGetFlags(ZincRequest* request);
void ZINC_API ZincRequestSetFlags(ZincRequest* request, int flags);
int ZINC_API ZincRequestGetFirstPartyForCookies(ZincRequest* request,
                                                char* buffer, int size);
/* |url| is UTF-8. */
void ZINC_API ZincRequestSetFirstPartyForCookies(ZincRequest* request,
                                                 const char* url);
int ZINC_API ZincRequestGetResourceType(ZincRequest* request);

ZincResponse* ZINC_API ZincResponseCreate(void);
ZincBool ZINC_API ZincResponseIsReadOnly(ZincResponse* response);
int ZINC_API ZincResponseGetStatus(ZincResponse* response);
void ZINC_API ZincResponseSetStatus(ZincResponse* response, int status);
int ZINC_API ZincResponseGetStatusText(ZincResponse* response, char* buffer,
                                       int size);
void ZINC_API ZincResponseSetStatusText(ZincResponse* response,
                                        const char* text);
int ZINC_API ZincResponseGetMimeType(ZincResponse* response, char* buffer,
                                     int size);
void ZINC_API ZincResponseSetMimeType(ZincResponse* response,
                                      const char* mime_type);
ZincStrDictEx* ZINC_API ZincResponseGetHeaderMap(ZincResponse* response);
void ZINC_API ZincResponseSetHeaderMap(ZincResponse* response,
                                       ZincStrDictEx* headers);

/* Called by ZincPostDataGetElements once per element, in order (index from
** 0), each element with a reference the host gives back; for a body without
** elements once with count 0, index 0 and a null element. */
typedef void(ZINC_CALLBACK* ZincPostDataElementFn)(unsigned int count,
                                                   unsigned int index,
                                                   ZincPostDataElement* element,
                                                   void* user_value);

ZincPostData* ZINC_API ZincPostDataCreate(void);
ZincBool ZINC_API ZincPostDataIsReadOnly(ZincPostData* post_data);
ZincBool ZINC_API ZincPostDataHasExcludedElements(ZincPostData* post_data);
unsigned int ZINC_API ZincPostDataGetElementCount(ZincPostData* post_data);
void ZINC_API ZincPostDataGetElements(ZincPostData* post_data,
                                      ZincPostDataElementFn callback,
                                      void* user_value);
/* 1 when the element was removed or added; CEF refuses an element already
** in the body and any change of a read-only body. */
ZincBool ZINC_API ZincPostDataRemoveElement(ZincPostData* post_data,
                                            ZincPostDataElement* element);
ZincBool ZINC_API ZincPostDataAddElement(ZincPostData* post_data,
                                         ZincPostDataElement* element);
void ZINC_API ZincPostDataRemoveElements(ZincPostData* post_data);

ZincPostDataElement* ZINC_API ZincPostDataElementCreate(void);
ZincBool ZINC_API ZincPostDataElementIsReadOnly(ZincPostDataElement* element);
void ZINC_API ZincPostDataElementSetToEmpty(ZincPostDataElement* element);
void ZINC_API ZincPostDataElementSetToFile(ZincPostDataElement* element,
                                           const char* file_name);
/* Sizes come before pointers, as in CEF. CEF copies the bytes both ways; a
** negative size sets or copies nothing. GetBytes returns the bytes copied,
** at most |size|. */
void ZINC_API ZincPostDataElementSetToBytes(ZincPostDataElement* element,
                                            int size, const void* bytes);
int ZINC_API ZincPostDataElementGetType(ZincPostDataElement* element);
int ZINC_API ZincPostDataElementGetFile(ZincPostDataElement* element,
                                        char* buffer, int size);
unsigned int ZINC_API ZincPostDataElementGetBytesCount(
    ZincPostDataElement* element);
int ZINC_API ZincPostDataElementGetBytes(ZincPostDataElement* element,
                                         int size, void* buffer);

/* The global request context (a new reference), or null before start-up. */
ZincRequestContext* ZINC_API ZincRequestContextGetGlobalContext(void);

/*
** Authentication.
**
** Slot 30 lends a ZincAuthCallback; a host that answers after the slot
** returned keeps it with ZincAddRef and releases it once it answered. Continue
** retries the request with the ANSI user name and password (null counts as
** empty), which the library neither keeps nor logs; Cancel shows the server's
** answer to the unauthenticated request. A callback released unanswered
** cancels. Null does nothing.
*/
void ZINC_API ZincAuthCallbackContinue(ZincAuthCallback* callback,
                                       const char* username,
                                       const char* password);
void ZINC_API ZincAuthCallbackCancel(ZincAuthCallback* callback);

/*
** Cookies.
**
** A cookie manager is the cookie store of a request context: the global
** one (ZincCookieInitFromGlobal) or that of a browser's own context
** (ZincBrowserHostGetCookieManager). Both return the manager with a
** reference the caller gives back with ZincRelease, or null. Every export
** below does nothing for a null manager (false where it returns a result).
**
** The listing exports wait until CEF has visited the store on its IO thread
** (letting messages that other threads send to the caller's windows through
** meanwhile), then call |callback| on the calling thread once per cookie,
** in CEF's order (longest path first, then the oldest), with the number of
** cookies in the listing on every call. Texts are ANSI and, like the expiry
** record, valid only during the call. ZincCookieGetAllCookies reports an
** empty store with one call (0, null, null, null, 0, 0, 0, null, user);
** ZincCookieGetUrlCookies makes no call for it, nor for a null or empty
** URL. Called on CEF's IO thread (for example from callback slot 21), where
** the visit could never run, both return at once as for an empty store.
**
** ZincCookieSetCookie and ZincCookieDeleteCookie take UTF-8 texts (null is
** the empty text) and return whether CEF took the request: false for a URL
** CEF refuses. They do not wait for the store. ZincCookieSetCookie sets a
** host cookie for the URL's host and default path; |expires| (null: all
** zero) counts only with |has_expires|. ZincCookieDeleteCookie deletes the
** cookies named |name| that go with |url|; with no name, every host cookie
** of the URL's host; with no URL, every cookie, whatever |name| says.
** ZincCookieFlushStore asks CEF to write the store to disk.
*/


typedef void(ZINC_CALLBACK* ZincCookieCallback)(
    int count, const char* name, const char* value, const char* domain,
    int secure, int httponly, int has_expires, const ZincTime* expires,
    void* user);

ZincCookieManager* ZINC_API ZincCookieInitFromGlobal(void);
ZincCookieManager* ZINC_API ZincBrowserHostGetCookieManager(
    ZincBrowserHost* host);
void ZINC_API ZincCookieGetUrlCookies(ZincCookieManager* manager,
                                      const char* url,
                                      ZincBool include_httponly,
                                      ZincCookieCallback callback,
                                      void* user);
void ZINC_API ZincCookieGetAllCookies(ZincCookieManager* manager,
                                      ZincCookieCallback callback,
                                      void* user);
ZincBool ZINC_API ZincCookieSetCookie(ZincCookieManager* manager,
                                      const char* name, const char* value,
                                      const char* url, ZincBool secure,
                                      ZincBool httponly, ZincBool has_expires,
                                      const ZincTime* expires);
ZincBool ZINC_API ZincCookieDeleteCookie(ZincCookieManager* manager,
                                         const char* url, const char* name);
void ZINC_API ZincCookieFlushStore(ZincCookieManager* manager);

/*
** Browser hosts.
**
** A ZincBrowserHost (from ZincBrowserGetHost) is the side of a browser that
** concerns its window: closing, focus, zoom, printing, developer tools, the
** cursor and, for windowless browsers, the notifications and input a host
** feeds in itself. Any host thread may call these; CEF does the work on its
** UI thread. A null host returns 0, 0.0 or null and calls nothing. Arguments
** typed int count as true when non-zero; those typed ZincBool pass CEF a
** bool of which only the low 8 bits count. Key and mouse records are only
** read, and copied before the call, so the host may reuse them at once; a
** null record sends nothing.
*/

/* A mouse event, laid out as CEF's cef_mouse_event_t. */
typedef struct ZincMouseEvent {
  int x;                  /* view coordinates, in view pixels */
  int y;
  unsigned int modifiers; /* cef_event_flags_t bits */
} ZincMouseEvent;

ZINC_STATIC_ASSERT(sizeof(ZincMouseEvent) == 12,
                   "cef_mouse_event_t is 12 bytes");

/* The browser (one reference, ZincRelease). */
ZincBrowser* ZINC_API ZincBrowserHostGetBrowser(ZincBrowserHost* host);
/* Starts the close sequence (slots 10 and 11); without force the page may
** still refuse. */
void ZINC_API ZincBrowserHostCloseBrowser(ZincBrowserHost* host,
                                          int force_close);
void ZINC_API ZincBrowserHostSetFocus(ZincBrowserHost* host, int focus);
void* ZINC_API ZincBrowserHostGetWindowHandle(ZincBrowserHost* host);
/* Zoom levels: 0.0 is the default. The getter waits for CEF's UI thread when
** called elsewhere (serving sent messages) and returns 0.0 once the browser
** has closed. */
double ZINC_API ZincBrowserHostGetZoomLevel(ZincBrowserHost* host);
void ZINC_API ZincBrowserHostSetZoomLevel(ZincBrowserHost* host, double level);
void ZINC_API ZincBrowserHostPrint(ZincBrowserHost* host);
/* Opens the developer tools in a window made from |window|, inspecting the
** element at (x, y); the tools browser reports through the same callback
** table. A null record opens nothing. */
void ZINC_API ZincBrowserHostShowDevTools(ZincBrowserHost* host,
                                          ZincWindow* window,
                                          ZincTypeBs* settings, int x, int y);
void ZINC_API ZincBrowserHostCloseDevTools(ZincBrowserHost* host);
void ZINC_API ZincBrowserHostSetMouseCursorChangeDisabled(ZincBrowserHost* host,
                                                          ZincBool disabled);
ZincBool ZINC_API ZincBrowserHostIsMouseCursorChangeDisabled(
    ZincBrowserHost* host);
/* True for a windowless browser. */
ZincBool ZINC_API ZincBrowserHostIsWindowRenderingDisabled(
    ZincBrowserHost* host);

/* Windowless notifications and input (for windowed browsers CEF decides
** what they do). The frame-rate getter waits for the UI
** thread as the zoom getter does. */
void ZINC_API ZincBrowserHostWasResized(ZincBrowserHost* host);
void ZINC_API ZincBrowserHostWasHidden(ZincBrowserHost* host, ZincBool hidden);
void ZINC_API ZincBrowserHostNotifyScreenInfoChanged(ZincBrowserHost* host);
/* |type| is a cef_paint_element_type_t: 0 view, 1 popup widget. */
void ZINC_API ZincBrowserHostInvalidate(ZincBrowserHost* host, int type);
void ZINC_API ZincBrowserHostSendKeyEvent(ZincBrowserHost* host,
                                          const ZincKeyEvent* event);
/* |button_type| is a cef_mouse_button_type_t: 0 left, 1 middle, 2 right. */
void ZINC_API ZincBrowserHostSendMouseClickEvent(ZincBrowserHost* host,
                                                 const ZincMouseEvent* event,
                                                 int button_type,
                                                 ZincBool mouse_up,
                                                 int click_count);
void ZINC_API ZincBrowserHostSendMouseMoveEvent(ZincBrowserHost* host,
                                                const ZincMouseEvent* event,
                                                ZincBool mouse_leave);
void ZINC_API ZincBrowserHostSendMouseWheelEvent(ZincBrowserHost* host,
                                                 const ZincMouseEvent* event,
                                                 int delta_x, int delta_y);
void ZINC_API ZincBrowserHostSendFocusEvent(ZincBrowserHost* host,
                                            ZincBool set_focus);
void ZINC_API ZincBrowserHostSendCaptureLostEvent(ZincBrowserHost* host);
void ZINC_API ZincBrowserHostNotifyMoveOrResizeStarted(ZincBrowserHost* host);
int ZINC_API ZincBrowserHostGetWindowlessFrameRate(ZincBrowserHost* host);
void ZINC_API ZincBrowserHostSetWindowlessFrameRate(ZincBrowserHost* host,
                                                    int frame_rate);

/*
** Dialog continuations.
**
** The answers to slots 24 and 25, given during the call or later (keep the
** callback with ZincAddRef, then ZincRelease it). A null callback does
** nothing. ZincJSDialogContinue takes ANSI input (null is empty).
** ZincFileDialogContinue passes the chosen paths (only read during the call)
** and the selected filter index; a null list calls nothing, an empty one
** continues with no paths.
*/
void ZINC_API ZincJSDialogContinue(ZincJSDialogCallback* callback,
                                   ZincBool success, const char* user_input);
void ZINC_API ZincFileDialogContinue(ZincFileDialogCallback* callback,
                                     int selected_accept_filter,
                                     ZincStrVector* file_paths);
void ZINC_API ZincFileDialogCancel(ZincFileDialogCallback* callback);

#ifdef __cplusplus
}
#endif

#endif /* ZINCARO_H */
