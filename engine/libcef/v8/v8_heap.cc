#include "libcef/v8/v8_heap.h"

#include <stdlib.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "include/cef_task.h"
#include "libcef/threads/threads.h"

namespace engine {

namespace {

// All of this state belongs to the render thread.
duk_context* g_heap = nullptr;
void* g_roots = nullptr;
void* g_finalizer = nullptr;
std::vector<duk_context*> g_running;
int g_entry_depth = 0;
bool g_running_idle_work = false;
std::vector<CefBase*> g_pending_releases;
std::vector<std::function<void()>> g_idle_work;

// Duktape calls this only for an error nothing catches; every entry into the
// heap is protected, so reaching it means the heap is corrupt.
void OnFatalScriptError(void*, const char*) { abort(); }

// Runs as the heap's finalizer of engine-created objects (and of their
// accessor functions): unhooks the engine data and queues its release.
duk_ret_t FinalizeObjectData(duk_context* ctx) {
  if (duk_get_prop_string(ctx, 0, V8_KEY_OBJECT_DATA)) {
    CefBase* data = static_cast<CefBase*>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, 0, V8_KEY_OBJECT_DATA);
    if (data)
      ReleaseWhenIdle(data);
  } else {
    duk_pop(ctx);
  }
  return 0;
}

duk_ret_t SetUpHeap(duk_context* ctx, void*) {
  duk_push_heap_stash(ctx);
  duk_push_bare_array(ctx);
  g_roots = duk_get_heapptr(ctx, -1);
  duk_put_prop_string(ctx, -2, "roots");
  duk_push_c_function(ctx, FinalizeObjectData, 2);
  g_finalizer = duk_get_heapptr(ctx, -1);
  duk_put_prop_string(ctx, -2, "finalizer");
  duk_pop(ctx);
  return 0;
}

void RunIdleWork() {
  if (g_running_idle_work)
    return;
  g_running_idle_work = true;
  while (!g_pending_releases.empty() || !g_idle_work.empty()) {
    if (!g_idle_work.empty()) {
      std::vector<std::function<void()>> work;
      work.swap(g_idle_work);
      for (auto& w : work)
        w();
      continue;
    }
    std::vector<CefBase*> releases;
    releases.swap(g_pending_releases);
    for (CefBase* object : releases)
      object->Release();
  }
  g_running_idle_work = false;
}

// Appends one UTF-16 unit as CESU-8 (a surrogate is encoded on its own).
inline char* PutUnit(char* out, unsigned unit) {
  if (unit < 0x80) {
    *out++ = static_cast<char>(unit);
  } else if (unit < 0x800) {
    *out++ = static_cast<char>(0xC0 | (unit >> 6));
    *out++ = static_cast<char>(0x80 | (unit & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (unit >> 12));
    *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (unit & 0x3F));
  }
  return out;
}

// The script heap's memory comes from a heap of its own. A context makes
// and frees many small objects (a page's DOM is hundreds of functions and
// property tables); from the process heap, between the longer-lived
// allocations of loads and requests, each context left the heap a little
// more fragmented, and memory grew with every page.
HANDLE g_script_memory = NULL;

void* ScriptAlloc(void*, duk_size_t size) {
  return HeapAlloc(g_script_memory, 0, size ? size : 1);
}

void* ScriptRealloc(void*, void* block, duk_size_t size) {
  if (!block)
    return ScriptAlloc(nullptr, size);
  if (!size) {
    HeapFree(g_script_memory, 0, block);
    return nullptr;
  }
  return HeapReAlloc(g_script_memory, 0, block, size);
}

void ScriptFree(void*, void* block) {
  if (block)
    HeapFree(g_script_memory, 0, block);
}

}  // namespace

bool OnScriptThread() {
  return CurrentThreadId() == static_cast<int>(TID_RENDERER);
}

duk_context* ScriptHeap() {
  if (!g_heap) {
    if (!g_script_memory)
      g_script_memory = HeapCreate(0, 0, 0);
    if (!g_script_memory)
      return nullptr;
    g_heap = duk_create_heap(ScriptAlloc, ScriptRealloc, ScriptFree, nullptr,
                             OnFatalScriptError);
    if (g_heap)
      duk_safe_call(g_heap, SetUpHeap, nullptr, 0, 1);
    if (g_heap)
      duk_pop(g_heap);
  }
  return g_heap;
}

void* ScriptRoots() {
  ScriptHeap();
  return g_roots;
}

void* ObjectDataFinalizer() {
  ScriptHeap();
  return g_finalizer;
}

RunningThread::RunningThread(duk_context* thread) {
  g_running.push_back(thread);
}

RunningThread::~RunningThread() { g_running.pop_back(); }

duk_context* InnermostRunningThread() {
  return g_running.empty() ? nullptr : g_running.back();
}

