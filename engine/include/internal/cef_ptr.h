// CefRefPtr: a reference-counting smart pointer for CefBase-derived objects.
#ifndef CEF_INCLUDE_INTERNAL_CEF_PTR_H_
#define CEF_INCLUDE_INTERNAL_CEF_PTR_H_
#pragma once

#include "include/base/cef_ref_counted.h"

// Adds no data of its own: counting stays in scoped_refptr, and these constructors only let either
// pointer type be passed where a CefRefPtr is wanted.
template <class T>
class CefRefPtr : public scoped_refptr<T> {
 public:
  typedef scoped_refptr<T> parent;

  CefRefPtr() : parent() {}
  CefRefPtr(T* p) : parent(p) {}
  CefRefPtr(const scoped_refptr<T>& r) : parent(r) {}

  // Takes a pointer to a derived class where one to its base is wanted; it compiles only if U*
  // converts to T*.
  template <typename U>
  CefRefPtr(const scoped_refptr<U>& r) : parent(r) {}
};

#endif
