// Navigation, on the UI thread, with CEF's load sequence:
//   the frame's URL becomes the one being loaded -> OnLoadingStateChange(true)
//   -> OnBeforeBrowse (true cancels: OnLoadError -3) -> OnAddressChange ->
//   the page being left is asked when it listens for beforeunload (staying
//   cancels: OnLoadError -3) -> fetch -> commit (the old documents hear
//   unload, the render side releases the old document's contexts,
//   then the frame takes the new document, and the render side makes its
//   context and runs its scripts) -> OnLoadStart -> OnTitleChange ->
//   OnFaviconURLChange -> child frames load (each asked OnBeforeBrowse) ->
//   OnLoadEnd -> OnLoadingStateChange(false).
// A fetch that fails reports OnLoadError; unless it was aborted, the frame
// then commits an error page of the failed URL, with no load events of its
// own. Without --single-process a commit may first move the browser to a
// new render process (SwapsRenderProcess).
// Every step after the fetch runs in a later task, so a second navigation
// can start while the first is under way; it aborts the first (-3).
// Until the first document commits, the browser side sees the placeholder
// main frame, so the first navigation's OnBeforeBrowse, OnAddressChange and
// any error before the commit report it.
#include <algorithm>

#include "include/cef_display_handler.h"
#include "include/cef_load_handler.h"
#include "include/cef_render_process_handler.h"
#include "include/cef_request_handler.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/net/net_request.h"
#include "libcef/net/resource_load.h"
#include "libcef/net/scheme_registry.h"
#include "libcef/threads/closure_task.h"
#include "libcef/browser/frame_impl.h"
#include "libcef/core/context.h"
#include "libcef/page/page_document.h"
#include "libcef/page/page_html.h"
#include "libcef/script/page_events.h"
#include "libcef/threads/lock.h"
#include "libcef/threads/threads.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

// Loads held by the control API, keyed by their job so that an aborted load
// can drop its continuation (and the references it holds). Whether loads
// are held is read and changed under the same lock as the parked loads, so
// a load cannot park after the release has collected them.
bool g_loads_held = false;
Lock g_held_lock;
std::vector<std::pair<const void*, std::function<void()>>>* g_held = nullptr;

// Parks |resume| while loads are held and says so; false when they are not
// (the caller goes on itself).
bool ParkLoadIfHeld(const void* job, std::function<void()> resume) {
  std::lock_guard<Lock> guard(g_held_lock);
  if (!g_loads_held)
    return false;
  if (!g_held)
    g_held = new std::vector<std::pair<const void*, std::function<void()>>>;
  g_held->push_back(std::make_pair(job, std::move(resume)));
  return true;
}

void DropParkedLoad(const void* job) {
  std::function<void()> dropped;
  std::lock_guard<Lock> guard(g_held_lock);
  if (!g_held)
    return;
  for (auto it = g_held->begin(); it != g_held->end(); ++it) {
    if (it->first == job) {
      dropped.swap(it->second);
      g_held->erase(it);
      break;
    }
  }
}

void CollectSubtree(FrameImpl* frame, std::vector<CefRefPtr<FrameImpl>>* out) {
  out->push_back(frame);
  for (const CefRefPtr<FrameImpl>& child : frame->children())
    CollectSubtree(child.get(), out);
}

bool NameInTree(FrameImpl* frame, const std::string& name) {
  if (!frame->IsMain() && frame->unique_name() == name)
    return true;
  for (const CefRefPtr<FrameImpl>& child : frame->children()) {
    if (NameInTree(child.get(), name))
      return true;
  }
  return false;
}

// Whether a load that failed with |error| leaves its frame showing an
// error page, as Chromium's does: not when it was aborted (cancelled,
// replaced by another navigation, a download) or handed to the system as
// a scheme of its own.
bool ShowsErrorPage(int error) {
  return error != ERR_NONE && error != ERR_ABORTED &&
         error != ERR_UNKNOWN_URL_SCHEME;
}