bool ThreadCallable(duk_context* thread) {
  if (g_running.empty() || g_running.back() == thread)
    return true;
  for (duk_context* running : g_running) {
    if (running == thread)
      return false;
  }
  return true;
}

ScriptEntry::ScriptEntry() { ++g_entry_depth; }

ScriptEntry::~ScriptEntry() {
  if (--g_entry_depth == 0 && g_running.empty())
    RunIdleWork();
}

bool InsideScript() { return g_entry_depth > 0 || !g_running.empty(); }

void ReleaseWhenIdle(CefBase* object) {
  // Finalizers call this from inside Duktape; the release waits for the end
  // of the script entry that is open around every use of the heap.
  g_pending_releases.push_back(object);
}

void RunWhenIdle(std::function<void()> work) {
  g_idle_work.push_back(std::move(work));
  if (!InsideScript())
    RunIdleWork();
}

void CollectGarbageNow() {
  if (!g_heap)
    return;
  if (InsideScript()) {
    RunWhenIdle(CollectGarbageNow);
    return;
  }
  {
    ScriptEntry entry;
    // The second pass frees what the first one finalized.
    duk_gc(g_heap, 0);
    duk_gc(g_heap, 0);
  }
}

void PushUtf16(duk_context* ctx, const wchar_t* text, size_t length) {
  static std::string buffer;
  if (buffer.size() < length * 3)
    buffer.resize(length * 3);
  char* begin = &buffer[0];
  char* out = begin;
  for (size_t i = 0; i < length; ++i)
    out = PutUnit(out, static_cast<unsigned>(text[i]) & 0xFFFF);
  duk_push_lstring(ctx, begin, static_cast<duk_size_t>(out - begin));
}

void PushCefString(duk_context* ctx, const CefString& text) {
  PushUtf16(ctx, text.c_str(), text.length());
}

void CesuToUtf16(const char* bytes, size_t length, std::wstring* out) {
  std::wstring& buffer = *out;
  buffer.clear();
  buffer.reserve(length);
  const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  while (i < length) {
    unsigned b0 = in[i];
    if (b0 < 0x80) {
      buffer.push_back(static_cast<wchar_t>(b0));
      ++i;
    } else if ((b0 & 0xE0) == 0xC0 && i + 1 < length) {
      buffer.push_back(
          static_cast<wchar_t>(((b0 & 0x1F) << 6) | (in[i + 1] & 0x3F)));
      i += 2;
    } else if ((b0 & 0xF0) == 0xE0 && i + 2 < length) {
      buffer.push_back(static_cast<wchar_t>(
          ((b0 & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) |
          (in[i + 2] & 0x3F)));
      i += 3;
    } else if ((b0 & 0xF8) == 0xF0 && i + 3 < length) {
      unsigned cp = ((b0 & 0x07) << 18) | ((in[i + 1] & 0x3F) << 12) |
                    ((in[i + 2] & 0x3F) << 6) | (in[i + 3] & 0x3F);
      if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        buffer.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        buffer.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
      } else {
        buffer.push_back(static_cast<wchar_t>(0xFFFD));
      }
      i += 4;
    } else {
      buffer.push_back(static_cast<wchar_t>(0xFFFD));
      ++i;
    }
  }
}

CefString CesuToCefString(const char* bytes, size_t length) {
  static std::wstring buffer;
  CesuToUtf16(bytes, length, &buffer);
  return CefString(buffer.data(), buffer.size(), true);
}

CefString GetCefString(duk_context* ctx, duk_idx_t idx) {
  duk_size_t length = 0;
  const char* bytes = duk_get_lstring(ctx, idx, &length);
  if (!bytes)
    return CefString();
  return CesuToCefString(bytes, length);
}

void PushStringProperty(duk_context* ctx, duk_idx_t idx, const char* key) {
  duk_get_prop_string(ctx, idx, key);
  if (!duk_is_string(ctx, -1)) {
    duk_pop(ctx);
    duk_push_string(ctx, "");
  }
}

bool PushCallStackEntry(duk_context* ctx, int level, int* line) {
  duk_inspect_callstack_entry(ctx, level);
  if (!duk_is_object(ctx, -1)) {
    duk_pop(ctx);
    return false;
  }
  duk_get_prop_string(ctx, -1, "lineNumber");
  *line = duk_get_int(ctx, -1);
  duk_pop(ctx);
  return true;
}

int PushCallerPosition(duk_context* ctx, int from_level) {
  int line = 0;
  for (int level = from_level; level > -1000; --level) {
    if (!PushCallStackEntry(ctx, level, &line))
      break;
    if (line > 0) {
      duk_get_prop_string(ctx, -1, "function");
      PushStringProperty(ctx, -1, "fileName");
      duk_remove(ctx, -2);  // the function
      duk_remove(ctx, -2);  // the call stack entry
      return line;
    }
    duk_pop(ctx);
  }
  duk_push_string(ctx, "");
  return 0;
}

}  // namespace engine
