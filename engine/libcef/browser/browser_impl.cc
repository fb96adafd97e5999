// The browser object: creation, the getters, the host's methods, closing,
// process messages and the developer tools. Navigation is in
// browser_navigation.cc, the window in window_browser.cc.
#include "libcef/browser/browser_impl.h"

#include <algorithm>

#include "include/cef_life_span_handler.h"
#include "include/cef_render_process_handler.h"
#include "libcef/api/required_args.h"
#include "libcef/browser/browser_log.h"
#include "libcef/threads/closure_task.h"
#include "libcef/core/context.h"
#include "libcef/browser/frame_impl.h"
#include "libcef/net/cross_origin.h"
#include "libcef/net/download_manager.h"
#include "libcef/page/page_document.h"
#include "libcef/page/page_html.h"
#include "libcef/script/page_events.h"
#include "libcef/script/page_xhr.h"
#include "libcef/threads/lock.h"
#include "libcef/values/process_message.h"
#include "libcef/threads/threads.h"
#include "libcef/util/url.h"
#include "libcef/browser/window_browser.h"
#include "libcef/net/render_side_browser.h"

namespace engine {

namespace {

LiveCounter g_browser_counter("CefBrowser");
LiveCounter g_host_counter("CefBrowserHost");

std::atomic<int> g_next_browser_id{0};

// The browsers between creation and OnBeforeClose; the list holds the
// engine's reference on each.
Lock g_live_lock;
std::vector<CefRefPtr<BrowserImpl>>* g_live = nullptr;

Lock g_console_lock;
std::vector<std::string>* g_console = nullptr;

Lock g_printed_lock;
std::vector<std::string>* g_printed = nullptr;

const char kDevToolsUrl[] = "chrome-devtools://devtools/inspector.html";

// The tools' page: what it inspects, and where.
std::string DevToolsPage(int browser_id, const std::string& url,
                         const CefPoint& point) {
  std::string escaped = EscapeHtml(url);
  return "<html><head><title>Developer Tools - " + escaped +
         "</title></head><body><p>Inspecting browser " +
         std::to_string(browser_id) + ": " + escaped + "</p><p>Element at " +
         std::to_string(point.x) + ", " + std::to_string(point.y) +
         "</p></body></html>";
}

void AddLive(CefRefPtr<BrowserImpl> browser) {
  std::lock_guard<Lock> guard(g_live_lock);
  if (!g_live)
    g_live = new std::vector<CefRefPtr<BrowserImpl>>;
  g_live->push_back(browser);
}

// Gives back the engine's reference outside the lock: it may be the last.
void RemoveLive(BrowserImpl* browser) {
  CefRefPtr<BrowserImpl> released;
  {
    std::lock_guard<Lock> guard(g_live_lock);
    if (!g_live)
      return;
    for (auto it = g_live->begin(); it != g_live->end(); ++it) {
      if (it->get() == browser) {
        released = *it;
        g_live->erase(it);
        break;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and lookup.

BrowserImpl::BrowserImpl(const BrowserCreateParams& params, int id)
    : id_(id),
      is_popup_(params.is_popup),
      windowless_(params.window_info.windowless_rendering_enabled != 0),
      opener_window_(params.opener_window),
      window_info_(params.window_info),
      settings_(params.settings),
      request_context_(params.request_context.get()
                           ? params.request_context
                           : CefRequestContext::GetGlobalContext()),
      main_frame_(new FrameImpl(this, nullptr, CefString())),
      placeholder_frame_(FrameImpl::CreatePlaceholder(this)),
      client_(params.client),
      windowless_frame_rate_(params.settings.windowless_frame_rate > 0
                                 ? params.settings.windowless_frame_rate
                                 : 30),
      live_browser_(g_browser_counter),
      live_host_(g_host_counter) {
  focused_frame_id_ = main_frame_->GetIdentifier();
  frames_.push_back(main_frame_);
  OriginPolicy policy;
  policy.web_security = settings_.web_security != STATE_DISABLED;
  policy.universal_access_from_file_urls =
      settings_.universal_access_from_file_urls == STATE_ENABLED;
  policy.file_access_from_file_urls =
      settings_.file_access_from_file_urls == STATE_ENABLED;
  SetOriginPolicy(id_, policy);
}

BrowserImpl::~BrowserImpl() {
  ForgetOriginPolicy(id_);
  // Frames still attached (a browser whose window could not be made) must
  // not keep a pointer to it.
  main_frame_->DetachTree(nullptr);
  placeholder_frame_->DetachTree(nullptr);
}

CefRefPtr<BrowserImpl> BrowserImpl::Create(const BrowserCreateParams& params) {
  CefRefPtr<BrowserImpl> browser(
      new BrowserImpl(params, g_next_browser_id.fetch_add(1) + 1));
  if (!browser->windowless_ && !browser->CreateNativeWindow())
    return NULL;
  AddLive(browser);

  PageRequest request;
  request.url = NavigationUrl(params.url.ToString());
  request.transition_type = params.transition_type;
  // A popup's page is already on its way when the host hears of the popup
  // (the opener's script started it), so a load the host starts from
  // OnAfterCreated replaces it; any other browser's first load starts
  // after OnAfterCreated, and replaces what the host started there.
  const bool opened_by_page = params.is_popup && !params.url.empty() &&
                              params.transition_type == TT_LINK;
  if (opened_by_page && !request.url.empty())
    browser->LoadInFrame(browser->main_frame_, request);
  if (CefRefPtr<CefLifeSpanHandler> handler = browser->life_span_handler())
    handler->OnAfterCreated(browser.get());
  browser->StartRenderSide();
  if (!opened_by_page && !request.url.empty())
    browser->LoadInFrame(browser->main_frame_, request);
  return browser;
}

void BrowserImpl::StartRenderSide() {
  if (render_start_posted_.exchange(true))
    return;
  StartRenderThreadOnce();
  CefRefPtr<BrowserImpl> self(this);
  PostClosure(TID_RENDERER, [self] {
    self->render_alive_ = true;
    if (CefRefPtr<CefRenderProcessHandler> handler =
            RenderProcessHandlerFor(self->id_))
      handler->OnBrowserCreated(self.get());
  });
}

CefRefPtr<BrowserImpl> BrowserImpl::FromBrowser(CefRefPtr<CefBrowser> browser) {
  if (!browser.get())
    return NULL;
  std::lock_guard<Lock> guard(g_live_lock);
  if (!g_live)
    return NULL;
  for (const CefRefPtr<BrowserImpl>& live : *g_live) {
    if (static_cast<CefBrowser*>(live.get()) == browser.get())
      return live;
  }
  return NULL;
}

int BrowserImpl::LiveCount() {
  std::lock_guard<Lock> guard(g_live_lock);
  return g_live ? static_cast<int>(g_live->size()) : 0;
}

bool BrowserImpl::CreateNativeWindow() {
  HWND hwnd = CreateBrowserWindow(window_info_, this);
  if (!hwnd)
    return false;
  hwnd_.store(hwnd);
  return true;
}

CefRefPtr<CefLoadHandler> BrowserImpl::load_handler() {
  return client_.get() ? client_->GetLoadHandler() : NULL;
}

CefRefPtr<CefDisplayHandler> BrowserImpl::display_handler() {
  return client_.get() ? client_->GetDisplayHandler() : NULL;
}

CefRefPtr<CefLifeSpanHandler> BrowserImpl::life_span_handler() {
  return client_.get() ? client_->GetLifeSpanHandler() : NULL;
}

CefRefPtr<CefRequestHandler> BrowserImpl::request_handler() {
  return client_.get() ? client_->GetRequestHandler() : NULL;
}

// ---------------------------------------------------------------------------
// CefBrowser: identity and frames.

CefRefPtr<CefBrowserHost> BrowserImpl::GetHost() { return this; }

int BrowserImpl::GetIdentifier() { return id_; }

bool BrowserImpl::IsSame(CefRefPtr<CefBrowser> that) {
  if (engine::AnyMissing(that))
    return false;
  return that.get() == static_cast<CefBrowser*>(this);
}

bool BrowserImpl::IsPopup() { return is_popup_; }

bool BrowserImpl::HasDocument() {
  std::lock_guard<Lock> guard(lock_);
  return has_document_;
}

// The render side has its main frame from the start; the browser side sees
// the placeholder until the first document commits.
bool BrowserImpl::ReportsPlaceholder() {
  if (CurrentThreadId() == TID_RENDERER)
    return false;
  std::lock_guard<Lock> guard(lock_);
  return !has_document_;
}

CefRefPtr<FrameImpl> BrowserImpl::ReportedFrame(CefRefPtr<FrameImpl> frame) {
  if (frame == main_frame_ && ReportsPlaceholder())
    return placeholder_frame_;
  return frame;
}

CefRefPtr<CefFrame> BrowserImpl::GetMainFrame() {
  return ReportedFrame(main_frame_).get();
}

CefRefPtr<CefFrame> BrowserImpl::GetFocusedFrame() {
  if (ReportsPlaceholder())
    return placeholder_frame_.get();
  std::lock_guard<Lock> guard(lock_);
  for (const CefRefPtr<FrameImpl>& frame : frames_) {
    if (frame->GetIdentifier() == focused_frame_id_)
      return frame.get();
  }
  return main_frame_.get();
}

CefRefPtr<CefFrame> BrowserImpl::GetFrame(int64 identifier) {
  // As CEF: without a main frame yet, every identifier finds the
  // placeholder.
  if (ReportsPlaceholder())
    return placeholder_frame_.get();
  std::lock_guard<Lock> guard(lock_);
  for (const CefRefPtr<FrameImpl>& frame : frames_) {
    if (frame->GetIdentifier() == identifier)
      return frame.get();
  }
  return NULL;
}

CefRefPtr<CefFrame> BrowserImpl::GetFrame(const CefString& name) {
  if (name.empty())
    return GetMainFrame();  // As CEF: the empty name is the main frame.
  std::string wanted = name.ToString();
  std::lock_guard<Lock> guard(lock_);
  for (const CefRefPtr<FrameImpl>& frame : frames_) {
    if (!frame->IsMain() && frame->unique_name() == wanted)
      return frame.get();
  }
  return NULL;
}

size_t BrowserImpl::GetFrameCount() {
  if (ReportsPlaceholder())
    return 0;
  std::lock_guard<Lock> guard(lock_);
  return frames_.size();
}

// Both lists replace what the caller's vector held, as CEF's do: across
// CEF's C interface the vector arrives already sized to the frame count.
void BrowserImpl::GetFrameIdentifiers(std::vector<int64>& identifiers) {
  if (ReportsPlaceholder())
    return;
  std::lock_guard<Lock> guard(lock_);
  identifiers.clear();
  for (const CefRefPtr<FrameImpl>& frame : frames_)
    identifiers.push_back(frame->GetIdentifier());
}

void BrowserImpl::GetFrameNames(std::vector<CefString>& names) {
  if (ReportsPlaceholder())
    return;
  std::lock_guard<Lock> guard(lock_);
  names.clear();
  for (const CefRefPtr<FrameImpl>& frame : frames_)
    names.push_back(frame->GetName());
}

void BrowserImpl::RebuildFrameList() {
  std::vector<CefRefPtr<FrameImpl>> frames;
  std::function<void(FrameImpl*)> add = [&](FrameImpl* frame) {
    frames.push_back(frame);
    for (const CefRefPtr<FrameImpl>& child : frame->children())
      add(child.get());
  };
  add(main_frame_.get());
  {
    std::lock_guard<Lock> guard(lock_);
    frames_.swap(frames);
    bool focused_alive = false;
    for (const CefRefPtr<FrameImpl>& frame : frames_)
      focused_alive |= frame->GetIdentifier() == focused_frame_id_;
    if (!focused_alive)
      focused_frame_id_ = main_frame_->GetIdentifier();
  }
  // |frames| now holds the old list; it is released outside the lock.
}

// ---------------------------------------------------------------------------
// Process messages.

bool BrowserImpl::SendProcessMessage(CefProcessId target_process,
                                     CefRefPtr<CefProcessMessage> message) {
  if (engine::AnyMissing(message))
    return false;
  if (!message.get() || !message->IsValid())
    return false;
  CefRefPtr<BrowserImpl> self(this);
  if (CurrentThreadId() == TID_RENDERER) {
    // The render side talks to the browser side only.
    if (target_process != PID_BROWSER || !render_alive_)
      return false;
    CefRefPtr<CefProcessMessage> copy = CopyAsReadOnly(message);
    return PostClosure(TID_UI, [self, copy] {
      if (self->destruction_state_ == kCompleted || !self->client_.get())
        return;
      self->client_->OnProcessMessageReceived(self.get(), PID_RENDERER, copy);
    });
  }
  if (target_process != PID_RENDERER)
    return false;
  {
    std::lock_guard<Lock> guard(lock_);
    if (closing_)
      return false;
  }
  // A message sent before the render side started (from OnAfterCreated)
  // starts it, and so arrives behind its creation: CEF delivers such
  // messages once the renderer is there, whatever the UI thread does.
  StartRenderSide();
  CefRefPtr<CefProcessMessage> copy = CopyAsReadOnly(message);
  return PostClosure(TID_RENDERER, [self, copy] {
    if (!self->render_alive_)
      return;
    if (CefRefPtr<CefRenderProcessHandler> handler =
            RenderProcessHandlerFor(self->id_)) {
      RenderSideBrowserScope serving(self.get());
      handler->OnProcessMessageReceived(self.get(), PID_BROWSER, copy);
    }
  });
}

// ---------------------------------------------------------------------------
// CefBrowserHost.

void BrowserImpl::LogHostCall(const char* name) {
  std::lock_guard<Lock> guard(lock_);
  AppendToLog(&host_calls_, name);
}

std::vector<std::string> BrowserImpl::HostCallLog() {
  std::lock_guard<Lock> guard(lock_);
  return host_calls_;
}

CefRefPtr<CefBrowser> BrowserImpl::GetBrowser() { return this; }

CefWindowHandle BrowserImpl::GetWindowHandle() { return hwnd_.load(); }

CefWindowHandle BrowserImpl::GetOpenerWindowHandle() { return opener_window_; }

CefRefPtr<CefClient> BrowserImpl::GetClient() {
  std::lock_guard<Lock> guard(client_lock_);
  return client_;
}

CefRefPtr<CefRequestContext> BrowserImpl::GetRequestContext() {
  return request_context_;
}

bool BrowserImpl::IsWindowRenderingDisabled() { return windowless_; }

double BrowserImpl::GetZoomLevel() {
  // CEF answers on the UI thread only, and a closed browser has no page to
  // zoom.
  if (CurrentThreadId() != TID_UI)
    return 0;
  std::lock_guard<Lock> guard(lock_);
  return closing_ ? 0 : zoom_level_;
}

// The page is laid out and painted again at the new scale.
void BrowserImpl::SetZoomLevel(double zoomLevel) {
  LogHostCall("SetZoomLevel");
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self, zoomLevel] {
    {
      std::lock_guard<Lock> guard(self->lock_);
      if (self->closing_ || self->zoom_level_ == zoomLevel)
        return;
      self->zoom_level_ = zoomLevel;
    }
    self->ViewChanged();
  });
}

void BrowserImpl::SetWindowVisibility(bool visible) {
  LogHostCall("SetWindowVisibility");
}

void BrowserImpl::StartDownload(const CefString& url) {
  if (engine::AnyMissing(url))
    return;
  LogHostCall("StartDownload");
  StartDownloadOf(this, url.ToString());
}

// The engine has no printer: the page is noted as printed.
void BrowserImpl::Print() {
  LogHostCall("Print");
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self] {
    if (self->destruction_state_ != kNone)
      return;
    std::lock_guard<Lock> guard(g_printed_lock);
    if (!g_printed)
      g_printed = new std::vector<std::string>;
    AppendToLog(g_printed, self->main_frame_->url());
  });
}

std::vector<std::string> PrintedPages() {
  std::lock_guard<Lock> guard(g_printed_lock);
  return g_printed ? *g_printed : std::vector<std::string>();
}

void BrowserImpl::PrintToPDF(const CefString& path,
                             const CefPdfPrintSettings& settings,
                             CefRefPtr<CefPdfPrintCallback> callback) {
  if (engine::AnyMissing(path))
    return;
  LogHostCall("PrintToPDF");
  if (!callback.get())
    return;
  // Nothing is written; the callback hears that the print failed.
  CefString path_copy(path);
  PostClosure(TID_UI, [callback, path_copy] {
    callback->OnPdfPrintFinished(path_copy, false);
  });
}

// A snapshot of the history on TID_UI (at once when called there), in
// order, oldest first; the current entry carries its document's title as
// it is now. The visitor may stop early; an empty history visits nothing.
void BrowserImpl::GetNavigationEntries(
    CefRefPtr<CefNavigationEntryVisitor> visitor, bool current_only) {
  if (engine::AnyMissing(visitor))
    return;
  LogHostCall("GetNavigationEntries");
  if (!visitor.get())
    return;
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self, visitor, current_only] {
    std::vector<HistoryEntry> entries;
    int current;
    {
      std::lock_guard<Lock> guard(self->lock_);
      entries = self->history_;
      current = self->history_index_;
    }
    if (current < 0 || current >= static_cast<int>(entries.size()))
      return;
    if (std::shared_ptr<PageDocument> document =
            self->main_frame_->document())
      entries[current].title = document->display_title();
    const int total = static_cast<int>(entries.size());
    const int first = current_only ? current : 0;
    const int last = current_only ? current : total - 1;
    for (int i = first; i <= last; ++i) {
      CefRefPtr<CefNavigationEntry> entry = new NavigationEntryImpl(entries[i]);
      if (!visitor->Visit(entry, i == current, i, total))
        break;
    }
  });
}

