// The key event the host writes or reads: ZincKeyEvent has the fields of
// CEF's cef_key_event_t, in its order. One copy serves both ways, into the
// event CEF is sent and out into the record the host is shown, so that the
// two stay field for field the same.
#ifndef ZINC_SRC_RUNTIME_KEY_EVENT_H_
#define ZINC_SRC_RUNTIME_KEY_EVENT_H_

#include "include/internal/cef_types_wrappers.h"
#include "include/zincaro.h"

namespace zinc {

// Copies |from| field by field into a new |To|: CefKeyEvent from a
// ZincKeyEvent, or ZincKeyEvent from a CefKeyEvent. Neither side keeps a
// reference to the other: what is written into the copy changes nothing.
template <typename To, typename From>
To CopyKeyEvent(const From& from) {
  To to;
  to.type = static_cast<decltype(to.type)>(from.type);
  to.modifiers = from.modifiers;
  to.windows_key_code = from.windows_key_code;
  to.native_key_code = from.native_key_code;
  to.is_system_key = from.is_system_key;
  to.character = static_cast<decltype(to.character)>(from.character);
  to.unmodified_character =
      static_cast<decltype(to.unmodified_character)>(from.unmodified_character);
  to.focus_on_editable_field = from.focus_on_editable_field;
  return to;
}

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_KEY_EVENT_H_
