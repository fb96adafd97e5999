#include "src/runtime/application.h"

#include <mutex>

#include "src/runtime/callback_table.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

// The process-wide reference on the newest application object. Guarded by
// g_application_lock; any thread.
std::mutex g_application_lock;
ZincCallRenderer* g_application = nullptr;

void ReplaceApplication(ZincCallRenderer* object) {
  ZincCallRenderer* previous;
  {
    std::lock_guard<std::mutex> guard(g_application_lock);
    previous = g_application;
    g_application = object;
  }
  if (object)
    object->AddRef();
  if (previous)
    previous->Release();
}

// Unloading the library gives back the process's reference.
struct ReleaseApplicationAtUnload {
  ~ReleaseApplicationAtUnload() { ReplaceApplication(nullptr); }
} g_release_at_unload;

}  // namespace

ZincCallRenderer::ZincCallRenderer() {
  ReplaceApplication(this);
}

ZincCallRenderer::~ZincCallRenderer() {
  // Only reached once the process's reference is gone, unless a newer
  // object replaced this one; never clear a newer object's entry.
  std::lock_guard<std::mutex> guard(g_application_lock);
  if (g_application == this)
    g_application = nullptr;
}

CefRefPtr<ZincCallRenderer> ZincCallRenderer::Current() {
  std::lock_guard<std::mutex> guard(g_application_lock);
  return g_application;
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

void ZincCallRenderer::OnContextInitialized() {
  if (ZincOnContextInitializedFn slot = ZINC_SLOT(OnContextInitialized))
    slot();
}