void BrowserImpl::SetMouseCursorChangeDisabled(bool disabled) {
  LogHostCall("SetMouseCursorChangeDisabled");
  std::lock_guard<Lock> guard(lock_);
  cursor_change_disabled_ = disabled;
}

bool BrowserImpl::IsMouseCursorChangeDisabled() {
  std::lock_guard<Lock> guard(lock_);
  return cursor_change_disabled_;
}

void BrowserImpl::ReplaceMisspelling(const CefString& word) {
  if (engine::AnyMissing(word))
    return;
  LogHostCall("ReplaceMisspelling");
}

void BrowserImpl::AddWordToDictionary(const CefString& word) {
  if (engine::AnyMissing(word))
    return;
  LogHostCall("AddWordToDictionary");
}

int BrowserImpl::GetWindowlessFrameRate() {
  // CEF answers on the UI thread only.
  if (CurrentThreadId() != TID_UI)
    return 0;
  std::lock_guard<Lock> guard(lock_);
  return windowless_frame_rate_;
}

void BrowserImpl::SetWindowlessFrameRate(int frame_rate) {
  LogHostCall("SetWindowlessFrameRate");
  std::lock_guard<Lock> guard(lock_);
  windowless_frame_rate_ = std::min(60, std::max(1, frame_rate));
}

