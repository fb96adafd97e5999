// Every export, called with what the interface allows at its edges: null
// handles, sizes of 0 and -1, null texts. Each row says what its export must
// answer; a row that creates something checks that it did and gives it back.
// The table must name every export of the library, so a new export without
// a row fails here.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "zinc_export_names.h"
#include "zincaro.h"

namespace {

// The buffers every getter row hands over, filled with a pattern that no
// row may change.
const unsigned char kPattern = 0xA5;
// Global because the row lambdas capture nothing and so can reach only globals and their size
// argument. With 64 elements the array is larger than the biggest size handed out, 16, so a write
// that runs somewhat past the given size still lands in checked memory.
char g_chars[64];
// Holds 64 wide characters, 128 bytes on Windows. A size of 16 fits whether an export reads it as
// characters or as bytes.
wchar_t g_wides[64];
char* CharBuffer() { return g_chars; }
wchar_t* WideBuffer() { return g_wides; }
// memset works in bytes, so each wchar_t ends up as 0xA5A5. The pattern is not zero, which makes
// even a lone terminator written into a buffer visible.
void FillBuffers() {
  memset(g_chars, kPattern, sizeof(g_chars));
  memset(g_wides, kPattern, sizeof(g_wides));
}
// Walks both arrays completely, not just the part covered by the size a row was given, so a write
// beyond that size is found as well.
bool BuffersUntouched() {
  // The cast matters where plain char is signed, as it is by default with Microsoft's compiler:
  // the stored byte would read as -91 and never equal 165, the value of kPattern.
  for (size_t i = 0; i < sizeof(g_chars); ++i)
    if (static_cast<unsigned char>(g_chars[i]) != kPattern)
      return false;
  // Compared byte by byte, since the pattern was laid down in bytes. The loop bound is therefore
  // sizeof in bytes, not the number of wide characters.
  const unsigned char* w = reinterpret_cast<const unsigned char*>(g_wides);
  for (size_t i = 0; i < sizeof(g_wides); ++i)
    if (w[i] != kPattern)
      return false;
  return true;
}

// The empty text, in whichever width the export takes.
struct EmptyText {
  // The conversions are implicit on purpose: the parameter type of the export picks one, so the A
  // and W rows can carry the same argument. An explicit operator would no longer compile in those
  // calls.
  operator const char*() const { return ""; }
  operator const wchar_t*() const { return L""; }
};
const EmptyText EMPTY_TEXT;

// The settings record of the running settings callback.
ZincSettings* g_settings = nullptr;

// Results as numbers: a pointer counts as 1 when it is not null.
template <typename T>
long long Value(T* p) { return p != nullptr; }
// Also matches pointers to const, for which the overload above would fit too. Overload resolution
// prefers this more specialized one, so the call is not ambiguous.
template <typename T>
long long Value(const T* p) { return p != nullptr; }
// Integers keep their value instead of being reduced to 0 or 1, because some rows expect -1, such
// as the one for ZincFrameGetIdentifier.
long long Value(int v) { return v; }
// Widened without a change of sign: an unsigned 0xFFFFFFFF becomes 4294967295 and cannot pass for
// -1.
long long Value(unsigned int v) { return v; }
// An exact match for 64-bit results. Without it such a call would be ambiguous among the int,
// unsigned int and double overloads.
long long Value(long long v) { return v; }
// Reduced to zero or not zero, because a plain conversion would cut off the fraction: 0.5 would
// turn into 0 and pass as an expected 0, while here it gives 1.
long long Value(double v) { return v == 0.0 ? 0 : 1; }

// The phase in which a row may run. kInSettings rows need the record that exists during the
// settings callback, kAfterStart rows run from a test once the runtime is up, and kNever rows are
// there for the check of names alone.
enum class When { kAfterStart, kInSettings, kNever };

// One export with its call and the answer expected of it. The macros below build the rows, and the
// order of the fields must match their brace initializers.
struct Row {
  // Made from the macro argument that also names the called function, so the two cannot drift
  // apart. It must be unique in the table.
  const char* name;
  When when;
  // Empty in a kNever row. RunRows must therefore not be asked for that phase: calling an empty
  // std::function throws std::bad_function_call.
  std::function<long long(int size)> call;
  // Compared with the number that Value makes of the result, so a row whose export returns a
  // pointer puts 0 for null and 1 for anything else.
  long long expected;
  // The reason a NOT_CALLED row gives for leaving its export out; an empty text in the other rows.
  const char* note;
};

// The arguments are pasted into the lambda body, so they are evaluated when the row runs and may
// use its size parameter. For example, ROW(ZincFrameGetIdentifier, -1, nullptr) becomes a row
// named "ZincFrameGetIdentifier" that calls ZincFrameGetIdentifier(nullptr) and expects -1. The
// cast to void keeps rows that ignore size free of a warning.
#define ROW(name, expected, ...) \
  {#name, When::kAfterStart, \
   [](int size) { (void)size; return Value(name(__VA_ARGS__)); }, expected, ""}
// A void result cannot be passed to Value, so the lambda answers a constant 0 that matches the
// expected 0. What such a row tests is that the call returns and leaves both buffers alone. It
// also serves exports whose result is of no interest.
#define VOID_ROW(name, ...) \
  {#name, When::kAfterStart, \
   [](int size) { (void)size; name(__VA_ARGS__); return 0LL; }, 0, ""}
// Differs from VOID_ROW in its phase. g_settings appears in the arguments and is read inside the
// lambda, so each call sees the record of the running callback and not the value from when the
// table was built.
#define SETTINGS_ROW(name, ...) \
  {#name, When::kInSettings, \
   [](int size) { (void)size; name(__VA_ARGS__); return 0LL; }, 0, ""}
// An alias without parameters: after the replacement the preprocessor scans again and expands
// SETTINGS_ROW with the arguments that follow.
#define VOID_SETTINGS_ROW SETTINGS_ROW
// Creates an object without any handle: must not be null; given back.
#define NEW_ROW(name, give_back) \
  {#name, When::kAfterStart, \
   [](int size) { \
     (void)size; \
     auto* made = name(); \
     const long long ok = made != nullptr; \
     if (made) give_back(made); \
     return ok; \
   }, 1, ""}
// Names an export without calling it, so that the check for completeness still finds it. The null
// call is never reached, as RunRows is only run for the other two phases.
#define NOT_CALLED(name, why) \
  {#name, When::kNever, nullptr, 0, why}

// The table is a static local, built on the first call and shared by every later one. That first
// call comes from the settings callback, before any test runs. Building it calls no export, since
// each call sits inside a lambda. Rows of one phase run from top to bottom.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
    VOID_ROW(ZincBind, nullptr),
    NOT_CALLED(ZincDoWinMain, "starts the runtime: runtime_startup and runtime_process"),
    NOT_CALLED(ZincDoMessageLoop, "runs until WM_QUIT: runtime_process"),
    NOT_CALLED(ZincQuitProcess, "ends the process: runtime_process"),
    ROW(ZincGetAdapter, 1),  // the static text, never null
    VOID_SETTINGS_ROW(ZincInitCachePathA, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitCachePathW, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitUserDataA, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitUserDataW, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitUserAgentA, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitUserAgentW, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitProductVersionA, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitProductVersionW, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitLocaleA, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitLocaleW, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitJavascriptFlagsA, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitJavascriptFlagsW, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitAcceptLanguageListA, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitAcceptLanguageListW, g_settings, EMPTY_TEXT),
    VOID_SETTINGS_ROW(ZincInitWindowlessRenderingEnabled, g_settings, 0),
    VOID_SETTINGS_ROW(ZincInitPersistSessionCookies, g_settings, 0),
    VOID_SETTINGS_ROW(ZincInitPersistUserPreferences, g_settings, 0),
    VOID_SETTINGS_ROW(ZincInitPackloadingDisabled, g_settings, 0),
    VOID_SETTINGS_ROW(ZincInitRemoteDebuggingPort, g_settings, 0),
    VOID_SETTINGS_ROW(ZincInitUncaughtExceptionStackSize, g_settings, size),
    VOID_SETTINGS_ROW(ZincInitIgnoreCertificateErrors, g_settings, 0),
    VOID_SETTINGS_ROW(ZincInitBackgroundColor, g_settings, 0),
    VOID_SETTINGS_ROW(ZincInitEnableNetSecurityExpiration, g_settings, 0),
    VOID_ROW(ZincAddRef, nullptr),
    ROW(ZincRelease, 0, nullptr),
    ROW(ZincHasOenRef, 0, nullptr),
    VOID_ROW(ZincBrowserHostTryCloseBrowser, nullptr),
    VOID_ROW(ZincCookieGetCookieMerge, nullptr),
    VOID_ROW(ZincCookieSetCookieMerge, nullptr),
    VOID_ROW(ZincCookieSetStoragePath, nullptr),
    VOID_ROW(ZincPostDataDestory, nullptr),
    VOID_ROW(ZincPostDataElementDestory, nullptr),
    VOID_ROW(ZincSchemesAddCustomScheme, nullptr),
    VOID_ROW(ZincTypeRcsEnableNetSecurityExpiration, nullptr, 0),
    ROW(ZincBrowserHostGetRequestContext, 0, nullptr),
    ROW(ZincBrowserHostHasDevTools, 0, nullptr),
    ROW(ZincPostDataCopy, 0, nullptr),
    ROW(ZincPostDataElementCopy, 0, nullptr),
    NEW_ROW(ZincStrVectorAlloc, ZincStrVectorDestory),
    ROW(ZincStrVectorCopy, 0, nullptr),
    VOID_ROW(ZincStrVectorAppendA, nullptr, nullptr),
    VOID_ROW(ZincStrVectorAppendW, nullptr, nullptr),
    VOID_ROW(ZincStrVectorReplaceA, nullptr, 0, nullptr),
    VOID_ROW(ZincStrVectorReplaceW, nullptr, 0, nullptr),
    VOID_ROW(ZincStrVectorRemove, nullptr, 0),
    VOID_ROW(ZincStrVectorClear, nullptr),
    ROW(ZincStrVectorGetBound, 0, nullptr),
    ROW(ZincStrVectorGetElementA, 0, nullptr, 0, CharBuffer(), size),
    ROW(ZincStrVectorGetElementW, 0, nullptr, 0, WideBuffer(), size),
    VOID_ROW(ZincStrVectorDestory, nullptr),
    NEW_ROW(ZincInt64VectorAlloc, ZincInt64VectorDestory),
    ROW(ZincInt64VectorCopy, 0, nullptr),
    VOID_ROW(ZincInt64VectorAppend, nullptr, 0),
    VOID_ROW(ZincInt64VectorReplace, nullptr, 0, 0),
    VOID_ROW(ZincInt64VectorRemove, nullptr, 0),
    VOID_ROW(ZincInt64VectorClear, nullptr),
    ROW(ZincInt64VectorGetBound, 0, nullptr),
    ROW(ZincInt64VectorGetElement, 0, nullptr, 0),
    VOID_ROW(ZincInt64VectorDestory, nullptr),
    NEW_ROW(ZincStrDictAlloc, ZincStrDictDestory),
    ROW(ZincStrDictCopy, 0, nullptr),
    VOID_ROW(ZincStrDictDestory, nullptr),
    VOID_ROW(ZincStrDicClear, nullptr),
    ROW(ZincStrDictGetBound, 0, nullptr),
    ROW(ZincStrDictGetFirst, 0, nullptr),
    ROW(ZincStrDictGetNext, 0, nullptr, nullptr),
    VOID_ROW(ZincStrDictErase, nullptr),
    ROW(ZincStrDictGetKeyA, 0, nullptr, CharBuffer(), size),
    ROW(ZincStrDictGetKeyW, 0, nullptr, WideBuffer(), size),
    ROW(ZincStrDictGetValueA, 0, nullptr, CharBuffer(), size),
    ROW(ZincStrDictGetValueW, 0, nullptr, WideBuffer(), size),
    ROW(ZincStrDictSetValueA, 0, nullptr, nullptr),
    VOID_ROW(ZincStrDictInsertA, nullptr, nullptr, nullptr),
    VOID_ROW(ZincStrDictInsertW, nullptr, nullptr, nullptr),
    ROW(ZincStrDictFindA, 0, nullptr, nullptr, CharBuffer(), size),
    ROW(ZincStrDictFindW, 0, nullptr, nullptr, WideBuffer(), size),
    ROW(ZincStrDictAtA, 0, nullptr, nullptr, CharBuffer(), size),
    ROW(ZincStrDictAtW, 0, nullptr, nullptr, WideBuffer(), size),
    VOID_ROW(ZincStrDictRemoveA, nullptr, nullptr),
    VOID_ROW(ZincStrDictRemoveW, nullptr, nullptr),
    NEW_ROW(ZincStrDictExAlloc, ZincStrDictExDestory),
    ROW(ZincStrDictExCopy, 0, nullptr),
    VOID_ROW(ZincStrDictExDestory, nullptr),
    VOID_ROW(ZincStrDictExClear, nullptr),
    ROW(ZincStrDictExGetBound, 0, nullptr),
    ROW(ZincStrDictExGetFirst, 0, nullptr),
    ROW(ZincStrDictExGetNext, 0, nullptr, nullptr),
    VOID_ROW(ZincStrDictExErase, nullptr),
    ROW(ZincStrDictExGetKeyA, 0, nullptr, CharBuffer(), size),
    ROW(ZincStrDictExGetKeyW, 0, nullptr, WideBuffer(), size),
    ROW(ZincStrDictExGetValueA, 0, nullptr, CharBuffer(), size),
    ROW(ZincStrDictExGetValueW, 0, nullptr, WideBuffer(), size),
    ROW(ZincStrDictExSetValueA, 0, nullptr, nullptr),
    VOID_ROW(ZincStrDictExInsertA, nullptr, nullptr, nullptr),
    VOID_ROW(ZincStrDictExInsertW, nullptr, nullptr, nullptr),
    ROW(ZincStrDictExFindA, 0, nullptr, nullptr, nullptr),
    ROW(ZincStrDictExFindW, 0, nullptr, nullptr, nullptr),
    VOID_ROW(ZincStrDictExRemoveA, nullptr, nullptr),
    VOID_ROW(ZincStrDictExRemoveW, nullptr, nullptr),
    VOID_ROW(ZincStrDictExReplaceA, nullptr, nullptr),
    VOID_ROW(ZincStrDictExReplaceW, nullptr, nullptr),
    NEW_ROW(ZincCreateCommandLine, ZincRelease),
    NEW_ROW(ZincGetGlobalCommandLine, ZincRelease),
    ROW(ZincCommandLineIsValid, 0, nullptr),
    ROW(ZincCommandLineIsReadOnly, 0, nullptr),
    ROW(ZincCommandLineCopy, 0, nullptr),
    VOID_ROW(ZincCommandLineInitFromArgv, nullptr, 0, nullptr),
    VOID_ROW(ZincCommandLineInitFromStringA, nullptr, nullptr),
    VOID_ROW(ZincCommandLineInitFromStringW, nullptr, nullptr),
    ROW(ZincCommandLineGetArgv, 0, nullptr),
    ROW(ZincCommandLineGetCommandLineStringA, 0, nullptr, CharBuffer(), size),
    ROW(ZincCommandLineGetCommandLineStringW, 0, nullptr, WideBuffer(), size),
    ROW(ZincCommandLineGetProgramA, 0, nullptr, CharBuffer(), size),
    ROW(ZincCommandLineGetProgramW, 0, nullptr, WideBuffer(), size),
    VOID_ROW(ZincCommandLineSetProgramA, nullptr, nullptr),
    VOID_ROW(ZincCommandLineSetProgramW, nullptr, nullptr),
    ROW(ZincCommandLineHasSwitches, 0, nullptr),
    ROW(ZincCommandLineHasSwitchA, 0, nullptr, nullptr),
    ROW(ZincCommandLineHasSwitchW, 0, nullptr, nullptr),
    ROW(ZincCommandLineGetSwitchValueA, 0, nullptr, nullptr, CharBuffer(), size),
    ROW(ZincCommandLineGetSwitchValueW, 0, nullptr, nullptr, WideBuffer(), size),
    ROW(ZincCommandLineGetSwitches, 0, nullptr),
    VOID_ROW(ZincCommandLineAppendSwitchA, nullptr, nullptr),
    VOID_ROW(ZincCommandLineAppendSwitchW, nullptr, nullptr),
    VOID_ROW(ZincCommandLineAppendSwitchWithValueA, nullptr, nullptr, nullptr),
    VOID_ROW(ZincCommandLineAppendSwitchWithValueW, nullptr, nullptr, nullptr),
    ROW(ZincCommandLineHasArguments, 0, nullptr),
    ROW(ZincCommandLineGetArguments, 0, nullptr),
    VOID_ROW(ZincCommandLineAppendArgumentA, nullptr, nullptr),
    VOID_ROW(ZincCommandLineAppendArgumentW, nullptr, nullptr),
    VOID_ROW(ZincCommandLinePrependWrapperA, nullptr, nullptr),
    VOID_ROW(ZincCommandLinePrependWrapperW, nullptr, nullptr),
    VOID_ROW(ZincManagerMoveOrResized, nullptr, 0, 0, 0, 0),
    VOID_ROW(ZincManagerSetMainHeroine, nullptr, nullptr),
    ROW(ZincManagerQueryActor, 0, nullptr),
    ROW(ZincManagerGetCount, 0),
    VOID_ROW(ZincManagerCloseAllBrowser),
    ROW(ZincBrowserHostCreateBrowserA, 0, "", nullptr, nullptr, nullptr),  // no window record
    ROW(ZincBrowserHostCreateBrowserW, 0, nullptr, nullptr, nullptr, nullptr),
    NEW_ROW(ZincWindowCreate, ZincWindowDestoryed),
    ROW(ZincWindowCopy, 0, nullptr),
    VOID_ROW(ZincWindowDestoryed, nullptr),
    VOID_ROW(ZincWindowSetAsChild, nullptr, nullptr, 0, 0, 0, 0),
    VOID_ROW(ZincWindowSetAsPopupA, nullptr, nullptr, nullptr),
    VOID_ROW(ZincWindowSetAsPopupW, nullptr, nullptr, nullptr),
    VOID_ROW(ZincWindowSetAsWindowless, nullptr, nullptr),
    VOID_ROW(ZincWindowModifyStyle, nullptr, 0, 0),
    NEW_ROW(ZincTypeBsCreate, ZincTypeBsDestoryed),
    ROW(ZincTypeBsCopy, 0, nullptr),
    VOID_ROW(ZincTypeBsDestoryed, nullptr),
    VOID_ROW(ZincTypeBsWindowlessFrameRate, nullptr, 0),
    VOID_ROW(ZincTypeBsStandardFontFamilyA, nullptr, nullptr),
    VOID_ROW(ZincTypeBsStandardFontFamilyW, nullptr, nullptr),
    VOID_ROW(ZincTypeBsFixedFontFamilyA, nullptr, nullptr),
    VOID_ROW(ZincTypeBsFixedFontFamilyW, nullptr, nullptr),
    VOID_ROW(ZincTypeBsSerifFontFamilyA, nullptr, nullptr),
    VOID_ROW(ZincTypeBsSerifFontFamilyW, nullptr, nullptr),
    VOID_ROW(ZincTypeBsSansSerifFontFamilyA, nullptr, nullptr),
    VOID_ROW(ZincTypeBsSansSerifFontFamilyW, nullptr, nullptr),
    VOID_ROW(ZincTypeBsCursiveFontFamilyA, nullptr, nullptr),
    VOID_ROW(ZincTypeBsCursiveFontFamilyW, nullptr, nullptr),
    VOID_ROW(ZincTypeBsFantasyFontFamilyA, nullptr, nullptr),
    VOID_ROW(ZincTypeBsFantasyFontFamilyW, nullptr, nullptr),
    VOID_ROW(ZincTypeBsDefaultFontSize, nullptr, size),
    VOID_ROW(ZincTypeBsDefaultFixedFontFize, nullptr, size),
    VOID_ROW(ZincTypeBsMinimumFontSize, nullptr, size),
    VOID_ROW(ZincTypeBsMinimumLogicalFontSize, nullptr, size),
    VOID_ROW(ZincTypeBsDefaultEncodingA, nullptr, nullptr),
    VOID_ROW(ZincTypeBsDefaultEncodingW, nullptr, nullptr),
    VOID_ROW(ZincTypeBsRemoteFonts, nullptr, 0),
    VOID_ROW(ZincTypeBsJavaScript, nullptr, 0),
    VOID_ROW(ZincTypeBsJavaScriptCloseWindows, nullptr, 0),
    VOID_ROW(ZincTypeBsJavascriptAccessClipboard, nullptr, 0),
    VOID_ROW(ZincTypeBsJavascriptDomPaste, nullptr, 0),
    VOID_ROW(ZincTypeBsPlugins, nullptr, 0),
    VOID_ROW(ZincTypeBsUniversalAccessFromFileUrls, nullptr, 0),
    VOID_ROW(ZincTypeBsFileAccessFromFileUrls, nullptr, 0),
    VOID_ROW(ZincTypeBsWebSecurity, nullptr, 0),
    VOID_ROW(ZincTypeBsImageLoading, nullptr, 0),
    VOID_ROW(ZincTypeBsImageShrinkStandaloneToFit, nullptr, 0),
    VOID_ROW(ZincTypeBsTextAreaResize, nullptr, 0),
    VOID_ROW(ZincTypeBsTabToLinks, nullptr, 0),
    VOID_ROW(ZincTypeBsLocalStorage, nullptr, 0),
    VOID_ROW(ZincTypeBsDatabases, nullptr, 0),
    VOID_ROW(ZincTypeBsApplicationCache, nullptr, 0),
    VOID_ROW(ZincTypeBsWebGL, nullptr, 0),
    VOID_ROW(ZincTypeBsBackgroundColor, nullptr, 0),
    VOID_ROW(ZincTypeBsAcceptLanguageListA, nullptr, nullptr),
    VOID_ROW(ZincTypeBsAcceptLanguageListW, nullptr, nullptr),
    NEW_ROW(ZincTypeRcsCreate, ZincTypeRcsDestoryed),
    ROW(ZincTypeRcsCopy, 0, nullptr),
    VOID_ROW(ZincTypeRcsDestoryed, nullptr),
    VOID_ROW(ZincTypeRcsCachePathA, nullptr, nullptr),
    VOID_ROW(ZincTypeRcsCachePathW, nullptr, nullptr),
    VOID_ROW(ZincTypeRcsPersistSessionCookies, nullptr, 0),
    VOID_ROW(ZincTypeRcsPersistUserPreferences, nullptr, 0),
    VOID_ROW(ZincTypeRcsIgnoreCertificateErrors, nullptr, 0),
    VOID_ROW(ZincTypeRcsAcceptLanguageListA, nullptr, nullptr),
    VOID_ROW(ZincTypeRcsAcceptLanguageListW, nullptr, nullptr),
    VOID_ROW(ZincTypePfSetFeatures, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ROW(ZincBrowserGetHost, 0, nullptr),
    ROW(ZincBrowserCanGoBack, 0, nullptr),
    VOID_ROW(ZincBrowserGoBack, nullptr),
    ROW(ZincBrowserCanGoForward, 0, nullptr),
    VOID_ROW(ZincBrowserGoForward, nullptr),
    ROW(ZincBrowserIsLoading, 0, nullptr),
    VOID_ROW(ZincBrowserReload, nullptr),
    VOID_ROW(ZincBrowserReloadIgnoreCache, nullptr),
    VOID_ROW(ZincBrowserStopLoad, nullptr),
    ROW(ZincBrowserGetIdentifier, 0, nullptr),
    ROW(ZincBrowserIsSame, 0, nullptr, nullptr),
    ROW(ZincBrowserIsPopup, 0, nullptr),
    ROW(ZincBrowserHasDocument, 0, nullptr),
    ROW(ZincBrowserGetMainFrame, 0, nullptr),
    ROW(ZincBrowserGetFocusedFrame, 0, nullptr),
    ROW(ZincBrowserGetFrameFromId, 0, nullptr, 0),
    ROW(ZincBrowserGetFrameFromNameA, 0, nullptr, ""),  // the name must not be null
    ROW(ZincBrowserGetFrameFromNameW, 0, nullptr, nullptr),
    ROW(ZincBrowserGetFrameCount, 0, nullptr),
    ROW(ZincBrowserGetFrameIdentifiers, 0, nullptr),
    ROW(ZincBrowserGetFrameNames, 0, nullptr),
    ROW(ZincBrowserSendProcessMessageA, 0, nullptr, 0, "", nullptr, size),
    ROW(ZincFrameIsValid, 0, nullptr),
    ROW(ZincFrameIsFocused, 0, nullptr),
    VOID_ROW(ZincFrameUndo, nullptr),
    VOID_ROW(ZincFrameRedo, nullptr),
    VOID_ROW(ZincFrameCut, nullptr),
    VOID_ROW(ZincFrameCopy, nullptr),
    VOID_ROW(ZincFramePaste, nullptr),
    VOID_ROW(ZincFrameDelete, nullptr),
    VOID_ROW(ZincFrameSelectAll, nullptr),
    ROW(ZincFrameLoadURLA, 1, nullptr, ""),  // always 1; texts must not be null
    ROW(ZincFrameLoadStringA, 1, nullptr, "", ""),
    VOID_ROW(ZincFrameLoadRequest, nullptr, nullptr),
    ROW(ZincFrameExecuteJavaScriptA, 1, nullptr, "", "", 0),
    ROW(ZincFrameIsMain, 0, nullptr),
    ROW(ZincFrameGetNameA, 0, nullptr, CharBuffer(), size),
    ROW(ZincFrameGetIdentifier, -1, nullptr),
    ROW(ZincFrameGetParent, 0, nullptr),
    ROW(ZincFrameGetURLA, 0, nullptr, CharBuffer(), size),
    ROW(ZincFrameGetBrowser, 0, nullptr),
    ROW(ZincFrameGetSourceA, 0, nullptr, nullptr, nullptr, 0),
    ROW(ZincFrameGetTextA, 0, nullptr, nullptr, nullptr, 0),
    VOID_ROW(ZincFrameEvalA, nullptr, nullptr, nullptr, 0, nullptr, nullptr, 0),
    NEW_ROW(ZincV8ValueAlloc, ZincV8ValueDestory),
    ROW(ZincV8ValueCopy, 0, nullptr),
    VOID_ROW(ZincV8ValueDestory, nullptr),
    ROW(ZincV8ValueGetType, -1, nullptr, 0),
    ROW(ZincV8ValueGetValue, 0, nullptr, 0),
    VOID_ROW(ZincV8ValueSetValue, nullptr, nullptr),
    ROW(ZincV8SpecCreateAccessor, 0, "demo"),  // outside slot 16
    ROW(ZincV8SpecRegisterVar, 0, nullptr, nullptr),
    ROW(ZincV8SpecRegisterFunction, 0, nullptr, nullptr),
    ROW(ZincDownloadIsValid, 0, nullptr),
    ROW(ZincDownloadIsInProgress, 0, nullptr),
    ROW(ZincDownloadIsComplete, 0, nullptr),
    ROW(ZincDownloadIsCanceled, 0, nullptr),
    ROW(ZincDownloadGetCurrentSpeed, 0, nullptr),
    ROW(ZincDownloadGetPercentComplete, 0, nullptr),
    ROW(ZincDownloadGetTotalBytes, 0, nullptr),
    ROW(ZincDownloadGetReceivedBytes, 0, nullptr),
    VOID_ROW(ZincDownloadGetStartTime, nullptr, nullptr),
    VOID_ROW(ZincDownloadGetEndTime, nullptr, nullptr),
    ROW(ZincDownloadGetFullPath, 0, nullptr, CharBuffer(), size),
    ROW(ZincDownloadGetId, 0, nullptr),
    ROW(ZincDownloadGetURL, 0, nullptr, CharBuffer(), size),
    ROW(ZincDownloadGetOriginalUrl, 0, nullptr, CharBuffer(), size),
    ROW(ZincDownloadGetSuggestedFileName, 0, nullptr, CharBuffer(), size),
    ROW(ZincDownloadGetContentDisposition, 0, nullptr, CharBuffer(), size),
    ROW(ZincDownloadGetMimeType, 0, nullptr, CharBuffer(), size),
    VOID_ROW(ZincBrowserHostStartDownloadA, nullptr, nullptr),
    VOID_ROW(ZincBrowserHostStartDownloadW, nullptr, nullptr),
    VOID_ROW(ZincDownloadCallbackContinue, nullptr, nullptr, 0),
    VOID_ROW(ZincDownloadItemCallbackCancel, nullptr),
    VOID_ROW(ZincDownloadItemCallbackPause, nullptr),
    VOID_ROW(ZincDownloadItemCallbackResume, nullptr),
    NEW_ROW(ZincRequestCreate, ZincRelease),
    ROW(ZincRequestIsReadOnly, 0, nullptr),
    ROW(ZincRequestGetURL, 0, nullptr, CharBuffer(), size),
    VOID_ROW(ZincRequestSetURL, nullptr, nullptr),
    ROW(ZincRequestGetMethod, 0, nullptr, CharBuffer(), size),
    VOID_ROW(ZincRequestSetMethod, nullptr, nullptr),
    ROW(ZincRequestGetReferrer, 0, nullptr, CharBuffer(), size),
    VOID_ROW(ZincRequestsetReferrerURL, nullptr, nullptr, 0),
    ROW(ZincRequestGetReferrerPolicy, 0, nullptr),
    ROW(ZincRequestGetPostData, 0, nullptr),
    VOID_ROW(ZincRequestSetPostData, nullptr, nullptr),
    ROW(ZincRequestGetHeaderMap, 0, nullptr),
    VOID_ROW(ZincRequestSetHeaderMap, nullptr, nullptr),
    ROW(ZincRequestGetFlags, 0, nullptr),
    VOID_ROW(ZincRequestSetFlags, nullptr, 0),
    ROW(ZincRequestGetFirstPartyForCookies, 0, nullptr, CharBuffer(), size),
    VOID_ROW(ZincRequestSetFirstPartyForCookies, nullptr, nullptr),
    ROW(ZincRequestGetResourceType, 0, nullptr),
    NEW_ROW(ZincResponseCreate, ZincRelease),
    ROW(ZincResponseIsReadOnly, 0, nullptr),
    ROW(ZincResponseGetStatus, 0, nullptr),
    VOID_ROW(ZincResponseSetStatus, nullptr, 0),
    ROW(ZincResponseGetStatusText, 0, nullptr, CharBuffer(), size),
    VOID_ROW(ZincResponseSetStatusText, nullptr, nullptr),
    ROW(ZincResponseGetMimeType, 0, nullptr, CharBuffer(), size),
    VOID_ROW(ZincResponseSetMimeType, nullptr, nullptr),
    ROW(ZincResponseGetHeaderMap, 0, nullptr),
    VOID_ROW(ZincResponseSetHeaderMap, nullptr, nullptr),
    NEW_ROW(ZincPostDataCreate, ZincRelease),
    ROW(ZincPostDataIsReadOnly, 0, nullptr),
    ROW(ZincPostDataHasExcludedElements, 0, nullptr),
    ROW(ZincPostDataGetElementCount, 0, nullptr),
    VOID_ROW(ZincPostDataGetElements, nullptr, nullptr, nullptr),
    ROW(ZincPostDataRemoveElement, 0, nullptr, nullptr),
    ROW(ZincPostDataAddElement, 0, nullptr, nullptr),
    VOID_ROW(ZincPostDataRemoveElements, nullptr),
    NEW_ROW(ZincPostDataElementCreate, ZincRelease),
    ROW(ZincPostDataElementIsReadOnly, 0, nullptr),
    VOID_ROW(ZincPostDataElementSetToEmpty, nullptr),
    VOID_ROW(ZincPostDataElementSetToFile, nullptr, nullptr),
    VOID_ROW(ZincPostDataElementSetToBytes, nullptr, size, nullptr),
    ROW(ZincPostDataElementGetType, 0, nullptr),
    ROW(ZincPostDataElementGetFile, 0, nullptr, CharBuffer(), size),
    ROW(ZincPostDataElementGetBytesCount, 0, nullptr),
    ROW(ZincPostDataElementGetBytes, 0, nullptr, size, nullptr),
    NEW_ROW(ZincRequestContextGetGlobalContext, ZincRelease),
    VOID_ROW(ZincAuthCallbackContinue, nullptr, nullptr, nullptr),
    VOID_ROW(ZincAuthCallbackCancel, nullptr),
    NEW_ROW(ZincCookieInitFromGlobal, ZincRelease),
    ROW(ZincBrowserHostGetCookieManager, 0, nullptr),
    VOID_ROW(ZincCookieGetUrlCookies, nullptr, nullptr, 0, nullptr, nullptr),
    VOID_ROW(ZincCookieGetAllCookies, nullptr, nullptr, nullptr),
    ROW(ZincCookieSetCookie, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, nullptr),
    ROW(ZincCookieDeleteCookie, 0, nullptr, nullptr, nullptr),
    VOID_ROW(ZincCookieFlushStore, nullptr),
    ROW(ZincBrowserHostGetBrowser, 0, nullptr),
    VOID_ROW(ZincBrowserHostCloseBrowser, nullptr, 0),
    VOID_ROW(ZincBrowserHostSetFocus, nullptr, 0),
    ROW(ZincBrowserHostGetWindowHandle, 0, nullptr),
    ROW(ZincBrowserHostGetZoomLevel, 0, nullptr),
    VOID_ROW(ZincBrowserHostSetZoomLevel, nullptr, 0.0),
    VOID_ROW(ZincBrowserHostPrint, nullptr),
    VOID_ROW(ZincBrowserHostShowDevTools, nullptr, nullptr, nullptr, 0, 0),
    VOID_ROW(ZincBrowserHostCloseDevTools, nullptr),
    VOID_ROW(ZincBrowserHostSetMouseCursorChangeDisabled, nullptr, 0),
    ROW(ZincBrowserHostIsMouseCursorChangeDisabled, 0, nullptr),
    ROW(ZincBrowserHostIsWindowRenderingDisabled, 0, nullptr),
    VOID_ROW(ZincBrowserHostWasResized, nullptr),
    VOID_ROW(ZincBrowserHostWasHidden, nullptr, 0),
    VOID_ROW(ZincBrowserHostNotifyScreenInfoChanged, nullptr),
    VOID_ROW(ZincBrowserHostInvalidate, nullptr, 0),
    VOID_ROW(ZincBrowserHostSendKeyEvent, nullptr, nullptr),
    VOID_ROW(ZincBrowserHostSendMouseClickEvent, nullptr, nullptr, 0, 0, 0),
    VOID_ROW(ZincBrowserHostSendMouseMoveEvent, nullptr, nullptr, 0),
    VOID_ROW(ZincBrowserHostSendMouseWheelEvent, nullptr, nullptr, 0, 0),
    VOID_ROW(ZincBrowserHostSendFocusEvent, nullptr, 0),
    VOID_ROW(ZincBrowserHostSendCaptureLostEvent, nullptr),
    VOID_ROW(ZincBrowserHostNotifyMoveOrResizeStarted, nullptr),
    ROW(ZincBrowserHostGetWindowlessFrameRate, 0, nullptr),
    VOID_ROW(ZincBrowserHostSetWindowlessFrameRate, nullptr, 0),
    VOID_ROW(ZincJSDialogContinue, nullptr, 0, nullptr),
    VOID_ROW(ZincFileDialogContinue, nullptr, 0, nullptr),
    VOID_ROW(ZincFileDialogCancel, nullptr),
  };
  return rows;
}

// 0 and -1 are the edges, and 16 is an ordinary size that fits both buffers. Each row runs once
// per size even if it ignores the value, so a NEW_ROW creates and gives back three objects. A size
// larger than 64 would need larger buffers.
const int kSizes[] = {0, -1, 16};

// Runs the rows of one kind; returns what went wrong, one line each.
std::vector<std::string> RunRows(When when, int* ran) {
  // Faults are collected as text instead of being reported here, because the settings rows run
  // before RUN_ALL_TESTS, when there is no current test to attach a failure to. One bad answer
  // does not stop the remaining rows.
  std::vector<std::string> faults;
  for (const Row& row : Rows()) {
    if (row.when != when)
      continue;
    // Counts rows, not calls: a row adds 1 although it is called three times. The callers use the
    // count to prove that the phase was not empty.
    ++*ran;
    for (int size : kSizes) {
      // The name goes out first, so that a row that faults is named.
      std::printf("%s(size %d)\n", row.name, size);
      // Without the flush the name could still sit in the stdio buffer when the next call ends the
      // process, and would be lost.
      std::fflush(stdout);
      // Refilled before each call, so that a write is charged to the row and size that made it and
      // not to all that follow.
      FillBuffers();
      const long long result = row.call(size);
      // Row and size together identify the call. A fault then reads, for example,
      // "ZincFrameGetNameA with size -1: 5, not 0".
      const std::string at = std::string(row.name) + " with size " +
                             std::to_string(size);
      if (result != row.expected)
        faults.push_back(at + ": " + std::to_string(result) + ", not " +
                         std::to_string(row.expected));
      // Checked apart from the result, so one call can add two lines: a wrong answer and a touched
      // buffer.
      if (!BuffersUntouched())
        faults.push_back(at + " wrote to a buffer");
    }
  }
  return faults;
}

// The settings rows run inside the settings callback, before the tests.
std::vector<std::string> g_settings_faults;
// Stays 0 if the settings callback is never called. The empty fault list alone could not tell that
// case from success.
int g_settings_rows = 0;

// Handed to ZincDoWinMain in main. It publishes the record in g_settings, where the capture-free
// lambdas can read it, and leaves the faults and the row count behind for a test to report later.
void ZINC_CALLBACK Settings(ZincSettings* settings) {
  g_settings = settings;
  g_settings_faults = RunRows(When::kInSettings, &g_settings_rows);
  // Cleared after the rows have run, so the pointer is not kept beyond the callback it was given
  // to.
  g_settings = nullptr;
}

// Compares the table with kZincExportNames in both directions. Together with the check for
// duplicates this gives one row per export, so adding or removing an export means changing the
// table too.
TEST(ReliabilityNull, EveryExportHasExactlyOneRow) {
  std::set<std::string> rows;
  // insert answers false in second when the name is already there, which is how a repeated row is
  // caught. A plain set of names would hide it.
  for (const Row& row : Rows())
    EXPECT_TRUE(rows.insert(row.name).second) << "two rows: " << row.name;
  // This direction finds an export that nobody gave a row.
  for (const char* name : kZincExportNames)
    EXPECT_TRUE(rows.count(name)) << "no row: " << name;
  // The names are put into a set for the opposite direction, which finds a row whose export is no
  // longer in the list even though its name still compiles.
  std::set<std::string> exports(std::begin(kZincExportNames),
                                std::end(kZincExportNames));
  for (const std::string& name : rows)
    EXPECT_TRUE(exports.count(name)) << "row for no export: " << name;
}

// Reports what Settings gathered during startup. The row count is checked first, because an empty
// list of faults would also result if the callback had not run.
TEST(ReliabilityNull, TheSettingsRowsAnsweredInTheSettingsCallback) {
  EXPECT_GT(g_settings_rows, 0);
  for (const std::string& fault : g_settings_faults)
    ADD_FAILURE() << fault;
}

// Runs the rows that need a started runtime, then looks for leftovers. A count of 0 for each type
// shows that the NEW_ROW objects of those types were released after all three sizes, and that the
// rows for creating a browser left none behind.
TEST(ReliabilityNull, EveryRowAnswersAsTheInterfaceSays) {
  int ran = 0;
  for (const std::string& fault : RunRows(When::kAfterStart, &ran))
    ADD_FAILURE() << fault;
  // A lower bound on rows, not on calls, so a table that lost most of its rows or had them marked
  // for another phase cannot pass unnoticed. Moving many rows to another phase may require
  // lowering it.
  EXPECT_GT(ran, 300);
  // Every object a row made has been given back.
  for (const char* type : {"CefRequest", "CefResponse", "CefPostData",
                           "CefPostDataElement", "CefBrowser"})
    EXPECT_EQ(cef_control::LiveObjectCount(type), 0) << type;
}

}  // namespace

// The order is fixed: the callback table is bound before the runtime starts, and the tests run
// after the start, because the kAfterStart rows need it.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Zero-initialized, so the table holds no callbacks. As a local of main it lives until the last
  // test has ended.
  ZincCallbackTable table = {};
  ZincBind(&table);
  // Settings is called during this step, so its results are ready before the first test. Any
  // answer but 1 ends the program with exit code 1, so a runtime that does not start counts as a
  // failure and not as a run without tests.
  if (ZincDoWinMain(Settings) != 1)
    return 1;
  return RUN_ALL_TESTS();
}