// The page a frame shows in place of |url| when its load failed.
std::shared_ptr<FetchedPage> ErrorPage(const std::string& url, int error) {
  std::shared_ptr<FetchedPage> page = std::make_shared<FetchedPage>();
  page->url = url;
  page->http_status = 0;
  page->mime_type = "text/html";
  page->body = "<html><head><title>Page failed to load</title></head><body>"
               "<h3>Page failed to load.</h3>URL: " + EscapeHtml(url) +
               "<br>Error: " + NetErrorText(error) + " (" +
               std::to_string(error) + ")</body></html>";
  page->parsed = ParseHtml(page->body, page->url);
  return page;
}

// The site a URL belongs to, as Chromium groups pages into render
// processes: the scheme and the registrable domain of http and https URLs
// (taken as the host's last two labels: the engine carries no list of
// public suffixes; an address stays whole); empty for other URLs, which
// never move a browser.
std::string SiteOf(const std::string& url) {
  const std::string scheme = UrlScheme(url);
  if (scheme != "http" && scheme != "https")
    return std::string();
  std::string host = UrlHost(url);
  if (host.empty())
    return std::string();
  const bool address =
      host[0] == '[' ||
      host.find_first_not_of("0123456789.") == std::string::npos;
  if (!address) {
    size_t last = host.rfind('.');
    if (last != std::string::npos && last > 0) {
      size_t before = host.rfind('.', last - 1);
      if (before != std::string::npos)
        host = host.substr(before + 1);
    }
  }
  return scheme + "://" + host;
}

}  // namespace

void BrowserImpl::SetLoadsHeld(bool held) {
  {
    std::lock_guard<Lock> guard(g_held_lock);
    g_loads_held = held;
  }
  if (!held)
    ReleaseHeldLoads();
}

void BrowserImpl::ReleaseHeldLoads() {
  std::vector<std::pair<const void*, std::function<void()>>> held;
  {
    std::lock_guard<Lock> guard(g_held_lock);
    if (g_held)
      held.swap(*g_held);
  }
  for (auto& entry : held)
    PostClosure(TID_UI, entry.second);
}

// ---------------------------------------------------------------------------
// Entry points.

void BrowserImpl::LoadInFrame(CefRefPtr<FrameImpl> frame,
                              const PageRequest& request, bool replace) {
  CefRefPtr<BrowserImpl> self(this);
  CefRefPtr<FrameImpl> target =
      frame->is_placeholder() ? main_frame_ : frame;
  const HistoryMove move = replace ? HistoryMove::kReplace : HistoryMove::kNew;
  PostClosure(TID_UI, [self, target, request, move] {
    self->Navigate(target, request, move, -1);
  });
}

bool BrowserImpl::CanGoBack() {
  std::lock_guard<Lock> guard(lock_);
  return history_index_ > 0;
}

bool BrowserImpl::CanGoForward() {
  std::lock_guard<Lock> guard(lock_);
  return history_index_ >= 0 &&
         history_index_ + 1 < static_cast<int>(history_.size());
}

void BrowserImpl::GoBack() {
  CefRefPtr<BrowserImpl> self(this);
  PostClosure(TID_UI, [self] { self->NavigateHistory(-1); });
}

void BrowserImpl::GoForward() {
  CefRefPtr<BrowserImpl> self(this);
  PostClosure(TID_UI, [self] { self->NavigateHistory(1); });
}

bool BrowserImpl::IsLoading() {
  std::lock_guard<Lock> guard(lock_);
  return loading_;
}

void BrowserImpl::Reload() {
  CefRefPtr<BrowserImpl> self(this);
  PostClosure(TID_UI, [self] { self->ReloadOnUi(); });
}

void BrowserImpl::ReloadIgnoreCache() {
  // Nothing is cached: the same reload.
  Reload();
}

void BrowserImpl::StopLoad() {
  CefRefPtr<BrowserImpl> self(this);
  PostClosure(TID_UI, [self] { self->StopOnUi(); });
}

