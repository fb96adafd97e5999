// Process start-up and shutdown: CefExecuteProcess, CefInitialize,
// CefShutdown and the message-loop functions.
#include <string>

#include "include/cef_app.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/core/command_line.h"
#include "libcef/core/context.h"
#include "libcef/net/cookie_store.h"
#include "libcef/net/default_headers.h"
#include "libcef/net/download_manager.h"
#include "libcef/net/local_source.h"
#include "libcef/net/resource_handler_source.h"
#include "libcef/net/scheme_registry.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/threads.h"

namespace engine {

namespace {

// Process types the runtime knows. Their main functions have nothing to do
// in a runtime whose browser runs every thread in one process.
bool IsKnownProcessType(const CefString& type) {
  static const char* const kTypes[] = {"renderer", "gpu-process", "utility",
                                       "plugin",   "ppapi",       "ppapi-broker",
                                       "service"};
  std::string name = type.ToString();
  for (const char* known : kTypes) {
    if (name == known)
      return true;
  }
  return false;
}

void GiveCommandLineToApp(CefRefPtr<CefApp> app, const CefString& type,
                          CefRefPtr<CefCommandLineImpl> command_line) {
  if (app.get())
    app->OnBeforeCommandLineProcessing(type, command_line.get());
  // What the application keeps of it afterwards is no longer valid.
  command_line->Detach();
}

const char* LogSeverityName(cef_log_severity_t severity) {
  switch (severity) {
    case LOGSEVERITY_VERBOSE: return "verbose";
    case LOGSEVERITY_INFO: return "info";
    case LOGSEVERITY_WARNING: return "warning";
    case LOGSEVERITY_ERROR: return "error";
    case LOGSEVERITY_DISABLE: return "disable";
    default: return nullptr;
  }
}

// The browser process's settings become switches before the application sees
// the command line, so that its edits there win.
void AppendSettingsSwitches(const CefSettings& settings,
                            CefRefPtr<CefCommandLine> cl) {
  if (settings.command_line_args_disabled)
    cl->Reset();
  if (settings.single_process)
    cl->AppendSwitch("single-process");
  if (settings.browser_subprocess_path.length)
    cl->AppendSwitchWithValue("browser-subprocess-path",
                              CefString(&settings.browser_subprocess_path));
  if (settings.no_sandbox)
    cl->AppendSwitch("no-sandbox");
  if (settings.user_agent.length)
    cl->AppendSwitchWithValue("user-agent", CefString(&settings.user_agent));
  else if (settings.product_version.length)
    cl->AppendSwitchWithValue("product-version",
                              CefString(&settings.product_version));
  if (settings.locale.length)
    cl->AppendSwitchWithValue("lang", CefString(&settings.locale));
  else if (!cl->HasSwitch("lang"))
    cl->AppendSwitchWithValue("lang", "en-US");
  if (settings.log_file.length)
    cl->AppendSwitchWithValue("log-file", CefString(&settings.log_file));
  if (const char* severity = LogSeverityName(settings.log_severity))
    cl->AppendSwitchWithValue("log-severity", severity);
  if (settings.javascript_flags.length)
    cl->AppendSwitchWithValue("js-flags", CefString(&settings.javascript_flags));
  if (settings.pack_loading_disabled) {
    cl->AppendSwitch("disable-pack-loading");
  } else {
    if (settings.resources_dir_path.length)
      cl->AppendSwitchWithValue("resources-dir-path",
                                CefString(&settings.resources_dir_path));
    if (settings.locales_dir_path.length)
      cl->AppendSwitchWithValue("locales-dir-path",
                                CefString(&settings.locales_dir_path));
  }
  if (settings.remote_debugging_port >= 1024 &&
      settings.remote_debugging_port <= 65535)
    cl->AppendSwitchWithValue(
        "remote-debugging-port",
        std::to_string(settings.remote_debugging_port));
  if (settings.uncaught_exception_stack_size > 0)
    cl->AppendSwitchWithValue(
        "uncaught-exception-stack-size",
        std::to_string(settings.uncaught_exception_stack_size));
  if (settings.context_safety_implementation != 0)
    cl->AppendSwitchWithValue(
        "context-safety-implementation",
        std::to_string(settings.context_safety_implementation));
}

// Runs |function| with the context, unless CefShutdown came first.
CefRefPtr<CefTask> WithContext(void (*function)(Context* context)) {
  return new ClosureTask([function] {
    if (Context* context = GetContext())
      function(context);
  });
}

}  // namespace

// A render process starts as CEF's does: the browser side fills the extra
// information on its IO thread, then the render thread hears of its own
// start and WebKit's.
void StartRenderProcess(CefRefPtr<CefRenderProcessHandler> render_side) {
  Context* c = GetContext();
  if (!c)
    return;
  CefRefPtr<CefListValue> extra_info = CefListValue::Create();
  if (CefRefPtr<CefBrowserProcessHandler> browser_side =
          c->browser_process_handler) {
    RunOnThreadAndWait(TID_IO, [browser_side, extra_info] {
      browser_side->OnRenderProcessThreadCreated(extra_info);
    });
  }
  if (render_side.get()) {
    // The render side gets its own copy, as across CEF's processes.
    render_side->OnRenderThreadCreated(extra_info->Copy());
    render_side->OnWebKitInitialized();
  }
}

// The first render process, for the first browser, ahead of the browser's
// creation there.
void StartRenderThreadOnce() {
  Context* context = GetContext();
  if (!context || context->render_side_started.exchange(true))
    return;
  PostClosure(TID_RENDERER, [] {
    if (Context* c = GetContext())
      StartRenderProcess(c->render_process_handler);
  });
}

}  // namespace engine

