// The process-wide counted reference on one of the library's singletons
// (the client, the application object): the newest object names itself
// here from its constructor, lookups from any thread take a reference of
// their own, and unloading the library gives the process's reference back.
#ifndef ZINC_SRC_RUNTIME_PROCESS_REFERENCE_H_
#define ZINC_SRC_RUNTIME_PROCESS_REFERENCE_H_

#include <mutex>

#include "include/internal/cef_ptr.h"
#include "src/runtime/slim_lock.h"

namespace zinc {

// Meant for objects at namespace scope: constant-initialised, so it is
// usable before any constructor of the library runs.
template <class T>
class ProcessReference {
 public:
  constexpr ProcessReference() = default;
  ProcessReference(const ProcessReference&) = delete;
  ProcessReference& operator=(const ProcessReference&) = delete;
  ~ProcessReference() { Replace(nullptr); }

  // Names |object| (null: nothing) and releases the object named before.
  // The process's reference is taken before any other thread can find the
  // object, so a lookup that takes and drops a reference of its own can
  // never be the one that destroys it, not even while its constructor is
  // still running.
  void Replace(T* object) {
    T* previous;
    {
      std::lock_guard<SlimLock> guard(lock_);
      if (object)
        object->AddRef();
      previous = object_;
      object_ = object;
    }
    if (previous)
      previous->Release();
  }

  // Names nothing if it still names |object|: the object's destructor,
  // which never clears a newer object's entry.
  void Forget(T* object) {
    std::lock_guard<SlimLock> guard(lock_);
    if (object_ == object)
      object_ = nullptr;
  }

  // A new reference on the object named, or null.
  CefRefPtr<T> Get() {
    std::lock_guard<SlimLock> guard(lock_);
    return CefRefPtr<T>(object_);
  }

 private:
  SlimLock lock_;
  T* object_ = nullptr;  // guarded by lock_
};

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_PROCESS_REFERENCE_H_
