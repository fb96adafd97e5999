/*
 * Holds one loaded document. The constructor keeps the source, builds the node tree from it, takes
 * the body's text and copies what parsing the page found; a text file gets a generated page
 * instead, and no tree until dom_tree() is first called. source_ and text_ stay as loaded, while
 * CurrentSource and CurrentText answer for the tree as it stands now. Title and URL are read and
 * written under lock_, and dom_lock_ covers handing out the tree.
 */
#include "libcef/page/page_document.h"

#include "libcef/page/dom_text.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

bool IsBlank(const std::string& text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f')
      return false;
  }
  return true;
}

}  // namespace

const char PageDocument::kEmptySource[] =
    "<html><head></head><body></body></html>";

PageDocument::PageDocument(const std::string& url, const FetchedPage& page)
    : url_(url) {
  if (page.mime_type == "text/plain") {
    // A text file shows as Chromium's text document: the text in a <pre>.
    source_ =
        "<html><head></head><body><pre style=\"word-wrap: break-word; "
        "white-space: pre-wrap;\">" +
        EscapeHtml(page.body) + "</pre></body></html>";
    text_ = page.body;
    plain_text_ = true;
    return;
  }
  source_ = IsBlank(page.body) ? std::string(kEmptySource) : page.body;
  const ParsedPage& parsed = page.parsed;
  // The tree is built here, before any other thread sees the document, and
  // its text is what the page shows until script changes it.
  dom_tree_ = BuildDomTree(source_);
  text_ = dom_tree_->body ? InnerText(*dom_tree_->body) : std::string();
  icon_urls_ = parsed.icon_urls;
  frames_ = parsed.frames;
  scripts_ = parsed.scripts;
  if (parsed.has_title)
    title_ = parsed.title;
}

CefString PageDocument::title() {
  std::lock_guard<Lock> guard(lock_);
  return title_;
}

void PageDocument::set_title(const CefString& title) {
  std::lock_guard<Lock> guard(lock_);
  title_ = title;
}

std::string PageDocument::url() {
  std::lock_guard<Lock> guard(lock_);
  return url_;
}

void PageDocument::set_url(const std::string& url) {
  std::lock_guard<Lock> guard(lock_);
  url_ = url;
}

std::shared_ptr<DomTree> PageDocument::dom_tree() {
  std::lock_guard<Lock> guard(dom_lock_);
  // Only a text file gets here without a tree, since its constructor returned before building one.
  if (!dom_tree_)
    dom_tree_ = BuildDomTree(source_);
  return dom_tree_;
}

std::string PageDocument::CurrentSource() {
  std::shared_ptr<DomTree> tree = dom_tree();
  return tree->changed ? NodeMarkup(*tree->document) : source_;
}

std::string PageDocument::CurrentText() {
  std::shared_ptr<DomTree> tree = dom_tree();
  // Returns the file exactly as loaded, without InnerText's white space rules.
  if (plain_text_ && !tree->changed)
    return text_;
  return tree->body ? InnerText(*tree->body) : std::string();
}

CefString PageDocument::display_title() {
  // title() and url() each take lock_ themselves, so it is not held here.
  CefString title = this->title();
  return title.empty() ? CefString(url()) : title;
}

}  // namespace engine
