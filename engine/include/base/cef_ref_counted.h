// scoped_refptr: the smart pointer behind CefRefPtr.
#ifndef CEF_INCLUDE_BASE_CEF_REF_COUNTED_H_
#define CEF_INCLUDE_BASE_CEF_REF_COUNTED_H_
#pragma once

#include <stddef.h>

#include <cassert>

#include "include/base/cef_atomic_ref_count.h"
#include "include/base/cef_build.h"
#ifndef NDEBUG
#include "include/base/cef_logging.h"
#endif
#include "include/base/cef_macros.h"
#include "include/base/cef_thread_collision_warner.h"

namespace base {

// Reference counting for objects of one thread: derive as
// `class Foo : public base::RefCounted<Foo>` and hold them in scoped_refptr.
template <class T>
class RefCounted {
 public:
  // The count starts at zero, not one: the first scoped_refptr to hold the object brings it to 1.
  RefCounted() : ref_count_(0) {}

  bool HasOneRef() const { return ref_count_ == 1; }
  void AddRef() const { ++ref_count_; }
  void Release() const {
    // The cast to T is needed because the destructor is not virtual; deleting through the base
    // would not run T's destructor.
    if (--ref_count_ == 0)
      delete static_cast<const T*>(this);
  }

 protected:
  ~RefCounted() {}

 private:
  mutable int ref_count_;
  DISALLOW_COPY_AND_ASSIGN(RefCounted);
};

template <class T, typename Traits>
class RefCountedThreadSafe;

// How a thread-safe counted object is destroyed when its count reaches zero.
template <typename T>
struct DefaultRefCountedThreadSafeTraits {
  // Goes through DeleteInternal so that a class with a private destructor need only befriend
  // RefCountedThreadSafe, not this struct too.
  static void Destruct(const T* x) {
    RefCountedThreadSafe<T, DefaultRefCountedThreadSafeTraits>::DeleteInternal(
        x);
  }
};

// Reference counting safe across threads, on atomic operations.
template <class T, typename Traits = DefaultRefCountedThreadSafeTraits<T> >
class RefCountedThreadSafe {
 public:
  RefCountedThreadSafe() : ref_count_(0) {}

  bool HasOneRef() const {
    return AtomicRefCountIsOne(
        &const_cast<RefCountedThreadSafe*>(this)->ref_count_);
  }
  void AddRef() const { AtomicRefCountInc(&ref_count_); }
  void Release() const {
    // AtomicRefCountDec returns false once the count reaches zero, so one caller alone sees the
    // last release and destroys the object.
    if (!AtomicRefCountDec(&ref_count_))
      Traits::Destruct(static_cast<const T*>(this));
  }

 protected:
  ~RefCountedThreadSafe() {}

 private:
  friend struct DefaultRefCountedThreadSafeTraits<T>;
  static void DeleteInternal(const T* x) { delete x; }

  mutable AtomicRefCount ref_count_;
  DISALLOW_COPY_AND_ASSIGN(RefCountedThreadSafe);
};

// A value shared by reference between threads.
template <typename T>
class RefCountedData
    : public base::RefCountedThreadSafe<base::RefCountedData<T> > {
 public:
  RefCountedData() : data() {}
  RefCountedData(const T& in_value) : data(in_value) {}

  // Only the reference count is atomic. Threads that change data while others use it need their
  // own locking.
  T data;

 private:
  friend class base::RefCountedThreadSafe<base::RefCountedData<T> >;
  ~RefCountedData() {}
};

}

template <class T>
class scoped_refptr {
 public:
  typedef T element_type;

  scoped_refptr() : ptr_(NULL) {}

  // Adds a reference of its own, so wrapping a new object takes its count from 0 to 1. It is
  // implicit, which lets functions return a raw pointer or NULL as a scoped_refptr.
  scoped_refptr(T* p) : ptr_(p) {
    if (ptr_)
      ptr_->AddRef();
  }

  // Needed beside the template below, because a template is never used as the copy constructor;
  // the implicit one would copy the pointer without counting it.
  scoped_refptr(const scoped_refptr<T>& r) : ptr_(r.ptr_) {
    if (ptr_)
      ptr_->AddRef();
  }

  template <typename U>
  scoped_refptr(const scoped_refptr<U>& r) : ptr_(r.get()) {
    if (ptr_)
      ptr_->AddRef();
  }

  ~scoped_refptr() {
    if (ptr_)
      ptr_->Release();
  }

  T* get() const { return ptr_; }

  // The raw pointer carries no reference, so it stays valid only while some scoped_refptr still
  // holds the object.
  operator T*() const { return ptr_; }
  T* operator->() const { return ptr_; }

  scoped_refptr<T>& operator=(T* p) {
    // AddRef first so that self assignment works.
    if (p)
      p->AddRef();
    // The member is updated before the old object is released, so a destructor that reaches back
    // to this pointer finds the new value. Assigning an object to itself at count 1 goes 1, 2, 1
    // and never touches 0.
    T* old_ptr = ptr_;
    ptr_ = p;
    if (old_ptr)
      old_ptr->Release();
    return *this;
  }

  scoped_refptr<T>& operator=(const scoped_refptr<T>& r) {
    return *this = r.ptr_;
  }

  template <typename U>
  scoped_refptr<T>& operator=(const scoped_refptr<U>& r) {
    return *this = r.get();
  }

  // Exchanges the pointers without touching the counts; each reference simply changes its holder.
  void swap(T** pp) {
    T* p = ptr_;
    ptr_ = *pp;
    *pp = p;
  }

  void swap(scoped_refptr<T>& r) { swap(&r.ptr_); }

 protected:
  T* ptr_;
};

template <typename T>
scoped_refptr<T> make_scoped_refptr(T* t) {
  return scoped_refptr<T>(t);
}

#endif
