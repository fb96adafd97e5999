// Atomic reference-count primitives.
#ifndef CEF_INCLUDE_BASE_CEF_ATOMIC_REF_COUNT_H_
#define CEF_INCLUDE_BASE_CEF_ATOMIC_REF_COUNT_H_
#pragma once

namespace base {

typedef volatile long AtomicRefCount;

inline void AtomicRefCountIncN(AtomicRefCount* ptr, long increment) {
  __atomic_add_fetch(ptr, increment, __ATOMIC_RELAXED);
}

// Returns false when the count reached zero.
inline bool AtomicRefCountDecN(AtomicRefCount* ptr, long decrement) {
  return __atomic_sub_fetch(ptr, decrement, __ATOMIC_ACQ_REL) != 0;
}

inline void AtomicRefCountInc(AtomicRefCount* ptr) {
  AtomicRefCountIncN(ptr, 1);
}

inline bool AtomicRefCountDec(AtomicRefCount* ptr) {
  return AtomicRefCountDecN(ptr, 1);
}

inline bool AtomicRefCountIsOne(AtomicRefCount* ptr) {
  return __atomic_load_n(ptr, __ATOMIC_ACQUIRE) == 1;
}

inline bool AtomicRefCountIsZero(AtomicRefCount* ptr) {
  return __atomic_load_n(ptr, __ATOMIC_ACQUIRE) == 0;
}

}  // namespace base

#endif  // CEF_INCLUDE_BASE_CEF_ATOMIC_REF_COUNT_H_
