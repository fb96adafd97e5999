// Atomic reference-count primitives.
#ifndef CEF_INCLUDE_BASE_CEF_ATOMIC_REF_COUNT_H_
#define CEF_INCLUDE_BASE_CEF_ATOMIC_REF_COUNT_H_
#pragma once

#include "include/base/cef_atomicops.h"

namespace base {

typedef subtle::Atomic32 AtomicRefCount;

inline void AtomicRefCountIncN(volatile AtomicRefCount* ptr,
                               AtomicRefCount increment) {
  subtle::NoBarrier_AtomicIncrement(ptr, increment);
}

// Returns false when the count reached zero; the decrement orders every
// earlier write of the owner before the object's destruction.
inline bool AtomicRefCountDecN(volatile AtomicRefCount* ptr,
                               AtomicRefCount decrement) {
  return subtle::Barrier_AtomicIncrement(ptr, -decrement) != 0;
}

inline void AtomicRefCountInc(volatile AtomicRefCount* ptr) {
  AtomicRefCountIncN(ptr, 1);
}

inline bool AtomicRefCountDec(volatile AtomicRefCount* ptr) {
  return AtomicRefCountDecN(ptr, 1);
}

inline bool AtomicRefCountIsOne(volatile AtomicRefCount* ptr) {
  return subtle::Acquire_Load(ptr) == 1;
}

inline bool AtomicRefCountIsZero(volatile AtomicRefCount* ptr) {
  return subtle::Acquire_Load(ptr) == 0;
}

}

#endif
