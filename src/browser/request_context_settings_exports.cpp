// The ZincTypeRcs exports: CEF's request-context-settings record
// (CefRequestContextSettings), which gives a new browser a request context
// of its own. ZincTypeRcsEnableNetSecurityExpiration is among the inert
// exports: the record has no such field.
#include "include/zincaro.h"
#include "src/browser/records.h"

namespace {

using Settings = cef_request_context_settings_t;

}  // namespace

#define ZINC_RCS_TEXT(Export, field) \
  ZINC_TEXT_SETTER(Export, ZincTypeRcs, zinc::SetRecordText<&Settings::field>)

#define ZINC_RCS_INT(Export, field)                                 \
  extern "C" void ZINC_API Export(ZincTypeRcs* record, int value) { \
    zinc::SetRecordValue<&Settings::field>(record, value);          \
  }

extern "C" {

ZincTypeRcs* ZINC_API ZincTypeRcsCreate(void) {
  return zinc::NewObject<ZincTypeRcs>();
}

ZincTypeRcs* ZINC_API ZincTypeRcsCopy(ZincTypeRcs* record) {
  return zinc::CopyObject(record);
}

void ZINC_API ZincTypeRcsDestoryed(ZincTypeRcs* record) {
  zinc::DeleteObject(record);
}

}  // extern "C"

ZINC_RCS_TEXT(ZincTypeRcsCachePath, cache_path)
ZINC_RCS_INT(ZincTypeRcsPersistSessionCookies, persist_session_cookies)
ZINC_RCS_INT(ZincTypeRcsPersistUserPreferences, persist_user_preferences)
ZINC_RCS_INT(ZincTypeRcsIgnoreCertificateErrors, ignore_certificate_errors)
ZINC_RCS_TEXT(ZincTypeRcsAcceptLanguageList, accept_language_list)
