// A browser's input and view: keys, the mouse, focus, capture, visibility
// and size, from the host's CefBrowserHost calls and from the browser
// window's own messages. Everything ends on TID_UI, in call order; the page
// hears it through its listeners on the render thread.
#include <cmath>
#include <memory>

#include "include/cef_focus_handler.h"
#include "include/cef_keyboard_handler.h"
#include "include/cef_render_handler.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/browser/frame_impl.h"
#include "libcef/script/page_events.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"
#include "libcef/threads/threads.h"

namespace engine {

namespace {

// Chromium's zoom: each level scales by 1.2.
double ZoomFactor(double level) { return std::pow(1.2, level); }

// The fields every key and mouse event carries about the modifiers.
void AddModifiers(PageEvent* event, uint32 modifiers) {
  // "modifiers" carries the whole CEF mask as well, so bits without a flag of their own here, such
  // as Num Lock or the held mouse buttons, still reach the page side.
  event->Bool("shiftKey", (modifiers & EVENTFLAG_SHIFT_DOWN) != 0)
      .Bool("ctrlKey", (modifiers & EVENTFLAG_CONTROL_DOWN) != 0)
      .Bool("altKey", (modifiers & EVENTFLAG_ALT_DOWN) != 0)
      .Bool("metaKey", (modifiers & EVENTFLAG_COMMAND_DOWN) != 0)
      .Int("modifiers", static_cast<int>(modifiers));
}

// A character event reports the character in keyCode, which and charCode; the other types report
// the virtual key and a charCode of 0. Typing a lower-case "a" thus gives keydown with 65, then
// keypress with 97. KEYEVENT_RAWKEYDOWN and KEYEVENT_KEYDOWN both become "keydown".
PageEvent KeyPageEvent(const CefKeyEvent& key) {
  const bool press = key.type == KEYEVENT_CHAR;
  PageEvent event(press ? "keypress"
                        : key.type == KEYEVENT_KEYUP ? "keyup" : "keydown",
                  "document");
  const int code = press ? key.character : key.windows_key_code;
  event.Int("keyCode", code).Int("which", code)
      .Int("charCode", press ? key.character : 0)
      .Int("nativeKeyCode", key.native_key_code)
      .Bool("isSystemKey", key.is_system_key != 0);
  if (press) {
    // One UTF-16 unit becomes a one-character string; keydown and keyup events carry no "key"
    // field.
    std::wstring text(1, static_cast<wchar_t>(key.character));
    event.String("key", CefString(text).ToString());
  }
  AddModifiers(&event, key.modifiers);
  return event;
}

PageEvent MousePageEvent(const char* type, const CefMouseEvent& mouse,
                         double zoom_factor, int button, int buttons,
                         int detail) {
  PageEvent event(type, "document");
  // View pixels become page units by dividing by the zoom factor: x = 100 at zoom level 1 gives
  // 100 / 1.2 = 83.3, so 83. floor rounds towards minus infinity, so -1 stays -1, where a bare
  // cast would turn -0.83 into 0 and put the point inside the view.
  const int x = static_cast<int>(std::floor(mouse.x / zoom_factor));
  const int y = static_cast<int>(std::floor(mouse.y / zoom_factor));
  event.Int("clientX", x).Int("clientY", y).Int("pageX", x).Int("pageY", y)
      .Int("button", button).Int("buttons", buttons).Int("detail", detail);
  AddModifiers(&event, mouse.modifiers);
  return event;
}

// DOM numbers the buttons 0 left, 1 middle, 2 right, as CEF does; the
// buttons mask is 1 left, 2 right, 4 middle.
int ButtonsMask(int held) {
  // Bit n of |held| stands for DOM button n, so the two upper bits have to trade places. Left and
  // right held is 1 | 4 = 5 and gives 1 | 2 = 3; the middle button alone is 2 and gives 4.
  return ((held & 1) ? 1 : 0) | ((held & 4) ? 2 : 0) | ((held & 2) ? 4 : 0);
}

// The signed client coordinates a mouse message carries.
int XOf(LPARAM lparam) { return static_cast<short>(LOWORD(lparam)); }
// The cast to short keeps the sign: a high word of 0xFFFB is -5, a point above the client area,
// and would read as 65531 without it.
int YOf(LPARAM lparam) { return static_cast<short>(HIWORD(lparam)); }

// GetKeyState answers for the calling thread as of the message it is handling, so this belongs in
// the window's message handling. The 0x8000 bit means held down; the low bit means toggled on,
// which is what matters for the two lock keys.
uint32 KeyboardModifiers() {
  uint32 modifiers = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) modifiers |= EVENTFLAG_SHIFT_DOWN;
  if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= EVENTFLAG_CONTROL_DOWN;
  if (GetKeyState(VK_MENU) & 0x8000) modifiers |= EVENTFLAG_ALT_DOWN;
  if (GetKeyState(VK_NUMLOCK) & 1) modifiers |= EVENTFLAG_NUM_LOCK_ON;
  if (GetKeyState(VK_CAPITAL) & 1) modifiers |= EVENTFLAG_CAPS_LOCK_ON;
  return modifiers;
}

uint32 MouseModifiers(WPARAM wparam) {
  uint32 modifiers = 0;
  if (wparam & MK_CONTROL) modifiers |= EVENTFLAG_CONTROL_DOWN;
  if (wparam & MK_SHIFT) modifiers |= EVENTFLAG_SHIFT_DOWN;
  // Mouse messages carry Ctrl and Shift in wparam but have no bit for Alt, so that one is asked
  // for separately.
  if (GetKeyState(VK_MENU) & 0x8000) modifiers |= EVENTFLAG_ALT_DOWN;
  if (wparam & MK_LBUTTON) modifiers |= EVENTFLAG_LEFT_MOUSE_BUTTON;
  if (wparam & MK_MBUTTON) modifiers |= EVENTFLAG_MIDDLE_MOUSE_BUTTON;
  if (wparam & MK_RBUTTON) modifiers |= EVENTFLAG_RIGHT_MOUSE_BUTTON;
  return modifiers;
}

}  // namespace

