// ZincCallResponseFilter on its own: what it passes on and reports for each
// split of input and output, how its 32 KiB chunks fill, the copy it hands
// out, and a chunk that cannot be had (the page still gets every byte, the
// host no copy).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "src/net/response_filter.h"
#include "support/test_server.h"

namespace {

using test_server::GeneratedBody;

// Feeds |pieces| of |body| through |filter| with an output buffer of
// |out_size|, re-offering unread input as CEF does; returns what came out.
std::string Drive(ZincCallResponseFilter* filter, const std::string& body,
                  const std::vector<size_t>& pieces, size_t out_size) {
  std::string out;
  std::vector<char> buffer(out_size);
  size_t at = 0;
  for (size_t piece : pieces) {
    size_t left = piece;
    while (left > 0) {
      size_t read = 0, written = 0;
      cef_response_filter_status_t status = filter->Filter(
          const_cast<char*>(body.data() + at), left, read, buffer.data(),
          out_size, written);
      EXPECT_NE(status, RESPONSE_FILTER_ERROR);
      EXPECT_EQ(status == RESPONSE_FILTER_DONE, read == left);
      EXPECT_EQ(read, written);
      out.append(buffer.data(), written);
      at += read;
      left -= read;
    }
  }
  return out;
}

std::string Captured(const ZincCallResponseFilter& filter) {
  std::string copy(filter.total(), '\0');
  if (!copy.empty())
    filter.CopyCapturedBody(&copy[0]);
  return copy;
}

TEST(NetFilter, SplitsOfInputAndOutputKeepEveryByteInOrder) {
  struct Case {
    const char* name;
    std::vector<size_t> pieces;
    size_t out_size;
  };
  const Case kCases[] = {
      {"exactly one chunk", {32768}, 65536},
      {"20000 + 20000 across a chunk edge", {20000, 20000}, 65536},
      {"100000 at once", {100000}, 200000},
      {"5000 into 4096", {5000}, 4096},
      {"uneven pieces, small output", {1, 70001, 333, 65536, 9999}, 4096},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    size_t size = 0;
    for (size_t piece : c.pieces)
      size += piece;
    std::string body = GeneratedBody(size);
    CefRefPtr<ZincCallResponseFilter> filter = new ZincCallResponseFilter(7);
    EXPECT_TRUE(filter->InitFilter());
    EXPECT_EQ(Drive(filter.get(), body, c.pieces, c.out_size), body);
    EXPECT_EQ(filter->total(), size);
    EXPECT_FALSE(filter->capture_failed());
    EXPECT_TRUE(Captured(*filter) == body);
  }
}

TEST(NetFilter, SmallerOutputAsksForTheRestAgain) {
  std::string body = GeneratedBody(5000);
  CefRefPtr<ZincCallResponseFilter> filter = new ZincCallResponseFilter(1);
  std::vector<char> out(4096);
  size_t read = 0, written = 0;
  EXPECT_EQ(filter->Filter(&body[0], 5000, read, out.data(), 4096, written),
            RESPONSE_FILTER_NEED_MORE_DATA);
  EXPECT_EQ(read, 4096u);
  EXPECT_EQ(written, 4096u);
  EXPECT_EQ(filter->total(), 4096u);
  // No input at all: done, nothing kept.
  EXPECT_EQ(filter->Filter(nullptr, 0, read, out.data(), 4096, written),
            RESPONSE_FILTER_DONE);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(filter->total(), 4096u);
  EXPECT_EQ(filter->request_identifier(), 1u);
}

// Gives out memory for at most |g_bytes_left| bytes of chunks.
size_t g_bytes_left = 0;
char* LimitedRegion(size_t size) {
  if (size > g_bytes_left)
    return nullptr;
  g_bytes_left -= size;
  return static_cast<char*>(
      VirtualAlloc(NULL, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

TEST(NetFilter, ChunkThatCannotBeHadEndsTheCaptureNotThePage) {
  g_bytes_left = 2 * ZincCallResponseFilter::kChunkSize;
  ZincCallResponseFilter::SetRegionAllocatorForTesting(LimitedRegion);
  std::string body = GeneratedBody(100000);
  CefRefPtr<ZincCallResponseFilter> filter = new ZincCallResponseFilter(2);
  EXPECT_EQ(Drive(filter.get(), body, {30000, 30000, 40000}, 65536), body);
  ZincCallResponseFilter::SetRegionAllocatorForTesting(nullptr);
  EXPECT_TRUE(filter->capture_failed());
  EXPECT_EQ(filter->total(), 0u);  // no truncated copy is offered
}

}  // namespace
