#include "libcef/browser/frame_impl.h"

#include <atomic>

#include "include/cef_request.h"
#include "libcef/api/required_args.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/browser/browser_log.h"
#include "libcef/browser/browser_popup.h"
#include "libcef/core/context.h"
#include "libcef/net/cookie_manager_impl.h"
#include "libcef/net/net_request.h"
#include "libcef/net/scheme_registry.h"
#include "libcef/page/dom_node.h"
#include "libcef/page/page_document.h"
#include "libcef/script/dom_binding.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"
#include "libcef/threads/threads.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

LiveCounter g_frame_counter("CefFrame");
std::atomic<int64> g_next_frame_id{0};

}  // namespace

FrameImpl::FrameImpl(BrowserImpl* browser, FrameImpl* parent,
                     const CefString& name)
    : id_(++g_next_frame_id),
      is_main_(parent == nullptr),
      placeholder_(false),
      name_(name),
      name_utf8_(name.ToString()),
      browser_(browser),
      parent_(parent),
      live_(g_frame_counter) {}

FrameImpl::FrameImpl(BrowserImpl* browser, int64 id)
    : id_(id),
      is_main_(true),
      placeholder_(true),
      browser_(browser),
      parent_(nullptr),
      live_(g_frame_counter) {}

CefRefPtr<FrameImpl> FrameImpl::CreatePlaceholder(BrowserImpl* browser) {
  return new FrameImpl(browser, kPlaceholderId);
}

CefRefPtr<FrameImpl> FrameImpl::Target() {
  if (!placeholder_)
    return this;
  CefRefPtr<BrowserImpl> browser = this->browser();
  return browser.get() ? browser->main_frame() : CefRefPtr<FrameImpl>(this);
}

bool FrameImpl::IsValid() {
  std::lock_guard<Lock> guard(lock_);
  return browser_ != nullptr;
}

void FrameImpl::LogCommand(const char* name) {
  CefRefPtr<FrameImpl> target = Target();
  std::lock_guard<Lock> guard(target->lock_);
  AppendToLog(&target->commands_, name);
}

std::vector<std::string> FrameImpl::CommandLog() {
  std::lock_guard<Lock> guard(lock_);
  return commands_;
}

void FrameImpl::VisitDocument(CefRefPtr<CefStringVisitor> visitor,
                              bool source) {
  if (!visitor.get())
    return;
  CefRefPtr<FrameImpl> self = Target();
  // The text comes from the document on the render side, after whatever
  // script was asked to run before, and reaches the visitor later on
  // TID_UI, as in CEF. A frame that went by then drops the visitor
  // unvisited.
  PostClosure(TID_RENDERER, [self, visitor, source] {
    std::shared_ptr<PageDocument> document = self->document();
    std::string text;
    if (document)
      text = source ? document->CurrentSource() : document->CurrentText();
    else if (source)
      text = PageDocument::kEmptySource;
    PostClosure(TID_UI, [self, visitor, text] {
      if (self->IsValid())
        visitor->Visit(CefString(text));
    });
  });
}

void FrameImpl::GetSource(CefRefPtr<CefStringVisitor> visitor) {
  if (engine::AnyMissing(visitor))
    return;
  VisitDocument(visitor, true);
}

void FrameImpl::GetText(CefRefPtr<CefStringVisitor> visitor) {
  if (engine::AnyMissing(visitor))
    return;
  VisitDocument(visitor, false);
}

void FrameImpl::LoadRequest(CefRefPtr<CefRequest> request) {
  if (engine::AnyMissing(request))
    return;
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!request.get() || !browser.get())
    return;
  PageRequest page;
  page.url = NavigationUrl(request->GetURL().ToString());
  if (page.url.empty())
    return;
  // A copy, so that later changes of the host's object change nothing.
  page.request = RequestImpl::CopyOf(request, false).get();
  page.transition_type = request->GetTransitionType();
  browser->LoadInFrame(this, page);
}

void FrameImpl::LoadURL(const CefString& url) {
  if (engine::AnyMissing(url))
    return;
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return;
  PageRequest request;
  request.url = NavigationUrl(url.ToString());
  if (request.url.empty())
    return;
  browser->LoadInFrame(Target(), request);
}

void FrameImpl::LoadString(const CefString& string_val, const CefString& url) {
  if (engine::AnyMissing(string_val, url))
    return;
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return;
  PageRequest request;
  request.url = CanonicalUrl(url.ToString());
  if (request.url.empty())
    request.url = "about:blank";
  request.has_content = true;
  request.content = string_val.ToString();
  browser->LoadInFrame(Target(), request);
}

