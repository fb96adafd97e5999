// Same-document navigations, as Chromium 49 makes them: history.pushState
// and replaceState, and navigations to a fragment of the document shown.
// The page's script changes its document's URL at once (page script sees
// it, and CefFrame::GetURL) and the browser side then takes the entry
// into the session history and calls OnAddressChange for the main frame.
// Nothing loads, so there is no OnLoadStart or OnLoadEnd; as Blink's frame
// loader does, a navigation made once the document has loaded is told as a
// start and a stop of loading around its commit (OnLoadingStateChange true,
// then false), and one made while the document loads is not. Going back or forward between entries of one document
// moves the document to its entry the same way, with popstate (and
// hashchange) for the page; across documents it loads (browser_navigation).
#include <algorithm>
#include <atomic>
#include <vector>

#include "include/cef_display_handler.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/browser/frame_impl.h"
#include "libcef/page/page_document.h"
#include "libcef/script/dom_binding.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"
#include "libcef/threads/threads.h"

namespace engine {

namespace {

std::atomic<int64> g_document_sequence{0};

}  // namespace

int64 BrowserImpl::NextDocumentSequence() { return ++g_document_sequence; }

void BrowserImpl::AddHistoryEntryLocked(const HistoryEntry& entry) {
  history_.resize(history_index_ + 1);
  history_.push_back(entry);
  // As Chromium's, the history keeps the newest entries only: a browser
  // that loads page after page stays the same size.
  if (history_.size() > kMaxHistoryEntries)
    history_.erase(history_.begin(), history_.end() - kMaxHistoryEntries);
  history_index_ = static_cast<int>(history_.size()) - 1;
}

void BrowserImpl::CommitSameDocument(std::shared_ptr<PageDocument> document,
                                     const std::string& url,
                                     const std::string& state, bool replace) {
  {
    // Page script counts its own entry at once, as Chromium's renderer
    // does, before the browser side has it.
    std::lock_guard<Lock> guard(lock_);
    if (pending_same_document_ == 0) {
      script_history_index_ = std::max(history_index_, 0);
      script_history_length_ =
          std::max(static_cast<int>(history_.size()), 1);
    }
    if (!replace) {
      script_history_length_ = std::min(script_history_index_ + 2,
                                        static_cast<int>(kMaxHistoryEntries));
      script_history_index_ = script_history_length_ - 1;
    }
    ++pending_same_document_;
  }
  CefRefPtr<BrowserImpl> self(this);
  bool posted = PostClosure(TID_UI, [self, document, url, state, replace] {
    self->CommitSameDocumentOnUi(document, url, state, replace);
  });
  if (!posted) {
    std::lock_guard<Lock> guard(lock_);
    --pending_same_document_;
  }
}

void BrowserImpl::CommitSameDocumentOnUi(std::shared_ptr<PageDocument> document,
                                         const std::string& url,
                                         const std::string& state,
                                         bool replace) {
  // A document that another one replaced meanwhile adds nothing.
  const bool current = main_frame_->document() == document;
  const bool loading = current && BeginSameDocumentLoading();
  bool shown;
  {
    std::lock_guard<Lock> guard(lock_);
    --pending_same_document_;
    shown = current && history_index_ >= 0 &&
            history_index_ < static_cast<int>(history_.size());
    if (shown) {
      // The entry keeps its document's title, status and sequence.
      HistoryEntry entry = history_[history_index_];
      entry.request = PageRequest();
      entry.request.url = url;
      entry.request.transition_type = TT_LINK;
      entry.original_url = url;
      entry.state = state;
      entry.completed.Now();
      if (replace)
        history_[history_index_] = entry;
      else
        AddHistoryEntryLocked(entry);
    }
  }
  if (shown)
    ReportSameDocumentUrl(url);
  if (loading)
    SetLoading(false);
}

bool BrowserImpl::BeginSameDocumentLoading() {
  // The browser stops loading only once the document's load is over, so a
  // browser that is not loading shows a document whose load event is past.
  if (destruction_state_ == kCompleted || IsLoading())
    return false;
  SetLoading(true);
  return true;
}

void BrowserImpl::ReportSameDocumentUrl(const std::string& url) {
  if (destruction_state_ == kCompleted)
    return;
  if (CefRefPtr<CefDisplayHandler> handler = display_handler())
    handler->OnAddressChange(this, ReportedFrame(main_frame_).get(),
                             CefString(url));
}

// As Chromium's renderer does for a navigation the browser side asked for
// (CefFrame::LoadURL, a page's form or link handled there): a GET of the
// document's URL with a fragment moves within the document. A load under
// way in the frame stops.
bool BrowserImpl::NavigateWithinDocument(CefRefPtr<FrameImpl> frame,
                                         const PageRequest& request) {
  std::shared_ptr<PageDocument> document = frame->document();
  const size_t hash = request.url.find('#');
  if (!document || request.has_content || hash == std::string::npos)
    return false;
  if (request.request.get() &&
      (request.request->GetPostData().get() ||
       request.request->GetMethod().ToString() != "GET"))
    return false;
  const std::string current = document->url();
  if (current.substr(0, current.find('#')) != request.url.substr(0, hash))
    return false;
  std::vector<CefRefPtr<FrameImpl>> frames(1, frame);
  CancelJobsOf(frames, true, nullptr);
  EndLoadingIfIdle();
  const std::string url = request.url;
  PostClosure(TID_RENDERER, [frame, document, url] {
    if (frame->document() == document)
      frame->NavigateToFragment(url);
  });
  return true;
}

bool BrowserImpl::TraverseWithinDocument(int target) {
  std::shared_ptr<PageDocument> document = main_frame_->document();
  std::string url, state;
  {
    std::lock_guard<Lock> guard(lock_);
    if (!document || history_index_ < 0 || target < 0 ||
        target >= static_cast<int>(history_.size()) ||
        history_.size() <= static_cast<size_t>(history_index_) ||
        history_[target].document_sequence !=
            history_[history_index_].document_sequence)
      return false;
    history_index_ = target;
    url = history_[target].request.url;
    state = history_[target].state;
  }
  // A load of another document under way stops, as a move within the
  // document cancels it in Chromium.
  if (!jobs_.empty()) {
    AbortLoads(true);
    EndLoadingIfIdle();
  }
  // The document moves on the render side, as Chromium's renderer commits
  // it, so that moves made in a row reach the page in order; the browser
  // side hears of it there.
  CefRefPtr<BrowserImpl> self(this);
  CefRefPtr<FrameImpl> frame = main_frame_;
  PostClosure(TID_RENDERER, [self, frame, document, url, state] {
    if (!self->render_alive_ || frame->document() != document)
      return;
    const std::string old_url = document->url();
    document->set_url(url);
    PostClosure(TID_UI, [self, url] {
      const bool loading = self->BeginSameDocumentLoading();
      self->ReportSameDocumentUrl(url);
      if (loading)
        self->SetLoading(false);
    });
    FireHistoryTraversal(frame->GetV8Context(), old_url, url, state);
  });
  return true;
}

int BrowserImpl::HistoryLengthForScript() {
  std::lock_guard<Lock> guard(lock_);
  if (pending_same_document_ > 0)
    return script_history_length_;
  return std::max(static_cast<int>(history_.size()), 1);
}

std::string BrowserImpl::HistoryStateForScript() {
  std::lock_guard<Lock> guard(lock_);
  if (history_index_ < 0 || history_index_ >= static_cast<int>(history_.size()))
    return std::string();
  return history_[history_index_].state;
}

void BrowserImpl::GoToOffset(int offset) {
  CefRefPtr<BrowserImpl> self(this);
  PostClosure(TID_UI, [self, offset] { self->NavigateHistory(offset); });
}

// The frame's side: page script's history calls.

int FrameImpl::HistoryLength() {
  CefRefPtr<BrowserImpl> browser = this->browser();
  return browser.get() ? browser->HistoryLengthForScript() : 1;
}

std::string FrameImpl::HistoryState() {
  CefRefPtr<BrowserImpl> browser = this->browser();
  // The history keeps the main frame's entries only.
  return browser.get() && is_main_ ? browser->HistoryStateForScript()
                                   : std::string();
}

void FrameImpl::GoHistory(int offset) {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return;
  if (offset != 0)
    browser->GoToOffset(offset);
  else if (is_main_)
    browser->Reload();
  else
    Navigate(GetLocation(), true);
}

void FrameImpl::NavigateToFragment(const std::string& url) {
  if (!script_document_)
    return;
  // The page's script makes it, with its events; without script, the
  // entry alone.
  if (!FireFragmentNavigation(context_, url))
    CommitSameDocument(url, "null", url == script_document_->url());
}

void FrameImpl::CommitSameDocument(const std::string& url,
                                   const std::string& state, bool replace) {
  std::shared_ptr<PageDocument> document = script_document_;
  if (!document)
    return;
  document->set_url(url);
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (browser.get() && is_main_)
    browser->CommitSameDocument(document, url, state, replace);
}

}  // namespace engine