void BrowserImpl::NavigateHistory(int offset) {
  PageRequest request;
  int target;
  {
    std::lock_guard<Lock> guard(lock_);
    target = history_index_ + offset;
    if (history_index_ < 0 || target < 0 ||
        target >= static_cast<int>(history_.size()))
      return;
    request = history_[target].request;
  }
  if (TraverseWithinDocument(target))
    return;
  request.transition_type = static_cast<cef_transition_type_t>(
      request.transition_type | TT_FORWARD_BACK_FLAG);
  Navigate(main_frame_, request, HistoryMove::kToIndex, target);
}

void BrowserImpl::ReloadOnUi() {
  PageRequest request;
  {
    std::lock_guard<Lock> guard(lock_);
    if (history_index_ < 0)
      return;
    request = history_[history_index_].request;
  }
  request.transition_type = TT_RELOAD;
  Navigate(main_frame_, request, HistoryMove::kReload, -1);
}

void BrowserImpl::StopOnUi() {
  if (jobs_.empty())
    return;
  AbortLoads(true);
  EndLoadingIfIdle();
}

// ---------------------------------------------------------------------------
// The steps of a load.

void BrowserImpl::Navigate(CefRefPtr<FrameImpl> frame,
                           const PageRequest& request, HistoryMove move,
                           int target_index) {
  if (destruction_state_ == kCompleted || !frame->IsValid())
    return;
  if (!request.has_content && UrlScheme(request.url) == "javascript") {
    RunJavaScriptUrl(frame, request.url);
    return;
  }
  if (move == HistoryMove::kNew && NavigateWithinDocument(frame, request))
    return;
  LoadJobPtr job = std::make_shared<LoadJob>();
  job->frame = frame;
  job->request = request;
  job->move = move;
  job->target_index = target_index;

  if (frame->IsMain()) {
    AbortLoads(true);
    frame->SetLoadingUrl(request.url);
    SetLoading(true);
  } else {
    // A child frame's own navigation replaces only that frame's load; the
    // page that contained it waits for the new one instead.
    std::vector<CefRefPtr<FrameImpl>> subtree;
    CollectSubtree(frame.get(), &subtree);
    std::function<void()> inherited;
    CancelJobsOf(subtree, true, &inherited);
    job->top_level = !inherited;
    job->on_done = inherited;
    frame->SetLoadingUrl(request.url);
    if (!IsLoading())
      SetLoading(true);
  }
  if (!BrowseAllowed(job))
    return;
  if (frame->IsMain()) {
    if (CefRefPtr<CefDisplayHandler> handler = display_handler())
      handler->OnAddressChange(this, ReportedFrame(frame).get(),
                               CefString(request.url));
  }
  if (ListensForUnload(frame.get())) {
    StartJobIfLeft(job);
    return;
  }
  StartJob(job);
}

// The document being left is asked first (beforeunload); when it stays,
// the navigation ends as an aborted one. Meanwhile the load counts as in
// progress, so that a newer navigation or StopLoad aborts it.
void BrowserImpl::StartJobIfLeft(LoadJobPtr job) {
  jobs_.push_back(job);
  CefRefPtr<BrowserImpl> self(this);
  AskBeforeUnload(job->frame, job->move == HistoryMove::kReload,
                  [self, job](bool leave) {
    if (job->cancelled || self->destruction_state_ == kCompleted)
      return;
    self->RemoveJob(job);
    if (leave) {
      self->StartJob(job);
      return;
    }
    job->frame->ClearLoadingUrl();
    self->ReportLoadError(job->frame, ERR_ABORTED, job->request.url);
    if (job->on_done)
      job->on_done();
    self->EndLoadingIfIdle();
  });
}

