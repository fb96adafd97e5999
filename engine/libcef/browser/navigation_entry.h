// One entry of a browser's history, as CefBrowserHost::GetNavigationEntries
// hands it to the visitor: a snapshot taken when the visit starts, valid
// for as long as the visitor holds it.
#ifndef CEF_LIBCEF_BROWSER_NAVIGATION_ENTRY_H_
#define CEF_LIBCEF_BROWSER_NAVIGATION_ENTRY_H_

#include <string>

#include "include/cef_navigation_entry.h"
#include "libcef/threads/live_objects.h"
#include "libcef/page/page_fetch.h"

namespace engine {

// What the history keeps of a committed main-frame document beside the
// request that goes again on back, forward and reload.
struct HistoryEntry {
  PageRequest request;       // |request.url|: where the page came from
  std::string original_url;  // what was asked for, before redirects
  CefString title;           // the document's title when it was last shown
  int http_status = 0;
  CefTime completed;         // when the document committed
  // The entries of one document (its load and the same-document
  // navigations made in it) share this number: moving between them loads
  // nothing.
  int64 document_sequence = 0;
  std::string state;  // history.state as page script serialised it
};

class NavigationEntryImpl : public CefNavigationEntry {
 public:
  explicit NavigationEntryImpl(const HistoryEntry& entry);

  // CefNavigationEntry methods. Any thread.
  bool IsValid() OVERRIDE { return true; }
  CefString GetURL() OVERRIDE { return entry_.request.url; }
  CefString GetDisplayURL() OVERRIDE { return entry_.request.url; }
  CefString GetOriginalURL() OVERRIDE { return entry_.original_url; }
  CefString GetTitle() OVERRIDE { return entry_.title; }
  TransitionType GetTransitionType() OVERRIDE;
  bool HasPostData() OVERRIDE;
  CefTime GetCompletionTime() OVERRIDE { return entry_.completed; }
  int GetHttpStatusCode() OVERRIDE { return entry_.http_status; }

 private:
  const HistoryEntry entry_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(NavigationEntryImpl);
};

}  // namespace engine

#endif  // CEF_LIBCEF_BROWSER_NAVIGATION_ENTRY_H_