// On TID_UI the task runs before this returns; from other threads it is queued. Callers must
// therefore hold no lock that the task takes, and the tasks must own what they use, which is why
// they capture a reference to the browser and copies of the arguments.
void BrowserImpl::RunOnUi(std::function<void()> task) {
  if (CurrentThreadId() == TID_UI)
    task();
  else
    PostClosure(TID_UI, std::move(task));
}

// Makes a round trip: the event is dispatched on TID_RENDERER, then |then| is posted to TID_UI
// with the result. The call itself does not wait, so whatever depends on the page's answer, such
// as default_prevented, belongs in |then|. With a null frame nothing happens and |then| is not
// called.
void BrowserImpl::DispatchToPage(
    CefRefPtr<FrameImpl> frame, const PageEvent& event,
    std::function<void(const PageEventResult&)> then) {
  if (!frame.get())
    return;
  CefRefPtr<BrowserImpl> self(this);
  // Callers pass temporaries and locals, which are gone by the time the render thread runs, so the
  // closure shares a copy of its own.
  std::shared_ptr<PageEvent> copy = std::make_shared<PageEvent>(event);
  const bool posted = PostClosure(TID_RENDERER, [self, frame, copy, then] {
    PageEventResult result;
    // If the render side has died since the event was posted, the page is skipped but |then| still
    // gets a default result.
    if (self->render_alive_)
      result = DispatchPageEvent(frame->GetV8Context(), *copy);
    if (!then)
      return;
    PostClosure(TID_UI, [self, result, then] {
      // Looser than the kNone test at the input entry points: a step already under way may still
      // finish while the browser is closing, but not once destruction is complete.
      if (self->destruction_state_ != kCompleted)
        then(result);
    });
  });
  // Without a render side no page hears it; the next step still runs.
  if (!posted && then)
    then(PageEventResult());
}