CefTextInputContext BrowserImpl::GetNSTextInputContext() { return NULL; }

void BrowserImpl::HandleKeyEventBeforeTextInputClient(CefEventHandle) {
  LogHostCall("HandleKeyEventBeforeTextInputClient");
}

void BrowserImpl::HandleKeyEventAfterTextInputClient(CefEventHandle) {
  LogHostCall("HandleKeyEventAfterTextInputClient");
}

void BrowserImpl::DragTargetDragEnter(CefRefPtr<CefDragData> drag_data,
                                      const CefMouseEvent& event,
                                      DragOperationsMask allowed_ops) {
  if (engine::AnyMissing(drag_data))
    return;
  LogHostCall("DragTargetDragEnter");
}

void BrowserImpl::DragTargetDragOver(const CefMouseEvent& event,
                                     DragOperationsMask allowed_ops) {
  LogHostCall("DragTargetDragOver");
}

void BrowserImpl::DragTargetDragLeave() { LogHostCall("DragTargetDragLeave"); }

void BrowserImpl::DragTargetDrop(const CefMouseEvent& event) {
  LogHostCall("DragTargetDrop");
}

void BrowserImpl::DragSourceEndedAt(int x, int y, DragOperationsMask op) {
  LogHostCall("DragSourceEndedAt");
}

