// JavaScript dialogs: alert, confirm and prompt of page script. The render
// thread waits while CefJSDialogHandler::OnJSDialog decides on the UI thread;
// a handler that takes the dialog answers through its callback, from any
// thread and at any time. Without a handler the engine, which has no dialog
// to show, dismisses the dialog itself and notes it in its dialog log.
#include <memory>
#include <mutex>

#include "include/cef_jsdialog_handler.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/browser/browser_log.h"
#include "libcef/script/page_events.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"
#include "libcef/threads/sync.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

LiveCounter g_js_dialog_callback_counter("CefJSDialogCallback");

Lock g_dialog_log_lock;
std::vector<std::string>* g_dialog_log = nullptr;

void LogDefaultDialog(const char* kind, const CefString& message) {
  std::string entry = std::string(kind) + ": " + message.ToString();
  std::lock_guard<Lock> guard(g_dialog_log_lock);
  if (!g_dialog_log)
    g_dialog_log = new std::vector<std::string>;
  AppendToLog(g_dialog_log, entry);
}

}  // namespace

// What the waiting render thread gets back. Answered once, from any thread:
// by the handler's callback, by its release, or by the browser's close.
struct DialogAnswer {
  OneShotEvent done;
  Lock lock;  // Guards |answered|.
  bool answered = false;
  bool success = false;
  CefString user_input;

  // False when the dialog was answered before.
  bool Answer(bool ok, const CefString& input) {
    {
      std::lock_guard<Lock> guard(lock);
      if (answered)
        return false;
      answered = true;
    }
    success = ok;
    user_input = input;
    done.Set();
    return true;
  }
};

// The handler's way to answer. Released unanswered, it dismisses the
// dialog, as CEF's does, so that the render thread never waits forever.
// The browser keeps only the answer, never the callback: the handler's
// references alone decide how long it lives.
class JSDialogCallbackImpl : public CefJSDialogCallback {
 public:
  JSDialogCallbackImpl(std::shared_ptr<DialogAnswer> answer,
                       CefRefPtr<BrowserImpl> browser)
      : answer_(answer),
        browser_(browser),
        live_(g_js_dialog_callback_counter) {}
  ~JSDialogCallbackImpl() { Finish(false, CefString()); }

  // CefJSDialogCallback methods.
  void Continue(bool success, const CefString& user_input) OVERRIDE {
    Finish(success, user_input);
  }

  // TID_UI: the engine answers the dialog itself.
  void AnswerNow(bool success) { answer_->Answer(success, CefString()); }

 private:
  void Finish(bool success, const CefString& user_input) {
    if (!answer_->Answer(success, user_input))
      return;
    CefRefPtr<BrowserImpl> browser = browser_;
    std::shared_ptr<DialogAnswer> answer = answer_;
    PostClosure(TID_UI, [browser, answer] { browser->DialogClosed(answer); });
  }

  const std::shared_ptr<DialogAnswer> answer_;
  const CefRefPtr<BrowserImpl> browser_;
  LiveObject live_;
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
    // As in CEF 3.2623, the dialog names the frame's whole URL.
    std::string origin = frame->url();
    CefString message_copy(message), prompt_copy(default_prompt);
    // If the task never runs (the runtime stops), dropping it releases the
    // callback, which dismisses the dialog.
    PostClosure(TID_UI, [self, callback, answer, origin, type, message_copy,
                         prompt_copy] {
      self->ShowJSDialog(callback, answer, CefString(origin), type,
                         message_copy, prompt_copy);
    });
  }
  answer->done.Wait();
  if (user_input)
    *user_input = answer->user_input;
  return answer->success;
}

void BrowserImpl::ShowJSDialog(CefRefPtr<JSDialogCallbackImpl> callback,
                               std::shared_ptr<DialogAnswer> answer,
                               const CefString& origin_url, int type,
                               const CefString& message,
                               const CefString& default_prompt) {
  if (destruction_state_ == kCompleted)
    return;  // |callback| goes unanswered: the dialog is dismissed.
  CefRefPtr<CefJSDialogHandler> handler =
      client_.get() ? client_->GetJSDialogHandler() : NULL;
  bool suppress = false;
  if (handler.get()) {
    // Until it is answered the browser remembers the dialog, so that
    // closing the browser can dismiss it.
    pending_dialogs_.push_back(answer);
    if (handler->OnJSDialog(this, origin_url,
                            CefString(&settings_.accept_language_list),
                            static_cast<cef_jsdialog_type_t>(type), message,
                            default_prompt, callback.get(), suppress)) {
      return;  // Answered now or later through |callback|.
    }
    pending_dialogs_.pop_back();
  }
  static const char* const kNames[] = {"alert", "confirm", "prompt"};
  if (!suppress)
    LogDefaultDialog(kNames[type < 0 || type > 2 ? 0 : type], message);
  // The engine shows no dialog: it is dismissed (an alert counts as seen).
  callback->AnswerNow(type == JSDIALOGTYPE_ALERT && !suppress);
}