void FrameImpl::ExecuteJavaScript(const CefString& code,
                                  const CefString& script_url,
                                  int start_line) {
  if (engine::AnyMissing(code))
    return;
  CefRefPtr<FrameImpl> self = Target();
  CefString code_copy(code), url_copy(script_url);
  PostClosure(TID_RENDERER, [self, code_copy, url_copy, start_line] {
    if (self->context_.get())
      RunPageScript(self->context_, code_copy, url_copy, start_line);
  });
}

bool FrameImpl::IsMain() { return is_main_; }

bool FrameImpl::IsFocused() {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return false;
  CefRefPtr<CefFrame> focused = browser->GetFocusedFrame();
  return focused.get() == this;
}

CefString FrameImpl::GetName() { return name_; }

int64 FrameImpl::GetIdentifier() { return id_; }

CefRefPtr<CefFrame> FrameImpl::GetParent() {
  std::lock_guard<Lock> guard(lock_);
  return parent_;
}

CefString FrameImpl::GetURL() { return CefString(url()); }

CefRefPtr<CefBrowser> FrameImpl::GetBrowser() {
  std::lock_guard<Lock> guard(lock_);
  return static_cast<CefBrowser*>(browser_);
}

CefRefPtr<CefV8Context> FrameImpl::GetV8Context() {
  if (CurrentThreadId() != TID_RENDERER)
    return NULL;
  return context_.get() ? context_ : releasing_context_;
}

void FrameImpl::VisitDOM(CefRefPtr<CefDOMVisitor> visitor) {
  if (engine::AnyMissing(visitor))
    return;
  // The document lives on the render side: elsewhere the visitor is
  // released unvisited, as CEF does.
  if (!visitor.get() || CurrentThreadId() != TID_RENDERER || !IsValid())
    return;
  VisitDocumentTree(document(), visitor);
}

CefRefPtr<BrowserImpl> FrameImpl::browser() {
  std::lock_guard<Lock> guard(lock_);
  return browser_;
}

FrameImpl* FrameImpl::parent_frame() {
  std::lock_guard<Lock> guard(lock_);
  return parent_;
}

std::shared_ptr<PageDocument> FrameImpl::document() {
  std::lock_guard<Lock> guard(lock_);
  return document_;
}

std::string FrameImpl::url() {
  if (placeholder_) {
    CefRefPtr<FrameImpl> target = Target();
    return target.get() != this ? target->url() : std::string();
  }
  // The render side sees the document its script runs in, as CEF's render
  // process does: until the next one starts there (after its old context
  // is released), the one before.
  if (script_document_ && CurrentThreadId() == TID_RENDERER)
    return script_document_->url();
  // As in CEF, a frame shows its document's URL until a navigation commits
  // another (OnLoadingStateChange and OnBeforeBrowse still see the old
  // one); a child frame its page has only just made shows what it loads.
  std::lock_guard<Lock> guard(lock_);
  if (document_)
    return document_->url();
  return is_main_ ? std::string() : loading_url_;
}

void FrameImpl::SetLoadingUrl(const std::string& url) {
  std::lock_guard<Lock> guard(lock_);
  loading_url_ = url;
}

void FrameImpl::ClearLoadingUrl() {
  std::lock_guard<Lock> guard(lock_);
  loading_url_.clear();
}

void FrameImpl::SetDocument(std::shared_ptr<PageDocument> document) {
  std::lock_guard<Lock> guard(lock_);
  document_ = document;
  loading_url_.clear();
  selected_all_ = false;  // A new document starts without a selection.
}

void FrameImpl::DetachTree(std::vector<CefRefPtr<FrameImpl>>* detached) {
  std::vector<CefRefPtr<FrameImpl>> children;
  children.swap(children_);
  for (CefRefPtr<FrameImpl>& child : children)
    child->DetachTree(detached);
  {
    std::lock_guard<Lock> guard(lock_);
    browser_ = nullptr;
    parent_ = nullptr;
  }
  if (detached)
    detached->push_back(this);
}

void FrameImpl::StartDocument(CefRefPtr<CefBrowser> browser,
                              std::shared_ptr<PageDocument> document) {
  script_document_ = document;
  // about:blank takes the origin of the document that contains it.
  CefRefPtr<FrameImpl> parent = parent_frame();
  script_origin_ = document->url() == "about:blank" && parent.get()
                       ? parent->script_origin_
                       : OriginOfUrl(document->url());
  CefRefPtr<BrowserImpl> owner = this->browser();
  // A browser whose settings switch script off gives its documents none.
  if (owner.get() && owner->settings().javascript == STATE_DISABLED)
    return;
  context_ = CreateFrameContext(browser, this, this);
  if (!context_.get())
    return;
  if (CefRefPtr<CefRenderProcessHandler> handler =
          RenderProcessHandlerFor(browser->GetIdentifier())) {
    // As in CEF, the handler runs inside the new context, so that it can
    // make objects and functions for the page.
    CefRefPtr<CefV8Context> context = context_;
    context->Enter();
    handler->OnContextCreated(browser, this, context);
    context->Exit();
  }
  // (Nothing runs when a handler released the context.)
  RunDocumentScripts(context_, document->scripts(), document->url());
}

