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

CefRefPtr<CefProcessMessage> EvalRequest(CefFrame& frame, const char* code,
                                         const char* script_url,
                                         int start_line, uint32_t token) {
  CefRefPtr<CefProcessMessage> message =
      CefProcessMessage::Create(zinc::kEvalMessageName);
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  args->SetSize(zinc::kEvalEntryCount);
  args->SetString(zinc::kEvalFrameName, frame.GetName());
  args->SetString(zinc::kEvalCode, zinc::FromAnsi(code));
  args->SetString(zinc::kEvalScriptUrl, zinc::FromAnsi(script_url));
  args->SetInt(zinc::kEvalStartLine, start_line);
  args->SetInt(zinc::kEvalToken, static_cast<int>(token));
  return message;
}

// Sends the render side the request whose reply completes |event|; an
// evaluation that cannot be sent, or whose browser is gone, completes it
// with the empty result.
void StartEvaluation(CefFrame& frame, const char* code, const char* script_url,
                     int start_line,
                     const std::shared_ptr<EvalCompletion>& event) {
  CefRefPtr<CefBrowser> browser = frame.GetBrowser();
  if (!browser.get()) {
    event->Complete(nullptr);
    return;
  }
  const uint32_t token =
      zinc::AddPendingEvaluation(browser->GetIdentifier(), event);
  if (token == 0)
    return;  // already completed: the browser has closed
  bool sent = false;
  zinc::Guarded([&] {
    sent = browser->SendProcessMessage(
        PID_RENDERER, EvalRequest(frame, code, script_url, start_line, token));
  });
  if (!sent)
    zinc::CompletePendingEvaluation(token, nullptr);
}

}  // namespace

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
          StartEvaluation(target, code, script_url, start_line, event);
        },
        [callback, user](CefRefPtr<CefListValue>& reply) {
          DeliverReply(callback, user, reply);
        },
        deliver_empty);
  });
}
