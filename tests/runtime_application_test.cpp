// The process-wide reference on the application object, looked up from
// other threads while one thread keeps making new objects (as a host that
// calls ZincDoWinMain again does): every lookup holds a live object, and
// each replaced object is destroyed exactly once, after its constructor.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "src/runtime/application.h"

namespace {

std::atomic<long> g_destroyed{0};

// Counts the destructions that run to the end; one that destroyed an
// object still under construction would skip this destructor and leave
// the creator with a freed object.
class CountedRenderer : public ZincCallRenderer {
 public:
  ~CountedRenderer() override { g_destroyed.fetch_add(1); }
};

TEST(ApplicationReference, LookupsWhileItIsReplacedHoldLiveObjects) {
  std::atomic<bool> stop{false};
  std::atomic<long> lookups{0};
  const auto look = [&] {
    while (!stop.load(std::memory_order_relaxed)) {
      CefRefPtr<ZincCallRenderer> application = ZincCallRenderer::Current();
      if (application && application->GetBrowserProcessHandler().get())
        lookups.fetch_add(1, std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> readers;
  for (int i = 0; i < 2; ++i)
    readers.emplace_back(look);
  const long made = 50000;
  for (long i = 0; i < made; ++i) {
    // Held for a moment, as ZincDoWinMain holds its object for the call.
    CefRefPtr<ZincCallRenderer> held(new CountedRenderer());
    EXPECT_TRUE(held->GetRenderProcessHandler().get());
  }
  stop = true;
  for (std::thread& reader : readers)
    reader.join();
  EXPECT_GT(lookups.load(), 0);
  // All but the newest are gone, each once; the newest is still named.
  EXPECT_EQ(g_destroyed.load(), made - 1);
  CefRefPtr<ZincCallRenderer> last = ZincCallRenderer::Current();
  ASSERT_TRUE(last.get());
  EXPECT_TRUE(last->GetRenderProcessHandler().get());
}

}  // namespace
