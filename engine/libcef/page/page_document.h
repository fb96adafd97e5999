// A document a frame shows: what the page's fetch and processing produced.
// Made on TID_UI when a load commits and never changed afterwards, except
// its title, which page script may set from TID_RENDERER, and its URL,
// which a same-document navigation (history.pushState, a fragment) changes.
#ifndef CEF_LIBCEF_PAGE_PAGE_DOCUMENT_H_
#define CEF_LIBCEF_PAGE_PAGE_DOCUMENT_H_

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_base.h"
#include "libcef/page/dom_tree.h"
#include "libcef/page/page_fetch.h"
#include "libcef/page/page_html.h"
#include "libcef/threads/lock.h"

namespace engine {

class PageDocument {
 public:
  PageDocument(const std::string& url, const FetchedPage& page);

  // How Chromium serialises a document with nothing in it.
  static const char kEmptySource[];

  // Any thread.
  std::string url();
  // A same-document navigation moved the document to |url|.
  void set_url(const std::string& url);
  const std::string& source() const { return source_; }  // For GetSource.
  // The text as loaded, for what the UI side shows and searches.
  const std::string& text() const { return text_; }
  const std::vector<std::string>& icon_urls() const { return icon_urls_; }
  const std::vector<PageChildFrame>& child_frames() const { return frames_; }
  const std::vector<PageScript>& scripts() const { return scripts_; }

  // document.title. Any thread.
  CefString title();
  void set_title(const CefString& title);

  // The source and text as they stand now: the markup of the tree once
  // script or a CefDOMNode changed it (the page as loaded until then), and
  // the body's innerText. Render thread only.
  std::string CurrentSource();
  std::string CurrentText();

  // The title a browser shows: document.title, or the URL without one.
  CefString display_title();

  // The document's node tree, built from the source on first use. Only the
  // render thread reads or changes it.
  std::shared_ptr<DomTree> dom_tree();

  // Whether the document's window has a beforeunload or unload listener,
  // so that leaving it has script to run first. Set on the render thread,
  // read on the UI thread.
  bool listens_for_unload() const { return listens_for_unload_; }
  void set_listens_for_unload() { listens_for_unload_ = true; }

  // Whether OnTitleChange has reported this document yet (TID_UI).
  bool title_reported() const { return title_reported_; }
  void set_title_reported() { title_reported_ = true; }

 private:
  std::string url_;  // Under |lock_|.
  std::string source_;
  std::string text_;
  bool plain_text_ = false;  // A text file: its text is its content.
  std::vector<std::string> icon_urls_;
  std::vector<PageChildFrame> frames_;
  std::vector<PageScript> scripts_;

  Lock lock_;  // Guards |title_| and |url_|: script writes them, the UI
              // reads them.
  CefString title_;
  std::atomic<bool> title_reported_{false};
  std::atomic<bool> listens_for_unload_{false};
  Lock dom_lock_;  // Guards making |dom_tree_|.
  std::shared_ptr<DomTree> dom_tree_;
};

}  // namespace engine

#endif  // CEF_LIBCEF_PAGE_PAGE_DOCUMENT_H_
