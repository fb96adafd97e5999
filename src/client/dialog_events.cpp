// CefDialogHandler and CefJSDialogHandler (UI thread). File dialogs (slot
// 25) and JavaScript dialogs (slot 24) are not forwarded yet: until they
// are, CEF shows its own dialogs, as it does when the host leaves the slots
// null.
#include "src/client/client.h"

// CefDialogHandler methods.

// Slot 25 goes here.
bool ZincCallBrowser::OnFileDialog(
    CefRefPtr<CefBrowser> browser, FileDialogMode mode,
    const CefString& title, const CefString& default_file_path,
    const std::vector<CefString>& accept_filters, int selected_accept_filter,
    CefRefPtr<CefFileDialogCallback> callback) {
  return false;
}

// CefJSDialogHandler methods.

// Slot 24 goes here; the suppress-message flag is never changed.
bool ZincCallBrowser::OnJSDialog(CefRefPtr<CefBrowser> browser,
                                 const CefString& origin_url,
                                 const CefString& accept_lang,
                                 JSDialogType dialog_type,
                                 const CefString& message_text,
                                 const CefString& default_prompt_text,
                                 CefRefPtr<CefJSDialogCallback> callback,
                                 bool& suppress_message) {
  return false;
}

// CEF shows its own before-unload dialog.
bool ZincCallBrowser::OnBeforeUnloadDialog(
    CefRefPtr<CefBrowser> browser, const CefString& message_text,
    bool is_reload, CefRefPtr<CefJSDialogCallback> callback) {
  return false;
}

void ZincCallBrowser::OnResetDialogState(CefRefPtr<CefBrowser> browser) {}

void ZincCallBrowser::OnDialogClosed(CefRefPtr<CefBrowser> browser) {}
