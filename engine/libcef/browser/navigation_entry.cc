#include "libcef/browser/navigation_entry.h"

namespace engine {

namespace {

LiveCounter g_navigation_entry_counter("CefNavigationEntry");

}  // namespace

NavigationEntryImpl::NavigationEntryImpl(const HistoryEntry& entry)
    : entry_(entry), live_(g_navigation_entry_counter) {}

CefNavigationEntry::TransitionType NavigationEntryImpl::GetTransitionType() {
  return entry_.request.transition_type;
}

bool NavigationEntryImpl::HasPostData() {
  return entry_.request.request.get() &&
         entry_.request.request->GetPostData().get();
}

}  // namespace engine
