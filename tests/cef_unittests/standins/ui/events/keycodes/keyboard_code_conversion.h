// Stand-in for Chromium's ui/events/keycodes/keyboard_code_conversion.h:
// CEF's tests use it only on macOS.
#ifndef CEFUT_UI_EVENTS_KEYCODES_KEYBOARD_CODE_CONVERSION_H_
#define CEFUT_UI_EVENTS_KEYCODES_KEYBOARD_CODE_CONVERSION_H_

#include "ui/events/keycodes/keyboard_codes.h"

#endif
