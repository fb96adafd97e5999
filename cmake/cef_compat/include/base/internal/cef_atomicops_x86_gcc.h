// The atomic operations cef_atomicops.h selects for GCC on x86, for
// distributions that do not ship them (the Windows ones). Built on the
// compiler's __atomic builtins; the CPU-feature record is declared for the
// wrapper's cef_atomicops_x86_gcc.cc, which defines and fills it.
//
// This folder is searched after the distribution's own include/, so a
// distribution that has the header keeps its own.
#ifndef CEF_INCLUDE_BASE_INTERNAL_CEF_ATOMICOPS_X86_GCC_H_
#define CEF_INCLUDE_BASE_INTERNAL_CEF_ATOMICOPS_X86_GCC_H_

// One macro stamps out the same family of inline atomic functions for each integer type it is
// given, and callers reach the right one by overload on the pointer type. The 32-bit set exists on
// every build, the 64-bit set only on x86-64. Each function works solely on the word passed to it,
// and the name prefix tells which memory ordering it adds.
struct AtomicOps_x86CPUFeatureStruct {
  bool has_amd_lock_mb_bug;
  bool has_sse2;
};
// Declared at global scope, ahead of the namespaces: inside base::subtle it would name a different
// object, and the global definition would no longer satisfy it.
extern struct AtomicOps_x86CPUFeatureStruct AtomicOps_Internalx86CPUFeatures;

namespace base {
namespace subtle {

// Each compare-and-swap returns the value found in memory, because the builtin overwrites the
// local old_value when the comparison fails. With 5 stored, a swap of 5 for 9 stores 9 and returns
// 5; with 7 stored, it changes nothing and returns 7, so success means the result equals the
// expected value. The false argument asks for the strong form, which does not fail spuriously.
// Exchange returns the previous value, while increment returns the new one: 2 plus 1 gives 3.
// Acquire_Store fences after its store and Release_Load before its load, since a plain store
// cannot carry acquire ordering nor a load release ordering.
#define ZINC_ATOMICOPS_FOR(T)                                                  \
  inline T NoBarrier_CompareAndSwap(volatile T* ptr, T old_value,              \
                                    T new_value) {                             \
    __atomic_compare_exchange_n(ptr, &old_value, new_value, false,             \
                                __ATOMIC_RELAXED, __ATOMIC_RELAXED);           \
    return old_value;                                                          \
  }                                                                            \
  inline T NoBarrier_AtomicExchange(volatile T* ptr, T new_value) {            \
    return __atomic_exchange_n(ptr, new_value, __ATOMIC_RELAXED);              \
  }                                                                            \
  inline T NoBarrier_AtomicIncrement(volatile T* ptr, T increment) {           \
    return __atomic_add_fetch(ptr, increment, __ATOMIC_RELAXED);               \
  }                                                                            \
  inline T Barrier_AtomicIncrement(volatile T* ptr, T increment) {             \
    return __atomic_add_fetch(ptr, increment, __ATOMIC_SEQ_CST);               \
  }                                                                            \
  inline T Acquire_CompareAndSwap(volatile T* ptr, T old_value, T new_value) { \
    __atomic_compare_exchange_n(ptr, &old_value, new_value, false,             \
                                __ATOMIC_ACQUIRE, __ATOMIC_ACQUIRE);           \
    return old_value;                                                          \
  }                                                                            \
  inline T Release_CompareAndSwap(volatile T* ptr, T old_value, T new_value) { \
    __atomic_compare_exchange_n(ptr, &old_value, new_value, false,             \
                                __ATOMIC_RELEASE, __ATOMIC_RELAXED);           \
    return old_value;                                                          \
  }                                                                            \
  inline void NoBarrier_Store(volatile T* ptr, T value) {                      \
    __atomic_store_n(ptr, value, __ATOMIC_RELAXED);                            \
  }                                                                            \
  inline void Acquire_Store(volatile T* ptr, T value) {                        \
    __atomic_store_n(ptr, value, __ATOMIC_RELAXED);                            \
    __atomic_thread_fence(__ATOMIC_SEQ_CST);                                   \
  }                                                                            \
  inline void Release_Store(volatile T* ptr, T value) {                        \
    __atomic_store_n(ptr, value, __ATOMIC_RELEASE);                            \
  }                                                                            \
  inline T NoBarrier_Load(volatile const T* ptr) {                             \
    return __atomic_load_n(ptr, __ATOMIC_RELAXED);                             \
  }                                                                            \
  inline T Acquire_Load(volatile const T* ptr) {                               \
    return __atomic_load_n(ptr, __ATOMIC_ACQUIRE);                             \
  }                                                                            \
  inline T Release_Load(volatile const T* ptr) {                               \
    __atomic_thread_fence(__ATOMIC_SEQ_CST);                                   \
    return __atomic_load_n(ptr, __ATOMIC_RELAXED);                             \
  }

// Kept out of the macro because it takes no typed argument: a second expansion would define the
// same function twice.
inline void MemoryBarrier() {
  // Sequentially consistent ordering is needed here, as x86 may otherwise let a later load pass an
  // earlier store to another address.
  __atomic_thread_fence(__ATOMIC_SEQ_CST);
}

ZINC_ATOMICOPS_FOR(Atomic32)
#if defined(__x86_64__)
ZINC_ATOMICOPS_FOR(Atomic64)
#endif

#undef ZINC_ATOMICOPS_FOR

}  // namespace subtle
}  // namespace base

#endif  // CEF_INCLUDE_BASE_INTERNAL_CEF_ATOMICOPS_X86_GCC_H_
