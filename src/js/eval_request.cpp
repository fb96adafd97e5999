// The render side of "EVAL": find the frame, evaluate in its context, turn
// the outcome into the reply list and complete the waiting evaluation.
#include <string>

#include "include/cef_frame.h"
#include "include/cef_v8.h"
#include "src/js/evaluation.h"
#include "src/runtime/guard.h"

namespace zinc {

namespace {

CefRefPtr<CefListValue> Reply(EvalKind kind) {
  CefRefPtr<CefListValue> reply = CefListValue::Create();
  reply->SetSize(kind == kEvalNoValue ? 1 : 2);
  reply->SetInt(0, kind);
  return reply;
}

}  // namespace

// The first kind that matches, in this order: string, boolean, int32,
// uint32 (stored as int32, so 2^31 and above arrive less 2^32), double;
// anything else has no value to deliver.
CefRefPtr<CefListValue> EvalReply(const CefRefPtr<CefV8Value>& value) {
  CefRefPtr<CefListValue> reply;
  if (!value.get()) {
    reply = Reply(kEvalNoValue);
  } else if (value->IsString()) {
    reply = Reply(kEvalString);
    reply->SetString(1, value->GetStringValue());
  } else if (value->IsBool()) {
    reply = Reply(kEvalBool);
    reply->SetBool(1, value->GetBoolValue());
  } else if (value->IsInt()) {
    reply = Reply(kEvalInt);
    reply->SetInt(1, value->GetIntValue());
  } else if (value->IsUInt()) {
    reply = Reply(kEvalInt);
    reply->SetInt(1, static_cast<int>(value->GetUIntValue()));
  } else if (value->IsDouble()) {
    reply = Reply(kEvalDouble);
    reply->SetDouble(1, value->GetDoubleValue());
  } else {
    reply = Reply(kEvalNoValue);
  }
  return reply;
}

CefString ExceptionText(const std::wstring& message,
                        const std::wstring& resource_name,
                        const std::wstring& source_line, int start_column,
                        int end_column) {
  std::wstring location = L">:";
  location += source_line.empty() ? std::wstring(L"(null)") : source_line;
  location += L":" + std::to_wstring(start_column);
  location += L":" + std::to_wstring(end_column);
  const size_t kLocationUnits = 100 - 1;
  if (location.size() > kLocationUnits)
    location.resize(kLocationUnits);

  std::wstring text = message;
  text += L"at <";
  text += resource_name;
  text += location;
  return CefString(text);
}

CefString ExceptionText(const CefRefPtr<CefV8Exception>& exception) {
  if (!exception.get())
    return CefString(L"NULL");
  return ExceptionText(exception->GetMessage().ToWString(),
                       exception->GetScriptResourceName().ToWString(),
                       exception->GetSourceLine().ToWString(),
                       exception->GetStartColumn(), exception->GetEndColumn());
}

namespace {

CefRefPtr<CefListValue> ThrewReply(const CefRefPtr<CefV8Exception>& exception) {
  CefRefPtr<CefListValue> reply = Reply(kEvalThrew);
  reply->SetString(1, ExceptionText(exception));
  return reply;
}

// Evaluates |code| in the frame's context. Null when there is no such frame
// or it has no context: the caller then gets the empty result.
CefRefPtr<CefListValue> Evaluate(const CefRefPtr<CefBrowser>& browser,
                                 const CefString& frame_name,
                                 const CefString& code,
                                 EvalValueReply value_reply) {
  CefRefPtr<CefFrame> frame = frame_name.empty()
                                  ? browser->GetMainFrame()
                                  : browser->GetFrame(frame_name);
  if (!frame.get())
    return nullptr;
  CefRefPtr<CefV8Context> context = frame->GetV8Context();
  if (!context.get() || !context->Enter())
    return nullptr;
  struct ExitOnReturn {
    CefV8Context* context;
    ~ExitOnReturn() { context->Exit(); }
  } exit_on_return{context.get()};

  CefRefPtr<CefV8Value> value;
  CefRefPtr<CefV8Exception> exception;
  if (context->Eval(code, value, exception))
    return value_reply(value);
  return ThrewReply(exception);
}

}  // namespace

void RunEvalRequest(CefRefPtr<CefBrowser> browser,
                    CefRefPtr<CefProcessMessage> message,
                    EvalValueReply value_reply) {
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  if (!browser.get() || !args.get())
    return;
  const uint32_t token = static_cast<uint32_t>(args->GetInt(kEvalToken));
  if (!IsPendingEvaluation(token, browser->GetIdentifier()))
    return;  // a message someone else named "EVAL", or one already ended

  CefRefPtr<CefListValue> reply;
  Guarded([&] {
    const CefString frame_name = args->GetString(kEvalFrameName);
    const CefString code = args->GetString(kEvalCode);
    // Entries 2 and 3 (script URL, start line) travel with the request, but
    // CefV8Context::Eval takes the code alone.
    reply = Evaluate(browser, frame_name, code, value_reply);
  });
  CompletePendingEvaluation(token, reply);
}

}  // namespace zinc
