// scoped_ptr: sole ownership of an object or an array, freed when the
// pointer goes. The standard unique_ptr under the name older code uses.
#ifndef CEF_INCLUDE_BASE_CEF_SCOPED_PTR_H_
#define CEF_INCLUDE_BASE_CEF_SCOPED_PTR_H_
#pragma once

#include <assert.h>
#include <stddef.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>

#include "include/base/cef_basictypes.h"
#include "include/base/cef_build.h"
#include "include/base/cef_macros.h"
#include "include/base/cef_move.h"
#include "include/base/cef_template_util.h"

namespace base {

// Inherits the array form as well, so DefaultDeleter<T[]> calls delete[] while DefaultDeleter<T>
// calls delete.
template <class T>
struct DefaultDeleter : std::default_delete<T> {};

// Frees what malloc() gave.
struct FreeDeleter {
  // Runs no destructor, so it suits only memory from malloc() whose contents need no cleanup.
  inline void operator()(void* ptr) const { free(ptr); }
};

}

template <class T, class D = base::DefaultDeleter<T> >
class scoped_ptr : public std::unique_ptr<T, D> {
 public:
  typedef std::unique_ptr<T, D> parent;
  typedef T element_type;
  typedef D deleter_type;

  scoped_ptr() : parent() {}
  // Explicit because it takes ownership: a raw pointer must not turn into an owner by accident and
  // be deleted at the end of a call.
  explicit scoped_ptr(T* p) : parent(p) {}
  scoped_ptr(T* p, const D& d) : parent(p, d) {}
  scoped_ptr(std::nullptr_t) : parent() {}
  scoped_ptr(scoped_ptr&& other) : parent(std::move(other)) {}
  template <typename U, typename E>
  scoped_ptr(scoped_ptr<U, E>&& other)
      : parent(std::move(other)) {}

  // Frees the object held so far and leaves other empty.
  scoped_ptr& operator=(scoped_ptr&& other) {
    parent::operator=(std::move(other));
    return *this;
  }
  scoped_ptr& operator=(std::nullptr_t) {
    // Deletes the held object at once, if there is one.
    parent::reset();
    return *this;
  }

  // Hands the object on, as std::move does.
  scoped_ptr&& Pass() { return static_cast<scoped_ptr&&>(*this); }
};

// Chosen for scoped_ptr<T[]>. The default deleter comes from the primary template and becomes
// DefaultDeleter<T[]>, which matches new[].
template <class T, class D>
class scoped_ptr<T[], D> : public std::unique_ptr<T[], D> {
 public:
  typedef std::unique_ptr<T[], D> parent;
  typedef T element_type;

  scoped_ptr() : parent() {}
  explicit scoped_ptr(T* p) : parent(p) {}
  scoped_ptr(std::nullptr_t) : parent() {}
  scoped_ptr(scoped_ptr&& other) : parent(std::move(other)) {}
  scoped_ptr& operator=(scoped_ptr&& other) {
    parent::operator=(std::move(other));
    return *this;
  }
  // Only casts; ownership moves when the result is used to construct or assign another pointer.
  scoped_ptr&& Pass() { return static_cast<scoped_ptr&&>(*this); }
};

// The result frees with delete, so pass an object from new, not an array from new[].
template <typename T>
scoped_ptr<T> make_scoped_ptr(T* ptr) {
  return scoped_ptr<T>(ptr);
}

#endif  // CEF_INCLUDE_BASE_CEF_SCOPED_PTR_H_
