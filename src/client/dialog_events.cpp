// CefDialogHandler and CefJSDialogHandler (UI thread): file dialogs go to
// callback slot 25 and script dialogs to slot 24. A host that takes a
// dialog answers through the lent continuation, during the call or later
// (ZincJSDialogContinue, ZincFileDialogContinue, ZincFileDialogCancel);
// with a slot left null CEF shows its own dialog.
#include "src/client/client.h"
#include "src/containers/containers.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

// CefDialogHandler methods.

// CEF's own filter list is lent read-only for the call.
bool ZincCallBrowser::OnFileDialog(
    CefRefPtr<CefBrowser> browser, FileDialogMode mode,
    const CefString& title, const CefString& default_file_path,
    const std::vector<CefString>& accept_filters, int selected_accept_filter,
    CefRefPtr<CefFileDialogCallback> callback) {
  ZincOnFileDialogFn slot = ZINC_SLOT(OnFileDialog);
  if (!slot)
    return false;
  return zinc::Guarded(false, [&] {
    zinc::AnsiArg converted_title(title);
    zinc::AnsiArg converted_path(default_file_path);
    return zinc::HostBool(
        slot(zinc::Lend<ZincBrowser>(browser), static_cast<int>(mode),
             converted_title.text(), converted_path.text(),
             zinc::ToHandle(&accept_filters),
             selected_accept_filter,
             zinc::Lend<ZincFileDialogCallback>(callback)));
  });
}

// CefJSDialogHandler methods.

// The suppress-message flag is never changed.
bool ZincCallBrowser::OnJSDialog(CefRefPtr<CefBrowser> browser,
                                 const CefString& origin_url,
                                 const CefString& accept_lang,
                                 JSDialogType dialog_type,
                                 const CefString& message_text,
                                 const CefString& default_prompt_text,
                                 CefRefPtr<CefJSDialogCallback> callback,
                                 bool& suppress_message) {
  ZincOnJSDialogFn slot = ZINC_SLOT(OnJSDialog);
  if (!slot)
    return false;
  return zinc::Guarded(false, [&] {
    zinc::AnsiArg converted_origin(origin_url);
    zinc::AnsiArg converted_lang(accept_lang);
    zinc::AnsiArg converted_message(message_text);
    zinc::AnsiArg converted_prompt(default_prompt_text);
    return zinc::HostBool(
        slot(zinc::Lend<ZincBrowser>(browser), converted_origin.text(),
             converted_lang.text(), static_cast<int>(dialog_type),
             converted_message.text(), converted_prompt.text(),
             zinc::Lend<ZincJSDialogCallback>(callback)));
  });
}

// CEF shows its own before-unload dialog.
bool ZincCallBrowser::OnBeforeUnloadDialog(
    CefRefPtr<CefBrowser> browser, const CefString& message_text,
    bool is_reload, CefRefPtr<CefJSDialogCallback> callback) {
  return false;
}

void ZincCallBrowser::OnResetDialogState(CefRefPtr<CefBrowser> browser) {}

void ZincCallBrowser::OnDialogClosed(CefRefPtr<CefBrowser> browser) {}
