// ZincExFrameEvalJsonW: evaluate script in a frame and hand the result to
// the host as JSON text, under the completion rules of ZincFrameEvalA.
#include "include/cef_frame.h"
#include "include/cef_task.h"
#include "include/zincaro_ext.h"
#include "src/ext/eval_json.h"
#include "src/js/evaluation.h"
#include "src/runtime/completion.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

// One call of |callback|: the reply's kind and text; null (a browser that
// closed, a frame or context not found) is "no value".
void DeliverJson(ZincExJsonCallback callback, void* user,
                 const CefRefPtr<CefListValue>& reply) {
  if (!reply.get() || reply->GetInt(0) == ZINC_EX_JSON_NONE) {
    callback(ZINC_EX_JSON_NONE, nullptr, user);
    return;
  }
  const std::wstring text = reply->GetString(1).ToWString();
  callback(reply->GetInt(0), text.c_str(), user);
}

}  // namespace

extern "C" int ZINC_API ZincExFrameEvalJsonW(ZincFrame* frame,
                                             const wchar_t* code, int async,
                                             ZincExJsonCallback callback,
                                             void* user) {
  if (!frame || !code || !callback)
    return 0;
  zinc::WithHandle(frame, [&](CefFrame& target) {
    const auto deliver_empty = [callback, user] {
      callback(ZINC_EX_JSON_NONE, nullptr, user);
    };
    // The render thread answers every evaluation; a synchronous one made
    // there ends at once, with no value.
    if (zinc::WaitWouldNeverEnd(async, {TID_RENDERER})) {
      deliver_empty();
      return;
    }
    zinc::DeliverOnce<CefRefPtr<CefListValue>>(
        async,
        [&](const std::shared_ptr<zinc::EvalCompletion>& event) {
          zinc::SendEvaluation(target, zinc::kEvalJsonMessageName,
                               zinc::FromUtf16(code), CefString(), 0, event);
        },
        [callback, user](CefRefPtr<CefListValue>& reply) {
          DeliverJson(callback, user, reply);
        },
        deliver_empty);
  });
  return 1;
}
