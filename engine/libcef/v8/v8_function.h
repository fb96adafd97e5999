// Native functions (CefV8Handler) and accessor properties (CefV8Accessor):
// the Duktape functions script calls, and how they reach the client.
#ifndef CEF_LIBCEF_V8_V8_FUNCTION_H_
#define CEF_LIBCEF_V8_V8_FUNCTION_H_

#include "duktape.h"
#include "include/cef_v8.h"
#include "libcef/v8/v8_context.h"
#include "libcef/v8/v8_value.h"

namespace engine {

// Pushes a new native function of |context| served by |handler|.
void PushNativeFunction(duk_context* ctx, V8ContextImpl* context,
                        const CefString& name,
                        CefRefPtr<CefV8Handler> handler);

// Pushes the getter and the setter that route the accessor properties of
// the object owning |data| to its accessor (made once per object, kept on
// the object at |obj_idx|).
void PushAccessorFunctions(duk_context* ctx, duk_idx_t obj_idx,
                           V8ContextImpl* context, V8ObjectData* data);

// Pushes a new Error of |context|'s realm with |message|.
void PushError(duk_context* ctx, V8ContextImpl* context,
               const CefString& message);

// True while a client handler or accessor called by script runs.
bool InsideNativeCallback();

}  // namespace engine

#endif  // CEF_LIBCEF_V8_V8_FUNCTION_H_