void BrowserImpl::DialogClosed(std::shared_ptr<DialogAnswer> answer) {
  for (auto it = pending_dialogs_.begin(); it != pending_dialogs_.end(); ++it) {
    if (*it == answer) {
      pending_dialogs_.erase(it);
      if (CefRefPtr<CefJSDialogHandler> handler =
              client_.get() ? client_->GetJSDialogHandler() : NULL)
        handler->OnDialogClosed(this);
      return;
    }
  }
}

void BrowserImpl::CancelPendingDialogs() {
  std::vector<std::shared_ptr<DialogAnswer>> pending;
  pending.swap(pending_dialogs_);
  for (std::shared_ptr<DialogAnswer>& answer : pending)
    answer->Answer(false, CefString());
}

// As CEF does when a browser goes, the handler hears that its dialog state
// is reset, whether or not a dialog was showing.
void BrowserImpl::DismissDialogs() {
  CancelPendingDialogs();
  if (CefRefPtr<CefJSDialogHandler> handler =
          client_.get() ? client_->GetJSDialogHandler() : NULL)
    handler->OnResetDialogState(this);
}

// The answer to a before-unload question a handler took. Answers once;
// released unanswered, the page stays.
class BeforeUnloadCallbackImpl : public CefJSDialogCallback {
 public:
  explicit BeforeUnloadCallbackImpl(std::function<void(bool)> done)
      : done_(std::move(done)), live_(g_js_dialog_callback_counter) {}
  ~BeforeUnloadCallbackImpl() { Finish(false); }

  // CefJSDialogCallback methods. Any thread.
  void Continue(bool success, const CefString& user_input) OVERRIDE {
    Finish(success);
  }

  // The handler declined the question: nobody answers through this.
  void Disarm() {
    std::lock_guard<Lock> guard(lock_);
    done_ = nullptr;
  }

 private:
  void Finish(bool leave) {
    std::function<void(bool)> done;
    {
      std::lock_guard<Lock> guard(lock_);
      done.swap(done_);
    }
    if (done)
      PostClosure(TID_UI, [done, leave] { done(leave); });
  }

  Lock lock_;  // Guards |done_|: any thread may answer.
  std::function<void(bool)> done_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(BeforeUnloadCallbackImpl);
};

// The beforeunload listeners of |frame|'s document and of the documents in
// it run; when one asks the user, the JavaScript-dialog handler may show
// the first question. As in CEF, a browser whose close is already accepted
// (a forced one) lets the page go without asking. Without a handler the
// engine, which has no dialog, notes the question and lets the page go.
void BrowserImpl::AskBeforeUnload(CefRefPtr<FrameImpl> frame, bool is_reload,
                                  std::function<void(bool)> done) {
  CefRefPtr<BrowserImpl> self(this);
  PageEvent event("beforeunload", "window");
  DispatchLeaving(frame, event, [self, is_reload,
                                 done](const std::string& question) {
    if (question.empty() || self->destruction_state_ >= kAccepted) {
      done(true);
      return;
    }
    CefString message(question);
    CefRefPtr<CefJSDialogHandler> handler =
        self->client_.get() ? self->client_->GetJSDialogHandler() : NULL;
    if (handler.get()) {
      CefRefPtr<BeforeUnloadCallbackImpl> callback =
          new BeforeUnloadCallbackImpl([self, done](bool leave) {
            CefRefPtr<CefClient> client = self->client_;
            if (CefRefPtr<CefJSDialogHandler> closed =
                    client.get() ? client->GetJSDialogHandler() : NULL)
              closed->OnDialogClosed(self.get());
            done(leave);
          });
      if (handler->OnBeforeUnloadDialog(self.get(), message, is_reload,
                                        callback.get()))
        return;
      callback->Disarm();
    }
    LogDefaultDialog("beforeunload", message);
    done(true);
  });
}

std::vector<std::string> DefaultDialogLog() {
  std::lock_guard<Lock> guard(g_dialog_log_lock);
  return g_dialog_log ? *g_dialog_log : std::vector<std::string>();
}

}  // namespace engine
