// Browsers for the suites that need them: the runtime started once per test
// process through the library itself, a callback table whose slots record
// every call (slot, thread, copies of texts and integers, the lent handles'
// identifiers) into one thread-safe log, per-test answers of each slot, a
// parent window on the test thread, and helpers that create child browsers
// and close them again while this thread keeps pumping its messages.
//
// A suite links browser_support, builds with MAIN own and calls
// browser_fixture::StartRuntime() in its main before RUN_ALL_TESTS (see
// BrowserMain below).
#ifndef TESTS_SUPPORT_BROWSER_FIXTURE_H_
#define TESTS_SUPPORT_BROWSER_FIXTURE_H_

#include <windows.h>

#include <gtest/gtest.h>

#include <stdint.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_task.h"
#include "support/slot_index.h"
#include "zincaro.h"

namespace browser_fixture {

// One call of a callback slot, as the recording table saw it.
struct SlotCall {
  int slot = -1;
  DWORD thread = 0;  // Win32 thread id of the caller
  // The lent browser: its address and identifier (0 when the slot has none).
  ZincBrowser* browser = nullptr;
  int browser_id = 0;
  // The lent frame: its identifier and whether it is the main frame
  // (-1 / false when the slot has none).
  int64_t frame_id = -1;
  bool frame_is_main = false;
  // Text arguments in call order; nullopt for a null pointer.
  std::vector<std::optional<std::string>> texts;
  // Integer and bool arguments in call order (bools as the raw int).
  std::vector<int> ints;
  // The elements of a lent ZincStrVector (slots 4 and 25), read through
  // the vector exports, as ANSI text.
  std::vector<std::string> list;
  // Other lent addresses in call order (records, flags, callbacks).
  std::vector<void*> addresses;
  // ZincManagerGetCount() during the call (slots 9, 10 and 11 only).
  int registry_count = -1;
};

// Starts the runtime once for this process: binds the recording table and
// calls ZincDoWinMain with a null settings callback. Returns its result
// (1 in the browser process). Later calls return the first result.
int StartRuntime();

// The Win32 thread id of the test thread that started the runtime.
DWORD HostThread();

// A custom main for suites that need the runtime:
//   int main(int argc, char** argv) {
//     return browser_fixture::BrowserMain(argc, argv);
//   }
int BrowserMain(int argc, char** argv);

// The log.
std::vector<SlotCall> Calls();            // every call so far, in order
std::vector<SlotCall> Calls(int slot);    // the calls of one slot
std::vector<SlotCall> CallsFor(int slot, int browser_id);
size_t CallCount(int slot);
void ClearLog();

// Waits, pumping this thread's messages, until |done| holds; at most
// |timeout_ms|. The result of |done| at the end.
bool WaitFor(const std::function<bool()>& done, DWORD timeout_ms = 10000);

// Waits until slot |slot| has been called at least |count| times in total
// (for |browser_id| when it is not 0).
bool WaitForCalls(int slot, size_t count, int browser_id = 0,
                  DWORD timeout_ms = 10000);

// Per-test control of the table. Each slot starts bound and answering as a
// null slot would (false, and true for slot 21). Reset() restores that and
// clears every hook; the fixture class below calls it around each test.
void Reset();
// What slot |slot| returns to the library from now on (bool slots).
void SetResult(int slot, int result);
// Binds (true) or unbinds (false) slot |slot| of the library's table.
void SetBound(int slot, bool bound);
// Runs during every call of |slot| after the call was recorded, on the
// calling thread, before the slot returns.
void SetHook(int slot, std::function<void(const SlotCall&)> hook);
// Runs during slot 8 with CEF's lent records and flag; its result (when
// set) replaces the slot's configured result.
using PopupHook = std::function<void(ZincTypePf* features, ZincWindow* window,
                                     ZincTypeBs* settings,
                                     ZincBool8* no_javascript_access)>;
void SetPopupHook(PopupHook hook);

// A visible top-level window owned by the test thread, without children;
// given back by DestroyParentWindow or at Reset (and then kept for a later
// test).
HWND CreateParentWindow();
void DestroyParentWindow(HWND window);
// How many WM_CLOSE messages a parent window has received.
int CloseMessagesOf(HWND window);

// The browser window of |browser| (its host's window handle).
HWND WindowOf(const CefRefPtr<CefBrowser>& browser);

// Creates a child browser of |parent| at the rectangle through the
// library's creation exports (with |context_settings|, when given, for a
// request context of its own, and |settings| for the browser's) and waits
// for its slot 9. Null on failure.
CefRefPtr<CefBrowser> CreateChildBrowser(HWND parent,
                                         const std::string& url = "about:blank",
                                         int x = 0, int y = 0, int width = 320,
                                         int height = 240,
                                         ZincTypeRcs* context_settings = nullptr,
                                         ZincTypeBs* settings = nullptr);
// The browser that slot 9 announced with |browser_id|, as a new reference,
// for browsers the test did not create itself (popups). Null if none.
CefRefPtr<CefBrowser> TakeCreated(int browser_id);
// Waits for the end of a load of |browser|'s main frame beyond the first
// |loads_before| ones: slot 14 (or 15) for its main frame, then slot 12
// saying it stopped loading.
bool WaitForMainFrameLoad(const CefRefPtr<CefBrowser>& browser,
                          size_t loads_before);
size_t MainFrameLoads(int browser_id);

// Closes |browser| (CloseBrowser(force)) and waits until its slot 11 ran
// and the library has finished closing it (it is off the registry); drops
// the caller's reference. True when the browser closed.
bool CloseAndWait(CefRefPtr<CefBrowser>& browser, bool force = false);
// Waits until slot 11 ran for |browser_id| and the library has finished
// closing it.
bool WaitForClosed(int browser_id, DWORD timeout_ms = 10000);

// Live CEF objects of a type (cef_control::LiveObjectCount), waiting for the
// count to settle at |expected| when given.
int LiveCount(const char* type);
bool WaitForLiveCount(const char* type, int expected,
                      DWORD timeout_ms = 10000);

// Runs |task| on CEF's thread |thread| and waits (pumping) until it ran.
void RunOn(CefThreadId thread, std::function<void()> task);

// The fixture: resets the table before and after each test, and checks that
// each test leaves the live browser and frame counts where it found them.
class BrowserTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  int browsers_at_start_ = 0;
  int frames_at_start_ = 0;
};

}  // namespace browser_fixture

#endif  // TESTS_SUPPORT_BROWSER_FIXTURE_H_