void BrowserImpl::DragSourceSystemDragEnded() {
  LogHostCall("DragSourceSystemDragEnded");
}

// ---------------------------------------------------------------------------
// Developer tools.

void BrowserImpl::ShowDevTools(const CefWindowInfo& windowInfo,
                               CefRefPtr<CefClient> client,
                               const CefBrowserSettings& settings,
                               const CefPoint& inspect_element_at) {
  if (engine::AnyMissing(client))
    return;
  LogHostCall("ShowDevTools");
  std::shared_ptr<BrowserCreateParams> params =
      std::make_shared<BrowserCreateParams>();
  params->window_info.Set(windowInfo, true);
  params->client = client;
  params->settings = settings;
  CefRefPtr<BrowserImpl> self(this);
  const CefPoint point = inspect_element_at;
  auto show = [self, params, point] {
    if (self->destruction_state_ != kNone)
      return;
    if (self->devtools_.get()) {
      // One tools window per browser: asking again brings it forward.
      self->devtools_->FocusBrowser(true);
      return;
    }
    CefWindowInfo& info = params->window_info;
    if (!info.windowless_rendering_enabled && info.style == 0)
      info.SetAsPopup(info.parent_window, "DevTools");
    if (!params->client.get())
      params->client = self->client_;
    params->request_context = self->request_context_;
    params->is_popup = true;
    params->opener_window = self->hwnd_.load();
    CefRefPtr<BrowserImpl> tools = Create(*params);
    if (!tools.get())
      return;
    self->devtools_ = tools;
    tools->devtools_owner_ = self;
    tools->main_frame_->LoadString(
        CefString(DevToolsPage(self->id_, self->main_frame_->url(), point)),
        kDevToolsUrl);
  };
  if (CurrentThreadId() == TID_UI)
    show();
  else
    PostClosure(TID_UI, show);
}

