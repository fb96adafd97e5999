// JavaScript dialogs: alert, confirm and prompt of page script. The render
// thread waits while CefJSDialogHandler::OnJSDialog decides on the UI thread;
// a handler that takes the dialog answers through its callback, from any
// thread and at any time. Without a handler the engine, which has no dialog
// to show, dismisses the dialog itself and notes it in its dialog log.
#include <memory>
#include <mutex>

#include "include/cef_jsdialog_handler.h"
#include "src/browser/browser_impl.h"
#include "src/browser/browser_log.h"
#include "src/threads/closure_task.h"
#include "src/page/page_url.h"
#include "src/threads/sync.h"

namespace engine {

namespace {

std::mutex g_dialog_log_lock;
std::vector<std::string>* g_dialog_log = nullptr;

void LogDefaultDialog(int type, const CefString& message) {
  static const char* const kNames[] = {"alert", "confirm", "prompt"};
  std::string entry = std::string(kNames[type < 0 || type > 2 ? 0 : type]) +
                      ": " + message.ToString();
  std::lock_guard<std::mutex> guard(g_dialog_log_lock);
  if (!g_dialog_log)
    g_dialog_log = new std::vector<std::string>;
  AppendToLog(g_dialog_log, entry);
}

// What the waiting render thread gets back.
struct DialogAnswer {
  OneShotEvent done;
  bool success = false;
  CefString user_input;
};

// The origin a dialog names: scheme, host and port of a standard URL.
std::string OriginOf(const std::string& url) {
  std::string scheme = UrlScheme(url);
  if (!IsStandardScheme(scheme) || scheme == "file")
    return scheme == "file" ? "file:///" : url;
  size_t host = url.find("//");
  size_t path = host == std::string::npos ? std::string::npos
                                          : url.find('/', host + 2);
  return path == std::string::npos ? url + "/" : url.substr(0, path + 1);
}

}  // namespace

// The handler's way to answer. Answers once; released unanswered, it
// dismisses the dialog, so that the render thread never waits forever.
class JSDialogCallbackImpl : public CefJSDialogCallback {
 public:
  JSDialogCallbackImpl(std::shared_ptr<DialogAnswer> answer,
                       CefRefPtr<BrowserImpl> browser)
      : answer_(answer), browser_(browser) {}
  ~JSDialogCallbackImpl() { Answer(false, CefString()); }

  // CefJSDialogCallback methods.
  void Continue(bool success, const CefString& user_input) OVERRIDE {
    if (!Answer(success, user_input))
      return;
    CefRefPtr<BrowserImpl> browser = browser_;
    CefRefPtr<CefJSDialogCallback> self(this);
    PostClosure(TID_UI, [browser, self] { browser->DialogClosed(self); });
  }

  // Any thread. False when the dialog was answered before.
  bool Answer(bool success, const CefString& user_input) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (answered_)
        return false;
      answered_ = true;
    }
    answer_->success = success;
    answer_->user_input = user_input;
    answer_->done.Set();
    return true;
  }

 private:
  const std::shared_ptr<DialogAnswer> answer_;
  const CefRefPtr<BrowserImpl> browser_;
  std::mutex lock_;  // Guards |answered_|: any thread may answer.
  bool answered_ = false;
  IMPLEMENT_REFCOUNTING(JSDialogCallbackImpl);
};

bool BrowserImpl::RunJSDialog(CefRefPtr<FrameImpl> frame, int type,
                              const CefString& message,
                              const CefString& default_prompt,
                              CefString* user_input) {
  std::shared_ptr<DialogAnswer> answer = std::make_shared<DialogAnswer>();
  {
    CefRefPtr<JSDialogCallbackImpl> callback =
        new JSDialogCallbackImpl(answer, this);
    CefRefPtr<BrowserImpl> self(this);
    std::string origin = OriginOf(frame->url());
    CefString message_copy(message), prompt_copy(default_prompt);
    // If the task never runs (the runtime stops), dropping it releases the
    // callback, which dismisses the dialog.
    PostClosure(TID_UI, [self, callback, origin, type, message_copy,
                         prompt_copy] {
      self->ShowJSDialog(callback.get(), CefString(origin), type, message_copy,
                         prompt_copy);
    });
  }
  answer->done.Wait();
  if (user_input)
    *user_input = answer->user_input;
  return answer->success;
}

void BrowserImpl::ShowJSDialog(CefRefPtr<JSDialogCallbackImpl> callback,
                               const CefString& origin_url, int type,
                               const CefString& message,
                               const CefString& default_prompt) {
  if (destruction_state_ == kCompleted)
    return;  // |callback| goes unanswered: the dialog is dismissed.
  CefRefPtr<CefJSDialogHandler> handler =
      client_.get() ? client_->GetJSDialogHandler() : NULL;
  bool suppress = false;
  if (handler.get()) {
    if (handler->OnJSDialog(this, origin_url,
                            CefString(&settings_.accept_language_list),
                            static_cast<cef_jsdialog_type_t>(type), message,
                            default_prompt, callback.get(), suppress)) {
      // Answered later; until then the browser remembers the dialog, so
      // that closing the browser can dismiss it.
      pending_dialogs_.push_back(callback.get());
      return;
    }
  }
  if (!suppress)
    LogDefaultDialog(type, message);
  // The engine shows no dialog: it is dismissed (an alert counts as seen).
  callback->Answer(type == JSDIALOGTYPE_ALERT && !suppress, CefString());
}

void BrowserImpl::DialogClosed(CefRefPtr<CefJSDialogCallback> callback) {
  for (auto it = pending_dialogs_.begin(); it != pending_dialogs_.end(); ++it) {
    if (it->get() == callback.get()) {
      pending_dialogs_.erase(it);
      if (CefRefPtr<CefJSDialogHandler> handler =
              client_.get() ? client_->GetJSDialogHandler() : NULL)
        handler->OnDialogClosed(this);
      return;
    }
  }
}

void BrowserImpl::DismissDialogs() {
  if (pending_dialogs_.empty())
    return;
  std::vector<CefRefPtr<CefJSDialogCallback>> pending;
  pending.swap(pending_dialogs_);
  for (CefRefPtr<CefJSDialogCallback>& callback : pending)
    static_cast<JSDialogCallbackImpl*>(callback.get())->Answer(false, CefString());
  if (CefRefPtr<CefJSDialogHandler> handler =
          client_.get() ? client_->GetJSDialogHandler() : NULL)
    handler->OnResetDialogState(this);
}

std::vector<std::string> DefaultDialogLog() {
  std::lock_guard<std::mutex> guard(g_dialog_log_lock);
  return g_dialog_log ? *g_dialog_log : std::vector<std::string>();
}

}  // namespace engine
