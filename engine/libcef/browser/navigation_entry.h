// A browser's history: its entries as the browser keeps them, and as
// CefNavigationEntry shows them to a visitor.
#ifndef CEF_LIBCEF_BROWSER_NAVIGATION_ENTRY_H_
#define CEF_LIBCEF_BROWSER_NAVIGATION_ENTRY_H_

#include <string>

#include "include/cef_navigation_entry.h"
#include "libcef/page/page_fetch.h"
#include "libcef/threads/lock.h"

namespace engine {

struct HistoryEntry {
  PageRequest request;        // What going to the entry again loads.
  std::string original_url;   // What was asked for, before any redirect.
  std::string title;          // The document's title as it last was.
  // How the entry was last reached (a history move adds
  // TT_FORWARD_BACK_FLAG).
  cef_transition_type_t transition = TT_EXPLICIT;
  CefTime completion_time;    // When that load committed.
  int http_status = 0;
};

// A copy of an entry for the duration of one Visit call; invalid (and
// empty) once the visit is over, as CEF's.
class NavigationEntryImpl : public CefNavigationEntry {
 public:
  explicit NavigationEntryImpl(const HistoryEntry& entry);

  void Detach();

  // CefNavigationEntry methods.
  bool IsValid() OVERRIDE;
  CefString GetURL() OVERRIDE;
  CefString GetDisplayURL() OVERRIDE;
  CefString GetOriginalURL() OVERRIDE;
  CefString GetTitle() OVERRIDE;
  TransitionType GetTransitionType() OVERRIDE;
  bool HasPostData() OVERRIDE;
  CefTime GetCompletionTime() OVERRIDE;
  int GetHttpStatusCode() OVERRIDE;

 private:
  Lock lock_;
  bool valid_ = true;
  const HistoryEntry entry_;

  IMPLEMENT_REFCOUNTING(NavigationEntryImpl);
};

}  // namespace engine

#endif  // CEF_LIBCEF_BROWSER_NAVIGATION_ENTRY_H_
