// The process-wide client reference, looked up from other threads while
// one thread replaces it: every lookup holds a whole, live client, and each
// replaced client goes exactly once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "src/client/client.h"

namespace {

TEST(ClientReference, LookupsWhileItIsReplacedHoldLiveClients) {
  std::atomic<bool> stop{false};
  std::atomic<long> lookups{0};
  const auto look = [&] {
    while (!stop.load(std::memory_order_relaxed)) {
      CefRefPtr<ZincCallBrowser> client = ZincCallBrowser::Current();
      if (client && client->BrowserCount() == 0)
        lookups.fetch_add(1, std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> readers;
  for (int i = 0; i < 2; ++i)
    readers.emplace_back(look);
  for (int i = 0; i < 50000; ++i)
    new ZincCallBrowser();  // replaces the process-wide reference
  stop = true;
  for (std::thread& reader : readers)
    reader.join();
  EXPECT_GT(lookups.load(), 0);
  CefRefPtr<ZincCallBrowser> last = ZincCallBrowser::Current();
  ASSERT_TRUE(last.get());
  EXPECT_EQ(last->BrowserCount(), 0u);
}

}  // namespace