// A javascript: URL navigates nowhere: its script runs in the frame's
// document. A frame that has none yet (a popup opened on such a URL) first
// gets the empty document a new browser starts with, and is seen loading
// meanwhile; its main frame keeps no URL.
void BrowserImpl::RunJavaScriptUrl(CefRefPtr<FrameImpl> frame,
                                   const std::string& url) {
  const CefString code(PercentDecode(url.substr(url.find(':') + 1)));
  if (frame->document()) {
    frame->ExecuteJavaScript(code, CefString(url), 1);
    return;
  }
  const bool was_loading = IsLoading();
  if (!was_loading)
    SetLoading(true);
  std::shared_ptr<PageDocument> blank =
      std::make_shared<PageDocument>("about:blank", FetchedPage());
  CefRefPtr<BrowserImpl> self(this);
  PostClosure(TID_RENDERER, [self, frame, blank] {
    if (self->render_alive_ && frame->IsValid() && !frame->GetV8Context())
      frame->StartDocument(self.get(), blank);
  });
  frame->ExecuteJavaScript(code, CefString(url), 1);
  PostClosure(TID_RENDERER, [self, was_loading] {
    PostClosure(TID_UI, [self, was_loading] {
      if (!was_loading)
        self->EndLoadingIfIdle();
    });
  });
}

// Asks OnBeforeBrowse whether |job| may go on. A navigation the handler
// cancels ends as an aborted one; false then means it has ended.
bool BrowserImpl::BrowseAllowed(LoadJobPtr job) {
  if (destruction_state_ == kCompleted || job->cancelled)
    return false;
  CefRefPtr<CefRequestHandler> handler = request_handler();
  if (!handler.get())
    return true;
  // The request as the navigation will send it, read-only. As in CEF, the
  // browser side's navigation has no network request yet: no identifier.
  CefRefPtr<RequestImpl> request =
      RequestImpl::CopyOf(job->request.request, false);
  request->SetIdentifier(0);
  request->SetURL(job->request.url);
  request->SetResourceType(job->frame->IsMain() ? RT_MAIN_FRAME
                                                : RT_SUB_FRAME);
  request->SetTransitionType(job->request.transition_type);
  request->SetFirstPartyForCookies(
      job->frame->IsMain() ? job->request.url : main_frame_->url());
  request->SetReadOnly(true);
  bool cancel = handler->OnBeforeBrowse(this, ReportedFrame(job->frame).get(),
                                        request.get(), false);
  if (destruction_state_ == kCompleted || job->cancelled)
    return false;  // The handler closed the browser or navigated again.
  if (!cancel)
    return true;
  job->frame->ClearLoadingUrl();
  ReportLoadError(job->frame, ERR_ABORTED, job->request.url);
  if (job->on_done)
    job->on_done();
  EndLoadingIfIdle();
  return false;
}

void BrowserImpl::StartJob(LoadJobPtr job) {
  jobs_.push_back(job);
  FetchContext context;
  context.browser = this;
  context.frame = job->frame.get();
  CefRefPtr<BrowserImpl> self(this);
  job->fetch = FetchPage(context, job->request,
            [self, job](std::shared_ptr<FetchedPage> page) {
              self->OnFetched(job, page);
            });
}

void BrowserImpl::OnFetched(LoadJobPtr job, std::shared_ptr<FetchedPage> page) {
  if (job->cancelled)
    return;
  if (page->error != ERR_NONE) {
    RemoveJob(job);
    job->frame->ClearLoadingUrl();
    ReportLoadError(job->frame, page->error, job->request.url);
    if (ShowsErrorPage(page->error) && !job->cancelled &&
        destruction_state_ != kCompleted) {
      // The frame's document goes as for any commit; the error page,
      // which has the failed URL, takes its place.
      job->error_page = true;
      jobs_.push_back(job);
      job->frame->SetLoadingUrl(job->request.url);
      Commit(job, ErrorPage(job->request.url, page->error));
      return;
    }
    if (job->on_done)
      job->on_done();
    EndLoadingIfIdle();
    return;
  }
  Commit(job, page);
}

