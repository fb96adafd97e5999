// ZincAddRef, ZincRelease, ZincHasOenRef: one entry point each for every
// handle family.
#include "include/zincaro.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"

extern "C" {

void ZINC_API ZincAddRef(void* handle) {
  if (CefBase* base = zinc::AsCefBase(handle))
    base->AddRef();
}

ZincBool ZINC_API ZincRelease(void* handle) {
  if (CefBase* base = zinc::AsCefBase(handle))
    base->Release();
  return 0;  // Never says whether the object went away.
}

ZincBool ZINC_API ZincHasOenRef(void* handle) {
  CefBase* base = zinc::AsCefBase(handle);
  return base && base->HasOneRef() ? 1 : 0;
}

}  // extern "C"