using engine::Context;

int CefExecuteProcess(const CefMainArgs& args, CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  if (!engine::ApiHashMatches())
    return 0;
  CefString type = CefCommandLine::GetGlobalCommandLine()->GetSwitchValue("type");
  if (type.empty())
    return -1;  // The browser process: the caller goes on to CefInitialize.
  engine::GiveCommandLineToApp(application, type,
                               engine::MakeWritableGlobalCommandLine());
  // Chromium ends an unknown process type with exit code 1.
  return engine::IsKnownProcessType(type) ? 0 : 1;
}

bool CefInitialize(const CefMainArgs& args, const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  engine::CountInitializeCall();
  if (!engine::ApiHashMatches())
    return false;
  if (engine::GetContext())
    return false;  // Initialised once per process.
  // Only CEF's multi-threaded message loop is provided: the UI thread is
  // always the runtime's own.
  if (!settings.multi_threaded_message_loop)
    return false;

  Context* context = new Context;
  context->settings = settings;
  context->app = application;
  if (application.get()) {
    context->browser_process_handler = application->GetBrowserProcessHandler();
    context->render_process_handler = application->GetRenderProcessHandler();
  }

  CefRefPtr<CefCommandLineImpl> command_line =
      engine::MakeWritableGlobalCommandLine();
  engine::AppendSettingsSwitches(context->settings, command_line.get());
  engine::GiveCommandLineToApp(application, CefString(), command_line);
  engine::RegisterCustomSchemes(application);
  engine::InstallResourceHandlerSource();
  engine::SetBrowserLanguagesReader([](CefRefPtr<CefBrowser> browser) {
    const CefBrowserSettings& settings =
        static_cast<engine::BrowserImpl*>(browser.get())->settings();
    return CefString(&settings.accept_language_list).ToString();
  });
  engine::InstallLocalSource();

  engine::ExchangeContext(context);
  engine::StartThreads();

  CefPostTask(TID_UI, engine::WithContext([](Context* c) {
                if (c->browser_process_handler.get())
                  c->browser_process_handler->OnContextInitialized();
              }));
  return true;
}

void CefShutdown() {
  // Downloads still under way end with the runtime, their files removed.
  engine::EndAllDownloads();
  engine::StopThreads();
  // Cookie changes still waiting for the file thread are written now.
  engine::CookieStore::FlushAll();
  delete engine::ExchangeContext(nullptr);
}

// The UI thread is always the runtime's own (multi-threaded message loop), so
// the application's thread has no CEF loop to run.
void CefDoMessageLoopWork() {}
void CefRunMessageLoop() {}
void CefQuitMessageLoop() {}
void CefSetOSModalLoop(bool osModalLoop) {}
void CefEnableHighDPISupport() {}