void BrowserImpl::CloseDevTools() {
  LogHostCall("CloseDevTools");
  CefRefPtr<BrowserImpl> self(this);
  auto close = [self] {
    if (self->devtools_.get())
      self->devtools_->CloseBrowser(true);
  };
  if (CurrentThreadId() == TID_UI)
    close();
  else
    PostClosure(TID_UI, close);
}

CefRefPtr<BrowserImpl> BrowserImpl::devtools_browser() {
  CefRefPtr<BrowserImpl> result;
  CefRefPtr<BrowserImpl> self(this);
  RunOnThreadAndWait(TID_UI, [&result, self] { result = self->devtools_; });
  return result;
}

// ---------------------------------------------------------------------------
// Closing, as CEF does it: the page's beforeunload (asked only without
// force), the documents' unload, DoClose, then the top-level window's
// WM_CLOSE, then the window's destruction, then OnBeforeClose.

void BrowserImpl::CloseBrowser(bool force_close) {
  LogHostCall("CloseBrowser");
  CefRefPtr<BrowserImpl> self(this);
  if (CurrentThreadId() == TID_UI)
    CloseOnUi(force_close);
  else
    PostClosure(TID_UI, [self, force_close] { self->CloseOnUi(force_close); });
}

void BrowserImpl::CloseOnUi(bool force_close) {
  CefRefPtr<BrowserImpl> self(this);
  // A close already under way is not asked for again, except by the
  // window's destruction, which always goes on.
  if (destruction_state_ >= kPending && (windowless_ || !window_destroyed_)) {
    if (force_close && destruction_state_ == kPending) {
      destruction_state_ = kAccepted;
      CancelPendingDialogs();
      if (asking_unload_) {
        // A forced close does not wait for the page's answer.
        asking_unload_ = false;
        ++unload_asks_;
        UnloadDocuments([self] { self->CloseContents(); });
      }
    }
    return;
  }
  if (destruction_state_ < kAccepted)
    destruction_state_ = force_close ? kAccepted : kPending;
  // A close that goes ahead whatever the page says does not wait for the
  // page's open dialogs either: their script goes on to its unload.
  if (destruction_state_ == kAccepted)
    CancelPendingDialogs();
  const int ask = ++unload_asks_;
  if (!ListensForUnload(main_frame_.get())) {
    // No script runs on the way out: the close goes on at once.
    asking_unload_ = false;
    CloseContents();
    return;
  }
  if (window_destroyed_) {
    // The window is gone: nobody is asked, the page goes.
    asking_unload_ = false;
    UnloadDocuments([self] { self->CloseContents(); });
    return;
  }
  // The page's beforeunload runs; without force it may keep the browser.
  asking_unload_ = true;
  AskBeforeUnload(main_frame_, false, [self, ask](bool leave) {
    if (ask != self->unload_asks_)
      return;  // A forced close went ahead meanwhile.
    self->asking_unload_ = false;
    if (!leave && self->destruction_state_ == kPending) {
      self->destruction_state_ = kNone;
      return;
    }
    self->UnloadDocuments([self] { self->CloseContents(); });
  });
}

