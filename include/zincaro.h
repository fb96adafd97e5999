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
**     zero-filled buffer of length + 1 characters. An empty text returns 0
**     and leaves the buffer as it was.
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
typedef struct ZincSettings ZincSettings; /* CEF's cef_settings_t, 192 bytes */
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
** A key event, laid out as CEF's cef_key_event_t.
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
** its default. Slots run on CEF's threads: 1-7, 9-15 and 24-29 on the UI
** thread; 8, 21-23 and 30 on the IO thread; 16-20 on the render thread; slot 0
** where CEF processes the command line. Calls on different threads overlap.
*/

/* 22: called during slot 22 to replace the redirect target (ANSI text). */
typedef void(ZINC_CALLBACK* ZincUrlSetter)(const char* new_url, void* context);

typedef void(ZINC_CALLBACK* ZincOnBeforeCommandLineProcessingFn)(
    const char* process_type, ZincCommandLine* command_line);
typedef void(ZINC_CALLBACK* ZincOnContextInitializedFn)(void);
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
typedef ZincBool(ZINC_CALLBACK* ZincOnBeforePopupFn)(
    ZincBrowser* browser, ZincFrame* frame, const char* target_url,
    const char* target_frame_name, int target_disposition,
    ZincBool user_gesture, ZincTypePf* popup_features, ZincWindow* window_info,
    ZincTypeBs* settings, ZincBool8* no_javascript_access);
typedef void(ZINC_CALLBACK* ZincOnAfterCreatedFn)(ZincBrowser* browser);
typedef ZincBool(ZINC_CALLBACK* ZincDoCloseFn)(ZincBrowser* browser);
typedef void(ZINC_CALLBACK* ZincOnBeforeCloseFn)(ZincBrowser* browser);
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
typedef ZincBool(ZINC_CALLBACK* ZincGetAuthCredentialsFn)(
    ZincBrowser* browser, ZincFrame* frame, ZincBool is_proxy,
    const char* host, int port, const char* realm, const char* scheme,
    ZincAuthCallback* callback);

typedef struct ZincCallbackTable {
  ZincOnBeforeCommandLineProcessingFn OnBeforeCommandLineProcessing; /* 0 */
  ZincOnContextInitializedFn OnContextInitialized;                   /* 1 */
  ZincOnAddressChangeFn OnAddressChange;                             /* 2 */
  ZincOnTitleChangeFn OnTitleChange;                                 /* 3 */
  ZincOnFaviconURLChangeFn OnFaviconURLChange;                       /* 4 */
  ZincOnFullscreenModeChangeFn OnFullscreenModeChange;               /* 5 */
  ZincOnTooltipFn OnTooltip;                 /* 6: tooltip and status text */
  ZincOnConsoleMessageFn OnConsoleMessage;                           /* 7 */
  ZincOnBeforePopupFn OnBeforePopup;                                 /* 8 */
  ZincOnAfterCreatedFn OnAfterCreated;                               /* 9 */
  ZincDoCloseFn DoClose;                                             /* 10 */
  ZincOnBeforeCloseFn OnBeforeClose;                                 /* 11 */
  ZincOnLoadingStateChangeFn OnLoadingStateChange;                   /* 12 */
  ZincOnLoadStartFn OnLoadStart;                                     /* 13 */
  ZincOnLoadEndFn OnLoadEnd;                                         /* 14 */
  ZincOnLoadErrorFn OnLoadError;                                     /* 15 */
  ZincOnContextCreatedFn OnContextCreated;                           /* 16 */
  ZincOnContextReleasedFn OnContextReleased;                         /* 17 */
  ZincV8AccessorGetFn V8AccessorGet;                                 /* 18 */
  ZincV8AccessorSetFn V8AccessorSet;                                 /* 19 */
  ZincV8HandlerExecuteFn V8HandlerExecute;                           /* 20 */
  ZincOnBeforeResourceLoadFn OnBeforeResourceLoad;                   /* 21 */
  ZincOnResourceRedirectFn OnResourceRedirect;                       /* 22 */
  ZincOnResourceLoadCompleteFn OnResourceLoadComplete;               /* 23 */
  ZincOnJSDialogFn OnJSDialog;                                       /* 24 */
  ZincOnFileDialogFn OnFileDialog;                                   /* 25 */
  ZincOnPreKeyEventFn OnPreKeyEvent;                                 /* 26 */
  ZincOnBeforeDownloadFn OnBeforeDownload;                           /* 27 */
  ZincOnDownloadUpdatedFn OnDownloadUpdated;                         /* 28 */
  ZincRunContextMenuFn RunContextMenu;                               /* 29 */
  ZincGetAuthCredentialsFn GetAuthCredentials;                       /* 30 */
} ZincCallbackTable;

#define ZINC_CALLBACK_SLOT_COUNT 31

#if defined(_WIN32) && !defined(_WIN64)
ZINC_STATIC_ASSERT(sizeof(ZincCallbackTable) == 124,
                   "the callback table is 31 32-bit slots");
ZINC_STATIC_ASSERT(offsetof(ZincCallbackTable, GetAuthCredentials) == 120,
                   "slot 30 is the last");
#endif

/*
** Binding. The library keeps its own copy of the table: ZincBind(NULL) unbinds
** every slot, a second call replaces the whole table, and the host's table is
** not referenced after the call. Bind before ZincDoWinMain, in every process.
*/
void ZINC_API ZincBind(const ZincCallbackTable* table);

/*
** Start-up, settings and the message loop.
**
** ZincDoWinMain runs a CEF sub-process to completion and returns its exit
** code, or, in the browser process, builds CEF's settings, calls the settings
** callback (which may call the ZincInit exports on the record it receives),
** forces single-process mode, CEF's own UI thread, disabled logging, the
** locale "zh-CN", cookie and preference persistence and the sub-process path
** ".\Thyme.exe", starts CEF and returns 1. The record lives only during the
** settings callback. A null callback is allowed.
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
** given. Locale and the two persistence settings are overridden afterwards. */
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
** Reference counting, for a handle of any CEF family. Null does nothing.
** ZincRelease returns false whether or not the object was destroyed;
** ZincHasOenRef is true when exactly one reference is left.
*/
void ZINC_API ZincAddRef(void* handle);
ZincBool ZINC_API ZincRelease(void* handle);
ZincBool ZINC_API ZincHasOenRef(void* handle);

/*
** Exports kept for hosts written against earlier versions. They do nothing,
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

#ifdef __cplusplus
}
#endif

#endif /* ZINCARO_H */
