#include "src/runtime/application.h"

#include "src/ext/custom_schemes.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/process_reference.h"
#include "src/runtime/text.h"

namespace {

// The process-wide reference on the newest application object; any thread.
zinc::ProcessReference<ZincCallRenderer> g_application;

}  // namespace

ZincCallRenderer::ZincCallRenderer() {
  g_application.Replace(this);
}

ZincCallRenderer::~ZincCallRenderer() {
  // Only reached once the process's reference is gone, unless a newer
  // object replaced this one.
  g_application.Forget(this);
}

CefRefPtr<ZincCallRenderer> ZincCallRenderer::Current() {
  return g_application.Get();
}

void ZincCallRenderer::OnBeforeCommandLineProcessing(
    const CefString& process_type, CefRefPtr<CefCommandLine> command_line) {
  ZincOnBeforeCommandLineProcessingFn slot =
      ZINC_SLOT(OnBeforeCommandLineProcessing);
  if (!slot)
    return;
  zinc::AnsiArg type(process_type);
  slot(type.text_or_null(), zinc::Lend<ZincCommandLine>(command_line));
}

void ZincCallRenderer::OnRegisterCustomSchemes(
    CefRefPtr<CefSchemeRegistrar> registrar) {
  zinc::Guarded([&] { zinc::RegisterHostSchemes(registrar); });
}

void ZincCallRenderer::OnContextInitialized() {
  zinc::Guarded([] {
    zinc::SupportCookiesOnHostSchemes(
        CefCookieManager::GetGlobalManager(nullptr));
  });
  if (ZincOnContextInitializedFn slot = ZINC_SLOT(OnContextInitialized))
    slot();
}