void BrowserImpl::Commit(LoadJobPtr job, std::shared_ptr<FetchedPage> page) {
  CefRefPtr<FrameImpl> frame = job->frame;
  const std::string asked_for = job->request.url;
  if (!page->url.empty() && page->url != job->request.url) {
    // Redirected: the frame shows, and history keeps, where it ended up.
    job->request.url = page->url;
    if (frame->IsMain()) {
      if (CefRefPtr<CefDisplayHandler> handler = display_handler())
        handler->OnAddressChange(this, ReportedFrame(frame).get(),
                                 CefString(page->url));
    }
  }
  // As in CEF's render process, the old document's contexts (its frames'
  // first, deepest first) are released before the browser side sees the
  // commit: what the render side sends as they go (a query cancelled, a
  // message) still finds the frames with the URLs they had.
  std::vector<CefRefPtr<FrameImpl>> retired;
  for (const CefRefPtr<FrameImpl>& child : frame->children())
    CollectSubtree(child.get(), &retired);
  CancelJobsOf(retired, false, nullptr);
  job->new_render_process = SwapsRenderProcess(job);
  CefRefPtr<BrowserImpl> self(this);
  bool posted = PostClosure(TID_RENDERER, [self, frame, retired, job, page,
                                           asked_for] {
    // The documents left hear unload first, the frame's own first.
    DispatchUnload(frame->GetV8Context());
    for (const CefRefPtr<FrameImpl>& gone : retired)
      DispatchUnload(gone->GetV8Context());
    for (auto it = retired.rbegin(); it != retired.rend(); ++it)
      (*it)->ReleaseContext(self.get());
    frame->ReleaseContext(self.get());
    if (job->new_render_process && !job->cancelled)
      self->MoveToNewRenderProcess();
    PostClosure(TID_UI, [self, job, page, asked_for] {
      self->CommitDocument(job, page, asked_for);
    });
  });
  if (!posted)
    RemoveJob(job);
}

// Without --single-process, CEF's browser-initiated navigation of the main
// frame (LoadURL, a move through the history) to another site commits in a
// new render process; the page's own navigations stay in its process.
bool BrowserImpl::SwapsRenderProcess(const LoadJobPtr& job) {
  Context* context = GetContext();
  if (!context || context->settings.single_process || job->error_page ||
      !job->frame->IsMain() || job->request.has_content)
    return false;
  const int transition = job->request.transition_type;
  if ((transition & TT_SOURCE_MASK) != TT_EXPLICIT &&
      !(transition & TT_FORWARD_BACK_FLAG))
    return false;
  std::shared_ptr<PageDocument> shown = job->frame->document();
  if (!shown)
    return false;
  const std::string from = SiteOf(shown->url());
  const std::string to = SiteOf(job->request.url);
  return !from.empty() && !to.empty() && from != to;
}

// The old render process hears the browser go (its contexts went already);
// a new one starts with the handler the application gives for it, as a new
// process's own application would, and hears the browser come.
void BrowserImpl::MoveToNewRenderProcess() {
  Context* context = GetContext();
  if (!context || !render_alive_)
    return;
  if (CefRefPtr<CefRenderProcessHandler> old = RenderProcessHandlerFor(id_))
    old->OnBrowserDestroyed(this);
  CefRefPtr<CefRenderProcessHandler> handler;
  if (context->app.get())
    handler = context->app->GetRenderProcessHandler();
  SetRenderProcessHandlerFor(id_, handler);
  StartRenderProcess(handler);
  if (handler.get())
    handler->OnBrowserCreated(this);
}