void BrowserImpl::CollectUnloadListeners(
    FrameImpl* frame, std::vector<CefRefPtr<FrameImpl>>* listening) {
  std::shared_ptr<PageDocument> document = frame->document();
  if (document && document->listens_for_unload())
    listening->push_back(frame);
  for (const CefRefPtr<FrameImpl>& child : frame->children())
    CollectUnloadListeners(child.get(), listening);
}

bool BrowserImpl::ListensForUnload(FrameImpl* frame) {
  std::vector<CefRefPtr<FrameImpl>> listening;
  CollectUnloadListeners(frame, &listening);
  return !listening.empty();
}

void BrowserImpl::DispatchLeaving(
    CefRefPtr<FrameImpl> frame, const PageEvent& event,
    std::function<void(const std::string&)> done) {
  std::vector<CefRefPtr<FrameImpl>> frames;
  CollectUnloadListeners(frame.get(), &frames);
  CefRefPtr<BrowserImpl> self(this);
  std::shared_ptr<PageEvent> copy = std::make_shared<PageEvent>(event);
  // What the listeners send is posted to TID_UI before the answer is.
  const bool posted = PostClosure(TID_RENDERER, [self, frames, copy, done] {
    std::string question;
    if (self->render_alive_) {
      for (const CefRefPtr<FrameImpl>& listening : frames) {
        PageEventResult result =
            DispatchPageEvent(listening->GetV8Context(), *copy);
        if (question.empty())
          question = result.unload_message;
      }
    }
    PostClosure(TID_UI, [self, question, done] {
      if (self->destruction_state_ != kCompleted)
        done(question);
    });
  });
  if (!posted)
    done(std::string());
}

