// Counts the live engine objects of each type, for the control API's leak
// checks. A class holds a LiveObject member naming its type; constructing and
// destroying the member is all the bookkeeping there is.
#ifndef CEF_LIBCEF_THREADS_LIVE_OBJECTS_H_
#define CEF_LIBCEF_THREADS_LIVE_OBJECTS_H_

#include <atomic>

namespace engine {

// One counter per type name; registered once, never freed.
class LiveCounter {
 public:
  explicit LiveCounter(const char* type_name);
  void Increment() { count_.fetch_add(1, std::memory_order_relaxed); }
  void Decrement() { count_.fetch_sub(1, std::memory_order_relaxed); }
  int count() const { return count_.load(std::memory_order_relaxed); }
  const char* type_name() const { return type_name_; }

  // The counter registered under |type_name|, or null.
  static LiveCounter* Find(const char* type_name);

 private:
  const char* type_name_;
  std::atomic<int> count_{0};
  LiveCounter* next_;
};

class LiveObject {
 public:
  explicit LiveObject(LiveCounter& counter) : counter_(counter) {
    counter_.Increment();
  }
  LiveObject(const LiveObject& other) : counter_(other.counter_) {
    counter_.Increment();
  }
  LiveObject& operator=(const LiveObject&) { return *this; }
  ~LiveObject() { counter_.Decrement(); }

 private:
  LiveCounter& counter_;
};

}  // namespace engine

#endif  // CEF_LIBCEF_THREADS_LIVE_OBJECTS_H_