void BrowserImpl::CommitDocument(LoadJobPtr job,
                                 std::shared_ptr<FetchedPage> page,
                                 const std::string& asked_for) {
  if (job->cancelled || destruction_state_ == kCompleted)
    return;
  CefRefPtr<FrameImpl> frame = job->frame;
  std::shared_ptr<PageDocument> document =
      std::make_shared<PageDocument>(job->request.url, *page);

  // The old document's frames go with it.
  std::vector<CefRefPtr<FrameImpl>> retired;
  std::vector<CefRefPtr<FrameImpl>> old_children;
  old_children.swap(frame->children());
  for (CefRefPtr<FrameImpl>& child : old_children)
    child->DetachTree(&retired);
  CancelJobsOf(retired, false, nullptr);

  // The new document's frames exist from its start on.
  const std::vector<PageChildFrame>& iframes = document->child_frames();
  for (size_t i = 0; i < iframes.size(); ++i) {
    CefString name(UniqueChildName(frame.get(), iframes[i].name, i));
    frame->children().push_back(new FrameImpl(this, frame.get(), name));
  }
  frame->SetDocument(document);
  RebuildFrameList();

  if (frame->IsMain()) {
    HistoryEntry entry;
    entry.request = job->request;
    entry.original_url = asked_for;
    entry.title = document->display_title();
    entry.http_status = page->http_status;
    entry.completed.Now();
    entry.document_sequence = NextDocumentSequence();
    std::lock_guard<Lock> guard(lock_);
    switch (job->move) {
      case HistoryMove::kNew:
        AddHistoryEntryLocked(entry);
        break;
      case HistoryMove::kReplace:
        // As Chromium's replacement: the entries after it stay.
        if (history_index_ < 0)
          AddHistoryEntryLocked(entry);
        else
          history_[history_index_] = entry;
        break;
      case HistoryMove::kReload:
        if (history_index_ < 0) {
          history_.push_back(entry);
          history_index_ = 0;
        } else {
          // The same entry, shown again: what the document is now.
          entry.request = history_[history_index_].request;
          entry.original_url = history_[history_index_].original_url;
          entry.state = history_[history_index_].state;
          history_[history_index_] = entry;
        }
        break;
      case HistoryMove::kToIndex:
        if (job->target_index >= 0 &&
            job->target_index < static_cast<int>(history_.size())) {
          history_index_ = job->target_index;
          HistoryEntry& shown = history_[history_index_];
          shown.title = entry.title;
          shown.http_status = entry.http_status;
          shown.completed = entry.completed;
          // As CEF's entry: reached last by a move through the history.
          shown.request.transition_type = job->request.transition_type;
        }
        break;
    }
    has_document_ = true;
  }

  CefRefPtr<BrowserImpl> self(this);
  int status = page->http_status;
  bool posted = PostClosure(
      TID_RENDERER, [self, frame, document, retired, job, status] {
        // A context made meanwhile (script of the old document's frames
        // cannot run: theirs went) goes too.
        for (const CefRefPtr<FrameImpl>& gone : retired)
          gone->ReleaseContext(self.get());
        frame->ReleaseContext(self.get());
        if (self->render_alive_ && !job->cancelled) {
          frame->StartDocument(self.get(), document);
          CefRefPtr<CefLoadHandler> handler = self->RenderLoadHandler();
          if (handler.get() && !job->error_page)
            handler->OnLoadStart(self.get(), frame.get());
        }
        PostClosure(TID_UI, [self, job, status] {
          self->AfterDocumentStarted(job, status);
        });
      });
  if (!posted)
    RemoveJob(job);
}

void BrowserImpl::AfterDocumentStarted(LoadJobPtr job, int http_status) {
  if (job->cancelled)
    return;
  CefRefPtr<FrameImpl> frame = job->frame;
  if (job->error_page) {
    FinishJob(job, http_status);
    return;
  }
  if (CefRefPtr<CefLoadHandler> handler = load_handler())
    handler->OnLoadStart(this, frame.get());
  if (job->cancelled)
    return;  // The handler started another navigation.
  if (frame->IsMain()) {
    std::shared_ptr<PageDocument> document = frame->document();
    CefRefPtr<CefDisplayHandler> handler = display_handler();
    if (document) {
      document->set_title_reported();
      if (handler.get())
        handler->OnTitleChange(this, document->display_title());
      if (handler.get() && !document->icon_urls().empty()) {
        std::vector<CefString> icons;
        for (const std::string& icon : document->icon_urls())
          icons.push_back(CefString(icon));
        handler->OnFaviconURLChange(this, icons);
      }
    }
  }
  if (job->cancelled)
    return;
  CefRefPtr<BrowserImpl> self(this);
  if (job->top_level &&
      ParkLoadIfHeld(job.get(), [self, job, http_status] {
        self->LoadChildren(job, http_status);
      }))
    return;
  LoadChildren(job, http_status);
}

