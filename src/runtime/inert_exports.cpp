// Exports that do nothing: CEF 3.2623 offers nothing behind them. They never
// look at their arguments.
#include "include/zincaro.h"

extern "C" {

// Fills out the export table with entry points that leave the program's state unchanged. The void
// ones return at once, and those with a result give a constant null or 0.
void ZINC_API ZincBrowserHostTryCloseBrowser(ZincBrowserHost*) {}
void ZINC_API ZincCookieGetCookieMerge(void*) {}
void ZINC_API ZincCookieSetCookieMerge(void*) {}
void ZINC_API ZincCookieSetStoragePath(void*) {}
void ZINC_API ZincInitEnableNetSecurityExpiration(ZincSettings*, int) {}
void ZINC_API ZincPostDataDestory(ZincPostData*) {}
void ZINC_API ZincPostDataElementDestory(ZincPostDataElement*) {}
void ZINC_API ZincSchemesAddCustomScheme(void*) {}
void ZINC_API ZincTypeRcsEnableNetSecurityExpiration(ZincTypeRcs*, int) {}

ZincRequestContext* ZINC_API ZincBrowserHostGetRequestContext(
    ZincBrowserHost*) {
  return nullptr;
}
// The 0 is fixed and says nothing about the browser's real state.
int ZINC_API ZincBrowserHostHasDevTools(ZincBrowserHost*) { return 0; }
// Null means no copy was made and the argument gained no reference, so a caller must test the
// result before using it.
ZincPostData* ZINC_API ZincPostDataCopy(ZincPostData*) { return nullptr; }
ZincPostDataElement* ZINC_API ZincPostDataElementCopy(ZincPostDataElement*) {
  return nullptr;
}

}  // extern "C"
