// Type traits in the names older code uses; each is the standard one.
#ifndef CEF_INCLUDE_BASE_CEF_TEMPLATE_UTIL_H_
#define CEF_INCLUDE_BASE_CEF_TEMPLATE_UTIL_H_
#pragma once

#include <cstddef>
#include <type_traits>

#include "include/base/cef_build.h"

namespace base {

// Derives from the standard type, so a value of it converts to true_type or false_type below when
// T is bool.
template <class T, T v>
struct integral_constant : std::integral_constant<T, v> {};
typedef std::true_type true_type;
typedef std::false_type false_type;

template <class T> struct is_pointer : std::is_pointer<T> {};
template <class T, class U> struct is_same : std::is_same<T, U> {};
template <class T> struct is_array : std::is_array<T> {};
// True for int&, but false for const int&, for int&& and for plain int: the type must be an lvalue
// reference to something not const.
template <class T> struct is_non_const_reference
    : std::integral_constant<bool, std::is_lvalue_reference<T>::value &&
                                       !std::is_const<
                                           typename std::remove_reference<
                                               T>::type>::value> {};
template <class T> struct is_const : std::is_const<T> {};
template <class T> struct is_void : std::is_void<T> {};
template <class T> struct is_class : std::is_class<T> {};
template <class From, class To> struct is_convertible
    : std::is_convertible<From, To> {};
// With B false there is no type member, which removes a template overload from consideration
// instead of causing an error.
template <bool B, class T = void> struct enable_if : std::enable_if<B, T> {};
// Strips only the outermost const: int* const becomes int*, while const int* stays as it is.
template <class T> struct remove_const { typedef typename std::remove_const<T>::type type; };

}

#endif