void BrowserImpl::UnloadDocuments(std::function<void()> done) {
  DispatchLeaving(main_frame_, UnloadEvent(),
                  [done](const std::string&) { done(); });
}

void BrowserImpl::CloseContents() {
  if (destruction_state_ == kCompleted)
    return;
  bool close_browser = true;
  if (windowless_ || !window_destroyed_) {
    if (CefRefPtr<CefLifeSpanHandler> handler = life_span_handler())
      close_browser = !handler->DoClose(this);
  }
  if (!close_browser) {
    // The host closes the window itself when it is ready.
    destruction_state_ = kNone;
    return;
  }
  destruction_state_ = kAccepted;
  HWND hwnd = hwnd_.load();
  if (!windowless_ && !window_destroyed_ && IsWindow(hwnd)) {
    // The top-level window hears of it; the browser goes when its own
    // window is destroyed with it (or is itself that window).
    PostMessageW(GetAncestor(hwnd, GA_ROOT), WM_CLOSE, 0, 0);
  } else {
    DestroyBrowser();
  }
}

bool BrowserImpl::OnWindowCloseRequest() {
  if (destruction_state_ <= kPending) {
    if (destruction_state_ == kNone)
      CloseOnUi(false);
    return false;  // The close goes through DoClose first.
  }
  return true;
}

