// The index of a callback slot, from the member of ZincCallbackTable that
// holds it, so that tests name the slots they wait for, count or answer
// instead of numbering them: ZINC_SLOT_INDEX(OnLoadEnd) is 14.
#ifndef TESTS_SUPPORT_SLOT_INDEX_H_
#define TESTS_SUPPORT_SLOT_INDEX_H_

#include <stddef.h>

#include "zincaro.h"

#define ZINC_SLOT_INDEX(member)                              \
  static_cast<int>(offsetof(ZincCallbackTable, member) /     \
                   sizeof(((ZincCallbackTable*)0)->member))

static_assert(ZINC_SLOT_INDEX(OnLoadEnd) == 14, "slots are 32-bit pointers");
static_assert(ZINC_SLOT_INDEX(GetAuthCredentials) ==
                  ZINC_CALLBACK_SLOT_COUNT - 1,
              "the last slot");

#endif  // TESTS_SUPPORT_SLOT_INDEX_H_
