// Find in page. The engine has no layout, so a match has no place on the
// screen: the find handler hears how many times the text occurs in the
// text of the browser's frames (what GetText gives, every frame in document
// order) and which match is active, in one final update with an empty
// selection rectangle.
#include <windows.h>

#include <string>
#include <vector>

#include "include/cef_find_handler.h"
#include "libcef/api/required_args.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/browser/frame_impl.h"
#include "libcef/page/page_document.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

std::wstring Lowered(std::wstring text) {
  if (!text.empty())
    CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
  return text;
}

// Non-overlapping occurrences of |needle| in |haystack|.
int CountOccurrences(const std::wstring& haystack,
                     const std::wstring& needle) {
  int count = 0;
  for (size_t at = haystack.find(needle); at != std::wstring::npos;
       at = haystack.find(needle, at + needle.size()))
    ++count;
  return count;
}

}  // namespace

void BrowserImpl::Find(int identifier, const CefString& searchText,
                       bool forward, bool matchCase, bool findNext) {
  if (engine::AnyMissing(searchText))
    return;
  LogHostCall("Find");
  CefRefPtr<BrowserImpl> self(this);
  const std::wstring text = searchText.ToWString();
  RunOnUi([self, identifier, text, forward, matchCase, findNext] {
    if (text.empty() || self->destruction_state_ != kNone)
      return;
    std::vector<CefRefPtr<FrameImpl>> frames;
    {
      std::lock_guard<Lock> guard(self->lock_);
      frames = self->frames_;
    }
    const std::wstring needle = matchCase ? text : Lowered(text);
    int count = 0;
    for (const CefRefPtr<FrameImpl>& frame : frames) {
      std::shared_ptr<PageDocument> document = frame->document();
      if (!document)
        continue;
      std::wstring haystack = CefString(document->text()).ToWString();
      count += CountOccurrences(matchCase ? haystack : Lowered(haystack),
                                needle);
    }
    // Another text, or another case rule, starts a new search.
    const bool next = findNext && self->find_text_ == text &&
                      self->find_match_case_ == matchCase &&
                      self->find_ordinal_ > 0;
    int ordinal = 0;
    if (count > 0) {
      if (!next)
        ordinal = forward ? 1 : count;
      else if (forward)
        ordinal = self->find_ordinal_ % count + 1;
      else
        ordinal = (self->find_ordinal_ + count - 2) % count + 1;
    }
    self->find_text_ = text;
    self->find_match_case_ = matchCase;
    self->find_ordinal_ = ordinal;
    CefRefPtr<CefClient> client = self->GetClient();
    CefRefPtr<CefFindHandler> handler =
        client.get() ? client->GetFindHandler() : NULL;
    if (handler.get())
      handler->OnFindResult(self.get(), identifier, count, CefRect(), ordinal,
                            true);
  });
}

// Ends the find session: the next Find starts a new search.
void BrowserImpl::StopFinding(bool clearSelection) {
  LogHostCall("StopFinding");
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self] {
    self->find_text_.clear();
    self->find_ordinal_ = 0;
  });
}

}  // namespace engine
