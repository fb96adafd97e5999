// Fixed-size blocks for what the engine makes and frees at a high rate
// (script values, short texts). Every call of a native function from script
// makes several of them; the process heap takes a lock and walks its lists
// for each, a pool a few instructions. Any thread may allocate and free.
#ifndef CEF_LIBCEF_CORE_BLOCK_POOL_H_
#define CEF_LIBCEF_CORE_BLOCK_POOL_H_

#include <stddef.h>
#include <stdlib.h>

#include <atomic>

namespace engine {

class BlockPool {
 public:
  // Blocks of |block_size| bytes; at most |keep| free ones are held, the
  // rest go back to the heap.
  constexpr BlockPool(size_t block_size, size_t keep)
      : block_size_(block_size < sizeof(Node) ? sizeof(Node) : block_size),
        keep_(keep) {}

  size_t block_size() const { return block_size_; }

  // A block, or null when the heap has none.
  void* Allocate() {
    Lock();
    Node* node = head_;
    if (node) {
      head_ = node->next;
      --free_count_;
    }
    Unlock();
    return node ? node : malloc(block_size_);
  }

  void Free(void* block) {
    if (!block)
      return;
    Lock();
    const bool kept = free_count_ < keep_;
    if (kept) {
      Node* node = static_cast<Node*>(block);
      node->next = head_;
      head_ = node;
      ++free_count_;
    }
    Unlock();
    if (!kept)
      free(block);
  }

 private:
  struct Node {
    Node* next;
  };

  // Held for a few instructions only; a waiter spins.
  void Lock() {
    while (locked_.exchange(true, std::memory_order_acquire)) {
      while (locked_.load(std::memory_order_relaxed))
        __builtin_ia32_pause();
    }
  }
  void Unlock() { locked_.store(false, std::memory_order_release); }

  const size_t block_size_;
  const size_t keep_;
  std::atomic<bool> locked_{false};
  Node* head_ = nullptr;
  size_t free_count_ = 0;
};

}  // namespace engine

#endif  // CEF_LIBCEF_CORE_BLOCK_POOL_H_
