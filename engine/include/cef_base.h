// Base class of every reference-counted CEF object.
#ifndef CEF_INCLUDE_CEF_BASE_H_
#define CEF_INCLUDE_CEF_BASE_H_
#pragma once

#include "include/base/cef_atomic_ref_count.h"
#include "include/base/cef_build.h"
#include "include/base/cef_macros.h"

// Bring in the platform types.
#include "include/internal/cef_ptr.h"
#include "include/internal/cef_types_wrappers.h"
#if defined(OS_WIN)
#include "include/internal/cef_win.h"
#endif

// Declares counting without storing a count; IMPLEMENT_REFCOUNTING supplies that in the concrete
// class. The destructor is protected, so outside code gives up its reference through Release
// instead of using delete.
class CefBase {
 public:
  virtual void AddRef() const = 0;

  // In the macro's version, true means that the object has just been deleted and must not be
  // touched again.
  virtual bool Release() const = 0;

  virtual bool HasOneRef() const = 0;

 protected:
  virtual ~CefBase() {}
};

// Holds the number only and deletes nothing: its owner must act when Release returns true. Copying
// is disabled because a count belongs to one object.
class CefRefCount {
 public:
  CefRefCount() : ref_count_(0) {}

  void AddRef() const { base::AtomicRefCountInc(&ref_count_); }

  // Returns true when the last reference was given back.
  bool Release() const { return !base::AtomicRefCountDec(&ref_count_); }

  bool HasOneRef() const { return base::AtomicRefCountIsOne(&ref_count_); }

 private:
  mutable base::AtomicRefCount ref_count_;
  DISALLOW_COPY_AND_ASSIGN(CefRefCount);
};

// Put this in the concrete class, preferably at the end, since it leaves the access level at
// private for any members after it. Deletion goes through ClassName, so a private destructor
// works. The result is copied to no other member because ref_count_ is gone after the delete.
#define IMPLEMENT_REFCOUNTING(ClassName)                 \
 public:                                                 \
  void AddRef() const OVERRIDE { ref_count_.AddRef(); }  \
  bool Release() const OVERRIDE {                        \
    if (ref_count_.Release()) {                          \
      delete static_cast<const ClassName*>(this);        \
      return true;                                       \
    }                                                    \
    return false;                                        \
  }                                                      \
  bool HasOneRef() const OVERRIDE { return ref_count_.HasOneRef(); } \
                                                         \
 private:                                                \
  CefRefCount ref_count_;

#endif
