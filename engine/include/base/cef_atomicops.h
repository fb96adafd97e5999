// Word-sized atomic operations with explicit ordering, on the compiler's
// builtins.
#ifndef CEF_INCLUDE_BASE_CEF_ATOMICOPS_H_
#define CEF_INCLUDE_BASE_CEF_ATOMICOPS_H_
#pragma once

#include <stdint.h>

#include "include/base/cef_build.h"

namespace base {
namespace subtle {

typedef int32_t Atomic32;
// As wide as a pointer, whereas the operations below take Atomic32.
typedef intptr_t AtomicWord;

// Each returns the value found before the swap; the swap happens only when
// that value equals `old_value`.
inline Atomic32 NoBarrier_CompareAndSwap(volatile Atomic32* ptr,
                                         Atomic32 old_value,
                                         Atomic32 new_value) {
  // On failure the builtin writes the value it found into |old_value|; on success the two were
  // equal already. Returning |old_value| is thus right both ways: with 5 stored, swapping 5 for 7
  // stores 7 and returns 5, while expecting 4 changes nothing and returns 5. The false asks for
  // the strong form, which does not fail spuriously.
  __atomic_compare_exchange_n(ptr, &old_value, new_value, false,
                              __ATOMIC_RELAXED, __ATOMIC_RELAXED);
  return old_value;
}
inline Atomic32 Acquire_CompareAndSwap(volatile Atomic32* ptr,
                                       Atomic32 old_value,
                                       Atomic32 new_value) {
  __atomic_compare_exchange_n(ptr, &old_value, new_value, false,
                              __ATOMIC_ACQUIRE, __ATOMIC_ACQUIRE);
  return old_value;
}
inline Atomic32 Release_CompareAndSwap(volatile Atomic32* ptr,
                                       Atomic32 old_value,
                                       Atomic32 new_value) {
  // A failed swap stores nothing, and release is not a valid order for it, hence relaxed there.
  __atomic_compare_exchange_n(ptr, &old_value, new_value, false,
                              __ATOMIC_RELEASE, __ATOMIC_RELAXED);
  return old_value;
}
inline Atomic32 NoBarrier_AtomicExchange(volatile Atomic32* ptr,
                                         Atomic32 new_value) {
  return __atomic_exchange_n(ptr, new_value, __ATOMIC_RELAXED);
}

// These return the value after the increment.
inline Atomic32 NoBarrier_AtomicIncrement(volatile Atomic32* ptr,
                                          Atomic32 increment) {
  return __atomic_add_fetch(ptr, increment, __ATOMIC_RELAXED);
}
inline Atomic32 Barrier_AtomicIncrement(volatile Atomic32* ptr,
                                        Atomic32 increment) {
  // The new value matters to reference counts: adding -1 to a count of 1 returns 0, which
  // AtomicRefCountDecN reports as false.
  return __atomic_add_fetch(ptr, increment, __ATOMIC_SEQ_CST);
}

inline void MemoryBarrier() { __atomic_thread_fence(__ATOMIC_SEQ_CST); }

inline void NoBarrier_Store(volatile Atomic32* ptr, Atomic32 value) {
  __atomic_store_n(ptr, value, __ATOMIC_RELAXED);
}
inline void Acquire_Store(volatile Atomic32* ptr, Atomic32 value) {
  __atomic_store_n(ptr, value, __ATOMIC_RELAXED);
  // The fence follows the store, so later reads and writes can't move ahead of it.
  MemoryBarrier();
}
inline void Release_Store(volatile Atomic32* ptr, Atomic32 value) {
  // Pairs with Acquire_Load: a thread that reads this value there also sees the writes made before
  // this store.
  __atomic_store_n(ptr, value, __ATOMIC_RELEASE);
}
inline Atomic32 NoBarrier_Load(volatile const Atomic32* ptr) {
  return __atomic_load_n(ptr, __ATOMIC_RELAXED);
}
inline Atomic32 Acquire_Load(volatile const Atomic32* ptr) {
  return __atomic_load_n(ptr, __ATOMIC_ACQUIRE);
}
inline Atomic32 Release_Load(volatile const Atomic32* ptr) {
  // Here the fence precedes the load, so earlier reads and writes can't move past it.
  MemoryBarrier();
  return __atomic_load_n(ptr, __ATOMIC_RELAXED);
}

}
}

#endif
