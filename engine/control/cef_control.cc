/*
 * Forwards to the engine's context, thread and live-object bookkeeping and keeps no state here; a
 * missing context, a null |out|, a null type name or a type without a counter gives false or 0
 * instead of a dereference.
 */
#include "control/cef_control.h"

#include "libcef/core/context.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/threads.h"

namespace cef_control {

bool GetInitializeSettings(CefSettings* out) {
  engine::Context* context = engine::GetContext();
  if (!context || !out)
    return false;
  *out = context->settings;
  return true;
}

int InitializeCallCount() { return engine::InitializeCallCount(); }

DWORD ThreadIdOf(CefThreadId id) { return engine::Win32ThreadIdOf(id); }

int LiveObjectCount(const char* type_name) {
  engine::LiveCounter* counter =
      type_name ? engine::LiveCounter::Find(type_name) : nullptr;
  return counter ? counter->count() : 0;
}

void SetApiHashForTesting(const char* hash) {
  engine::SetApiHashForTesting(hash);
}

}  // namespace cef_control