void FrameImpl::ReleaseContext(CefRefPtr<CefBrowser> browser) {
  CefRefPtr<CefV8Context> context;
  context.swap(context_);
  if (context.get()) {
    if (CefRefPtr<CefRenderProcessHandler> handler =
          RenderProcessHandlerFor(browser->GetIdentifier())) {
      // As in CEF, the frame still answers the going context while the
      // handler runs.
      releasing_context_ = context;
      context->Enter();
      handler->OnContextReleased(browser, this, context);
      context->Exit();
      releasing_context_ = nullptr;
    }
    ReleaseFrameContext(context);
  }
  script_document_.reset();
  script_tree_.reset();
  script_origin_ = WebOrigin();
}

void FrameImpl::UnloadListenerAdded() {
  if (script_document_)
    script_document_->set_listens_for_unload();
}

CefString FrameImpl::GetDocumentTitle() {
  return script_document_ ? script_document_->title() : CefString();
}

void FrameImpl::SetDocumentTitle(const CefString& title) {
  std::shared_ptr<PageDocument> document = script_document_;
  if (!document)
    return;
  document->set_title(title);
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get() || !is_main_)
    return;
  PostClosure(TID_UI,
              [browser, document] { browser->DocumentTitleChanged(document); });
}

void FrameImpl::ConsoleMessage(int level, const CefString& message,
                               const CefString& source, int line) {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return;
  CefString message_copy(message), source_copy(source);
  PostClosure(TID_UI, [browser, message_copy, source_copy, line] {
    browser->ConsoleMessage(message_copy, source_copy, line);
  });
}

CefRefPtr<FrameImpl> FrameImpl::ChildFrameAt(int index) {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get() || index < 0)
    return nullptr;
  // The browser's frame list is in document order, so this frame's
  // children come in the order of its document's iframes.
  std::vector<int64> ids;
  browser->GetFrameIdentifiers(ids);
  for (int64 id : ids) {
    CefRefPtr<CefFrame> frame = browser->GetFrame(id);
    CefRefPtr<CefFrame> parent = frame.get() ? frame->GetParent() : nullptr;
    if (parent.get() && parent->GetIdentifier() == GetIdentifier() &&
        index-- == 0)
      return static_cast<FrameImpl*>(frame.get());
  }
  return nullptr;
}

CefRefPtr<CefV8Context> FrameImpl::ChildFrameContext(int index) {
  CefRefPtr<FrameImpl> child = ChildFrameAt(index);
  return child.get() ? ReachableContext(child.get()) : nullptr;
}

CefRefPtr<CefV8Context> FrameImpl::AncestorFrameContext(bool top) {
  CefRefPtr<FrameImpl> ancestor(this);
  while (CefRefPtr<FrameImpl> parent = ancestor->parent_frame()) {
    ancestor = parent;
    if (!top)
      break;
  }
  return ReachableContext(ancestor.get());
}

// As Chromium's security origins: script reaches the frames of its own
// origin, and those of another subdomain of the same site once both set
// document.domain to it.
CefRefPtr<CefV8Context> FrameImpl::ReachableContext(FrameImpl* other) {
  CefRefPtr<CefV8Context> context = other->GetV8Context();
  if (!context.get() ||
      (other->GetIdentifier() != GetIdentifier() &&
       !CanScriptAccess(script_origin_, other->script_origin_)))
    return nullptr;
  return context;
}

std::string FrameImpl::GetDocumentDomain() {
  return DocumentDomain(script_origin_);
}

bool FrameImpl::SetDocumentDomain(const std::string& domain,
                                  std::string* why) {
  return engine::SetDocumentDomain(&script_origin_, domain, why);
}

void FrameImpl::LoadChildFrame(int index, const CefString& url) {
  CefRefPtr<FrameImpl> child = ChildFrameAt(index);
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!child.get() || !browser.get())
    return;
  std::string base = script_document_ ? script_document_->url() : this->url();
  std::string resolved =
      url.empty() ? std::string("about:blank") : ResolveUrl(base, url.ToString());
  if (resolved.empty() || !MayDisplay(base, resolved))
    return;
  PageRequest request;
  request.url = resolved;
  request.transition_type = TT_AUTO_SUBFRAME;
  browser->LoadInFrame(child, request);
}

// As Chromium: only a top-level window closes, and script may close only
// a window it opened (a popup) or one whose history holds no other entry;
// otherwise the page's console is told why. The close then takes the way
// of CloseBrowser(false): the page's beforeunload, DoClose, OnBeforeClose.
void FrameImpl::CloseWindow() {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!is_main_ || !browser.get())
    return;
  if (!browser->IsPopup() && (browser->CanGoBack() || browser->CanGoForward())) {
    ConsoleMessage(2, "Scripts may close only the windows that were opened "
                      "by it.", GetLocation(), 0);
    return;
  }
  browser->GetHost()->CloseBrowser(false);
}

