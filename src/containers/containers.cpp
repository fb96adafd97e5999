#include "src/containers/containers.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "src/runtime/slim_lock.h"

namespace zinc {

namespace internal {
// Changed with the registry lock held but read without it.
std::atomic<int> live_cursor_count{0};
}  // namespace internal

namespace {

// The live cursors of every dictionary that has any, by dictionary address.
struct CursorRegistry {
  SlimLock lock;
  std::unordered_map<const void*, std::vector<CursorRecord*>> by_dict;
};

// Never destroyed: cursors may be erased while the process shuts down.
CursorRegistry& Registry() {
  static CursorRegistry* registry = new CursorRegistry;
  return *registry;
}

}  // namespace

void TrackCursor(CursorRecord* cursor) {
  CursorRegistry& registry = Registry();
  std::lock_guard<SlimLock> hold(registry.lock);
  // The push comes before the count: if it throws, the count has not been raised for a cursor that
  // was not recorded.
  registry.by_dict[cursor->dict].push_back(cursor);
  internal::live_cursor_count.fetch_add(1, std::memory_order_release);
}

void ForgetCursor(CursorRecord* cursor) noexcept {
  // A cursor that already denotes nothing has left the registry, so freeing one that ran past the
  // end is harmless.
  if (!cursor->dict)
    return;
  CursorRegistry& registry = Registry();
  std::lock_guard<SlimLock> hold(registry.lock);
  auto found = registry.by_dict.find(cursor->dict);
  if (found != registry.by_dict.end()) {
    std::vector<CursorRecord*>& cursors = found->second;
    // Order does not matter here, so the last record fills the gap: forgetting a in {a, b, c}
    // leaves {c, b}.
    auto it = std::find(cursors.begin(), cursors.end(), cursor);
    if (it != cursors.end()) {
      *it = cursors.back();
      cursors.pop_back();
      internal::live_cursor_count.fetch_sub(1, std::memory_order_release);
    }
    if (cursors.empty())
      registry.by_dict.erase(found);
  }
  cursor->dict = nullptr;
}

void InvalidateCursors(const void* dict) {
  if (!dict || internal::live_cursor_count.load(std::memory_order_acquire) == 0)
    return;
  CursorRegistry& registry = Registry();
  std::lock_guard<SlimLock> hold(registry.lock);
  auto found = registry.by_dict.find(dict);
  if (found == registry.by_dict.end())
    return;
  for (CursorRecord* cursor : found->second)
    cursor->dict = nullptr;
  // The size must be read before the erase below destroys the vector.
  internal::live_cursor_count.fetch_sub(static_cast<int>(found->second.size()),
                                        std::memory_order_release);
  registry.by_dict.erase(found);
}

namespace internal {

// The test runs under the registry lock while the list is being compacted, so it must not track or
// forget cursors.
void InvalidateCursorsWhere(const void* dict, CursorTest doomed,
                            void* context) noexcept {
  CursorRegistry& registry = Registry();
  std::lock_guard<SlimLock> hold(registry.lock);
  auto found = registry.by_dict.find(dict);
  if (found == registry.by_dict.end())
    return;
  std::vector<CursorRecord*>& cursors = found->second;
  auto kept =
      std::remove_if(cursors.begin(), cursors.end(), [&](CursorRecord* cursor) {
        if (!doomed(cursor, context))
          return false;
        cursor->dict = nullptr;
        return true;
      });
  // With five cursors and two doomed, end - kept is 2; the erase below would make that difference
  // 0.
  live_cursor_count.fetch_sub(static_cast<int>(cursors.end() - kept),
                              std::memory_order_release);
  cursors.erase(kept, cursors.end());
  if (cursors.empty())
    registry.by_dict.erase(found);
}

}  // namespace internal

}  // namespace zinc
