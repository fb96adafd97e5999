// The process-wide state of the runtime, the API hashes and the version.
#include "libcef/core/context.h"

#include <string.h>

#include <atomic>
#include <mutex>
#include <string>

#include "include/cef_version.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

// Keeps one context pointer for the process, swapped by ExchangeContext and read through
// GetContext by the handler lookups. g_context_lock covers that pointer and the hash override,
// while a context's per-browser handler map has its own process_lock, taken after the first lock
// is released. Without a context the lookups yield null and SetRenderProcessHandlerFor does
// nothing. The extern "C" functions answer hash and version queries by entry number and need no
// context.
Lock g_context_lock;  // Guards g_context and g_api_hash.
Context* g_context = nullptr;
std::atomic<int> g_initialize_calls{0};
std::string* g_api_hash_override = nullptr;

}  // namespace

// Goes through cef_api_hash, so an override set by SetApiHashForTesting makes this false unless it
// equals the compiled hash.
bool ApiHashMatches() {
  return strcmp(cef_api_hash(0), CEF_API_HASH_PLATFORM) == 0;
}

Context* GetContext() {
  std::lock_guard<Lock> guard(g_context_lock);
  return g_context;
}

CefRefPtr<CefRenderProcessHandler> RenderProcessHandler() {
  Context* context = GetContext();
  return context ? context->render_process_handler : NULL;
}

CefRefPtr<CefRenderProcessHandler> RenderProcessHandlerFor(int browser_id) {
  Context* context = GetContext();
  if (!context)
    return NULL;
  std::lock_guard<Lock> guard(context->process_lock);
  auto it = context->browser_processes.find(browser_id);
  return it != context->browser_processes.end()
             ? it->second
             : context->render_process_handler;
}

void SetRenderProcessHandlerFor(int browser_id,
                                CefRefPtr<CefRenderProcessHandler> handler) {
  Context* context = GetContext();
  if (!context)
    return;
  // Declared before the guard and so destroyed after it: if this was the last reference, the
  // handler's destructor runs with process_lock free.
  CefRefPtr<CefRenderProcessHandler> released;  // Given back unlocked.
  std::lock_guard<Lock> guard(context->process_lock);
  auto it = context->browser_processes.find(browser_id);
  if (it != context->browser_processes.end()) {
    released.swap(it->second);
    context->browser_processes.erase(it);
  }
  if (handler.get())
    context->browser_processes[browser_id] = handler;
}

// The old context is handed back, not deleted; what becomes of it is up to the caller.
Context* ExchangeContext(Context* context) {
  std::lock_guard<Lock> guard(g_context_lock);
  Context* old = g_context;
  g_context = context;
  return old;
}

void CountInitializeCall() { g_initialize_calls.fetch_add(1); }

int InitializeCallCount() { return g_initialize_calls.load(); }

void SetApiHashForTesting(const char* hash) {
  std::lock_guard<Lock> guard(g_context_lock);
  delete g_api_hash_override;
  g_api_hash_override = hash ? new std::string(hash) : nullptr;
}

}  // namespace engine

extern "C" const char* cef_api_hash(int entry) {
  if (entry == 2)
    return CEF_COMMIT_HASH;
  if (entry != 0 && entry != 1)
    return NULL;
  {
    // An override answers for entries 0 and 1 alike; entry 2 has already returned by here.
    std::lock_guard<engine::Lock> guard(engine::g_context_lock);
    if (engine::g_api_hash_override)
      return engine::g_api_hash_override->c_str();
  }
  return entry == 0 ? CEF_API_HASH_PLATFORM : CEF_API_HASH_UNIVERSAL;
}

extern "C" int cef_version_info(int entry) {
  switch (entry) {
    case 0: return CEF_VERSION_MAJOR;
    case 1: return CEF_COMMIT_NUMBER;
    case 2: return CHROME_VERSION_MAJOR;
    case 3: return CHROME_VERSION_MINOR;
    case 4: return CHROME_VERSION_BUILD;
    case 5: return CHROME_VERSION_PATCH;
    default: return 0;
  }
}

