// Marks a class as movable but not copyable. C++11 and later express this
// with move constructors; the macro stays for code written for both.
#ifndef CEF_INCLUDE_BASE_CEF_MOVE_H_
#define CEF_INCLUDE_BASE_CEF_MOVE_H_
#pragma once

#include <utility>

#define MOVE_ONLY_TYPE_FOR_CPP_03(type, rvalue_type) \
 public:                                             \
  type&& Pass() { return static_cast<type&&>(*this); } \
  typedef void MoveOnlyTypeForCPP03;                  \
                                                      \
 private:                                             \
  type(const type&) = delete;                         \
  void operator=(const type&) = delete

#define DISALLOW_COPY_AND_ASSIGN_WITH_MOVE_FOR_BIND(type) \
  MOVE_ONLY_TYPE_FOR_CPP_03(type, RValue)

#endif
