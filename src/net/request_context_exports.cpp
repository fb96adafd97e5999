// The global request context, as a handle the caller owns.
#include "include/cef_request_context.h"
#include "include/zincaro.h"
#include "src/runtime/handles.h"

extern "C" {

ZincRequestContext* ZINC_API ZincRequestContextGetGlobalContext(void) {
  return zinc::Guarded(static_cast<ZincRequestContext*>(nullptr), [] {
    return zinc::ReturnNewReference<ZincRequestContext>(
        CefRequestContext::GetGlobalContext());
  });
}

}  // extern "C"