void FrameImpl::OpenWindow(const CefString& url, const CefString& target,
                           const CefString& features) {
  std::string base = script_document_ ? script_document_->url() : this->url();
  std::string resolved;
  if (!url.empty()) {
    resolved = ResolveUrl(base, url.ToString());
    if (resolved.empty() || !MayDisplay(base, resolved))
      return;  // Chromium refuses a URL it cannot resolve or may not show.
  }
  OpenWindowFromFrame(this, resolved, target, features, false);
}

CefString FrameImpl::GetLocation() {
  return CefString(script_document_ ? script_document_->url() : url());
}

void FrameImpl::Navigate(const CefString& url, bool replace) {
  LoadFromPage(url, TT_LINK, nullptr, CefString(), replace);
}

void FrameImpl::SubmitForm(const CefString& url, bool post,
                           const std::string& body,
                           const CefString& content_type) {
  LoadFromPage(url, TT_FORM_SUBMIT, post ? &body : nullptr, content_type,
               false);
}

void FrameImpl::LoadFromPage(const CefString& url,
                             cef_transition_type_t transition,
                             const std::string* post_body,
                             const CefString& content_type,
                             bool replace) {
  std::string base = script_document_ ? script_document_->url() : this->url();
  std::string resolved = ResolveUrl(base, url.ToString());
  if (resolved.empty() || !MayDisplay(base, resolved))
    return;
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return;
  PageRequest request;
  request.url = resolved;
  request.transition_type = transition;
  if (post_body) {
    CefRefPtr<CefRequest> posted = CefRequest::Create();
    posted->SetURL(resolved);
    posted->SetMethod("POST");
    CefRefPtr<CefPostData> data = CefPostData::Create();
    CefRefPtr<CefPostDataElement> element = CefPostDataElement::Create();
    element->SetToBytes(post_body->size(), post_body->data());
    data->AddElement(element);
    posted->SetPostData(data);
    CefRequest::HeaderMap headers;
    headers.insert(std::make_pair(CefString("Content-Type"), content_type));
    posted->SetHeaderMap(headers);
    request.request = posted;
  }
  // As Chromium schedules a navigation that script starts, it leaves once
  // the script's task has ended: the load of the document under way (the
  // script may run in its load event) reports its end first. A document
  // that has gone by then takes its navigation with it.
  CefRefPtr<FrameImpl> self(this);
  std::shared_ptr<PageDocument> document = script_document_;
  PostClosure(TID_RENDERER, [self, browser, request, document, replace] {
    if (self->script_document_ == document)
      browser->LoadInFrame(self, request, replace);
  });
}

// document.cookie: the cookies of the document's URL in the browser's
// request context, without the HttpOnly ones, which script never sees.
CefString FrameImpl::GetCookies() {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return CefString();
  const std::string url =
      script_document_ ? script_document_->url() : this->url();
  return CookieSlotOfContext(browser->GetRequestContext())
      ->Get()
      ->CookieLineFor(url, false);
}

void FrameImpl::SetCookie(const CefString& cookie_line) {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return;
  const std::string url =
      script_document_ ? script_document_->url() : this->url();
  CookieSlotOfContext(browser->GetRequestContext())
      ->Get()
      ->SetFromLine(url, cookie_line.ToString(), true);
}

bool FrameImpl::RunDialog(int type, const CefString& message,
                          const CefString& default_prompt,
                          CefString* user_input) {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return false;
  return browser->RunJSDialog(this, type, message, default_prompt, user_input);
}

void FrameImpl::ChooseFiles(int chooser_id, bool multiple,
                            const CefString& accept) {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (browser.get())
    browser->ChooseFiles(this, chooser_id, multiple, accept);
}

bool FrameImpl::StorageOf(CefString* cache_path, int* browser_id) {
  CefRefPtr<BrowserImpl> browser = this->browser();
  if (!browser.get())
    return false;
  CefRefPtr<CefRequestContext> context = browser->GetRequestContext();
  *cache_path = context.get() ? context->GetCachePath() : CefString();
  *browser_id = browser->GetIdentifier();
  return true;
}

// Built when script first reaches for it: a page that never does pays
// nothing for it.
DomTree* FrameImpl::DocumentTree() {
  if (!script_tree_ && script_document_)
    script_tree_ = script_document_->dom_tree();
  return script_tree_.get();
}

double FrameImpl::ViewState(int which) {
  CefRefPtr<BrowserImpl> browser = this->browser();
  return browser.get() ? browser->ViewState(which) : 0;
}

}  // namespace engine
