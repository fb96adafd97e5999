// libzincaro for Delphi and Free Pascal, made by tools/gen_pascal.py
// from include/zincaro.h: edit the header and run the tool, never this
// file. The header's comments are the documentation.
unit zincaro;

{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}
{$MINENUMSIZE 4}
{$ALIGN 8}

interface

{$IFDEF MSWINDOWS}
uses Windows;
{$ENDIF}

const
  ZincLibrary = 'libzincaro.dll';

type
{$IFNDEF MSWINDOWS}
  // Compiled for another system: a window handle is a pointer-sized
  // integer, as the Windows unit's HWND is.
  HWND = NativeUInt;
{$ENDIF}
  PPAnsiChar = ^PAnsiChar;
  ZincBool = LongInt;
  PZincBool = ^ZincBool;
  ZincBool8 = Byte;
  PZincBool8 = ^ZincBool8;

  // Handles and host-owned records, opaque to the host.
  PZincBrowser = type Pointer;
  PPZincBrowser = ^PZincBrowser;
  PZincBrowserHost = type Pointer;
  PPZincBrowserHost = ^PZincBrowserHost;
  PZincFrame = type Pointer;
  PPZincFrame = ^PZincFrame;
  PZincRequest = type Pointer;
  PPZincRequest = ^PZincRequest;
  PZincResponse = type Pointer;
  PPZincResponse = ^PZincResponse;
  PZincPostData = type Pointer;
  PPZincPostData = ^PZincPostData;
  PZincPostDataElement = type Pointer;
  PPZincPostDataElement = ^PZincPostDataElement;
  PZincDownloadItem = type Pointer;
  PPZincDownloadItem = ^PZincDownloadItem;
  PZincBeforeDownloadCallback = type Pointer;
  PPZincBeforeDownloadCallback = ^PZincBeforeDownloadCallback;
  PZincDownloadItemCallback = type Pointer;
  PPZincDownloadItemCallback = ^PZincDownloadItemCallback;
  PZincAuthCallback = type Pointer;
  PPZincAuthCallback = ^PZincAuthCallback;
  PZincFileDialogCallback = type Pointer;
  PPZincFileDialogCallback = ^PZincFileDialogCallback;
  PZincJSDialogCallback = type Pointer;
  PPZincJSDialogCallback = ^PZincJSDialogCallback;
  PZincCookieManager = type Pointer;
  PPZincCookieManager = ^PZincCookieManager;
  PZincRequestContext = type Pointer;
  PPZincRequestContext = ^PZincRequestContext;
  PZincCommandLine = type Pointer;
  PPZincCommandLine = ^PZincCommandLine;
  PZincSettings = type Pointer;
  PPZincSettings = ^PZincSettings;
  PZincStrVector = type Pointer;
  PPZincStrVector = ^PZincStrVector;
  PZincInt64Vector = type Pointer;
  PPZincInt64Vector = ^PZincInt64Vector;
  PZincStrDict = type Pointer;
  PPZincStrDict = ^PZincStrDict;
  PZincStrDictEx = type Pointer;
  PPZincStrDictEx = ^PZincStrDictEx;
  PZincStrDictCursor = type Pointer;
  PPZincStrDictCursor = ^PZincStrDictCursor;
  PZincStrDictExCursor = type Pointer;
  PPZincStrDictExCursor = ^PZincStrDictExCursor;
  PZincV8Value = type Pointer;
  PPZincV8Value = ^PZincV8Value;
  PZincWindow = type Pointer;
  PPZincWindow = ^PZincWindow;
  PZincTypeBs = type Pointer;
  PPZincTypeBs = ^PZincTypeBs;
  PZincTypeRcs = type Pointer;
  PPZincTypeRcs = ^PZincTypeRcs;
  PZincTypePf = type Pointer;
  PPZincTypePf = ^PZincTypePf;
  PZincV8Object = type Pointer;
  PPZincV8Object = ^PZincV8Object;
  PZincExResourceJob = type Pointer;
  PPZincExResourceJob = ^PZincExResourceJob;

  PZincKeyEvent = ^TZincKeyEvent;
  PZincCapturedBody = ^TZincCapturedBody;
  PZincCallbackTable = ^TZincCallbackTable;
  PZincV8Data = ^TZincV8Data;
  PZincTime = ^TZincTime;
  PZincMouseEvent = ^TZincMouseEvent;
  PZincExResourceCallbacks = ^TZincExResourceCallbacks;

  TZincKeyEvent = record
    type_: LongInt; // 0 raw key down, 1 key down, 2 key up, 3 char
    modifiers: Cardinal; // cef_event_flags_t bits
    windows_key_code: LongInt; // virtual-key code
    native_key_code: LongInt; // the message's lParam
    is_system_key: LongInt; // WM_SYSKEY* / WM_SYSCHAR
    character: Word; // the character the key produced
    unmodified_character: Word; // the same without modifiers
    focus_on_editable_field: LongInt; // true when an editable field has focus
  end;

  TZincCapturedBody = record
    kind: LongInt;
    size: Cardinal;
    data: array[0..0] of Byte; // |size| bytes
  end;

  TZincOnBeforeCommandLineProcessingFn = procedure(process_type: PAnsiChar; command_line: PZincCommandLine); stdcall;
  TZincOnContextInitializedFn = procedure; stdcall;
  TZincOnAddressChangeFn = procedure(browser: PZincBrowser; frame: PZincFrame; url: PAnsiChar); stdcall;
  TZincOnTitleChangeFn = procedure(browser: PZincBrowser; title: PAnsiChar); stdcall;
  TZincOnFaviconURLChangeFn = procedure(browser: PZincBrowser; icon_urls: PZincStrVector); stdcall;
  TZincOnFullscreenModeChangeFn = procedure(browser: PZincBrowser; fullscreen: ZincBool); stdcall;
  TZincOnTooltipFn = procedure(browser: PZincBrowser; text: PAnsiChar); stdcall;
  TZincOnConsoleMessageFn = function(browser: PZincBrowser; level: LongInt; message: PAnsiChar; source: PAnsiChar; line: LongInt): ZincBool; stdcall;
  TZincOnBeforePopupFn = function(browser: PZincBrowser; frame: PZincFrame; target_url: PAnsiChar; target_frame_name: PAnsiChar; target_disposition: LongInt; user_gesture: ZincBool; popup_features: PZincTypePf; window_info: PZincWindow; settings: PZincTypeBs; no_javascript_access: PZincBool8): ZincBool; stdcall;
  TZincOnAfterCreatedFn = procedure(browser: PZincBrowser); stdcall;
  TZincDoCloseFn = function(browser: PZincBrowser): ZincBool; stdcall;
  TZincOnBeforeCloseFn = procedure(browser: PZincBrowser); stdcall;
  TZincOnLoadingStateChangeFn = procedure(browser: PZincBrowser; is_loading: ZincBool; can_go_back: ZincBool; can_go_forward: ZincBool); stdcall;
  TZincOnLoadStartFn = procedure(browser: PZincBrowser; frame: PZincFrame; zero: LongInt); stdcall;
  TZincOnLoadEndFn = procedure(browser: PZincBrowser; frame: PZincFrame; http_status_code: LongInt); stdcall;
  TZincOnLoadErrorFn = procedure(browser: PZincBrowser; frame: PZincFrame; error_code: LongInt; error_text: PAnsiChar; failed_url: PAnsiChar); stdcall;
  TZincOnContextCreatedFn = procedure(browser: PZincBrowser); stdcall;
  TZincOnContextReleasedFn = procedure(browser: PZincBrowser); stdcall;
  TZincV8AccessorGetFn = function(object_name: PAnsiChar; name: PAnsiChar; result_: PZincV8Value): ZincBool; stdcall;
  TZincV8AccessorSetFn = function(object_name: PAnsiChar; name: PAnsiChar; value: PZincV8Value): ZincBool; stdcall;
  TZincV8HandlerExecuteFn = function(object_name: PAnsiChar; function_name: PAnsiChar; argument_count: LongInt; arguments: PZincV8Value; result_: PZincV8Value): ZincBool; stdcall;
  TZincOnBeforeResourceLoadFn = function(browser: PZincBrowser; frame: PZincFrame; request: PZincRequest; capture_body: PLongInt): ZincBool; stdcall;
  TZincUrlSetter = procedure(new_url: PAnsiChar; context: Pointer); stdcall;
  TZincOnResourceRedirectFn = procedure(browser: PZincBrowser; frame: PZincFrame; request: PZincRequest; set_url: TZincUrlSetter; setter_context: Pointer); stdcall;
  TZincOnResourceLoadCompleteFn = procedure(browser: PZincBrowser; frame: PZincFrame; request: PZincRequest; response: PZincResponse; status: LongInt; received_content_length: Int64; body: PZincCapturedBody); stdcall;
  TZincOnJSDialogFn = function(browser: PZincBrowser; origin_url: PAnsiChar; accept_lang: PAnsiChar; dialog_type: LongInt; message_text: PAnsiChar; default_prompt_text: PAnsiChar; callback: PZincJSDialogCallback): ZincBool; stdcall;
  TZincOnFileDialogFn = function(browser: PZincBrowser; mode: LongInt; title: PAnsiChar; default_file_path: PAnsiChar; accept_filters: PZincStrVector; selected_accept_filter: LongInt; callback: PZincFileDialogCallback): ZincBool; stdcall;
  TZincOnPreKeyEventFn = function(browser: PZincBrowser; event: PZincKeyEvent; is_keyboard_shortcut: PZincBool8): ZincBool; stdcall;
  TZincOnBeforeDownloadFn = procedure(browser: PZincBrowser; item: PZincDownloadItem; suggested_name: PAnsiChar; callback: PZincBeforeDownloadCallback); stdcall;
  TZincOnDownloadUpdatedFn = procedure(browser: PZincBrowser; item: PZincDownloadItem; callback: PZincDownloadItemCallback); stdcall;
  TZincRunContextMenuFn = function(browser: PZincBrowser; frame: PZincFrame; x: LongInt; y: LongInt): ZincBool; stdcall;
  TZincGetAuthCredentialsFn = function(browser: PZincBrowser; frame: PZincFrame; is_proxy: ZincBool; host: PAnsiChar; port: LongInt; realm: PAnsiChar; scheme: PAnsiChar; callback: PZincAuthCallback): ZincBool; stdcall;
  TZincCallbackTable = record
    OnBeforeCommandLineProcessing: TZincOnBeforeCommandLineProcessingFn; // 0, host
    OnContextInitialized: TZincOnContextInitializedFn; // 1, UI
    OnAddressChange: TZincOnAddressChangeFn; // 2, UI
    OnTitleChange: TZincOnTitleChangeFn; // 3, UI
    OnFaviconURLChange: TZincOnFaviconURLChangeFn; // 4, UI
    OnFullscreenModeChange: TZincOnFullscreenModeChangeFn; // 5, UI
    OnTooltip: TZincOnTooltipFn; // 6, UI: tooltips and status texts
    OnConsoleMessage: TZincOnConsoleMessageFn; // 7, UI
    OnBeforePopup: TZincOnBeforePopupFn; // 8, IO
    OnAfterCreated: TZincOnAfterCreatedFn; // 9, UI
    DoClose: TZincDoCloseFn; // 10, UI
    OnBeforeClose: TZincOnBeforeCloseFn; // 11, UI
    OnLoadingStateChange: TZincOnLoadingStateChangeFn; // 12, UI
    OnLoadStart: TZincOnLoadStartFn; // 13, UI
    OnLoadEnd: TZincOnLoadEndFn; // 14, UI
    OnLoadError: TZincOnLoadErrorFn; // 15, UI
    OnContextCreated: TZincOnContextCreatedFn; // 16, render
    OnContextReleased: TZincOnContextReleasedFn; // 17, render
    V8AccessorGet: TZincV8AccessorGetFn; // 18, render
    V8AccessorSet: TZincV8AccessorSetFn; // 19, render
    V8HandlerExecute: TZincV8HandlerExecuteFn; // 20, render
    OnBeforeResourceLoad: TZincOnBeforeResourceLoadFn; // 21, IO
    OnResourceRedirect: TZincOnResourceRedirectFn; // 22, IO
    OnResourceLoadComplete: TZincOnResourceLoadCompleteFn; // 23, IO
    OnJSDialog: TZincOnJSDialogFn; // 24, UI
    OnFileDialog: TZincOnFileDialogFn; // 25, UI
    OnPreKeyEvent: TZincOnPreKeyEventFn; // 26, UI
    OnBeforeDownload: TZincOnBeforeDownloadFn; // 27, UI
    OnDownloadUpdated: TZincOnDownloadUpdatedFn; // 28, UI
    RunContextMenu: TZincRunContextMenuFn; // 29, UI
    GetAuthCredentials: TZincGetAuthCredentialsFn; // 30, IO
  end;

  // Frees this record and its text; set by GetValue, ignored by SetValue.
  TZincV8Data = record
    type_: LongInt; // 0 boolean, 1 integer, 2 double, 3 string
    index: LongInt; // the element read (ignored by SetValue)
    boolValue: LongInt; // boolean: 1 or 0 (any non-zero is true on input)
    intValue: LongInt; // integer
    doubleValue: Double; // double
    stringValue: PAnsiChar; // string: ANSI, NUL-terminated; null when empty
    release: procedure(record_: PZincV8Data); stdcall;
  end;

  // A time as CEF's cef_time_t gives it: UTC, fields copied without
  // conversion; all zero for a time not set yet (the end of a running
  // download).
  TZincTime = record
    year: LongInt; // four digits
    month: LongInt; // 1-12
    day_of_week: LongInt; // 0 Sunday ... 6 Saturday
    day_of_month: LongInt; // 1-31
    hour: LongInt; // 0-23
    minute: LongInt; // 0-59
    second: LongInt; // 0-59 (60 for a leap second)
    millisecond: LongInt; // 0-999
  end;

  // A mouse event, laid out as CEF's cef_mouse_event_t.
  TZincMouseEvent = record
    x: LongInt; // view coordinates, in view pixels
    y: LongInt;
    modifiers: Cardinal; // cef_event_flags_t bits
  end;

  TZincExResourceHandlerFn = function(browser: PZincBrowser; frame: PZincFrame; request: PZincRequest; job: PZincExResourceJob; user: Pointer): LongInt; stdcall;
  TZincExResourceJobFn = procedure(job: PZincExResourceJob; user: Pointer); stdcall;
  TZincExReleaseFn = procedure(user: Pointer); stdcall;
  // What a registration calls; the library copies it.
  TZincExResourceCallbacks = record
    size: Cardinal; // sizeof(ZincExResourceCallbacks), for later members
    handler: TZincExResourceHandlerFn; // required; IO thread
    cancelled: TZincExResourceJobFn; // may be null; IO thread
    writable: TZincExResourceJobFn; // may be null; IO thread: Write again
    release: TZincExReleaseFn; // may be null; any thread, once
  end;

  TZincSettingsCallback = procedure(settings: PZincSettings); stdcall;
  TZincTextCallback = procedure(text: PAnsiChar; length: LongInt; user: Pointer); stdcall;
  TZincEvalCallback = procedure(kind: LongInt; text: PAnsiChar; flag: LongInt; number: LongInt; real: Double; user: Pointer; error: PAnsiChar); stdcall;
  TZincPostDataElementFn = procedure(count: Cardinal; index: Cardinal; element: PZincPostDataElement; user_value: Pointer); stdcall;
  TZincCookieCallback = procedure(count: LongInt; name: PAnsiChar; value: PAnsiChar; domain: PAnsiChar; secure: LongInt; httponly: LongInt; has_expires: LongInt; expires: PZincTime; user: Pointer); stdcall;
  TZincExJsonCallback = procedure(kind: LongInt; text: PWideChar; user: Pointer); stdcall;

