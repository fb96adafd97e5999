// The continuations of script and file dialogs (callback slots 24 and 25):
// each export calls one CEF callback method with a reference held for the
// call. A host that answers after its slot returned kept the callback with
// ZincAddRef; every call is passed to CEF, which ignores answers after the
// first.
#include "include/cef_dialog_handler.h"
#include "include/cef_jsdialog_handler.h"
#include "include/zincaro.h"
#include "src/containers/containers.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

extern "C" {

void ZINC_API ZincJSDialogContinue(ZincJSDialogCallback* callback,
                                   ZincBool success, const char* user_input) {
  zinc::WithHandle(callback, [&](CefJSDialogCallback& c) {
    c.Continue(zinc::HostBool(success), zinc::FromAnsi(user_input));
  });
}

// CEF reads the host's list directly; it is not kept after the call.
void ZINC_API ZincFileDialogContinue(ZincFileDialogCallback* callback,
                                     int selected_accept_filter,
                                     ZincStrVector* file_paths) {
  if (!file_paths)
    return;
  zinc::WithHandle(callback, [&](CefFileDialogCallback& c) {
    c.Continue(selected_accept_filter, *zinc::ObjectOf(file_paths));
  });
}

void ZINC_API ZincFileDialogCancel(ZincFileDialogCallback* callback) {
  zinc::WithHandle(callback, [](CefFileDialogCallback& c) { c.Cancel(); });
}

}  // extern "C"
