/*
 * Links each LiveCounter into one global list, newest first, under a single lock; Find() walks
 * that list by name.
 */
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"

#include <string.h>

#include <mutex>

namespace engine {

namespace {
Lock& RegistryLock() {
  static Lock lock;
  return lock;
}
LiveCounter* g_first_counter = nullptr;
}  // namespace

// Keeps the pointer without copying the text, so |type_name| must outlive the counter.
LiveCounter::LiveCounter(const char* type_name) : type_name_(type_name) {
  std::lock_guard<Lock> guard(RegistryLock());
  next_ = g_first_counter;
  g_first_counter = this;
}

LiveCounter* LiveCounter::Find(const char* type_name) {
  std::lock_guard<Lock> guard(RegistryLock());
  for (LiveCounter* c = g_first_counter; c; c = c->next_) {
    if (strcmp(c->type_name_, type_name) == 0)
      return c;
  }
  return nullptr;
}

}  // namespace engine