void BrowserImpl::OnWindowDestroyed() {
  if (window_destroyed_)
    return;
  window_destroyed_ = true;
  CloseOnUi(true);
}

void BrowserImpl::DestroyBrowser() {
  if (destruction_state_ == kCompleted)
    return;
  destruction_state_ = kCompleted;
  {
    std::lock_guard<Lock> guard(lock_);
    closing_ = true;
  }
  if (devtools_.get())
    devtools_->CloseBrowser(true);
  DismissDialogs();  // The render side may be waiting for one,
  AbortSynchronousXhrOf(id_);  // or for a synchronous request.
  AbortLoads(false);  // A page still loading finishes nothing more.
  ForgetBrowserOfDownloads(id_);

  std::vector<CefRefPtr<FrameImpl>> frames;
  {
    std::lock_guard<Lock> guard(lock_);
    frames = frames_;
  }
  CefRefPtr<BrowserImpl> self(this);
  bool posted = PostClosure(TID_RENDERER, [self, frames] {
    // Deepest frames first: a child's context goes before its parent's.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
      (*it)->ReleaseContext(self.get());
    if (self->render_alive_) {
      self->render_alive_ = false;
      if (CefRefPtr<CefRenderProcessHandler> handler =
              RenderProcessHandlerFor(self->id_))
        handler->OnBrowserDestroyed(self.get());
    }
    // A render process of the browser's own ends with it.
    SetRenderProcessHandlerFor(self->id_, NULL);
    PostClosure(TID_UI, [self] { self->FinishDestroy(); });
  });
  if (!posted)
    FinishDestroy();
}

void BrowserImpl::FinishDestroy() {
  if (CefRefPtr<CefLifeSpanHandler> handler = life_span_handler())
    handler->OnBeforeClose(this);

  std::vector<CefRefPtr<FrameImpl>> detached;
  main_frame_->DetachTree(&detached);
  placeholder_frame_->DetachTree(&detached);
  {
    std::lock_guard<Lock> guard(lock_);
    frames_.clear();
  }
  detached.clear();

  CefRefPtr<CefClient> client;
  {
    std::lock_guard<Lock> guard(client_lock_);
    client.swap(client_);
  }
  client = nullptr;

  if (devtools_owner_.get()) {
    devtools_owner_->devtools_ = nullptr;
    devtools_owner_ = nullptr;
  }
  devtools_ = nullptr;
  RemoveLive(this);
}

// ---------------------------------------------------------------------------
// The engine's console.

bool BrowserImpl::ConsoleMessage(const CefString& message,
                                 const CefString& source, int line) {
  bool handled = false;
  if (destruction_state_ != kCompleted) {
    if (CefRefPtr<CefDisplayHandler> handler = display_handler())
      handled = handler->OnConsoleMessage(this, message, source, line);
  }
  if (!handled) {
    std::string entry = "\"" + message.ToString() + "\", source: " +
                        source.ToString() + " (" + std::to_string(line) + ")";
    std::lock_guard<Lock> guard(g_console_lock);
    if (!g_console)
      g_console = new std::vector<std::string>;
    AppendToLog(g_console, entry);
  }
  return handled;
}

std::vector<std::string> DefaultConsoleOutput() {
  std::lock_guard<Lock> guard(g_console_lock);
  return g_console ? *g_console : std::vector<std::string>();
}

}  // namespace engine
