// ZincDoWinMain: runs a CEF sub-process, or starts CEF in the browser process
// with the host's settings and the values this library always uses.
#include <windows.h>

#include "include/cef_app.h"
#include "include/zincaro.h"
#include "src/runtime/application.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"

namespace {

// What the library always runs with, whatever the host set.
void ForceSettings(CefSettings& settings) {
  settings.single_process = 1;
  settings.multi_threaded_message_loop = 1;
  settings.log_severity = LOGSEVERITY_DISABLE;
  CefString(&settings.locale) = "zh-CN";
  settings.persist_session_cookies = 1;
  settings.persist_user_preferences = 1;
  CefString(&settings.browser_subprocess_path) = ".\\Thyme.exe";
}

int DoWinMain(ZincSettingsCallback settings_callback) {
  CefMainArgs main_args(GetModuleHandleW(NULL));
  CefRefPtr<ZincCallRenderer> application(new ZincCallRenderer);

  const int exit_code = CefExecuteProcess(main_args, application.get(), NULL);
  if (exit_code >= 0)
    return exit_code;  // A sub-process that has finished.

  CefSettings settings;  // All zero; size set.
  // The host gets the record object itself, laid out like every other
  // record it edits by address: the table pointer, then the structure.
  if (settings_callback)
    settings_callback(zinc::ToHandle(&settings));
  ForceSettings(settings);
  // A failure to start is not reported; the host has no use for it.
  CefInitialize(main_args, settings, application.get(), NULL);
  return 1;
}

}  // namespace

extern "C" int ZINC_API ZincDoWinMain(ZincSettingsCallback settings_callback) {
  return zinc::Guarded(1, [&] { return DoWinMain(settings_callback); });
}