CefRefPtr<FrameImpl> BrowserImpl::FocusedFrameImpl() {
  // Guards both the frame list and focused_frame_id_. If no frame has that identifier, the main
  // frame stands in.
  std::lock_guard<Lock> guard(lock_);
  for (const CefRefPtr<FrameImpl>& frame : frames_) {
    if (frame->GetIdentifier() == focused_frame_id_)
      return frame;
  }
  return main_frame_;
}

// ---------------------------------------------------------------------------
// Keys.

void BrowserImpl::SendKeyEvent(const CefKeyEvent& event) {
  LogHostCall("SendKeyEvent");
  // Done on the calling thread, before the key is queued: a move sent after this key then starts a
  // new task behind it instead of changing the position of one ahead of it.
  CloseOpenMove();
  CefRefPtr<BrowserImpl> self(this);
  CefKeyEvent copy(event);
  RunOnUi([self, copy] { self->HandleKeyEvent(copy, nullptr); });
}

// The key passes three stations: OnPreKeyEvent, the page, then OnKeyEvent. The first two can stop
// it, the handler by returning true and the page by preventing the default. |os_event| is null for
// keys sent through the host, and the handler then sees a null message.
void BrowserImpl::HandleKeyEvent(const CefKeyEvent& event,
                                 const MSG* os_event) {
  if (destruction_state_ != kNone)
    return;
  CefRefPtr<CefKeyboardHandler> handler =
      client_.get() ? client_->GetKeyboardHandler() : NULL;
  // The native message as the handler sees it, kept until OnKeyEvent.
  std::shared_ptr<MSG> message;
  // Copied because the caller's MSG is a local of the message handling, while OnKeyEvent runs
  // later, after the page has answered.
  if (os_event)
    message = std::make_shared<MSG>(*os_event);
  bool is_keyboard_shortcut = false;
  if (handler.get() &&
      handler->OnPreKeyEvent(this, event, message.get(),
                             &is_keyboard_shortcut)) {
    return;  // The handler took the key before the page.
  }
  CefRefPtr<BrowserImpl> self(this);
  DispatchToPage(FocusedFrameImpl(), KeyPageEvent(event),
                 [self, event, message](const PageEventResult& result) {
                   if (result.default_prevented)
                     return;  // The page took it.
                   // The client is asked again for its handler, since this runs in a later task
                   // than OnPreKeyEvent did.
                   CefRefPtr<CefClient> client = self->client_;
                   CefRefPtr<CefKeyboardHandler> handler =
                       client.get() ? client->GetKeyboardHandler() : NULL;
                   if (handler.get())
                     handler->OnKeyEvent(self.get(), event, message.get());
                 });
}

// ---------------------------------------------------------------------------
// The mouse.

void BrowserImpl::SendMouseClickEvent(const CefMouseEvent& event,
                                      MouseButtonType type, bool mouseUp,
                                      int clickCount) {
  LogHostCall("SendMouseClickEvent");
  CloseOpenMove();
  CefRefPtr<BrowserImpl> self(this);
  CefMouseEvent copy(event);
  RunOnUi([self, copy, type, mouseUp, clickCount] {
    self->MouseButton(copy, type, mouseUp, clickCount);
  });
}

