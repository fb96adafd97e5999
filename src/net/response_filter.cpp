#include "src/net/response_filter.h"

#include <string.h>
#include <windows.h>

#include <algorithm>

namespace {

char* SystemChunk() {
  return static_cast<char*>(VirtualAlloc(NULL,
                                         ZincCallResponseFilter::kChunkSize,
                                         MEM_COMMIT | MEM_RESERVE,
                                         PAGE_READWRITE));
}

ZincCallResponseFilter::ChunkAllocator g_new_chunk = SystemChunk;

char* NewChunk() { return g_new_chunk(); }

void FreeChunk(char* chunk) {
  if (chunk)
    VirtualFree(chunk, 0, MEM_RELEASE);
}

}  // namespace

void ZincCallResponseFilter::SetChunkAllocatorForTesting(
    ChunkAllocator allocator) {
  g_new_chunk = allocator ? allocator : SystemChunk;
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
      current_ = NewChunk();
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
        FreeChunk(current_);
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

void ZincCallResponseFilter::FreeChunks() {
  for (char* chunk : full_chunks_)
    FreeChunk(chunk);
  full_chunks_.clear();
  FreeChunk(current_);
  current_ = nullptr;
  fill_ = 0;
  total_ = 0;
}
