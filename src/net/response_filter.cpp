#include "src/net/response_filter.h"

#include <string.h>
#include <windows.h>

#include <algorithm>

namespace {

const size_t kLargestRegion = 2u << 20;

char* SystemRegion(size_t size) {
  return static_cast<char*>(
      VirtualAlloc(NULL, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

ZincCallResponseFilter::RegionAllocator g_new_region = SystemRegion;

}  // namespace

void ZincCallResponseFilter::SetRegionAllocatorForTesting(
    RegionAllocator allocator) {
  g_new_region = allocator ? allocator : SystemRegion;
}

ZincCallResponseFilter::ZincCallResponseFilter(uint64 request_identifier)
    : request_identifier_(request_identifier) {}

ZincCallResponseFilter::~ZincCallResponseFilter() { FreeChunks(); }

bool ZincCallResponseFilter::InitFilter() { return true; }

// Passes on as much as the output takes and asks for the rest again; the
// result is never an error, so a page loads exactly as without the filter.
CefResponseFilter::FilterStatus ZincCallResponseFilter::Filter(
    void* data_in, size_t data_in_size, size_t& data_in_read, void* data_out,
    size_t data_out_size, size_t& data_out_written) {
  size_t n = std::min(data_in_size, data_out_size);
  if (n) {
    memcpy(data_out, data_in, n);
    Keep(static_cast<const char*>(data_in), n);
  }
  data_in_read = n;
  data_out_written = n;
  return data_in_size <= data_out_size ? RESPONSE_FILTER_DONE
                                       : RESPONSE_FILTER_NEED_MORE_DATA;
}

void ZincCallResponseFilter::Keep(const char* data, size_t size) {
  if (capture_failed_)
    return;
  if (size > UINT32_MAX - total_) {
    // The block's count field cannot say more than 4 GiB.
    capture_failed_ = true;
    FreeChunks();
    return;
  }
  while (size > 0) {
    if (!current_) {
      current_ = NextChunk();
      fill_ = 0;
      if (!current_) {
        // Without memory the copy would be a truncated body: drop it.
        capture_failed_ = true;
        FreeChunks();
        return;
      }
    }
    size_t room = kChunkSize - fill_;
    size_t step = std::min(room, size);
    memcpy(current_ + fill_, data, step);
    fill_ += static_cast<uint32_t>(step);
    total_ += static_cast<uint32_t>(step);
    data += step;
    size -= step;
    if (fill_ == kChunkSize) {
      try {
        full_chunks_.push_back(current_);
      } catch (...) {
        current_ = nullptr;
        capture_failed_ = true;
        FreeChunks();
        return;
      }
      current_ = nullptr;
      fill_ = 0;
    }
  }
}

void ZincCallResponseFilter::CopyCapturedBody(void* destination) const {
  if (total_ == 0 || capture_failed_)
    return;
  char* out = static_cast<char*>(destination);
  for (char* chunk : full_chunks_) {
    memcpy(out, chunk, kChunkSize);
    out += kChunkSize;
  }
  if (current_)
    memcpy(out, current_, fill_);
}

// The next chunk of the current region, or the first of a new one twice
// the size of the last (a single chunk when that much cannot be had).
char* ZincCallResponseFilter::NextChunk() {
  if (region_next_ == region_end_) {
    char* region = nullptr;
    size_t size = next_region_size_;
    try {
      regions_.reserve(regions_.size() + 1);
    } catch (...) {
      return nullptr;
    }
    region = g_new_region(size);
    if (!region && size > kChunkSize) {
      size = kChunkSize;
      region = g_new_region(size);
    }
    if (!region)
      return nullptr;
    regions_.push_back(region);
    region_next_ = region;
    region_end_ = region + size;
    next_region_size_ = std::min(size * 2, kLargestRegion);
  }
  char* chunk = region_next_;
  region_next_ += kChunkSize;
  return chunk;
}

void ZincCallResponseFilter::FreeChunks() {
  for (char* region : regions_)
    VirtualFree(region, 0, MEM_RELEASE);
  regions_.clear();
  region_next_ = region_end_ = nullptr;
  full_chunks_.clear();
  current_ = nullptr;
  fill_ = 0;
  total_ = 0;
}
