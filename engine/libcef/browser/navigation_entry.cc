#include "libcef/browser/navigation_entry.h"

#include <mutex>

namespace engine {

NavigationEntryImpl::NavigationEntryImpl(const HistoryEntry& entry)
    : entry_(entry) {}

void NavigationEntryImpl::Detach() {
  std::lock_guard<Lock> guard(lock_);
  valid_ = false;
}

bool NavigationEntryImpl::IsValid() {
  std::lock_guard<Lock> guard(lock_);
  return valid_;
}

CefString NavigationEntryImpl::GetURL() {
  return IsValid() ? CefString(entry_.request.url) : CefString();
}

// The engine shows every URL as it is.
CefString NavigationEntryImpl::GetDisplayURL() { return GetURL(); }

CefString NavigationEntryImpl::GetOriginalURL() {
  return IsValid() ? CefString(entry_.original_url) : CefString();
}

CefString NavigationEntryImpl::GetTitle() {
  return IsValid() ? CefString(entry_.title) : CefString();
}

CefNavigationEntry::TransitionType NavigationEntryImpl::GetTransitionType() {
  return IsValid() ? entry_.transition : TT_EXPLICIT;
}

bool NavigationEntryImpl::HasPostData() {
  return IsValid() && entry_.request.request.get() &&
         entry_.request.request->GetPostData().get();
}

CefTime NavigationEntryImpl::GetCompletionTime() {
  return IsValid() ? entry_.completion_time : CefTime();
}

int NavigationEntryImpl::GetHttpStatusCode() {
  return IsValid() ? entry_.http_status : 0;
}

}  // namespace engine