const
  ZINC_CALLBACK_SLOT_COUNT = 31;
  ZINC_EX_JSON_VALUE = 1;
  ZINC_EX_JSON_NONE = 0;
  ZINC_EX_JSON_THREW = -1;


// Binding.
procedure ZincBind(table: PZincCallbackTable);
  cdecl; external ZincLibrary name 'ZincBind';

// Start-up, settings and the message loop.
function ZincDoWinMain(settings_callback: TZincSettingsCallback): LongInt;
  cdecl; external ZincLibrary name 'ZincDoWinMain';
// Runs GetMessageW/TranslateMessage/DispatchMessageW until WM_QUIT and
// returns the quit message's wParam.
function ZincDoMessageLoop: LongInt;
  cdecl; external ZincLibrary name 'ZincDoMessageLoop';
// Ends the process at once with exit code 0; CEF is not shut down.
procedure ZincQuitProcess;
  cdecl; external ZincLibrary name 'ZincQuitProcess';
// The library's static identification text; never freed, never written.
function ZincGetAdapter: PAnsiChar;
  cdecl; external ZincLibrary name 'ZincGetAdapter';
// Settings: call only inside the settings callback, with its record. A text
// setter replaces the field (an empty text clears it); an int is stored as
// given. Locale and the two persistence settings are overwritten afterwards
// (see above), so what these setters write there never reaches CEF.
procedure ZincInitCachePathA(settings: PZincSettings; path: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincInitCachePathA';
procedure ZincInitCachePathW(settings: PZincSettings; path: PWideChar);
  cdecl; external ZincLibrary name 'ZincInitCachePathW';
procedure ZincInitUserDataA(settings: PZincSettings; path: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincInitUserDataA';
procedure ZincInitUserDataW(settings: PZincSettings; path: PWideChar);
  cdecl; external ZincLibrary name 'ZincInitUserDataW';
procedure ZincInitUserAgentA(settings: PZincSettings; agent: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincInitUserAgentA';
procedure ZincInitUserAgentW(settings: PZincSettings; agent: PWideChar);
  cdecl; external ZincLibrary name 'ZincInitUserAgentW';
procedure ZincInitProductVersionA(settings: PZincSettings; version: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincInitProductVersionA';
procedure ZincInitProductVersionW(settings: PZincSettings; version: PWideChar);
  cdecl; external ZincLibrary name 'ZincInitProductVersionW';
procedure ZincInitLocaleA(settings: PZincSettings; locale: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincInitLocaleA';
procedure ZincInitLocaleW(settings: PZincSettings; locale: PWideChar);
  cdecl; external ZincLibrary name 'ZincInitLocaleW';
procedure ZincInitJavascriptFlagsA(settings: PZincSettings; flags: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincInitJavascriptFlagsA';
procedure ZincInitJavascriptFlagsW(settings: PZincSettings; flags: PWideChar);
  cdecl; external ZincLibrary name 'ZincInitJavascriptFlagsW';
procedure ZincInitAcceptLanguageListA(settings: PZincSettings; languages: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincInitAcceptLanguageListA';
procedure ZincInitAcceptLanguageListW(settings: PZincSettings; languages: PWideChar);
  cdecl; external ZincLibrary name 'ZincInitAcceptLanguageListW';
procedure ZincInitWindowlessRenderingEnabled(settings: PZincSettings; value: LongInt);
  cdecl; external ZincLibrary name 'ZincInitWindowlessRenderingEnabled';
procedure ZincInitPersistSessionCookies(settings: PZincSettings; value: LongInt);
  cdecl; external ZincLibrary name 'ZincInitPersistSessionCookies';
procedure ZincInitPersistUserPreferences(settings: PZincSettings; value: LongInt);
  cdecl; external ZincLibrary name 'ZincInitPersistUserPreferences';
procedure ZincInitPackloadingDisabled(settings: PZincSettings; value: LongInt);
  cdecl; external ZincLibrary name 'ZincInitPackloadingDisabled';
procedure ZincInitRemoteDebuggingPort(settings: PZincSettings; port: LongInt);
  cdecl; external ZincLibrary name 'ZincInitRemoteDebuggingPort';
procedure ZincInitUncaughtExceptionStackSize(settings: PZincSettings; size: LongInt);
  cdecl; external ZincLibrary name 'ZincInitUncaughtExceptionStackSize';
procedure ZincInitIgnoreCertificateErrors(settings: PZincSettings; value: LongInt);
  cdecl; external ZincLibrary name 'ZincInitIgnoreCertificateErrors';
procedure ZincInitBackgroundColor(settings: PZincSettings; argb: Cardinal);
  cdecl; external ZincLibrary name 'ZincInitBackgroundColor';
// CEF 3.2623 has no such setting: does nothing.
procedure ZincInitEnableNetSecurityExpiration(settings: PZincSettings; value: LongInt);
  cdecl; external ZincLibrary name 'ZincInitEnableNetSecurityExpiration';

// Reference counting.
procedure ZincAddRef(handle: Pointer);
  cdecl; external ZincLibrary name 'ZincAddRef';
function ZincRelease(handle: Pointer): ZincBool;
  cdecl; external ZincLibrary name 'ZincRelease';
function ZincHasOenRef(handle: Pointer): ZincBool;
  cdecl; external ZincLibrary name 'ZincHasOenRef';

// Exports kept for earlier hosts.
procedure ZincBrowserHostTryCloseBrowser(host: PZincBrowserHost);
  cdecl; external ZincLibrary name 'ZincBrowserHostTryCloseBrowser';
procedure ZincCookieGetCookieMerge(ignored: Pointer);
  cdecl; external ZincLibrary name 'ZincCookieGetCookieMerge';
procedure ZincCookieSetCookieMerge(ignored: Pointer);
  cdecl; external ZincLibrary name 'ZincCookieSetCookieMerge';
procedure ZincCookieSetStoragePath(ignored: Pointer);
  cdecl; external ZincLibrary name 'ZincCookieSetStoragePath';
procedure ZincPostDataDestory(post_data: PZincPostData);
  cdecl; external ZincLibrary name 'ZincPostDataDestory';
procedure ZincPostDataElementDestory(element: PZincPostDataElement);
  cdecl; external ZincLibrary name 'ZincPostDataElementDestory';
procedure ZincSchemesAddCustomScheme(ignored: Pointer);
  cdecl; external ZincLibrary name 'ZincSchemesAddCustomScheme';
procedure ZincTypeRcsEnableNetSecurityExpiration(settings: PZincTypeRcs; value: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeRcsEnableNetSecurityExpiration';
function ZincBrowserHostGetRequestContext(host: PZincBrowserHost): PZincRequestContext;
  cdecl; external ZincLibrary name 'ZincBrowserHostGetRequestContext';
function ZincBrowserHostHasDevTools(host: PZincBrowserHost): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserHostHasDevTools';
function ZincPostDataCopy(post_data: PZincPostData): PZincPostData;
  cdecl; external ZincLibrary name 'ZincPostDataCopy';
function ZincPostDataElementCopy(element: PZincPostDataElement): PZincPostDataElement;
  cdecl; external ZincLibrary name 'ZincPostDataElementCopy';

// String and int64 vectors.
function ZincStrVectorAlloc: PZincStrVector;
  cdecl; external ZincLibrary name 'ZincStrVectorAlloc';
// null: null
function ZincStrVectorCopy(list: PZincStrVector): PZincStrVector;
  cdecl; external ZincLibrary name 'ZincStrVectorCopy';
procedure ZincStrVectorAppendA(list: PZincStrVector; text: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincStrVectorAppendA';
procedure ZincStrVectorAppendW(list: PZincStrVector; text: PWideChar);
  cdecl; external ZincLibrary name 'ZincStrVectorAppendW';
procedure ZincStrVectorReplaceA(list: PZincStrVector; index: LongInt; text: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincStrVectorReplaceA';
procedure ZincStrVectorReplaceW(list: PZincStrVector; index: LongInt; text: PWideChar);
  cdecl; external ZincLibrary name 'ZincStrVectorReplaceW';
procedure ZincStrVectorRemove(list: PZincStrVector; index: LongInt);
  cdecl; external ZincLibrary name 'ZincStrVectorRemove';
procedure ZincStrVectorClear(list: PZincStrVector);
  cdecl; external ZincLibrary name 'ZincStrVectorClear';
// element count
function ZincStrVectorGetBound(list: PZincStrVector): LongInt;
  cdecl; external ZincLibrary name 'ZincStrVectorGetBound';
function ZincStrVectorGetElementA(list: PZincStrVector; index: LongInt; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrVectorGetElementA';
function ZincStrVectorGetElementW(list: PZincStrVector; index: LongInt; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrVectorGetElementW';
procedure ZincStrVectorDestory(list: PZincStrVector);
  cdecl; external ZincLibrary name 'ZincStrVectorDestory';
function ZincInt64VectorAlloc: PZincInt64Vector;
  cdecl; external ZincLibrary name 'ZincInt64VectorAlloc';
function ZincInt64VectorCopy(list: PZincInt64Vector): PZincInt64Vector;
  cdecl; external ZincLibrary name 'ZincInt64VectorCopy';
procedure ZincInt64VectorAppend(list: PZincInt64Vector; value: Int64);
  cdecl; external ZincLibrary name 'ZincInt64VectorAppend';
procedure ZincInt64VectorReplace(list: PZincInt64Vector; index: LongInt; value: Int64);
  cdecl; external ZincLibrary name 'ZincInt64VectorReplace';
procedure ZincInt64VectorRemove(list: PZincInt64Vector; index: LongInt);
  cdecl; external ZincLibrary name 'ZincInt64VectorRemove';
procedure ZincInt64VectorClear(list: PZincInt64Vector);
  cdecl; external ZincLibrary name 'ZincInt64VectorClear';
function ZincInt64VectorGetBound(list: PZincInt64Vector): LongInt;
  cdecl; external ZincLibrary name 'ZincInt64VectorGetBound';
function ZincInt64VectorGetElement(list: PZincInt64Vector; index: LongInt): Int64;
  cdecl; external ZincLibrary name 'ZincInt64VectorGetElement';
procedure ZincInt64VectorDestory(list: PZincInt64Vector);
  cdecl; external ZincLibrary name 'ZincInt64VectorDestory';

// String dictionaries.
function ZincStrDictAlloc: PZincStrDict;
  cdecl; external ZincLibrary name 'ZincStrDictAlloc';
function ZincStrDictCopy(dict: PZincStrDict): PZincStrDict;
  cdecl; external ZincLibrary name 'ZincStrDictCopy';
procedure ZincStrDictDestory(dict: PZincStrDict);
  cdecl; external ZincLibrary name 'ZincStrDictDestory';
procedure ZincStrDicClear(dict: PZincStrDict);
  cdecl; external ZincLibrary name 'ZincStrDicClear';
function ZincStrDictGetBound(dict: PZincStrDict): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictGetBound';
function ZincStrDictGetFirst(dict: PZincStrDict): PZincStrDictCursor;
  cdecl; external ZincLibrary name 'ZincStrDictGetFirst';
// 1 when the cursor moved to another entry, 0 once past the last.
function ZincStrDictGetNext(dict: PZincStrDict; cursor: PZincStrDictCursor): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictGetNext';
// frees the cursor
procedure ZincStrDictErase(cursor: PZincStrDictCursor);
  cdecl; external ZincLibrary name 'ZincStrDictErase';
function ZincStrDictGetKeyA(cursor: PZincStrDictCursor; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictGetKeyA';
function ZincStrDictGetKeyW(cursor: PZincStrDictCursor; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictGetKeyW';
function ZincStrDictGetValueA(cursor: PZincStrDictCursor; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictGetValueA';
function ZincStrDictGetValueW(cursor: PZincStrDictCursor; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictGetValueW';
// always 0
function ZincStrDictSetValueA(cursor: PZincStrDictCursor; value: PAnsiChar): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictSetValueA';
// replaces an old value
procedure ZincStrDictInsertA(dict: PZincStrDict; key: PAnsiChar; value: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincStrDictInsertA';
procedure ZincStrDictInsertW(dict: PZincStrDict; key: PWideChar; value: PWideChar);
  cdecl; external ZincLibrary name 'ZincStrDictInsertW';
function ZincStrDictFindA(dict: PZincStrDict; key: PAnsiChar; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictFindA';
function ZincStrDictFindW(dict: PZincStrDict; key: PWideChar; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictFindW';
function ZincStrDictAtA(dict: PZincStrDict; key: PAnsiChar; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictAtA';
// |key| is UTF-8; the value is returned as UTF-16.
function ZincStrDictAtW(dict: PZincStrDict; key: PAnsiChar; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictAtW';
procedure ZincStrDictRemoveA(dict: PZincStrDict; key: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincStrDictRemoveA';
procedure ZincStrDictRemoveW(dict: PZincStrDict; key: PWideChar);
  cdecl; external ZincLibrary name 'ZincStrDictRemoveW';
function ZincStrDictExAlloc: PZincStrDictEx;
  cdecl; external ZincLibrary name 'ZincStrDictExAlloc';
function ZincStrDictExCopy(dict: PZincStrDictEx): PZincStrDictEx;
  cdecl; external ZincLibrary name 'ZincStrDictExCopy';
procedure ZincStrDictExDestory(dict: PZincStrDictEx);
  cdecl; external ZincLibrary name 'ZincStrDictExDestory';
procedure ZincStrDictExClear(dict: PZincStrDictEx);
  cdecl; external ZincLibrary name 'ZincStrDictExClear';
function ZincStrDictExGetBound(dict: PZincStrDictEx): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictExGetBound';
function ZincStrDictExGetFirst(dict: PZincStrDictEx): PZincStrDictExCursor;
  cdecl; external ZincLibrary name 'ZincStrDictExGetFirst';
function ZincStrDictExGetNext(dict: PZincStrDictEx; cursor: PZincStrDictExCursor): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictExGetNext';
procedure ZincStrDictExErase(cursor: PZincStrDictExCursor);
  cdecl; external ZincLibrary name 'ZincStrDictExErase';
function ZincStrDictExGetKeyA(cursor: PZincStrDictExCursor; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictExGetKeyA';
function ZincStrDictExGetKeyW(cursor: PZincStrDictExCursor; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictExGetKeyW';
function ZincStrDictExGetValueA(cursor: PZincStrDictExCursor; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictExGetValueA';
function ZincStrDictExGetValueW(cursor: PZincStrDictExCursor; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictExGetValueW';
// always 0
function ZincStrDictExSetValueA(cursor: PZincStrDictExCursor; value: PAnsiChar): LongInt;
  cdecl; external ZincLibrary name 'ZincStrDictExSetValueA';
// always adds
procedure ZincStrDictExInsertA(dict: PZincStrDictEx; key: PAnsiChar; value: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincStrDictExInsertA';
procedure ZincStrDictExInsertW(dict: PZincStrDictEx; key: PWideChar; value: PWideChar);
  cdecl; external ZincLibrary name 'ZincStrDictExInsertW';
// The values of every entry with |key|, in order, as a new list (null when
// there is none); when |cursor| is not null it receives a new cursor at the
// first of them.
function ZincStrDictExFindA(dict: PZincStrDictEx; key: PAnsiChar; cursor: PPZincStrDictExCursor): PZincStrVector;
  cdecl; external ZincLibrary name 'ZincStrDictExFindA';
function ZincStrDictExFindW(dict: PZincStrDictEx; key: PWideChar; cursor: PPZincStrDictExCursor): PZincStrVector;
  cdecl; external ZincLibrary name 'ZincStrDictExFindW';
// every entry
procedure ZincStrDictExRemoveA(dict: PZincStrDictEx; key: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincStrDictExRemoveA';
// the first entry
procedure ZincStrDictExRemoveW(dict: PZincStrDictEx; key: PWideChar);
  cdecl; external ZincLibrary name 'ZincStrDictExRemoveW';
procedure ZincStrDictExReplaceA(cursor: PZincStrDictExCursor; value: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincStrDictExReplaceA';
procedure ZincStrDictExReplaceW(cursor: PZincStrDictExCursor; value: PWideChar);
  cdecl; external ZincLibrary name 'ZincStrDictExReplaceW';

// The command line.
function ZincCreateCommandLine: PZincCommandLine;
  cdecl; external ZincLibrary name 'ZincCreateCommandLine';
function ZincGetGlobalCommandLine: PZincCommandLine;
  cdecl; external ZincLibrary name 'ZincGetGlobalCommandLine';
function ZincCommandLineIsValid(command_line: PZincCommandLine): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineIsValid';
function ZincCommandLineIsReadOnly(command_line: PZincCommandLine): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineIsReadOnly';
function ZincCommandLineCopy(command_line: PZincCommandLine): PZincCommandLine;
  cdecl; external ZincLibrary name 'ZincCommandLineCopy';
// |argv| is passed to CEF as it is (UTF-8).
procedure ZincCommandLineInitFromArgv(command_line: PZincCommandLine; argc: LongInt; argv: PPAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLineInitFromArgv';
procedure ZincCommandLineInitFromStringA(command_line: PZincCommandLine; text: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLineInitFromStringA';
procedure ZincCommandLineInitFromStringW(command_line: PZincCommandLine; text: PWideChar);
  cdecl; external ZincLibrary name 'ZincCommandLineInitFromStringW';
function ZincCommandLineGetArgv(command_line: PZincCommandLine): PZincStrVector;
  cdecl; external ZincLibrary name 'ZincCommandLineGetArgv';
function ZincCommandLineGetCommandLineStringA(command_line: PZincCommandLine; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineGetCommandLineStringA';
function ZincCommandLineGetCommandLineStringW(command_line: PZincCommandLine; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineGetCommandLineStringW';
function ZincCommandLineGetProgramA(command_line: PZincCommandLine; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineGetProgramA';
function ZincCommandLineGetProgramW(command_line: PZincCommandLine; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineGetProgramW';
procedure ZincCommandLineSetProgramA(command_line: PZincCommandLine; program_: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLineSetProgramA';
procedure ZincCommandLineSetProgramW(command_line: PZincCommandLine; program_: PWideChar);
  cdecl; external ZincLibrary name 'ZincCommandLineSetProgramW';
function ZincCommandLineHasSwitches(command_line: PZincCommandLine): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineHasSwitches';
function ZincCommandLineHasSwitchA(command_line: PZincCommandLine; name: PAnsiChar): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineHasSwitchA';
function ZincCommandLineHasSwitchW(command_line: PZincCommandLine; name: PWideChar): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineHasSwitchW';
function ZincCommandLineGetSwitchValueA(command_line: PZincCommandLine; name: PAnsiChar; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineGetSwitchValueA';
function ZincCommandLineGetSwitchValueW(command_line: PZincCommandLine; name: PWideChar; buffer: PWideChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineGetSwitchValueW';
function ZincCommandLineGetSwitches(command_line: PZincCommandLine): PZincStrDict;
  cdecl; external ZincLibrary name 'ZincCommandLineGetSwitches';
procedure ZincCommandLineAppendSwitchA(command_line: PZincCommandLine; name: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLineAppendSwitchA';
procedure ZincCommandLineAppendSwitchW(command_line: PZincCommandLine; name: PWideChar);
  cdecl; external ZincLibrary name 'ZincCommandLineAppendSwitchW';
procedure ZincCommandLineAppendSwitchWithValueA(command_line: PZincCommandLine; name: PAnsiChar; value: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLineAppendSwitchWithValueA';
// |name| and |value| are UTF-8.
procedure ZincCommandLineAppendSwitchWithValueW(command_line: PZincCommandLine; name: PAnsiChar; value: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLineAppendSwitchWithValueW';
function ZincCommandLineHasArguments(command_line: PZincCommandLine): LongInt;
  cdecl; external ZincLibrary name 'ZincCommandLineHasArguments';
function ZincCommandLineGetArguments(command_line: PZincCommandLine): PZincStrVector;
  cdecl; external ZincLibrary name 'ZincCommandLineGetArguments';
procedure ZincCommandLineAppendArgumentA(command_line: PZincCommandLine; argument: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLineAppendArgumentA';
// |argument| is UTF-8.
procedure ZincCommandLineAppendArgumentW(command_line: PZincCommandLine; argument: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLineAppendArgumentW';
procedure ZincCommandLinePrependWrapperA(command_line: PZincCommandLine; wrapper: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLinePrependWrapperA';
// |wrapper| is UTF-8.
procedure ZincCommandLinePrependWrapperW(command_line: PZincCommandLine; wrapper: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincCommandLinePrependWrapperW';

// The browser registry.
// Moves every browser window whose parent is |parent| to the rectangle and
// tells its host (NotifyMoveOrResizeStarted, NotifyScreenInfoChanged); a null
// parent moves every browser window.
procedure ZincManagerMoveOrResized(parent: HWND; x: LongInt; y: LongInt; width: LongInt; height: LongInt);
  cdecl; external ZincLibrary name 'ZincManagerMoveOrResized';
// Shows |window| and hides every other browser window of |parent|; does
// nothing when |window| is not a window.
procedure ZincManagerSetMainHeroine(parent: HWND; window: HWND);
  cdecl; external ZincLibrary name 'ZincManagerSetMainHeroine';
// The browser whose window is |window|, or null.
function ZincManagerQueryActor(window: HWND): PZincBrowser;
  cdecl; external ZincLibrary name 'ZincManagerQueryActor';
// The number of open browsers.
function ZincManagerGetCount: LongInt;
  cdecl; external ZincLibrary name 'ZincManagerGetCount';
// Asks every open browser to close (slot 10 then decides); each leaves the
// registry in its own slot 11 later.
procedure ZincManagerCloseAllBrowser;
  cdecl; external ZincLibrary name 'ZincManagerCloseAllBrowser';

// Browser creation.
function ZincBrowserHostCreateBrowserA(url: PAnsiChar; window: PZincWindow; settings: PZincTypeBs; context_settings: PZincTypeRcs): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserHostCreateBrowserA';
function ZincBrowserHostCreateBrowserW(url: PWideChar; window: PZincWindow; settings: PZincTypeBs; context_settings: PZincTypeRcs): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserHostCreateBrowserW';

// Window records.
function ZincWindowCreate: PZincWindow;
  cdecl; external ZincLibrary name 'ZincWindowCreate';
function ZincWindowCopy(window: PZincWindow): PZincWindow;
  cdecl; external ZincLibrary name 'ZincWindowCopy';
procedure ZincWindowDestoryed(window: PZincWindow);
  cdecl; external ZincLibrary name 'ZincWindowDestoryed';
// A child of |parent|: style 0x56010000 (WS_CHILD | WS_CLIPCHILDREN |
// WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE); x, y, width, height as given.
procedure ZincWindowSetAsChild(window: PZincWindow; parent: HWND; x: LongInt; y: LongInt; width: LongInt; height: LongInt);
  cdecl; external ZincLibrary name 'ZincWindowSetAsChild';
// A popup owned by |parent|: style 0x16CF0000 (WS_OVERLAPPEDWINDOW |
// WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE), CW_USEDEFAULT geometry
// and |title| (A: not null; W: null is empty).
procedure ZincWindowSetAsPopupA(window: PZincWindow; parent: HWND; title: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincWindowSetAsPopupA';
procedure ZincWindowSetAsPopupW(window: PZincWindow; parent: HWND; title: PWideChar);
  cdecl; external ZincLibrary name 'ZincWindowSetAsPopupW';
// Off-screen rendering, always with transparent painting.
procedure ZincWindowSetAsWindowless(window: PZincWindow; parent: HWND);
  cdecl; external ZincLibrary name 'ZincWindowSetAsWindowless';
procedure ZincWindowModifyStyle(window: PZincWindow; style: Cardinal; ex_style: Cardinal);
  cdecl; external ZincLibrary name 'ZincWindowModifyStyle';

// Browser-settings records.
function ZincTypeBsCreate: PZincTypeBs;
  cdecl; external ZincLibrary name 'ZincTypeBsCreate';
function ZincTypeBsCopy(settings: PZincTypeBs): PZincTypeBs;
  cdecl; external ZincLibrary name 'ZincTypeBsCopy';
procedure ZincTypeBsDestoryed(settings: PZincTypeBs);
  cdecl; external ZincLibrary name 'ZincTypeBsDestoryed';
procedure ZincTypeBsWindowlessFrameRate(settings: PZincTypeBs; rate: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsWindowlessFrameRate';
procedure ZincTypeBsStandardFontFamilyA(settings: PZincTypeBs; family: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeBsStandardFontFamilyA';
procedure ZincTypeBsStandardFontFamilyW(settings: PZincTypeBs; family: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeBsStandardFontFamilyW';
procedure ZincTypeBsFixedFontFamilyA(settings: PZincTypeBs; family: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeBsFixedFontFamilyA';
procedure ZincTypeBsFixedFontFamilyW(settings: PZincTypeBs; family: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeBsFixedFontFamilyW';
procedure ZincTypeBsSerifFontFamilyA(settings: PZincTypeBs; family: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeBsSerifFontFamilyA';
procedure ZincTypeBsSerifFontFamilyW(settings: PZincTypeBs; family: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeBsSerifFontFamilyW';
procedure ZincTypeBsSansSerifFontFamilyA(settings: PZincTypeBs; family: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeBsSansSerifFontFamilyA';
procedure ZincTypeBsSansSerifFontFamilyW(settings: PZincTypeBs; family: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeBsSansSerifFontFamilyW';
procedure ZincTypeBsCursiveFontFamilyA(settings: PZincTypeBs; family: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeBsCursiveFontFamilyA';
procedure ZincTypeBsCursiveFontFamilyW(settings: PZincTypeBs; family: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeBsCursiveFontFamilyW';
procedure ZincTypeBsFantasyFontFamilyA(settings: PZincTypeBs; family: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeBsFantasyFontFamilyA';
procedure ZincTypeBsFantasyFontFamilyW(settings: PZincTypeBs; family: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeBsFantasyFontFamilyW';
procedure ZincTypeBsDefaultFontSize(settings: PZincTypeBs; size: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsDefaultFontSize';
// default_fixed_font_size.
procedure ZincTypeBsDefaultFixedFontFize(settings: PZincTypeBs; size: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsDefaultFixedFontFize';
procedure ZincTypeBsMinimumFontSize(settings: PZincTypeBs; size: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsMinimumFontSize';
procedure ZincTypeBsMinimumLogicalFontSize(settings: PZincTypeBs; size: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsMinimumLogicalFontSize';
procedure ZincTypeBsDefaultEncodingA(settings: PZincTypeBs; encoding: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeBsDefaultEncodingA';
procedure ZincTypeBsDefaultEncodingW(settings: PZincTypeBs; encoding: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeBsDefaultEncodingW';
procedure ZincTypeBsRemoteFonts(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsRemoteFonts';
// The same state into javascript, javascript_open_windows,
// javascript_close_windows, javascript_access_clipboard and
// javascript_dom_paste.
procedure ZincTypeBsJavaScript(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsJavaScript';
procedure ZincTypeBsJavaScriptCloseWindows(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsJavaScriptCloseWindows';
procedure ZincTypeBsJavascriptAccessClipboard(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsJavascriptAccessClipboard';
procedure ZincTypeBsJavascriptDomPaste(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsJavascriptDomPaste';
procedure ZincTypeBsPlugins(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsPlugins';
procedure ZincTypeBsUniversalAccessFromFileUrls(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsUniversalAccessFromFileUrls';
procedure ZincTypeBsFileAccessFromFileUrls(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsFileAccessFromFileUrls';
// |value| into both file-URL access states; web security is then disabled
// (2) when |value| is 1 and enabled (1) for every other value.
procedure ZincTypeBsWebSecurity(settings: PZincTypeBs; value: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsWebSecurity';
// Stores 2 for 1 and 1 for 2; other values as given.
procedure ZincTypeBsImageLoading(settings: PZincTypeBs; value: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsImageLoading';
procedure ZincTypeBsImageShrinkStandaloneToFit(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsImageShrinkStandaloneToFit';
procedure ZincTypeBsTextAreaResize(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsTextAreaResize';
procedure ZincTypeBsTabToLinks(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsTabToLinks';
procedure ZincTypeBsLocalStorage(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsLocalStorage';
procedure ZincTypeBsDatabases(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsDatabases';
procedure ZincTypeBsApplicationCache(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsApplicationCache';
procedure ZincTypeBsWebGL(settings: PZincTypeBs; state: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeBsWebGL';
procedure ZincTypeBsBackgroundColor(settings: PZincTypeBs; argb: Cardinal);
  cdecl; external ZincLibrary name 'ZincTypeBsBackgroundColor';
procedure ZincTypeBsAcceptLanguageListA(settings: PZincTypeBs; languages: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeBsAcceptLanguageListA';
procedure ZincTypeBsAcceptLanguageListW(settings: PZincTypeBs; languages: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeBsAcceptLanguageListW';

// Request-context-settings records.
function ZincTypeRcsCreate: PZincTypeRcs;
  cdecl; external ZincLibrary name 'ZincTypeRcsCreate';
function ZincTypeRcsCopy(settings: PZincTypeRcs): PZincTypeRcs;
  cdecl; external ZincLibrary name 'ZincTypeRcsCopy';
procedure ZincTypeRcsDestoryed(settings: PZincTypeRcs);
  cdecl; external ZincLibrary name 'ZincTypeRcsDestoryed';
procedure ZincTypeRcsCachePathA(settings: PZincTypeRcs; path: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeRcsCachePathA';
procedure ZincTypeRcsCachePathW(settings: PZincTypeRcs; path: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeRcsCachePathW';
procedure ZincTypeRcsPersistSessionCookies(settings: PZincTypeRcs; value: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeRcsPersistSessionCookies';
procedure ZincTypeRcsPersistUserPreferences(settings: PZincTypeRcs; value: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeRcsPersistUserPreferences';
procedure ZincTypeRcsIgnoreCertificateErrors(settings: PZincTypeRcs; value: LongInt);
  cdecl; external ZincLibrary name 'ZincTypeRcsIgnoreCertificateErrors';
procedure ZincTypeRcsAcceptLanguageListA(settings: PZincTypeRcs; languages: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincTypeRcsAcceptLanguageListA';
procedure ZincTypeRcsAcceptLanguageListW(settings: PZincTypeRcs; languages: PWideChar);
  cdecl; external ZincLibrary name 'ZincTypeRcsAcceptLanguageListW';

// Popup features.
procedure ZincTypePfSetFeatures(features: PZincTypePf; x: LongInt; x_set: LongInt; y: LongInt; y_set: LongInt; width: LongInt; width_set: LongInt; height: LongInt; height_set: LongInt; menu_bar_visible: LongInt; status_bar_visible: LongInt; tool_bar_visible: LongInt; scrollbars_visible: LongInt);
  cdecl; external ZincLibrary name 'ZincTypePfSetFeatures';

// Browsers.
function ZincBrowserGetHost(browser: PZincBrowser): PZincBrowserHost;
  cdecl; external ZincLibrary name 'ZincBrowserGetHost';
function ZincBrowserCanGoBack(browser: PZincBrowser): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserCanGoBack';
// The page's own history entries (history.pushState, fragments) count.
// A move between entries of one document loads nothing: the page gets
// popstate (and hashchange), the host OnAddressChange and no load slots.
procedure ZincBrowserGoBack(browser: PZincBrowser);
  cdecl; external ZincLibrary name 'ZincBrowserGoBack';
function ZincBrowserCanGoForward(browser: PZincBrowser): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserCanGoForward';
procedure ZincBrowserGoForward(browser: PZincBrowser);
  cdecl; external ZincLibrary name 'ZincBrowserGoForward';
function ZincBrowserIsLoading(browser: PZincBrowser): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserIsLoading';
procedure ZincBrowserReload(browser: PZincBrowser);
  cdecl; external ZincLibrary name 'ZincBrowserReload';
procedure ZincBrowserReloadIgnoreCache(browser: PZincBrowser);
  cdecl; external ZincLibrary name 'ZincBrowserReloadIgnoreCache';
procedure ZincBrowserStopLoad(browser: PZincBrowser);
  cdecl; external ZincLibrary name 'ZincBrowserStopLoad';
function ZincBrowserGetIdentifier(browser: PZincBrowser): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserGetIdentifier';
// 0 when either is null.
function ZincBrowserIsSame(browser: PZincBrowser; other: PZincBrowser): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserIsSame';
function ZincBrowserIsPopup(browser: PZincBrowser): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserIsPopup';
function ZincBrowserHasDocument(browser: PZincBrowser): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserHasDocument';
function ZincBrowserGetMainFrame(browser: PZincBrowser): PZincFrame;
  cdecl; external ZincLibrary name 'ZincBrowserGetMainFrame';
function ZincBrowserGetFocusedFrame(browser: PZincBrowser): PZincFrame;
  cdecl; external ZincLibrary name 'ZincBrowserGetFocusedFrame';
function ZincBrowserGetFrameFromId(browser: PZincBrowser; identifier: Int64): PZincFrame;
  cdecl; external ZincLibrary name 'ZincBrowserGetFrameFromId';
// |name| must not be null.
function ZincBrowserGetFrameFromNameA(browser: PZincBrowser; name: PAnsiChar): PZincFrame;
  cdecl; external ZincLibrary name 'ZincBrowserGetFrameFromNameA';
// A null |name| is the empty name.
function ZincBrowserGetFrameFromNameW(browser: PZincBrowser; name: PWideChar): PZincFrame;
  cdecl; external ZincLibrary name 'ZincBrowserGetFrameFromNameW';
function ZincBrowserGetFrameCount(browser: PZincBrowser): Cardinal;
  cdecl; external ZincLibrary name 'ZincBrowserGetFrameCount';
function ZincBrowserGetFrameIdentifiers(browser: PZincBrowser): PZincInt64Vector;
  cdecl; external ZincLibrary name 'ZincBrowserGetFrameIdentifiers';
function ZincBrowserGetFrameNames(browser: PZincBrowser): PZincStrVector;
  cdecl; external ZincLibrary name 'ZincBrowserGetFrameNames';
// Sends a process message named |name| (not null; empty returns 0) to
// |target_process| (a cef_process_id_t: 0 browser, 1 render) with one argument: a copy of the
// |size| bytes at |data| as a binary value, or a null entry when |data| is
// null. Returns CEF's result.
function ZincBrowserSendProcessMessageA(browser: PZincBrowser; target_process: LongInt; name: PAnsiChar; data: Pointer; size: Cardinal): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserSendProcessMessageA';

// Frames.
function ZincFrameIsValid(frame: PZincFrame): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameIsValid';
// The frame's validity, exactly as ZincFrameIsValid: 1 for a frame that
// still exists, whether or not it has the focus (ask
// ZincBrowserGetFocusedFrame for that).
function ZincFrameIsFocused(frame: PZincFrame): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameIsFocused';
procedure ZincFrameUndo(frame: PZincFrame);
  cdecl; external ZincLibrary name 'ZincFrameUndo';
procedure ZincFrameRedo(frame: PZincFrame);
  cdecl; external ZincLibrary name 'ZincFrameRedo';
procedure ZincFrameCut(frame: PZincFrame);
  cdecl; external ZincLibrary name 'ZincFrameCut';
procedure ZincFrameCopy(frame: PZincFrame);
  cdecl; external ZincLibrary name 'ZincFrameCopy';
procedure ZincFramePaste(frame: PZincFrame);
  cdecl; external ZincLibrary name 'ZincFramePaste';
procedure ZincFrameDelete(frame: PZincFrame);
  cdecl; external ZincLibrary name 'ZincFrameDelete';
procedure ZincFrameSelectAll(frame: PZincFrame);
  cdecl; external ZincLibrary name 'ZincFrameSelectAll';
function ZincFrameLoadURLA(frame: PZincFrame; url: PAnsiChar): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameLoadURLA';
function ZincFrameLoadStringA(frame: PZincFrame; text: PAnsiChar; url: PAnsiChar): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameLoadStringA';
// Nothing happens when either handle is null.
procedure ZincFrameLoadRequest(frame: PZincFrame; request: PZincRequest);
  cdecl; external ZincLibrary name 'ZincFrameLoadRequest';
function ZincFrameExecuteJavaScriptA(frame: PZincFrame; code: PAnsiChar; script_url: PAnsiChar; start_line: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameExecuteJavaScriptA';
function ZincFrameIsMain(frame: PZincFrame): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameIsMain';
function ZincFrameGetNameA(frame: PZincFrame; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameGetNameA';
// -1 for a null frame.
function ZincFrameGetIdentifier(frame: PZincFrame): Int64;
  cdecl; external ZincLibrary name 'ZincFrameGetIdentifier';
// Null for the main frame.
function ZincFrameGetParent(frame: PZincFrame): PZincFrame;
  cdecl; external ZincLibrary name 'ZincFrameGetParent';
function ZincFrameGetURLA(frame: PZincFrame; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameGetURLA';
function ZincFrameGetBrowser(frame: PZincFrame): PZincBrowser;
  cdecl; external ZincLibrary name 'ZincFrameGetBrowser';

// Page source and text.
function ZincFrameGetSourceA(frame: PZincFrame; callback: TZincTextCallback; user: Pointer; async: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameGetSourceA';
function ZincFrameGetTextA(frame: PZincFrame; callback: TZincTextCallback; user: Pointer; async: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincFrameGetTextA';

// Script evaluation.
procedure ZincFrameEvalA(frame: PZincFrame; code: PAnsiChar; script_url: PAnsiChar; start_line: LongInt; callback: TZincEvalCallback; user: Pointer; async: LongInt);
  cdecl; external ZincLibrary name 'ZincFrameEvalA';

// Script value lists.
function ZincV8ValueAlloc: PZincV8Value;
  cdecl; external ZincLibrary name 'ZincV8ValueAlloc';
// null: null
function ZincV8ValueCopy(list: PZincV8Value): PZincV8Value;
  cdecl; external ZincLibrary name 'ZincV8ValueCopy';
procedure ZincV8ValueDestory(list: PZincV8Value);
  cdecl; external ZincLibrary name 'ZincV8ValueDestory';
function ZincV8ValueGetType(list: PZincV8Value; index: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincV8ValueGetType';
function ZincV8ValueGetValue(list: PZincV8Value; index: LongInt): PZincV8Data;
  cdecl; external ZincLibrary name 'ZincV8ValueGetValue';
// A string record with a null stringValue appends the empty string.
procedure ZincV8ValueSetValue(list: PZincV8Value; record_: PZincV8Data);
  cdecl; external ZincLibrary name 'ZincV8ValueSetValue';

// Native bindings.
// a script object (CefV8Value)
function ZincV8SpecCreateAccessor(name: PAnsiChar): PZincV8Object;
  cdecl; external ZincLibrary name 'ZincV8SpecCreateAccessor';
function ZincV8SpecRegisterVar(object_: PZincV8Object; name: PAnsiChar): LongInt;
  cdecl; external ZincLibrary name 'ZincV8SpecRegisterVar';
function ZincV8SpecRegisterFunction(object_: PZincV8Object; name: PAnsiChar): LongInt;
  cdecl; external ZincLibrary name 'ZincV8SpecRegisterFunction';

// Downloads.
function ZincDownloadIsValid(item: PZincDownloadItem): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadIsValid';
function ZincDownloadIsInProgress(item: PZincDownloadItem): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadIsInProgress';
function ZincDownloadIsComplete(item: PZincDownloadItem): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadIsComplete';
// True for a download cancelled or interrupted (a failed write, a lost
// connection).
function ZincDownloadIsCanceled(item: PZincDownloadItem): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadIsCanceled';
function ZincDownloadGetCurrentSpeed(item: PZincDownloadItem): Int64;
  cdecl; external ZincLibrary name 'ZincDownloadGetCurrentSpeed';
function ZincDownloadGetPercentComplete(item: PZincDownloadItem): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadGetPercentComplete';
function ZincDownloadGetTotalBytes(item: PZincDownloadItem): Int64;
  cdecl; external ZincLibrary name 'ZincDownloadGetTotalBytes';
function ZincDownloadGetReceivedBytes(item: PZincDownloadItem): Int64;
  cdecl; external ZincLibrary name 'ZincDownloadGetReceivedBytes';
// Nothing is written for a null item or a null |time|.
procedure ZincDownloadGetStartTime(item: PZincDownloadItem; time: PZincTime);
  cdecl; external ZincLibrary name 'ZincDownloadGetStartTime';
procedure ZincDownloadGetEndTime(item: PZincDownloadItem; time: PZincTime);
  cdecl; external ZincLibrary name 'ZincDownloadGetEndTime';
// The target file, once the host has chosen it; empty before.
function ZincDownloadGetFullPath(item: PZincDownloadItem; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadGetFullPath';
// Unique among the process's downloads, never 0.
function ZincDownloadGetId(item: PZincDownloadItem): Cardinal;
  cdecl; external ZincLibrary name 'ZincDownloadGetId';
// The URL after redirects; GetOriginalUrl the one first requested.
function ZincDownloadGetURL(item: PZincDownloadItem; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadGetURL';
function ZincDownloadGetOriginalUrl(item: PZincDownloadItem; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadGetOriginalUrl';
// The name slot 27 suggested: from Content-Disposition or the URL, reduced
// to one file name (no folder part, no characters Windows forbids).
function ZincDownloadGetSuggestedFileName(item: PZincDownloadItem; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadGetSuggestedFileName';
function ZincDownloadGetContentDisposition(item: PZincDownloadItem; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadGetContentDisposition';
function ZincDownloadGetMimeType(item: PZincDownloadItem; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincDownloadGetMimeType';
// Downloads |url| as if the user had chosen to, raising slots 27 and 28:
// A takes the URL in the ANSI code page (not null), W in UTF-8 (null is
// the empty URL, which starts nothing). A null host does nothing.
procedure ZincBrowserHostStartDownloadA(host: PZincBrowserHost; url: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincBrowserHostStartDownloadA';
procedure ZincBrowserHostStartDownloadW(host: PZincBrowserHost; url: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincBrowserHostStartDownloadW';
// Where the download goes: |download_path| (ANSI) is the full path of the
// file, its folder made if missing; a null or empty path takes the
// suggested name in the default download folder (a "Downloads" folder
// under the cache path when one is set, else the system's temporary
// folder), adding " (1)", " (2)", ... rather than replacing a file there.
// |show_dialog| (low 8 bits) first offers the path in a save dialog
// through callback slot 25; without a host dialog the download is
// cancelled. Only the first call counts. A null callback does nothing.
procedure ZincDownloadCallbackContinue(callback: PZincBeforeDownloadCallback; download_path: PAnsiChar; show_dialog: ZincBool);
  cdecl; external ZincLibrary name 'ZincDownloadCallbackContinue';
// Null callbacks do nothing; so does a call after the download ended.
procedure ZincDownloadItemCallbackCancel(callback: PZincDownloadItemCallback);
  cdecl; external ZincLibrary name 'ZincDownloadItemCallbackCancel';
procedure ZincDownloadItemCallbackPause(callback: PZincDownloadItemCallback);
  cdecl; external ZincLibrary name 'ZincDownloadItemCallbackPause';
procedure ZincDownloadItemCallbackResume(callback: PZincDownloadItemCallback);
  cdecl; external ZincLibrary name 'ZincDownloadItemCallbackResume';

// Requests, responses and post data.
function ZincRequestCreate: PZincRequest;
  cdecl; external ZincLibrary name 'ZincRequestCreate';
function ZincRequestIsReadOnly(request: PZincRequest): ZincBool;
  cdecl; external ZincLibrary name 'ZincRequestIsReadOnly';
function ZincRequestGetURL(request: PZincRequest; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincRequestGetURL';
procedure ZincRequestSetURL(request: PZincRequest; url: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincRequestSetURL';
function ZincRequestGetMethod(request: PZincRequest; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincRequestGetMethod';
procedure ZincRequestSetMethod(request: PZincRequest; method: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincRequestSetMethod';
function ZincRequestGetReferrer(request: PZincRequest; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincRequestGetReferrer';
procedure ZincRequestsetReferrerURL(request: PZincRequest; referrer_url: PAnsiChar; policy: LongInt);
  cdecl; external ZincLibrary name 'ZincRequestsetReferrerURL';
function ZincRequestGetReferrerPolicy(request: PZincRequest): LongInt;
  cdecl; external ZincLibrary name 'ZincRequestGetReferrerPolicy';
// A new reference, or null when the request has no body.
function ZincRequestGetPostData(request: PZincRequest): PZincPostData;
  cdecl; external ZincLibrary name 'ZincRequestGetPostData';
// Null post data does nothing (it cannot remove a request's body).
procedure ZincRequestSetPostData(request: PZincRequest; post_data: PZincPostData);
  cdecl; external ZincLibrary name 'ZincRequestSetPostData';
function ZincRequestGetHeaderMap(request: PZincRequest): PZincStrDictEx;
  cdecl; external ZincLibrary name 'ZincRequestGetHeaderMap';
procedure ZincRequestSetHeaderMap(request: PZincRequest; headers: PZincStrDictEx);
  cdecl; external ZincLibrary name 'ZincRequestSetHeaderMap';
function ZincRequestGetFlags(request: PZincRequest): LongInt;
  cdecl; external ZincLibrary name 'ZincRequestGetFlags';
procedure ZincRequestSetFlags(request: PZincRequest; flags: LongInt);
  cdecl; external ZincLibrary name 'ZincRequestSetFlags';
function ZincRequestGetFirstPartyForCookies(request: PZincRequest; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincRequestGetFirstPartyForCookies';
// |url| is UTF-8.
procedure ZincRequestSetFirstPartyForCookies(request: PZincRequest; url: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincRequestSetFirstPartyForCookies';
function ZincRequestGetResourceType(request: PZincRequest): LongInt;
  cdecl; external ZincLibrary name 'ZincRequestGetResourceType';
function ZincResponseCreate: PZincResponse;
  cdecl; external ZincLibrary name 'ZincResponseCreate';
function ZincResponseIsReadOnly(response: PZincResponse): ZincBool;
  cdecl; external ZincLibrary name 'ZincResponseIsReadOnly';
function ZincResponseGetStatus(response: PZincResponse): LongInt;
  cdecl; external ZincLibrary name 'ZincResponseGetStatus';
procedure ZincResponseSetStatus(response: PZincResponse; status: LongInt);
  cdecl; external ZincLibrary name 'ZincResponseSetStatus';
function ZincResponseGetStatusText(response: PZincResponse; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincResponseGetStatusText';
procedure ZincResponseSetStatusText(response: PZincResponse; text: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincResponseSetStatusText';
function ZincResponseGetMimeType(response: PZincResponse; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincResponseGetMimeType';
procedure ZincResponseSetMimeType(response: PZincResponse; mime_type: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincResponseSetMimeType';
function ZincResponseGetHeaderMap(response: PZincResponse): PZincStrDictEx;
  cdecl; external ZincLibrary name 'ZincResponseGetHeaderMap';
procedure ZincResponseSetHeaderMap(response: PZincResponse; headers: PZincStrDictEx);
  cdecl; external ZincLibrary name 'ZincResponseSetHeaderMap';
function ZincPostDataCreate: PZincPostData;
  cdecl; external ZincLibrary name 'ZincPostDataCreate';
function ZincPostDataIsReadOnly(post_data: PZincPostData): ZincBool;
  cdecl; external ZincLibrary name 'ZincPostDataIsReadOnly';
function ZincPostDataHasExcludedElements(post_data: PZincPostData): ZincBool;
  cdecl; external ZincLibrary name 'ZincPostDataHasExcludedElements';
function ZincPostDataGetElementCount(post_data: PZincPostData): Cardinal;
  cdecl; external ZincLibrary name 'ZincPostDataGetElementCount';
procedure ZincPostDataGetElements(post_data: PZincPostData; callback: TZincPostDataElementFn; user_value: Pointer);
  cdecl; external ZincLibrary name 'ZincPostDataGetElements';
// 1 when the element was removed or added; CEF refuses an element already
// in the body and any change of a read-only body.
function ZincPostDataRemoveElement(post_data: PZincPostData; element: PZincPostDataElement): ZincBool;
  cdecl; external ZincLibrary name 'ZincPostDataRemoveElement';
function ZincPostDataAddElement(post_data: PZincPostData; element: PZincPostDataElement): ZincBool;
  cdecl; external ZincLibrary name 'ZincPostDataAddElement';
procedure ZincPostDataRemoveElements(post_data: PZincPostData);
  cdecl; external ZincLibrary name 'ZincPostDataRemoveElements';
function ZincPostDataElementCreate: PZincPostDataElement;
  cdecl; external ZincLibrary name 'ZincPostDataElementCreate';
function ZincPostDataElementIsReadOnly(element: PZincPostDataElement): ZincBool;
  cdecl; external ZincLibrary name 'ZincPostDataElementIsReadOnly';
procedure ZincPostDataElementSetToEmpty(element: PZincPostDataElement);
  cdecl; external ZincLibrary name 'ZincPostDataElementSetToEmpty';
procedure ZincPostDataElementSetToFile(element: PZincPostDataElement; file_name: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincPostDataElementSetToFile';
// Sizes come before pointers, as in CEF. CEF copies the bytes both ways; a
// negative size sets or copies nothing. GetBytes returns the bytes copied,
// at most |size|.
procedure ZincPostDataElementSetToBytes(element: PZincPostDataElement; size: LongInt; bytes: Pointer);
  cdecl; external ZincLibrary name 'ZincPostDataElementSetToBytes';
function ZincPostDataElementGetType(element: PZincPostDataElement): LongInt;
  cdecl; external ZincLibrary name 'ZincPostDataElementGetType';
function ZincPostDataElementGetFile(element: PZincPostDataElement; buffer: PAnsiChar; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincPostDataElementGetFile';
function ZincPostDataElementGetBytesCount(element: PZincPostDataElement): Cardinal;
  cdecl; external ZincLibrary name 'ZincPostDataElementGetBytesCount';
function ZincPostDataElementGetBytes(element: PZincPostDataElement; size: LongInt; buffer: Pointer): LongInt;
  cdecl; external ZincLibrary name 'ZincPostDataElementGetBytes';
// The global request context (a new reference), or null before start-up.
function ZincRequestContextGetGlobalContext: PZincRequestContext;
  cdecl; external ZincLibrary name 'ZincRequestContextGetGlobalContext';

// Authentication.
procedure ZincAuthCallbackContinue(callback: PZincAuthCallback; username: PAnsiChar; password: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincAuthCallbackContinue';
procedure ZincAuthCallbackCancel(callback: PZincAuthCallback);
  cdecl; external ZincLibrary name 'ZincAuthCallbackCancel';

// Cookies.
function ZincCookieInitFromGlobal: PZincCookieManager;
  cdecl; external ZincLibrary name 'ZincCookieInitFromGlobal';
function ZincBrowserHostGetCookieManager(host: PZincBrowserHost): PZincCookieManager;
  cdecl; external ZincLibrary name 'ZincBrowserHostGetCookieManager';
procedure ZincCookieGetUrlCookies(manager: PZincCookieManager; url: PAnsiChar; include_httponly: ZincBool; callback: TZincCookieCallback; user: Pointer);
  cdecl; external ZincLibrary name 'ZincCookieGetUrlCookies';
procedure ZincCookieGetAllCookies(manager: PZincCookieManager; callback: TZincCookieCallback; user: Pointer);
  cdecl; external ZincLibrary name 'ZincCookieGetAllCookies';
function ZincCookieSetCookie(manager: PZincCookieManager; name: PAnsiChar; value: PAnsiChar; url: PAnsiChar; secure: ZincBool; httponly: ZincBool; has_expires: ZincBool; expires: PZincTime): ZincBool;
  cdecl; external ZincLibrary name 'ZincCookieSetCookie';
function ZincCookieDeleteCookie(manager: PZincCookieManager; url: PAnsiChar; name: PAnsiChar): ZincBool;
  cdecl; external ZincLibrary name 'ZincCookieDeleteCookie';
procedure ZincCookieFlushStore(manager: PZincCookieManager);
  cdecl; external ZincLibrary name 'ZincCookieFlushStore';

// Browser hosts.
// The browser (one reference, ZincRelease).
function ZincBrowserHostGetBrowser(host: PZincBrowserHost): PZincBrowser;
  cdecl; external ZincLibrary name 'ZincBrowserHostGetBrowser';
// Starts the close sequence (slots 10 and 11); without force the page may
// still refuse.
procedure ZincBrowserHostCloseBrowser(host: PZincBrowserHost; force_close: LongInt);
  cdecl; external ZincLibrary name 'ZincBrowserHostCloseBrowser';
procedure ZincBrowserHostSetFocus(host: PZincBrowserHost; focus: LongInt);
  cdecl; external ZincLibrary name 'ZincBrowserHostSetFocus';
function ZincBrowserHostGetWindowHandle(host: PZincBrowserHost): HWND;
  cdecl; external ZincLibrary name 'ZincBrowserHostGetWindowHandle';
// Zoom levels: 0.0 is the default. The getter waits for CEF's UI thread when
// called elsewhere (serving sent messages) and returns 0.0 once the browser
// has closed.
function ZincBrowserHostGetZoomLevel(host: PZincBrowserHost): Double;
  cdecl; external ZincLibrary name 'ZincBrowserHostGetZoomLevel';
procedure ZincBrowserHostSetZoomLevel(host: PZincBrowserHost; level: Double);
  cdecl; external ZincLibrary name 'ZincBrowserHostSetZoomLevel';
procedure ZincBrowserHostPrint(host: PZincBrowserHost);
  cdecl; external ZincLibrary name 'ZincBrowserHostPrint';
// Opens the developer tools in a window made from |window|, inspecting the
// element at (x, y); the tools browser reports through the same callback
// table. A null record opens nothing.
procedure ZincBrowserHostShowDevTools(host: PZincBrowserHost; window: PZincWindow; settings: PZincTypeBs; x: LongInt; y: LongInt);
  cdecl; external ZincLibrary name 'ZincBrowserHostShowDevTools';
procedure ZincBrowserHostCloseDevTools(host: PZincBrowserHost);
  cdecl; external ZincLibrary name 'ZincBrowserHostCloseDevTools';
procedure ZincBrowserHostSetMouseCursorChangeDisabled(host: PZincBrowserHost; disabled: ZincBool);
  cdecl; external ZincLibrary name 'ZincBrowserHostSetMouseCursorChangeDisabled';
function ZincBrowserHostIsMouseCursorChangeDisabled(host: PZincBrowserHost): ZincBool;
  cdecl; external ZincLibrary name 'ZincBrowserHostIsMouseCursorChangeDisabled';
// True for a windowless browser.
function ZincBrowserHostIsWindowRenderingDisabled(host: PZincBrowserHost): ZincBool;
  cdecl; external ZincLibrary name 'ZincBrowserHostIsWindowRenderingDisabled';
// Windowless notifications and input (for windowed browsers CEF decides
// what they do). The frame-rate getter waits for the UI
// thread as the zoom getter does.
procedure ZincBrowserHostWasResized(host: PZincBrowserHost);
  cdecl; external ZincLibrary name 'ZincBrowserHostWasResized';
procedure ZincBrowserHostWasHidden(host: PZincBrowserHost; hidden: ZincBool);
  cdecl; external ZincLibrary name 'ZincBrowserHostWasHidden';
procedure ZincBrowserHostNotifyScreenInfoChanged(host: PZincBrowserHost);
  cdecl; external ZincLibrary name 'ZincBrowserHostNotifyScreenInfoChanged';
// |type| is a cef_paint_element_type_t: 0 view, 1 popup widget.
procedure ZincBrowserHostInvalidate(host: PZincBrowserHost; type_: LongInt);
  cdecl; external ZincLibrary name 'ZincBrowserHostInvalidate';
procedure ZincBrowserHostSendKeyEvent(host: PZincBrowserHost; event: PZincKeyEvent);
  cdecl; external ZincLibrary name 'ZincBrowserHostSendKeyEvent';
// |button_type| is a cef_mouse_button_type_t: 0 left, 1 middle, 2 right.
procedure ZincBrowserHostSendMouseClickEvent(host: PZincBrowserHost; event: PZincMouseEvent; button_type: LongInt; mouse_up: ZincBool; click_count: LongInt);
  cdecl; external ZincLibrary name 'ZincBrowserHostSendMouseClickEvent';
procedure ZincBrowserHostSendMouseMoveEvent(host: PZincBrowserHost; event: PZincMouseEvent; mouse_leave: ZincBool);
  cdecl; external ZincLibrary name 'ZincBrowserHostSendMouseMoveEvent';
procedure ZincBrowserHostSendMouseWheelEvent(host: PZincBrowserHost; event: PZincMouseEvent; delta_x: LongInt; delta_y: LongInt);
  cdecl; external ZincLibrary name 'ZincBrowserHostSendMouseWheelEvent';
procedure ZincBrowserHostSendFocusEvent(host: PZincBrowserHost; set_focus: ZincBool);
  cdecl; external ZincLibrary name 'ZincBrowserHostSendFocusEvent';
procedure ZincBrowserHostSendCaptureLostEvent(host: PZincBrowserHost);
  cdecl; external ZincLibrary name 'ZincBrowserHostSendCaptureLostEvent';
procedure ZincBrowserHostNotifyMoveOrResizeStarted(host: PZincBrowserHost);
  cdecl; external ZincLibrary name 'ZincBrowserHostNotifyMoveOrResizeStarted';
function ZincBrowserHostGetWindowlessFrameRate(host: PZincBrowserHost): LongInt;
  cdecl; external ZincLibrary name 'ZincBrowserHostGetWindowlessFrameRate';
procedure ZincBrowserHostSetWindowlessFrameRate(host: PZincBrowserHost; frame_rate: LongInt);
  cdecl; external ZincLibrary name 'ZincBrowserHostSetWindowlessFrameRate';

// Dialog continuations.
procedure ZincJSDialogContinue(callback: PZincJSDialogCallback; success: ZincBool; user_input: PAnsiChar);
  cdecl; external ZincLibrary name 'ZincJSDialogContinue';
procedure ZincFileDialogContinue(callback: PZincFileDialogCallback; selected_accept_filter: LongInt; file_paths: PZincStrVector);
  cdecl; external ZincLibrary name 'ZincFileDialogContinue';
procedure ZincFileDialogCancel(callback: PZincFileDialogCallback);
  cdecl; external ZincLibrary name 'ZincFileDialogCancel';

// Custom schemes.
function ZincExRegisterCustomSchemeW(scheme: PWideChar; is_standard: LongInt; is_local: LongInt; is_display_isolated: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincExRegisterCustomSchemeW';

// Host-served resources.
// 1, or 0 for a null or empty scheme, an invalid one, a null record, one
// whose size is too small or one without a handler.
function ZincExRegisterResourceHandlerW(scheme: PWideChar; domain: PWideChar; callbacks: PZincExResourceCallbacks; user: Pointer): LongInt;
  cdecl; external ZincLibrary name 'ZincExRegisterResourceHandlerW';
// 1 when a registration was removed, 0 when there was none.
function ZincExUnregisterResourceHandlerW(scheme: PWideChar; domain: PWideChar): LongInt;
  cdecl; external ZincLibrary name 'ZincExUnregisterResourceHandlerW';
procedure ZincExClearResourceHandlers;
  cdecl; external ZincLibrary name 'ZincExClearResourceHandlers';
// The whole response: |data| (|size| bytes, may be null when 0) and
// |headers| (may be null; several values per name) are copied during the
// call. |status| 0 is 200; |mime_type| may be null.
function ZincExResourceJobRespondW(job: PZincExResourceJob; status: LongInt; status_text: PWideChar; mime_type: PWideChar; headers: PZincStrDictEx; data: Pointer; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincExResourceJobRespondW';
// A streamed response of |length| bytes (-1: not known); then Write, End.
function ZincExResourceJobBeginW(job: PZincExResourceJob; status: LongInt; status_text: PWideChar; mime_type: PWideChar; headers: PZincStrDictEx; length: Int64): LongInt;
  cdecl; external ZincLibrary name 'ZincExResourceJobBeginW';
// Copies what it accepts and returns how many bytes that was (-1 when the
// request was cancelled, 0 before Begin or after End). At most 1 MiB not
// yet read by CEF is held: when fewer bytes were accepted than given,
// |writable| says when to write again. Bytes past Begin's length are
// refused, and the Write that completes the length ends the stream (End
// then answers 0).
function ZincExResourceJobWrite(job: PZincExResourceJob; data: Pointer; size: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincExResourceJobWrite';
// Ends the stream; before Begin's length was written the request fails as
// a cut-off body.
function ZincExResourceJobEnd(job: PZincExResourceJob): LongInt;
  cdecl; external ZincLibrary name 'ZincExResourceJobEnd';
// Answers with a redirect to |url|; before Begin only.
function ZincExResourceJobRedirectW(job: PZincExResourceJob; url: PWideChar): LongInt;
  cdecl; external ZincLibrary name 'ZincExResourceJobRedirectW';
// Fails the request. CEF 3.2623 lets a resource handler fail a request only
// as aborted (-3), so that is what the page and slot 23 see; |error_code|
// is kept for the CEF versions that carry it.
function ZincExResourceJobFail(job: PZincExResourceJob; error_code: LongInt): LongInt;
  cdecl; external ZincLibrary name 'ZincExResourceJobFail';

// Script results as JSON.
// Result kinds: ZINC_EX_JSON_VALUE (1), the result as JSON text;
// ZINC_EX_JSON_NONE (0), undefined, a function or no context (|text|
// null); ZINC_EX_JSON_THREW (-1), the script threw, or the value has a
// cycle or nests deeper than 100 (|text| is ZincFrameEvalA's exception
// text).
function ZincExFrameEvalJsonW(frame: PZincFrame; code: PWideChar; async: LongInt; callback: TZincExJsonCallback; user: Pointer): LongInt;
  cdecl; external ZincLibrary name 'ZincExFrameEvalJsonW';

implementation

end.
