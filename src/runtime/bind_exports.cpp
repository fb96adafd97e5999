// ZincBind: takes the host's callback table.
#include <string.h>

#include "src/runtime/callback_table.h"

namespace zinc {
// Holds the callback pointers that LoadSlot reads, all null until ZincBind copies the host's table
// in.
std::atomic<void*> g_callback_slots[ZINC_CALLBACK_SLOT_COUNT];
}  // namespace zinc

extern "C" void ZINC_API ZincBind(const ZincCallbackTable* table) {
  // Stays all null when the table is null, so that call clears every slot.
  void* slots[ZINC_CALLBACK_SLOT_COUNT] = {};
  if (table)
    memcpy(slots, table, sizeof(slots));
  for (int i = 0; i < ZINC_CALLBACK_SLOT_COUNT; ++i)
    zinc::g_callback_slots[i].store(slots[i], std::memory_order_release);
}