// The document's frames load at once, as a browser requests them while it
// parses the page; the page's load ends when the last of them has.
void BrowserImpl::LoadChildren(LoadJobPtr job, int http_status) {
  if (job->cancelled)
    return;
  std::shared_ptr<PageDocument> document = job->frame->document();
  auto waiting = std::make_shared<size_t>(1);  // The loop's own share.
  CefRefPtr<BrowserImpl> self(this);
  std::function<void()> one_done = [self, job, waiting, http_status] {
    if (--*waiting == 0 && !job->cancelled)
      self->FinishJob(job, http_status);
  };
  for (size_t index = 0; document && !job->cancelled &&
                         job->frame->document() == document &&
                         index < job->frame->children().size() &&
                         index < document->child_frames().size();
       ++index) {
    const std::string& src = document->child_frames()[index].url;
    if (!MayDisplay(document->url(), src))
      continue;  // Not to be shown here: the frame stays empty.
    LoadJobPtr child_job = std::make_shared<LoadJob>();
    child_job->frame = job->frame->children()[index];
    child_job->request.url = src;
    child_job->request.transition_type = TT_AUTO_SUBFRAME;
    child_job->top_level = false;
    child_job->on_done = one_done;
    ++*waiting;
    child_job->frame->SetLoadingUrl(child_job->request.url);
    if (BrowseAllowed(child_job))
      StartJob(child_job);
  }
  one_done();
}

void BrowserImpl::FinishJob(LoadJobPtr job, int http_status) {
  RemoveJob(job);
  if (job->frame->IsMain())
    InvalidateWindow();
  if (!job->error_page) {
    if (CefRefPtr<CefLoadHandler> handler = load_handler())
      handler->OnLoadEnd(this, job->frame.get(), http_status);
    CefRefPtr<FrameImpl> frame = job->frame;
    RenderLoadEvent([frame, http_status](CefRefPtr<CefBrowser> browser,
                                         CefRefPtr<CefLoadHandler> handler) {
      handler->OnLoadEnd(browser, frame.get(), http_status);
    });
  }
  if (job->on_done)
    job->on_done();
  EndLoadingIfIdle();
}

void BrowserImpl::RemoveJob(const LoadJobPtr& job) {
  jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), job), jobs_.end());
}

// An aborted load finishes nothing more, and its document's load stops.
void BrowserImpl::StopJob(const LoadJobPtr& job) {
  job->cancelled = true;
  job->frame->ClearLoadingUrl();
  DropParkedLoad(job.get());
  if (job->fetch)
    job->fetch->Stop();
}

void BrowserImpl::AbortLoads(bool report) {
  std::vector<LoadJobPtr> jobs;
  jobs.swap(jobs_);
  for (const LoadJobPtr& job : jobs)
    StopJob(job);
  if (!report)
    return;
  // The innermost loads first: a page ends after the frames it contains.
  // An error page that goes is no load of its own: its error was told.
  for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
    if (!(*it)->error_page)
      ReportLoadError((*it)->frame, ERR_ABORTED, (*it)->request.url);
  }
}

void BrowserImpl::CancelJobsOf(const std::vector<CefRefPtr<FrameImpl>>& frames,
                               bool report,
                               std::function<void()>* inherited_on_done) {
  std::vector<LoadJobPtr> cancelled;
  for (const LoadJobPtr& job : jobs_) {
    if (std::find(frames.begin(), frames.end(), job->frame) != frames.end())
      cancelled.push_back(job);
  }
  for (const LoadJobPtr& job : cancelled) {
    StopJob(job);
    RemoveJob(job);
    if (inherited_on_done && !frames.empty() && job->frame == frames[0] &&
        job->on_done)
      *inherited_on_done = job->on_done;
  }
  if (!report)
    return;
  for (auto it = cancelled.rbegin(); it != cancelled.rend(); ++it) {
    if (!(*it)->error_page)
      ReportLoadError((*it)->frame, ERR_ABORTED, (*it)->request.url);
  }
}