// Moves coalesce, as Chromium's input queue does: while a move waits for the
// UI thread, later moves replace its position instead of queueing behind
// it. Any other input closes the waiting move, so that order is kept.
void BrowserImpl::SendMouseMoveEvent(const CefMouseEvent& event,
                                     bool mouseLeave) {
  LogHostCall("SendMouseMoveEvent");
  std::shared_ptr<PendingMove> move;
  {
    std::lock_guard<Lock> guard(input_lock_);
    // With moves to 10, 20 and 30 arriving before the UI thread gets to run, the first queues a
    // task and the other two overwrite its position, so the page hears a single mousemove at 30.
    if (open_move_ && !mouseLeave) {
      open_move_->event = event;
      return;
    }
    move = std::make_shared<PendingMove>();
    move->event = event;
    move->leave = mouseLeave;
    // A leave is not left open, so later moves cannot overwrite it. Clearing the pointer also
    // closes a waiting move, which keeps its last position and is delivered before the leave.
    open_move_ = mouseLeave ? nullptr : move;
  }
  CefRefPtr<BrowserImpl> self(this);
  // input_lock_ has been released by now, as it must be: on TID_UI the task runs right here and
  // takes the lock itself.
  RunOnUi([self, move] {
    CefMouseEvent event;
    {
      std::lock_guard<Lock> guard(self->input_lock_);
      // The pointer is cleared just when it is still this move. If other input closed this one and
      // a newer move has opened since, clearing it would end the newer move's merging too early.
      if (self->open_move_ == move)
        self->open_move_ = nullptr;
      // Read under the lock because another thread may have been replacing the position until now.
      // Once the move is no longer open, nothing writes to it.
      event = move->event;
    }
    self->MouseMove(event, move->leave);
  });
}

// This drops the pointer, not the move: its queued task shares ownership and still delivers the
// last position it was given.
void BrowserImpl::CloseOpenMove() {
  std::lock_guard<Lock> guard(input_lock_);
  open_move_ = nullptr;
}

void BrowserImpl::SendMouseWheelEvent(const CefMouseEvent& event, int deltaX,
                                      int deltaY) {
  LogHostCall("SendMouseWheelEvent");
  CloseOpenMove();
  CefRefPtr<BrowserImpl> self(this);
  CefMouseEvent copy(event);
  RunOnUi([self, copy, deltaX, deltaY] {
    self->MouseWheel(copy, deltaX, deltaY);
  });
}

void BrowserImpl::SendCaptureLostEvent() {
  LogHostCall("SendCaptureLostEvent");
  CloseOpenMove();
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self] {
    // The view no longer sees the mouse: a press in progress ends there,
    // without a click.
    int held = self->mouse_buttons_down_;
    // Cleared before the events go out, so later events no longer report these buttons as held.
    // With left and right down the old mask is 5, and the loop sends a mouseup for button 0 and
    // one for button 2.
    self->mouse_buttons_down_ = 0;
    const double factor = ZoomFactor(self->zoom_level_);
    for (int button = 0; button < 3; ++button) {
      if (held & (1 << button)) {
        self->DispatchToPage(self->main_frame_,
                             MousePageEvent("mouseup", CefMouseEvent(), factor,
                                            button, 0, 0),
                             nullptr);
      }
    }
  });
}

// Reached on TID_UI both from SendMouseClickEvent and from the window's messages, so
// mouse_buttons_down_ is used without a lock.
void BrowserImpl::MouseButton(const CefMouseEvent& event,
                              MouseButtonType type, bool mouse_up,
                              int click_count) {
  if (destruction_state_ != kNone)
    return;
  const int button = type == MBT_MIDDLE ? 1 : type == MBT_RIGHT ? 2 : 0;
  // The mask changes before the event is built, as the DOM expects: pressing left alone reports
  // buttons 1, and releasing it reports buttons 0.
  if (mouse_up)
    mouse_buttons_down_ &= ~(1 << button);
  else
    mouse_buttons_down_ |= 1 << button;
  const double factor = ZoomFactor(zoom_level_);
  const int buttons = ButtonsMask(mouse_buttons_down_);
  CefRefPtr<FrameImpl> frame = main_frame_;
  DispatchToPage(frame,
                 MousePageEvent(mouse_up ? "mouseup" : "mousedown", event,
                                factor, button, buttons, click_count),
                 nullptr);
  if (!mouse_up)
    return;
  // The order is mouseup, click, dblclick. A release with click_count 2 yields all three, while
  // one with click_count 1 or 3 stops after click and passes the count on as detail. The events
  // are posted one after another without waiting for the page's answers.
  if (button == 0) {
    DispatchToPage(frame,
                   MousePageEvent("click", event, factor, 0, buttons,
                                  click_count),
                   nullptr);
    if (click_count == 2) {
      DispatchToPage(frame,
                     MousePageEvent("dblclick", event, factor, 0, buttons, 2),
                     nullptr);
    }
  } else if (button == 2) {
    // The page may keep the menu from opening.
    CefRefPtr<BrowserImpl> self(this);
    // Kept in view pixels, unlike the zoom-adjusted position the page receives, and copied because
    // |event| is gone when the answer comes back.
    const int x = event.x, y = event.y;
    DispatchToPage(frame,
                   MousePageEvent("contextmenu", event, factor, 2, buttons,
                                  click_count),
                   [self, frame, x, y](const PageEventResult& result) {
                     if (!result.default_prevented)
                       self->ShowContextMenu(frame, x, y);
                   });
  }
}

