// The library's copy of the host's callback table. Each slot is read with an
// atomic load, so a host that rebinds while CEF threads call out never makes
// them see a torn pointer.
#ifndef ZINC_SRC_RUNTIME_CALLBACK_TABLE_H_
#define ZINC_SRC_RUNTIME_CALLBACK_TABLE_H_

#include <stddef.h>

#include <atomic>

#include "include/zincaro.h"

namespace zinc {

extern std::atomic<void*> g_callback_slots[ZINC_CALLBACK_SLOT_COUNT];

template <typename Fn>
inline Fn LoadSlot(size_t index) {
  return reinterpret_cast<Fn>(
      g_callback_slots[index].load(std::memory_order_acquire));
}

// A host bool: only its low 8 bits count.
inline bool HostBool(ZincBool value) { return (value & 0xFF) != 0; }

}  // namespace zinc

// The current pointer of a slot, typed as the table declares it:
// if (auto fn = ZINC_SLOT(OnAddressChange)) fn(browser, frame, url);
#define ZINC_SLOT(name)                                          \
  ::zinc::LoadSlot<decltype(ZincCallbackTable::name)>(           \
      offsetof(ZincCallbackTable, name) / sizeof(void*))

#endif  // ZINC_SRC_RUNTIME_CALLBACK_TABLE_H_
