// ZincFrameGetSourceA / ZincFrameGetTextA: a frame's HTML source or its
// text, handed to the host's callback before the export returns or later on
// a worker thread. CEF produces the text asynchronously through a string
// visitor.
#include <memory>
#include <mutex>

#include "include/cef_frame.h"
#include "include/cef_string_visitor.h"
#include "include/cef_task.h"
#include "include/zincaro.h"
#include "src/runtime/completion.h"
#include "src/runtime/handles.h"
#include "src/runtime/slim_lock.h"
#include "src/runtime/text.h"

namespace {

typedef zinc::Completion<CefString> TextCompletion;

// Completes the call's event with the first text CEF visits it with. A
// visitor that CEF lets go unvisited (the browser closed, the frame went)
// completes it with the empty text, so that no wait is left hanging.
class ZincCallStringVisitor : public CefStringVisitor {
 public:
  explicit ZincCallStringVisitor(std::shared_ptr<TextCompletion> event)
      : event_(std::move(event)) {}
  ~ZincCallStringVisitor() OVERRIDE {
    zinc::Guarded([&] { Deliver(CefString()); });
  }

  // CefStringVisitor methods.
  void Visit(const CefString& string) OVERRIDE {
    zinc::Guarded([&] { Deliver(string); });
  }

 private:
  // At most one text per call: the event is dropped after the first.
  void Deliver(const CefString& text) {
    std::shared_ptr<TextCompletion> event;
    {
      std::lock_guard<zinc::SlimLock> guard(lock_);
      event.swap(event_);
    }
    if (event)
      event->Complete(text);
  }

  zinc::SlimLock lock_;
  // Until the first visit. Touched by whichever CEF thread visits or
  // releases the visitor.
  std::shared_ptr<TextCompletion> event_;

  IMPLEMENT_REFCOUNTING(ZincCallStringVisitor);
};

void DeliverText(ZincTextCallback callback, void* user, const CefString& text) {
  if (!callback)
    return;
  const zinc::AnsiArg ansi(text);
  callback(ansi.text(), static_cast<int>(ansi.length()), user);
}

enum class PageText { kSource, kText };

int GetPageText(ZincFrame* frame,
                ZincTextCallback callback,
                void* user,
                int async,
                PageText which) {
  // A synchronous wait on the UI or render thread would block the thread
  // that has to produce the text.
  if (zinc::WaitWouldNeverEnd(async, {TID_UI, TID_RENDERER}))
    return 0;
  return zinc::WithHandle(frame, 0, [&](CefFrame& target) {
    zinc::DeliverOnce<CefString>(
        async,
        [&](const std::shared_ptr<TextCompletion>& event) {
          CefRefPtr<CefStringVisitor> visitor =
              new ZincCallStringVisitor(event);
          if (which == PageText::kSource)
            target.GetSource(visitor);
          else
            target.GetText(visitor);
        },
        [callback, user](CefString& text) {
          DeliverText(callback, user, text);
        },
        [callback, user] { DeliverText(callback, user, CefString()); });
    return 1;
  });
}

}  // namespace

extern "C" {

int ZINC_API ZincFrameGetSourceA(ZincFrame* frame,
                                 ZincTextCallback callback,
                                 void* user,
                                 int async) {
  return GetPageText(frame, callback, user, async, PageText::kSource);
}

int ZINC_API ZincFrameGetTextA(ZincFrame* frame,
                               ZincTextCallback callback,
                               void* user,
                               int async) {
  return GetPageText(frame, callback, user, async, PageText::kText);
}

}  // extern "C"
