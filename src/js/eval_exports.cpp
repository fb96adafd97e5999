// ZincFrameEvalA: evaluate script in a frame and hand the typed result to
// the host's callback, before returning or later on a worker thread.
#include "include/cef_frame.h"
#include "include/cef_task.h"
#include "include/zincaro.h"
#include "src/js/evaluation.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

using zinc::EvalCompletion;

void DeliverEmpty(ZincEvalCallback callback, void* user) {
  if (callback)
    callback(zinc::kEvalNoValue, nullptr, 0, 0, 0.0, user, nullptr);
}

// One call of |callback| with the reply's kind and value; null is the
// empty result.
void DeliverReply(ZincEvalCallback callback, void* user,
                  const CefRefPtr<CefListValue>& reply) {
  if (!callback)
    return;
  if (!reply.get()) {
    DeliverEmpty(callback, user);
    return;
  }
  const int kind = reply->GetInt(0);
  switch (kind) {
    case zinc::kEvalString: {
      zinc::AnsiArg text(reply->GetString(1));
      callback(kind, text.text(), 0, 0, 0.0, user, nullptr);
      break;
    }
    case zinc::kEvalBool:
      callback(kind, nullptr, reply->GetBool(1) ? 1 : 0, 0, 0.0, user,
               nullptr);
      break;
    case zinc::kEvalInt:
      callback(kind, nullptr, 0, reply->GetInt(1), 0.0, user, nullptr);
      break;
    case zinc::kEvalDouble:
      callback(kind, nullptr, 0, 0, reply->GetDouble(1), user, nullptr);
      break;
    case zinc::kEvalThrew: {
      zinc::AnsiArg error(reply->GetString(1));
      callback(kind, nullptr, 0, 0, 0.0, user, error.text());
      break;
    }
    default:
      callback(kind, nullptr, 0, 0, 0.0, user, nullptr);
      break;
  }
}

}  // namespace

namespace zinc {

void SendEvaluation(CefFrame& frame, const wchar_t* message_name,
                    const CefString& code, const CefString& script_url,
                    int start_line,
                    const std::shared_ptr<EvalCompletion>& event) {
  CefRefPtr<CefBrowser> browser = frame.GetBrowser();
  if (!browser.get()) {
    event->Complete(nullptr);
    return;
  }
  const uint32_t token = AddPendingEvaluation(browser->GetIdentifier(), event);
  if (token == 0)
    return;  // already completed: the browser has closed
  bool sent = false;
  Guarded([&] {
    CefRefPtr<CefProcessMessage> message =
        CefProcessMessage::Create(message_name);
    CefRefPtr<CefListValue> args = message->GetArgumentList();
    args->SetSize(kEvalEntryCount);
    args->SetString(kEvalFrameName, frame.GetName());
    args->SetString(kEvalCode, code);
    args->SetString(kEvalScriptUrl, script_url);
    args->SetInt(kEvalStartLine, start_line);
    args->SetInt(kEvalToken, static_cast<int>(token));
    sent = browser->SendProcessMessage(PID_RENDERER, message);
  });
  if (!sent)
    CompletePendingEvaluation(token, nullptr);
}

}  // namespace zinc

extern "C" void ZINC_API ZincFrameEvalA(ZincFrame* frame, const char* code,
                                        const char* script_url,
                                        int start_line,
                                        ZincEvalCallback callback, void* user,
                                        int async) {
  zinc::WithHandle(frame, [&](CefFrame& target) {
    const auto deliver_empty = [callback, user] {
      DeliverEmpty(callback, user);
    };
    // The render thread answers every request; a synchronous one made there
    // ends at once, as a failure would.
    if (zinc::WaitWouldNeverEnd(async, {TID_RENDERER})) {
      deliver_empty();
      return;
    }
    zinc::DeliverOnce<CefRefPtr<CefListValue>>(
        async,
        [&](const std::shared_ptr<EvalCompletion>& event) {
          zinc::SendEvaluation(target, zinc::kEvalMessageName,
                               zinc::FromAnsi(code), zinc::FromAnsi(script_url),
                               start_line, event);
        },
        [callback, user](CefRefPtr<CefListValue>& reply) {
          DeliverReply(callback, user, reply);
        },
        deliver_empty);
  });
}
