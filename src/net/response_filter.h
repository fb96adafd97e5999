// ZincCallResponseFilter: keeps a copy of a response body for the host while
// passing every byte on unchanged. The copy grows in 32 KiB chunks of memory
// taken straight from the virtual-memory allocator, so it is never moved; it
// is copied once more, into the captured-body block, when the load
// completes. The chunks are cut from regions that double in size up to
// 2 MiB, so that a large body costs a few dozen allocations rather than one
// per chunk, and a small one no more than it needs.
// CEF calls the filter on its IO thread only, where the client also makes,
// finds and drops filters; only the reference count is shared.
#ifndef ZINC_SRC_NET_RESPONSE_FILTER_H_
#define ZINC_SRC_NET_RESPONSE_FILTER_H_

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "include/cef_response_filter.h"

class ZincCallResponseFilter : public CefResponseFilter {
 public:
  static const size_t kChunkSize = 0x8000;

  explicit ZincCallResponseFilter(uint64 request_identifier);
  ~ZincCallResponseFilter() OVERRIDE;

  // CefResponseFilter methods.
  bool InitFilter() OVERRIDE;
  FilterStatus Filter(void* data_in, size_t data_in_size, size_t& data_in_read,
                      void* data_out, size_t data_out_size,
                      size_t& data_out_written) OVERRIDE;

  uint64 request_identifier() const { return request_identifier_; }
  // The bytes kept so far.
  uint32_t total() const { return total_; }
  // True once a chunk could not be had: the copy is incomplete and is
  // never handed out (the page still gets every byte).
  bool capture_failed() const { return capture_failed_; }
  // Copies the kept bytes to |destination|, which holds at least total().
  void CopyCapturedBody(void* destination) const;

  // Tests replace the region allocator (|size| bytes, a multiple of the
  // chunk size) to see memory that cannot be had; null restores
  // VirtualAlloc. Not for use while filters run.
  typedef char* (*RegionAllocator)(size_t size);
  static void SetRegionAllocatorForTesting(RegionAllocator allocator);

 private:
  void Keep(const char* data, size_t size);
  char* NextChunk();
  void FreeChunks();

  const uint64 request_identifier_;
  std::vector<char*> regions_;  // Every region taken, freed at the end.
  char* region_next_ = nullptr;  // The next unused chunk of the last region.
  char* region_end_ = nullptr;
  size_t next_region_size_ = kChunkSize;
  std::vector<char*> full_chunks_;
  uint32_t fill_ = 0;
  char* current_ = nullptr;
  uint32_t total_ = 0;
  bool capture_failed_ = false;

  IMPLEMENT_REFCOUNTING(ZincCallResponseFilter);
};

#endif  // ZINC_SRC_NET_RESPONSE_FILTER_H_
