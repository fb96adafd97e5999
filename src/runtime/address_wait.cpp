#include "src/runtime/address_wait.h"

namespace zinc {

namespace {

typedef BOOL(WINAPI* WaitOnAddressFn)(volatile VOID* address,
                                      PVOID compare_address,
                                      SIZE_T address_size, DWORD timeout_ms);
typedef VOID(WINAPI* WakeByAddressFn)(PVOID address);

// The three functions live in kernelbase.dll (reached through the
// api-ms-win-core-synch-l1-2-0 set), which every process has loaded; they
// are looked up once, on the first wait or wake, never while the library
// loads.
struct AddressFunctions {
  WaitOnAddressFn wait = nullptr;
  WakeByAddressFn wake_all = nullptr;
  WakeByAddressFn wake_one = nullptr;
};

const AddressFunctions& Functions() {
  static const AddressFunctions functions = [] {
    AddressFunctions found;
    HMODULE module = GetModuleHandleW(L"kernelbase.dll");
    if (!module)
      module = LoadLibraryW(L"api-ms-win-core-synch-l1-2-0.dll");
    if (module) {
      found.wait = reinterpret_cast<WaitOnAddressFn>(
          reinterpret_cast<void*>(GetProcAddress(module, "WaitOnAddress")));
      found.wake_all = reinterpret_cast<WakeByAddressFn>(reinterpret_cast<void*>(
          GetProcAddress(module, "WakeByAddressAll")));
      found.wake_one = reinterpret_cast<WakeByAddressFn>(reinterpret_cast<void*>(
          GetProcAddress(module, "WakeByAddressSingle")));
    }
    if (!found.wait || !found.wake_all || !found.wake_one)
      found = AddressFunctions();
    return found;
  }();
  return functions;
}

// How long a wait looks for its answer before it sleeps.
const int kSpinsBeforeSleep = 1000;

void* AddressOf(const std::atomic<uint32_t>& word) {
  return const_cast<std::atomic<uint32_t>*>(&word);
}

}  // namespace

void WaitWhileEqual(const std::atomic<uint32_t>& word, uint32_t expected,
                    DWORD timeout_ms) {
  const AddressFunctions& f = Functions();
  if (f.wait) {
    f.wait(AddressOf(word), &expected, sizeof(expected), timeout_ms);
    return;
  }
  // A system without address waits: poll.
  if (word.load(std::memory_order_acquire) == expected)
    Sleep(timeout_ms == 0 ? 0 : 1);
}

void WakeAllWaiters(std::atomic<uint32_t>& word) {
  if (WakeByAddressFn wake = Functions().wake_all)
    wake(AddressOf(word));
}

void WakeOneWaiter(std::atomic<uint32_t>& word) {
  if (WakeByAddressFn wake = Functions().wake_one)
    wake(AddressOf(word));
}

void WaitUntilChangedServingSentMessages(const std::atomic<uint32_t>& word,
                                         uint32_t seen) {
  // The answer often comes within microseconds, from a CEF thread that was
  // still awake looking for work: look for it a moment before paying for a
  // sleep and a wake-up, as CEF's own threads do.
  for (int i = 0; i < kSpinsBeforeSleep; ++i) {
    if (word.load(std::memory_order_acquire) != seen)
      return;
    YieldProcessor();
  }
  while (word.load(std::memory_order_acquire) == seen) {
    WaitWhileEqual(word, seen, kSentMessageSliceMs);
    if (word.load(std::memory_order_acquire) != seen)
      return;
    // A slice passed without the word changing: serve what other threads
    // sent meanwhile. PM_QS_SENDMESSAGE dispatches sent messages only.
    if (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) {
      MSG msg;
      PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
  }
}

}  // namespace zinc