void BrowserImpl::MouseMove(const CefMouseEvent& event, bool mouse_leave) {
  if (destruction_state_ != kNone)
    return;
  // No button changed, so button and detail are 0; what is held during a drag shows in the buttons
  // mask alone.
  DispatchToPage(main_frame_,
                 MousePageEvent(mouse_leave ? "mouseleave" : "mousemove",
                                event, ZoomFactor(zoom_level_), 0,
                                ButtonsMask(mouse_buttons_down_), 0),
                 nullptr);
}

// DOM wheel deltas count the other way round: scrolling up is negative.
void BrowserImpl::MouseWheel(const CefMouseEvent& event, int delta_x,
                             int delta_y) {
  if (destruction_state_ != kNone)
    return;
  PageEvent wheel = MousePageEvent("wheel", event, ZoomFactor(zoom_level_), 0,
                                   ButtonsMask(mouse_buttons_down_), 0);
  // One wheel notch up is a delta_y of 120: the page hears deltaY -120 and, in the older field,
  // wheelDeltaY 120. A deltaMode of 0 tells it that the deltas are in pixels.
  wheel.Int("deltaX", -delta_x).Int("deltaY", -delta_y)
      .Int("wheelDeltaX", delta_x).Int("wheelDeltaY", delta_y)
      .Int("deltaMode", 0);
  DispatchToPage(main_frame_, wheel, nullptr);
}

// ---------------------------------------------------------------------------
// Focus.

void BrowserImpl::SetFocus(bool focus) {
  LogHostCall("SetFocus");
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self, focus] { self->FocusBrowser(focus); });
}

// Unlike SetFocus, this reports a change that has already happened: OnSetFocus is not asked and
// the Win32 focus is not moved.
void BrowserImpl::SendFocusEvent(bool setFocus) {
  LogHostCall("SendFocusEvent");
  CloseOpenMove();
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self, setFocus] {
    if (self->destruction_state_ != kNone)
      return;
    if (setFocus)
      self->GotFocus();
    else
      self->LostFocus();
  });
}

// A windowed browser takes the Win32 focus, and hears of it through its
// window's WM_SETFOCUS; the focus handler may refuse first.
void BrowserImpl::FocusBrowser(bool focus) {
  if (destruction_state_ != kNone)
    return;
  // Giving up focus cannot be refused, and it leaves the Win32 focus where it is.
  if (!focus) {
    LostFocus();
    return;
  }
  CefRefPtr<CefFocusHandler> handler =
      client_.get() ? client_->GetFocusHandler() : NULL;
  if (handler.get() && handler->OnSetFocus(this, FOCUS_SOURCE_SYSTEM))
    return;
  // ::SetFocus delivers WM_SETFOCUS before it returns, so GotFocus may already have run inside the
  // call. For a windowless browser, or a window that already has the focus, no such message comes
  // and the direct call below does the work.
  HWND hwnd = hwnd_.load();
  if (!windowless_ && hwnd && !window_destroyed_ && ::GetFocus() != hwnd)
    ::SetFocus(hwnd);
  GotFocus();  // Nothing more when WM_SETFOCUS did it.
}