void BrowserImpl::EndLoadingIfIdle() {
  if (jobs_.empty() && IsLoading())
    SetLoading(false);
}

void BrowserImpl::SetLoading(bool loading) {
  bool can_go_back, can_go_forward;
  {
    std::lock_guard<Lock> guard(lock_);
    loading_ = loading;
    can_go_back = history_index_ > 0;
    can_go_forward = history_index_ >= 0 &&
                     history_index_ + 1 < static_cast<int>(history_.size());
  }
  if (CefRefPtr<CefLoadHandler> handler = load_handler())
    handler->OnLoadingStateChange(this, loading, can_go_back, can_go_forward);
  RenderLoadEvent([loading, can_go_back, can_go_forward](
                      CefRefPtr<CefBrowser> browser,
                      CefRefPtr<CefLoadHandler> handler) {
    handler->OnLoadingStateChange(browser, loading, can_go_back,
                                  can_go_forward);
  });
}

void BrowserImpl::ReportLoadError(CefRefPtr<FrameImpl> frame, int error,
                                  const std::string& url) {
  const cef_errorcode_t code = static_cast<cef_errorcode_t>(error);
  if (CefRefPtr<CefLoadHandler> handler = load_handler())
    handler->OnLoadError(this, ReportedFrame(frame).get(), code,
                         CefString(NetErrorText(error)), CefString(url));
  RenderLoadEvent([frame, code, url](CefRefPtr<CefBrowser> browser,
                                     CefRefPtr<CefLoadHandler> handler) {
    handler->OnLoadError(browser, frame.get(), code,
                         CefString(NetErrorText(code)), CefString(url));
  });
}

// CEF's render process reports the loads it sees to its own load handler,
// the one its render-process handler gives (asked at each event).
CefRefPtr<CefLoadHandler> BrowserImpl::RenderLoadHandler() {
  CefRefPtr<CefRenderProcessHandler> handler = RenderProcessHandlerFor(id_);
  return handler.get() ? handler->GetLoadHandler() : NULL;
}

void BrowserImpl::RenderLoadEvent(
    std::function<void(CefRefPtr<CefBrowser>, CefRefPtr<CefLoadHandler>)>
        event) {
  CefRefPtr<BrowserImpl> self(this);
  PostClosure(TID_RENDERER, [self, event] {
    if (!self->render_alive_)
      return;
    if (CefRefPtr<CefLoadHandler> handler = self->RenderLoadHandler())
      event(self.get(), handler);
  });
}

std::string BrowserImpl::UniqueChildName(FrameImpl* parent,
                                         const std::string& name,
                                         size_t index) {
  if (!name.empty() && !NameInTree(main_frame_.get(), name))
    return name;
  // Chromium's generated name: the path of ancestor names, then the
  // child's index.
  std::vector<std::string> path;
  for (FrameImpl* f = parent; f && !f->IsMain(); f = f->parent_frame())
    path.push_back(f->unique_name());
  std::string unique = "<!--framePath //";
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    unique += *it + "/";
  unique += "<!--frame" + std::to_string(index) + "-->-->";
  return unique;
}

void BrowserImpl::DocumentTitleChanged(std::shared_ptr<PageDocument> document) {
  if (destruction_state_ == kCompleted || main_frame_->document() != document)
    return;
  if (!document->title_reported())
    return;
  if (CefRefPtr<CefDisplayHandler> handler = display_handler())
    handler->OnTitleChange(this, document->display_title());
  InvalidateWindow();
}

}  // namespace engine
