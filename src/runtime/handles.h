// How a handle crosses the interface: the raw address of a CEF interface
// object, reached through its CefBase virtual base.
#ifndef ZINC_SRC_RUNTIME_HANDLES_H_
#define ZINC_SRC_RUNTIME_HANDLES_H_

#include "include/cef_base.h"
#include "src/runtime/guard.h"

namespace zinc {

// Any CEF interface: a class whose only base is a virtual CefBase. Casting a
// handle through it reads the CefBase offset from the object's own vtable,
// which works for every handle family alike.
class AnyCefInterface : public virtual CefBase {};

inline CefBase* AsCefBase(void* handle) {
  return handle ? static_cast<CefBase*>(static_cast<AnyCefInterface*>(handle))
                : nullptr;
}

// The reference an export holds on its handle for the duration of the call.
template <class T, class Handle>
inline CefRefPtr<T> Hold(Handle* handle) {
  return CefRefPtr<T>(reinterpret_cast<T*>(handle));
}

// Runs |body| on the object behind |handle| with a reference held for the
// call: the shape of every export that operates on a handle. A null handle
// returns |on_null| and calls nothing; so does anything thrown on the way.
template <class T, class Handle, typename Result, typename Body>
inline Result WithHandle(Handle* handle, Result on_null, Body body) noexcept {
  if (!handle)
    return on_null;
  return Guarded(on_null, [&]() -> Result {
    CefRefPtr<T> held = Hold<T>(handle);
    return body(*held);
  });
}

template <class T, class Handle, typename Body>
inline void WithHandle(Handle* handle, Body body) noexcept {
  if (!handle)
    return;
  Guarded([&] {
    CefRefPtr<T> held = Hold<T>(handle);
    body(*held);
  });
}

// Hands an object to the caller with one reference that the caller owns.
template <class Handle, class T>
inline Handle* ReturnNewReference(const CefRefPtr<T>& object) {
  T* raw = object.get();
  if (!raw)
    return nullptr;
  raw->AddRef();
  return reinterpret_cast<Handle*>(raw);
}

// Lends an object to a host callback: the reference held by |object| keeps
// it alive across the call; the host sees the raw address.
template <class Handle, class T>
inline Handle* Lend(const CefRefPtr<T>& object) {
  return reinterpret_cast<Handle*>(object.get());
}

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_HANDLES_H_