void BrowserImpl::GotFocus() {
  {
    // The flag is tested and set in one step, so repeated notices give one event. The lock ends
    // with this block because OnGotFocus runs application code and FocusedFrameImpl takes lock_
    // itself.
    std::lock_guard<Lock> guard(lock_);
    if (focused_)
      return;
    focused_ = true;
  }
  if (CefRefPtr<CefFocusHandler> handler =
          client_.get() ? client_->GetFocusHandler() : NULL)
    handler->OnGotFocus(this);
  PageEvent event("focus", "window");
  event.cancelable = false;
  DispatchToPage(FocusedFrameImpl(), event, nullptr);
}

// Mirrors GotFocus, except that no client handler is told. A second loss in a row returns early,
// so each blur follows a focus.
void BrowserImpl::LostFocus() {
  {
    std::lock_guard<Lock> guard(lock_);
    if (!focused_)
      return;
    focused_ = false;
  }
  PageEvent event("blur", "window");
  event.cancelable = false;
  DispatchToPage(FocusedFrameImpl(), event, nullptr);
}

// ---------------------------------------------------------------------------
// The view: visibility, size, screen, paint.

void BrowserImpl::WasHidden(bool hidden) {
  LogHostCall("WasHidden");
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self, hidden] {
    {
      std::lock_guard<Lock> guard(self->lock_);
      // Repeating the current state sends no event, so the page hears visibilitychange just for
      // real changes.
      if (self->hidden_ == hidden || self->destruction_state_ != kNone)
        return;
      self->hidden_ = hidden;
    }
    // The page's state changes with the event, in order with the others.
    PageEvent event("visibilitychange", "document");
    // Like the focus, blur and resize events, this one reports a fact, so script cannot prevent
    // it.
    event.cancelable = false;
    event.Bool("__hidden", hidden);
    self->DispatchToPage(self->main_frame_, event, nullptr);
    if (!hidden)
      self->InvalidateWindow();
  });
}

void BrowserImpl::WasResized() {
  LogHostCall("WasResized");
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self] { self->ViewChanged(); });
}

void BrowserImpl::NotifyScreenInfoChanged() {
  LogHostCall("NotifyScreenInfoChanged");
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self] { self->ViewChanged(); });
}

void BrowserImpl::Invalidate(PaintElementType type) {
  LogHostCall("Invalidate");
  CefRefPtr<BrowserImpl> self(this);
  RunOnUi([self] { self->InvalidateWindow(); });
}

void BrowserImpl::NotifyMoveOrResizeStarted() {
  LogHostCall("NotifyMoveOrResizeStarted");
}

// The page is laid out again for the view's size and zoom: a windowless
// view asks its render handler for the size; script hears "resize".
void BrowserImpl::ViewChanged() {
  if (destruction_state_ != kNone)
    return;
  // Only a windowless view stores its size; a windowed one is measured from its window in
  // ViewState. The new size is stored before "resize" is posted, so a listener that asks for it
  // does not get the old one.
  if (windowless_) {
    CefRefPtr<CefRenderHandler> handler =
        client_.get() ? client_->GetRenderHandler() : NULL;
    // Stays empty without a render handler, which makes the view 0 by 0. The handler is called
    // before lock_ is taken, so it may call back into the browser.
    CefRect rect;
    if (handler.get())
      handler->GetViewRect(this, rect);
    std::lock_guard<Lock> guard(lock_);
    view_width_ = rect.width;
    view_height_ = rect.height;
  }
  PageEvent event("resize", "window");
  event.cancelable = false;
  DispatchToPage(main_frame_, event, nullptr);
  InvalidateWindow();
}

