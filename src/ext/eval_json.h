// Script results as JSON (ZincExFrameEvalJsonW): the request travels as
// an evaluation of its own kind, and the render side writes the value as
// JSON itself, through CEF's V8 API, never through the page's own
// JSON.stringify, which the page may have replaced.
#ifndef ZINC_SRC_EXT_EVAL_JSON_H_
#define ZINC_SRC_EXT_EVAL_JSON_H_

#include <string>

#include "include/cef_v8.h"
#include "include/cef_values.h"

namespace zinc {

// The request's name; its entries are those of "EVAL".
extern const wchar_t kEvalJsonMessageName[];

// What writing a value as JSON came to.
enum JsonOutcome {
  kJsonWritten,      // |out| holds the JSON text
  kJsonNoValue,      // undefined or a function at the top
  kJsonNotWritable,  // a cycle, or nesting deeper than kJsonMaxDepth
};
const int kJsonMaxDepth = 100;

// Writes |value| as JSON text into |out| (UTF-16); on kJsonNotWritable,
// |reason| says why. Inside the value's context, render thread.
JsonOutcome WriteJson(const CefRefPtr<CefV8Value>& value, std::wstring* out,
                      std::wstring* reason);

// The reply of a JSON evaluation: [ZINC_EX_JSON_* kind, text].
CefRefPtr<CefListValue> JsonReply(const CefRefPtr<CefV8Value>& value);

}  // namespace zinc

#endif  // ZINC_SRC_EXT_EVAL_JSON_H_
