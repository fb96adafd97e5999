// The process-wide references on the library's two singletons, the
// application object and the client, looked up from other threads while one
// thread keeps making new objects (as a host that calls ZincDoWinMain again,
// or a first creation racing a lookup, does): every lookup holds a live
// object, and each replaced object is destroyed exactly once, after its
// constructor has finished.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "src/client/client.h"
#include "src/runtime/application.h"

namespace {

// Counts the destructions that run to the end; one that destroyed an
// object still under construction would skip the subclass's destructor and
// leave its maker with a freed object.
template <class Base>
class Counted : public Base {
 public:
  static std::atomic<long> destroyed;
  ~Counted() override { destroyed.fetch_add(1); }
};
template <class Base>
std::atomic<long> Counted<Base>::destroyed{0};

// Something to do with a looked-up object that needs it alive.
bool Use(ZincCallRenderer& application) {
  return application.GetBrowserProcessHandler().get() != nullptr;
}
bool Use(ZincCallBrowser& client) { return client.BrowserCount() == 0; }

template <class T>
class ProcessReference : public testing::Test {};
using Singletons = testing::Types<ZincCallRenderer, ZincCallBrowser>;
TYPED_TEST_SUITE(ProcessReference, Singletons);

TYPED_TEST(ProcessReference, LookupsWhileItIsReplacedHoldLiveObjects) {
  using Object = TypeParam;
  std::atomic<bool> stop{false};
  std::atomic<long> lookups{0};
  std::atomic<int> running{0};
  const auto look = [&] {
    running.fetch_add(1);
    while (!stop.load(std::memory_order_relaxed)) {
      CefRefPtr<Object> current = Object::Current();
      if (current && Use(*current))
        lookups.fetch_add(1, std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> readers;
  for (int i = 0; i < 2; ++i)
    readers.emplace_back(look);
  // On a loaded machine a new thread may get its first turn late: replace
  // only once both readers run, and go on until they have looked often.
  while (running.load() < 2)
    std::this_thread::yield();
  const long before = Counted<Object>::destroyed.load();
  const DWORD start = GetTickCount();
  long made = 0;
  while (made < 50000 ||
         (lookups.load() < 1000 && GetTickCount() - start < 10000)) {
    // Held for a moment, as ZincDoWinMain holds its object for the call.
    CefRefPtr<Object> held(new Counted<Object>());
    EXPECT_TRUE(Use(*held));
    ++made;
  }
  stop = true;
  for (std::thread& reader : readers)
    reader.join();
  EXPECT_GT(lookups.load(), 0);
  // All but the newest are gone, each once; the newest is still named.
  EXPECT_EQ(Counted<Object>::destroyed.load() - before, made - 1);
  CefRefPtr<Object> last = Object::Current();
  ASSERT_TRUE(last.get());
  EXPECT_TRUE(Use(*last));
}

}  // namespace