// Answers by number: 0 width, 1 height, 2 zoom factor, 3 hidden, 4 focused; other numbers give 0.
// Sizes are in page units, as mouse positions are: 1000 pixels at zoom level 1 give floor(1000 /
// 1.2) = 833. A windowed browser without a window yet reports a size of 0.
double BrowserImpl::ViewState(int which) {
  HWND hwnd = hwnd_.load();
  RECT client = {};
  if (!windowless_ && hwnd)
    GetClientRect(hwnd, &client);
  std::lock_guard<Lock> guard(lock_);
  const double factor = ZoomFactor(zoom_level_);
  const int width = windowless_ ? view_width_ : client.right - client.left;
  const int height = windowless_ ? view_height_ : client.bottom - client.top;
  switch (which) {
    case 0: return std::floor(width / factor);
    case 1: return std::floor(height / factor);
    case 2: return factor;
    case 3: return hidden_ ? 1 : 0;
    case 4: return focused_ ? 1 : 0;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// The browser window's input messages.

bool BrowserImpl::OnWindowInput(HWND hwnd, UINT message, WPARAM wparam,
                                LPARAM lparam) {
  // True means the message has been dealt with here; false leaves it to further processing, as for
  // system keys, WM_SIZE and messages not listed. These cases call the internal handlers directly,
  // not the Send methods, so they neither merge moves nor close an open one.
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR: {
      CefKeyEvent event;
      const bool is_char = message == WM_CHAR || message == WM_SYSCHAR;
      event.type = is_char ? KEYEVENT_CHAR
                   : (message == WM_KEYUP || message == WM_SYSKEYUP)
                       ? KEYEVENT_KEYUP
                       : KEYEVENT_RAWKEYDOWN;
      // For WM_CHAR and WM_SYSCHAR wparam holds a character, not a virtual key, which is why it is
      // also stored in the character fields below.
      event.windows_key_code = static_cast<int>(wparam);
      event.native_key_code = static_cast<int>(lparam);
      event.is_system_key = message == WM_SYSKEYDOWN ||
                            message == WM_SYSKEYUP || message == WM_SYSCHAR;
      if (is_char) {
        event.character = static_cast<char16>(wparam);
        event.unmodified_character = static_cast<char16>(wparam);
      }
      event.modifiers = KeyboardModifiers();
      MSG msg = {hwnd, message, wparam, lparam, GetMessageTime(), {}};
      HandleKeyEvent(event, &msg);
      // System keys still reach the system (Alt+F4, the window menu).
      return !event.is_system_key;
    }
    // ::SetFocus delivers WM_SETFOCUS at once, so the page's focus event is posted ahead of the
    // mousedown. The button-up cases enter below this and leave the focus alone.
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
      ::SetFocus(hwnd);  // A click focuses the browser, as in a browser.
      // Fall through.
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP: {
      CefMouseEvent event;
      event.x = XOf(lparam);
      event.y = YOf(lparam);
      event.modifiers = MouseModifiers(wparam);
      MouseButtonType type =
          (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) ? MBT_LEFT
          : (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP)
              ? MBT_MIDDLE
              : MBT_RIGHT;
      const bool up = message == WM_LBUTTONUP || message == WM_MBUTTONUP ||
                      message == WM_RBUTTONUP;
      MouseButton(event, type, up, 1);
      return true;
    }
    // No merging is needed here: Windows itself folds waiting moves into one WM_MOUSEMOVE.
    case WM_MOUSEMOVE: {
      CefMouseEvent event;
      event.x = XOf(lparam);
      event.y = YOf(lparam);
      event.modifiers = MouseModifiers(wparam);
      MouseMove(event, false);
      return true;
    }
    case WM_MOUSEWHEEL: {
      // Unlike the other mouse messages, WM_MOUSEWHEEL carries screen coordinates, so they are
      // converted to the client area first.
      POINT point = {XOf(lparam), YOf(lparam)};
      ScreenToClient(hwnd, &point);
      CefMouseEvent event;
      event.x = point.x;
      event.y = point.y;
      // The low word of wparam holds the key and button flags, the high word the signed wheel
      // distance, so each needs its own macro.
      event.modifiers = MouseModifiers(GET_KEYSTATE_WPARAM(wparam));
      MouseWheel(event, 0, GET_WHEEL_DELTA_WPARAM(wparam));
      return true;
    }
    case WM_SETFOCUS:
      GotFocus();
      return true;
    case WM_KILLFOCUS:
      LostFocus();
      return true;
    // The page is told of the new size, but the message is still reported as unhandled.
    case WM_SIZE:
      ViewChanged();
      return false;
  }
  return false;
}

}  // namespace engine
