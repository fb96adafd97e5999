// Script evaluation across the two sides of the one process. ZincFrameEvalA
// sends the render side an "EVAL" message whose last entry is a token; the
// render side evaluates and completes the pending evaluation that the token
// names with a reply list, directly, since both sides share memory.
//
// The token is a key into the table below, never an address: a host can
// send a message named "EVAL" itself, and a token that names no pending
// evaluation is ignored.
#ifndef ZINC_SRC_JS_EVALUATION_H_
#define ZINC_SRC_JS_EVALUATION_H_

#include <stdint.h>

#include <memory>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"
#include "include/cef_v8.h"
#include "include/cef_values.h"
#include "src/runtime/completion.h"

namespace zinc {

// Completed with the reply list, or with null for the empty result (kind 0).
typedef Completion<CefRefPtr<CefListValue>> EvalCompletion;

// The request's name and entries.
extern const wchar_t kEvalMessageName[];
enum EvalEntry {
  kEvalFrameName = 0,
  kEvalCode = 1,
  kEvalScriptUrl = 2,
  kEvalStartLine = 3,
  kEvalToken = 4,
  kEvalEntryCount = 5,
};

// Reply kinds (entry 0 of the reply list).
enum EvalKind {
  kEvalThrew = -1,
  kEvalNoValue = 0,
  kEvalBool = 1,
  kEvalInt = 2,
  kEvalDouble = 3,
  kEvalString = 4,
};

// Pending evaluations, keyed by token; any thread. Every pending evaluation
// leaves the table exactly once, with the reply or with the empty result.

// Registers |event| for a request sent to |browser_id|'s render side and
// returns its token (never 0, not reused while pending). For a browser that
// has already closed, whose answer could never come, it completes |event|
// with the empty result at once and returns 0: send nothing then.
uint32_t AddPendingEvaluation(int browser_id,
                              std::shared_ptr<EvalCompletion> event);

// True while |token| names a pending evaluation of |browser_id|.
bool IsPendingEvaluation(uint32_t token, int browser_id);

// Takes the evaluation |token| names out of the table and completes it with
// |reply| (null: the empty result). False when the token names none.
bool CompletePendingEvaluation(uint32_t token, CefRefPtr<CefListValue> reply);

// Completes every evaluation still pending for the browser with the empty
// result, since its answer can no longer come. The client calls it when
// the browser closes (CefLifeSpanHandler::OnBeforeClose).
void CompletePendingEvaluationsOf(int browser_id);

// Sends |frame|'s render side a request named |message_name| whose reply
// completes |event|; one that cannot be sent, or whose browser is gone,
// completes it with the empty result. Any thread.
void SendEvaluation(CefFrame& frame, const wchar_t* message_name,
                    const CefString& code, const CefString& script_url,
                    int start_line, const std::shared_ptr<EvalCompletion>& event);

// Turns the value a script returned into the reply list; runs inside the
// script's context. Render thread.
typedef CefRefPtr<CefListValue> (*EvalValueReply)(
    const CefRefPtr<CefV8Value>& value);

// The render side of an evaluation request: evaluates it in the frame it
// names, makes the reply with |value_reply| (or the exception reply) and
// completes the pending evaluation. Ignores a request whose token names
// none. Render thread.
void RunEvalRequest(CefRefPtr<CefBrowser> browser,
                    CefRefPtr<CefProcessMessage> message,
                    EvalValueReply value_reply);

// The reply to "EVAL": the value's kind and the value as ZincFrameEvalA
// delivers it.
CefRefPtr<CefListValue> EvalReply(const CefRefPtr<CefV8Value>& value);

// The exception text the host gets for a script that threw: the message,
// "at <", the resource name, then ">:" and the source line, start and end
// columns, the location cut to fit 99 UTF-16 units. "NULL" without an
// exception object.
CefString ExceptionText(const CefRefPtr<CefV8Exception>& exception);
CefString ExceptionText(const std::wstring& message,
                        const std::wstring& resource_name,
                        const std::wstring& source_line, int start_column,
                        int end_column);

}  // namespace zinc

#endif  // ZINC_SRC_JS_EVALUATION_H_
