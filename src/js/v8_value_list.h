// ZincV8Value is CEF's own CefV8ValueList: the argument list of a native
// function call is lent to the host as it is, without a copy.
#ifndef ZINC_SRC_JS_V8_VALUE_LIST_H_
#define ZINC_SRC_JS_V8_VALUE_LIST_H_

#include "include/cef_v8.h"
#include "include/zincaro.h"

namespace zinc {

inline CefV8ValueList* AsValueList(ZincV8Value* list) {
  return reinterpret_cast<CefV8ValueList*>(list);
}

// A list the host may only read (an engine argument list) still crosses as
// a ZincV8Value; the host's contract keeps it unchanged.
inline ZincV8Value* AsHandle(const CefV8ValueList* list) {
  return reinterpret_cast<ZincV8Value*>(const_cast<CefV8ValueList*>(list));
}

}  // namespace zinc

#endif  // ZINC_SRC_JS_V8_VALUE_LIST_H_
