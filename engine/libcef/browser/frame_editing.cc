// The editing commands of a frame. The document has no layout and so no
// focus: no editable element holds a value or a caret, and Undo, Redo,
// Paste and Delete have nothing to act on, as in CEF on a page without a
// focused field. SelectAll selects the whole document; Copy puts the
// selected text on the clipboard, and so does Cut, which cannot take text
// out of a document that is not editable. Without a selection Copy leaves
// the clipboard alone. Each command is also noted in the frame's command
// log (cef_control), for what only the call itself shows.
#include <windows.h>

#include <string>

#include "libcef/browser/frame_impl.h"
#include "libcef/page/page_document.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"
#include "libcef/threads/threads.h"

namespace engine {

namespace {

// The clipboard's owner: a message-only window of the UI thread, made on
// first use (a clipboard opened without a window cannot be written).
HWND ClipboardOwner() {
  static HWND owner = [] {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = L"ZincEngineClipboardOwner";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0,
                           HWND_MESSAGE, NULL, wc.hInstance, NULL);
  }();
  return owner;
}

// |text| (UTF-8) as the clipboard's Unicode text. False when the clipboard
// could not be had.
bool PutOnClipboard(const std::string& text) {
  CefString wide(text);
  const std::wstring units = wide.ToWString();
  HGLOBAL memory =
      GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(wchar_t));
  if (!memory)
    return false;
  wchar_t* out = static_cast<wchar_t*>(GlobalLock(memory));
  memcpy(out, units.c_str(), (units.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  if (!OpenClipboard(ClipboardOwner())) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool set = SetClipboardData(CF_UNICODETEXT, memory) != NULL;
  CloseClipboard();
  if (!set)
    GlobalFree(memory);
  return set;
}

}  // namespace

void FrameImpl::Undo() { LogCommand("Undo"); }
void FrameImpl::Redo() { LogCommand("Redo"); }
void FrameImpl::Paste() { LogCommand("Paste"); }
void FrameImpl::Delete() { LogCommand("Delete"); }
void FrameImpl::ViewSource() { LogCommand("ViewSource"); }

void FrameImpl::SelectAll() {
  LogCommand("SelectAll");
  CefRefPtr<FrameImpl> target = Target();
  std::lock_guard<Lock> guard(target->lock_);
  if (target->document_)
    target->selected_all_ = true;
}

void FrameImpl::Copy() {
  LogCommand("Copy");
  CefRefPtr<FrameImpl> target = Target();
  PostClosure(TID_UI, [target] { target->CopySelection(); });
}

void FrameImpl::Cut() {
  LogCommand("Cut");
  CefRefPtr<FrameImpl> target = Target();
  PostClosure(TID_UI, [target] { target->CopySelection(); });
}

void FrameImpl::CopySelection() {
  std::shared_ptr<PageDocument> document;
  {
    std::lock_guard<Lock> guard(lock_);
    if (!browser_ || !selected_all_)
      return;
    document = document_;
  }
  if (document && !document->text().empty())
    PutOnClipboard(document->text());
}

}  // namespace engine
