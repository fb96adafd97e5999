// Stand-in for Chromium's ui/events/keycodes/keyboard_codes.h: the key codes
// CEF's tests name, with the values of Windows' virtual-key codes.
#ifndef CEFUT_UI_EVENTS_KEYCODES_KEYBOARD_CODES_H_
#define CEFUT_UI_EVENTS_KEYCODES_KEYBOARD_CODES_H_

namespace ui {

enum KeyboardCode {
  VKEY_BACK = 0x08,
  VKEY_TAB = 0x09,
  VKEY_RETURN = 0x0D,
  VKEY_SHIFT = 0x10,
  VKEY_CONTROL = 0x11,
  VKEY_ESCAPE = 0x1B,
  VKEY_SPACE = 0x20,
  VKEY_LEFT = 0x25,
  VKEY_UP = 0x26,
  VKEY_RIGHT = 0x27,
  VKEY_DOWN = 0x28,
  VKEY_A = 0x41, VKEY_B, VKEY_C, VKEY_D, VKEY_E, VKEY_F, VKEY_G, VKEY_H,
  VKEY_I, VKEY_J, VKEY_K, VKEY_L, VKEY_M, VKEY_N, VKEY_O, VKEY_P, VKEY_Q,
  VKEY_R, VKEY_S, VKEY_T, VKEY_U, VKEY_V, VKEY_W, VKEY_X, VKEY_Y, VKEY_Z,
};

}  // namespace ui

#endif
