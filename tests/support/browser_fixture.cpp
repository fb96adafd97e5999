/*
 * Binds a recording function to the library's callback slots, starts the runtime once, and gives
 * tests the means to drive browsers and wait on what the slots saw. A slot runs on a CEF thread,
 * collects its arguments in a Recording and appends them to the shared log under one mutex; the
 * test thread polls copies of that log instead of being signalled. Results and hooks set by a test
 * travel the other way through the same locked record. StartRuntime must come first, as it binds
 * the table and registers the parent window class. Browser references move from slot 9 to the test
 * through TakeCreated, or are dropped by slot 11.
 */
#include "support/browser_fixture.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "control/cef_control.h"
#include "include/cef_frame.h"
#include "include/cef_task.h"
#include "support/function_task.h"
#include "support/test_support.h"

namespace browser_fixture {

namespace {

constexpr int kSlots = ZINC_CALLBACK_SLOT_COUNT;

// Everything the recording slots share; they run on CEF's threads.
struct Recorder {
  // Guards the members below. It is not recursive, so hooks must run without it: a hook may itself
  // call SetResult or Calls.
  std::mutex lock;
  // Grows until ClearLog. Calls stand in the order in which their Finish took the lock, so a
  // nested call made inside a hook comes after the call whose hook made it.
  std::vector<SlotCall> log;
  int results[kSlots] = {};
  std::function<void(const SlotCall&)> hooks[kSlots];
  PopupHook popup_hook;
  // Browsers announced by slot 9 and not yet taken or closed, one
  // reference each.
  std::map<int, CefRefPtr<CefBrowser>> created;
} g_recorder;

ZincCallbackTable g_full_table;   // every slot bound to its recorder
bool g_bound[kSlots];             // test thread only
// Stays -1 until ZincDoWinMain has returned; later calls of StartRuntime hand out the stored
// value.
int g_start_result = -1;
// Zero until StartRuntime runs, which also makes it the mark that start-up was already tried.
DWORD g_host_thread = 0;

// Windows made by CreateParentWindow and their WM_CLOSE counts; test thread.
std::map<HWND, int> g_parent_windows;
// Parent windows no test uses at the moment. They are kept for the next
// test rather than destroyed: under Wine without a window manager, taking a
// top-level window off the screen waits two seconds for the X server.
std::vector<HWND> g_spare_parents;

// Callers must hold the recorder's lock once CEF's threads run; StartRuntime calls it earlier and
// needs none.
void DefaultResults(int* results) {
  for (int i = 0; i < kSlots; ++i)
    results[i] = 0;
  // A null slot 21 lets every request continue.
  results[ZINC_SLOT_INDEX(OnBeforeResourceLoad)] = 1;
}

// Binds a fresh copy of the full table with the unbound slots nulled, so unbinding a slot never
// loses its recorder. The table is walked as an array of kSlots pointers, which relies on it
// holding nothing but one pointer per slot, in slot order.
void Rebind() {
  ZincCallbackTable table = g_full_table;
  void** slots = reinterpret_cast<void**>(&table);
  for (int i = 0; i < kSlots; ++i) {
    if (!g_bound[i])
      slots[i] = nullptr;
  }
  ZincBind(&table);
}

// Keeps a null pointer apart from an empty text, since tests check which of the two a slot was
// given. The text is copied because the log outlives the callback.
std::optional<std::string> TextOf(const char* text) {
  if (!text)
    return std::nullopt;
  return std::string(text);
}

// A call being recorded: the slots fill in their arguments, then Finish logs
// the call and runs the slot's hook.
class Recording {
 public:
  // The thread is taken here, so a Recording must be made on the thread the slot was called on.
  explicit Recording(int slot) {
    call_.slot = slot;
    call_.thread = GetCurrentThreadId();
  }
  Recording& Browser(ZincBrowser* browser) {
    call_.browser = browser;
    if (browser)
      call_.browser_id =
          reinterpret_cast<CefBrowser*>(browser)->GetIdentifier();
    // The registry count is read only for the three life-span slots, and at once, so it shows the
    // library's list as it stood during the callback rather than when the test looks.
    if (call_.slot == ZINC_SLOT_INDEX(OnAfterCreated) ||
        call_.slot == ZINC_SLOT_INDEX(DoClose) ||
        call_.slot == ZINC_SLOT_INDEX(OnBeforeClose))
      call_.registry_count = ZincManagerGetCount();
    return *this;
  }
  Recording& Frame(ZincFrame* frame) {
    if (frame) {
      CefFrame* f = reinterpret_cast<CefFrame*>(frame);
      call_.frame_id = f->GetIdentifier();
      call_.frame_is_main = f->IsMain();
    }
    return *this;
  }
  // Texts, ints and addresses go to separate lists, each in the order of the calls. A test
  // therefore finds an argument by its position among those of its kind: for OnConsoleMessage,
  // ints[0] is the level and ints[1] the line, though two texts lie between them. Reordering a
  // recorder's chain changes these positions.
  Recording& Text(const char* text) {
    call_.texts.push_back(TextOf(text));
    return *this;
  }
  Recording& Int(int value) {
    call_.ints.push_back(value);
    return *this;
  }
  // Only the pointer is kept, for comparing or for use by a hook while the callback is still
  // running; the log does not keep the object alive.
  Recording& Address(const void* address) {
    call_.addresses.push_back(const_cast<void*>(address));
    return *this;
  }
  Recording& List(ZincStrVector* list) {
    int count = ZincStrVectorGetBound(list);
    for (int i = 0; i < count; ++i) {
      // The first call, without a buffer, asks for the length; the second fills a string of
      // exactly that size. An element of length 0 is logged as an empty text, so positions in the
      // list still match.
      int length = ZincStrVectorGetElementA(list, i, nullptr, 0);
      std::string text(static_cast<size_t>(length), '\0');
      if (length > 0)
        ZincStrVectorGetElementA(list, i, &text[0], length);
      call_.list.push_back(text);
    }
    return *this;
  }
  // Logs the call, runs its hook and returns the slot's configured result.
  int Finish() {
    // Hook and result are copied under the lock and the hook runs after its release. The result is
    // fixed before the hook runs, so a SetResult made inside the hook counts from the next call
    // on. The call is logged before its hook runs: a test woken by the log can't assume that the
    // hook has finished.
    std::function<void(const SlotCall&)> hook;
    int result;
    {
      std::lock_guard<std::mutex> guard(g_recorder.lock);
      g_recorder.log.push_back(call_);
      hook = g_recorder.hooks[call_.slot];
      result = g_recorder.results[call_.slot];
    }
    if (hook)
      hook(call_);
    return result;
  }
  const SlotCall& call() const { return call_; }

 private:
  SlotCall call_;
};

// The recording slots, one per table entry.

void ZINC_CALLBACK RecordCommandLine(const char* type, ZincCommandLine* cl) {
  Recording(ZINC_SLOT_INDEX(OnBeforeCommandLineProcessing))
      .Text(type)
      .Address(cl)
      .Finish();
}
void ZINC_CALLBACK RecordContextInitialized() {
  Recording(ZINC_SLOT_INDEX(OnContextInitialized)).Finish();
}
void ZINC_CALLBACK RecordAddressChange(ZincBrowser* b, ZincFrame* f,
                                       const char* url) {
  Recording(ZINC_SLOT_INDEX(OnAddressChange))
      .Browser(b)
      .Frame(f)
      .Text(url)
      .Finish();
}
void ZINC_CALLBACK RecordTitleChange(ZincBrowser* b, const char* title) {
  Recording(ZINC_SLOT_INDEX(OnTitleChange)).Browser(b).Text(title).Finish();
}
void ZINC_CALLBACK RecordFaviconURLChange(ZincBrowser* b, ZincStrVector* l) {
  Recording(ZINC_SLOT_INDEX(OnFaviconURLChange))
      .Browser(b)
      .Address(l)
      .List(l)
      .Finish();
}
void ZINC_CALLBACK RecordFullscreenModeChange(ZincBrowser* b, ZincBool on) {
  Recording(ZINC_SLOT_INDEX(OnFullscreenModeChange))
      .Browser(b)
      .Int(on)
      .Finish();
}
void ZINC_CALLBACK RecordTooltip(ZincBrowser* b, const char* text) {
  Recording(ZINC_SLOT_INDEX(OnTooltip)).Browser(b).Text(text).Finish();
}
ZincBool ZINC_CALLBACK RecordConsoleMessage(ZincBrowser* b, int level,
                                            const char* message,
                                            const char* source, int line) {
  return Recording(ZINC_SLOT_INDEX(OnConsoleMessage))
      .Browser(b)
      .Int(level)
      .Text(message)
      .Text(source)
      .Int(line)
      .Finish();
}
ZincBool ZINC_CALLBACK RecordBeforePopup(
    ZincBrowser* b, ZincFrame* f, const char* url, const char* name,
    int disposition, ZincBool gesture, ZincTypePf* features,
    ZincWindow* window, ZincTypeBs* settings, ZincBool8* no_js) {
  PopupHook hook;
  {
    std::lock_guard<std::mutex> guard(g_recorder.lock);
    hook = g_recorder.popup_hook;
  }
  // The hook edits the records before the call is logged, so a waiting test
  // never looks at a popup whose records are still being changed.
  if (hook)
    hook(features, window, settings, no_js);
  // The value behind no_js is read after the popup hook, so the log shows what the hook left
  // there; -1 stands for a null pointer.
  return Recording(ZINC_SLOT_INDEX(OnBeforePopup))
      .Browser(b)
      .Frame(f)
      .Text(url)
      .Text(name)
      .Int(disposition)
      .Int(gesture)
      .Int(no_js ? *no_js : -1)
      .Address(features)
      .Address(window)
      .Address(settings)
      .Address(no_js)
      .Finish();
}
void ZINC_CALLBACK RecordAfterCreated(ZincBrowser* b) {
  Recording r(ZINC_SLOT_INDEX(OnAfterCreated));
  r.Browser(b);
  {
    // The reference is stored before Finish logs the call. CreateChildBrowser waits for the log
    // entry and then calls TakeCreated, which would find nothing if the order were reversed.
    std::lock_guard<std::mutex> guard(g_recorder.lock);
    g_recorder.created[r.call().browser_id] = reinterpret_cast<CefBrowser*>(b);
  }
  r.Finish();
}
ZincBool ZINC_CALLBACK RecordDoClose(ZincBrowser* b) {
  return Recording(ZINC_SLOT_INDEX(DoClose)).Browser(b).Finish();
}
void ZINC_CALLBACK RecordBeforeClose(ZincBrowser* b) {
  Recording r(ZINC_SLOT_INDEX(OnBeforeClose));
  r.Browser(b).Finish();
  // Declared outside the locked block so that a last reference is released after the lock is. A
  // browser the test has already taken has no entry here and stays alive until the test lets go of
  // it.
  CefRefPtr<CefBrowser> dropped;
  {
    std::lock_guard<std::mutex> guard(g_recorder.lock);
    auto entry = g_recorder.created.find(r.call().browser_id);
    if (entry != g_recorder.created.end()) {
      dropped = entry->second;
      g_recorder.created.erase(entry);
    }
  }
}
void ZINC_CALLBACK RecordLoadingStateChange(ZincBrowser* b, ZincBool loading,
                                            ZincBool back, ZincBool forward) {
  Recording(ZINC_SLOT_INDEX(OnLoadingStateChange))
      .Browser(b)
      .Int(loading)
      .Int(back)
      .Int(forward)
      .Finish();
}
void ZINC_CALLBACK RecordLoadStart(ZincBrowser* b, ZincFrame* f, int zero) {
  Recording(ZINC_SLOT_INDEX(OnLoadStart))
      .Browser(b)
      .Frame(f)
      .Int(zero)
      .Finish();
}
void ZINC_CALLBACK RecordLoadEnd(ZincBrowser* b, ZincFrame* f, int status) {
  Recording(ZINC_SLOT_INDEX(OnLoadEnd))
      .Browser(b)
      .Frame(f)
      .Int(status)
      .Finish();
}
void ZINC_CALLBACK RecordLoadError(ZincBrowser* b, ZincFrame* f, int code,
                                   const char* text, const char* url) {
  Recording(ZINC_SLOT_INDEX(OnLoadError))
      .Browser(b)
      .Frame(f)
      .Int(code)
      .Text(text)
      .Text(url)
      .Finish();
}
void ZINC_CALLBACK RecordContextCreated(ZincBrowser* b) {
  Recording(ZINC_SLOT_INDEX(OnContextCreated)).Browser(b).Finish();
}
void ZINC_CALLBACK RecordContextReleased(ZincBrowser* b) {
  Recording(ZINC_SLOT_INDEX(OnContextReleased)).Browser(b).Finish();
}
ZincBool ZINC_CALLBACK RecordAccessorGet(const char* object, const char* name,
                                         ZincV8Value* result) {
  return Recording(ZINC_SLOT_INDEX(V8AccessorGet))
      .Text(object)
      .Text(name)
      .Address(result)
      .Finish();
}
ZincBool ZINC_CALLBACK RecordAccessorSet(const char* object, const char* name,
                                         ZincV8Value* value) {
  return Recording(ZINC_SLOT_INDEX(V8AccessorSet))
      .Text(object)
      .Text(name)
      .Address(value)
      .Finish();
}
ZincBool ZINC_CALLBACK RecordHandlerExecute(const char* object,
                                            const char* name, int count,
                                            ZincV8Value* arguments,
                                            ZincV8Value* result) {
  return Recording(ZINC_SLOT_INDEX(V8HandlerExecute))
      .Text(object)
      .Text(name)
      .Int(count)
      .Address(arguments)
      .Address(result)
      .Finish();
}
ZincBool ZINC_CALLBACK RecordBeforeResourceLoad(ZincBrowser* b, ZincFrame* f,
                                                ZincRequest* request,
                                                int* capture) {
  // The capture value is read on entry, before a hook can change it; -1 stands for a null pointer.
  return Recording(ZINC_SLOT_INDEX(OnBeforeResourceLoad))
      .Browser(b)
      .Frame(f)
      .Address(request)
      .Address(capture)
      .Int(capture ? *capture : -1)
      .Finish();
}
void ZINC_CALLBACK RecordResourceRedirect(ZincBrowser* b, ZincFrame* f,
                                          ZincRequest* request,
                                          ZincUrlSetter setter, void* context) {
  Recording(ZINC_SLOT_INDEX(OnResourceRedirect))
      .Browser(b)
      .Frame(f)
      .Address(request)
      .Address(reinterpret_cast<void*>(setter))
      .Address(context)
      .Finish();
}
void ZINC_CALLBACK RecordResourceLoadComplete(ZincBrowser* b, ZincFrame* f,
                                              ZincRequest* request,
                                              ZincResponse* response,
                                              int status, long long length,
                                              ZincCapturedBody* body) {
  Recording(ZINC_SLOT_INDEX(OnResourceLoadComplete))
      .Browser(b)
      .Frame(f)
      .Address(request)
      .Address(response)
      .Int(status)
      .Int(static_cast<int>(length))
      .Address(body)
      .Finish();
}
ZincBool ZINC_CALLBACK RecordJSDialog(ZincBrowser* b, const char* origin,
                                      const char* lang, int type,
                                      const char* message,
                                      const char* prompt,
                                      ZincJSDialogCallback* callback) {
  return Recording(ZINC_SLOT_INDEX(OnJSDialog))
      .Browser(b)
      .Text(origin)
      .Text(lang)
      .Int(type)
      .Text(message)
      .Text(prompt)
      .Address(callback)
      .Finish();
}
ZincBool ZINC_CALLBACK RecordFileDialog(ZincBrowser* b, int mode,
                                        const char* title, const char* path,
                                        ZincStrVector* filters, int selected,
                                        ZincFileDialogCallback* callback) {
  return Recording(ZINC_SLOT_INDEX(OnFileDialog))
      .Browser(b)
      .Int(mode)
      .Text(title)
      .Text(path)
      .List(filters)
      .Int(selected)
      .Address(filters)
      .Address(callback)
      .Finish();
}
ZincBool ZINC_CALLBACK RecordPreKeyEvent(ZincBrowser* b, ZincKeyEvent* event,
                                         ZincBool8* shortcut) {
  Recording r(ZINC_SLOT_INDEX(OnPreKeyEvent));
  r.Browser(b);
  // A null event adds no ints at all, while its null address is still logged. Otherwise the eight
  // fields follow in this order, so ints[2] is the Windows key code and ints[5] the character.
  if (event) {
    r.Int(event->type).Int(static_cast<int>(event->modifiers))
        .Int(event->windows_key_code).Int(event->native_key_code)
        .Int(event->is_system_key).Int(event->character)
        .Int(event->unmodified_character).Int(event->focus_on_editable_field);
  }
  return r.Address(event).Address(shortcut).Finish();
}
void ZINC_CALLBACK RecordBeforeDownload(ZincBrowser* b, ZincDownloadItem* item,
                                        const char* name,
                                        ZincBeforeDownloadCallback* callback) {
  Recording(ZINC_SLOT_INDEX(OnBeforeDownload))
      .Browser(b)
      .Address(item)
      .Text(name)
      .Address(callback)
      .Finish();
}
void ZINC_CALLBACK RecordDownloadUpdated(ZincBrowser* b,
                                         ZincDownloadItem* item,
                                         ZincDownloadItemCallback* callback) {
  Recording(ZINC_SLOT_INDEX(OnDownloadUpdated))
      .Browser(b)
      .Address(item)
      .Address(callback)
      .Finish();
}
ZincBool ZINC_CALLBACK RecordRunContextMenu(ZincBrowser* b, ZincFrame* f,
                                            int x, int y) {
  return Recording(ZINC_SLOT_INDEX(RunContextMenu))
      .Browser(b)
      .Frame(f)
      .Int(x)
      .Int(y)
      .Finish();
}
ZincBool ZINC_CALLBACK RecordAuthCredentials(ZincBrowser* b, ZincFrame* f,
                                             ZincBool proxy, const char* host,
                                             int port, const char* realm,
                                             const char* scheme,
                                             ZincAuthCallback* callback) {
  return Recording(ZINC_SLOT_INDEX(GetAuthCredentials))
      .Browser(b)
      .Frame(f)
      .Int(proxy)
      .Text(host)
      .Int(port)
      .Text(realm)
      .Text(scheme)
      .Address(callback)
      .Finish();
}

// Slots without a recorder stay null from the zeroed table, whatever g_bound says of them, so a
// slot added to the table needs its recorder assigned here too.
ZincCallbackTable FullTable() {
  ZincCallbackTable t = {};
  t.OnBeforeCommandLineProcessing = RecordCommandLine;
  t.OnContextInitialized = RecordContextInitialized;
  t.OnAddressChange = RecordAddressChange;
  t.OnTitleChange = RecordTitleChange;
  t.OnFaviconURLChange = RecordFaviconURLChange;
  t.OnFullscreenModeChange = RecordFullscreenModeChange;
  t.OnTooltip = RecordTooltip;
  t.OnConsoleMessage = RecordConsoleMessage;
  t.OnBeforePopup = RecordBeforePopup;
  t.OnAfterCreated = RecordAfterCreated;
  t.DoClose = RecordDoClose;
  t.OnBeforeClose = RecordBeforeClose;
  t.OnLoadingStateChange = RecordLoadingStateChange;
  t.OnLoadStart = RecordLoadStart;
  t.OnLoadEnd = RecordLoadEnd;
  t.OnLoadError = RecordLoadError;
  t.OnContextCreated = RecordContextCreated;
  t.OnContextReleased = RecordContextReleased;
  t.V8AccessorGet = RecordAccessorGet;
  t.V8AccessorSet = RecordAccessorSet;
  t.V8HandlerExecute = RecordHandlerExecute;
  t.OnBeforeResourceLoad = RecordBeforeResourceLoad;
  t.OnResourceRedirect = RecordResourceRedirect;
  t.OnResourceLoadComplete = RecordResourceLoadComplete;
  t.OnJSDialog = RecordJSDialog;
  t.OnFileDialog = RecordFileDialog;
  t.OnPreKeyEvent = RecordPreKeyEvent;
  t.OnBeforeDownload = RecordBeforeDownload;
  t.OnDownloadUpdated = RecordDownloadUpdated;
  t.RunContextMenu = RecordRunContextMenu;
  t.GetAuthCredentials = RecordAuthCredentials;
  return t;
}

LRESULT CALLBACK ParentWindowProc(HWND window, UINT message, WPARAM wparam,
                                  LPARAM lparam) {
  if (message == WM_CLOSE) {
    // Only windows in use are counted; a spare one swallows the message without a count. Windows
    // runs this procedure on the thread that made the window, which is why the map needs no lock,
    // and posted messages arrive only while that thread handles its queue.
    auto entry = g_parent_windows.find(window);
    if (entry != g_parent_windows.end())
      ++entry->second;
    return 0;  // parents close only through DestroyParentWindow
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

const wchar_t kParentClass[] = L"ZincTestParent";

}  // namespace

// Runs the start-up once per process: a second call returns the first result, also when that start
// failed.
int StartRuntime() {
  if (g_host_thread)
    return g_start_result;
  g_host_thread = GetCurrentThreadId();
  g_full_table = FullTable();
  for (bool& bound : g_bound)
    bound = true;
  DefaultResults(g_recorder.results);
  // Must come before ZincDoWinMain, because slot 0 already runs inside that call.
  Rebind();
  g_start_result = ZincDoWinMain(nullptr);

  WNDCLASSW wc = {};
  wc.lpfnWndProc = ParentWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kParentClass;
  // Win32 takes a system colour index plus one in place of a brush handle, so that index 0 differs
  // from no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassW(&wc);
  // Slot 1 tells that CEF's context is ready for browsers.
  WaitForCalls(ZINC_SLOT_INDEX(OnContextInitialized), 1);
  return g_start_result;
}

DWORD HostThread() { return g_host_thread; }

int BrowserMain(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // A result of 1 means that this is the browser process and it started; with anything else no
  // test runs and the process exits with 1.
  if (StartRuntime() != 1) {
    fprintf(stderr, "the runtime did not start\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}

// Returns a copy, so the caller can walk it while CEF's threads go on logging.
std::vector<SlotCall> Calls() {
  std::lock_guard<std::mutex> guard(g_recorder.lock);
  return g_recorder.log;
}

std::vector<SlotCall> Calls(int slot) {
  std::vector<SlotCall> calls;
  std::lock_guard<std::mutex> guard(g_recorder.lock);
  for (const SlotCall& call : g_recorder.log) {
    if (call.slot == slot)
      calls.push_back(call);
  }
  return calls;
}

std::vector<SlotCall> CallsFor(int slot, int browser_id) {
  std::vector<SlotCall> calls;
  std::lock_guard<std::mutex> guard(g_recorder.lock);
  for (const SlotCall& call : g_recorder.log) {
    if (call.slot == slot && call.browser_id == browser_id)
      calls.push_back(call);
  }
  return calls;
}

size_t CallCount(int slot) {
  size_t count = 0;
  std::lock_guard<std::mutex> guard(g_recorder.lock);
  for (const SlotCall& call : g_recorder.log)
    count += call.slot == slot;
  return count;
}

// Clears the log only; references in the created map stay. Counts taken earlier, such as the
// loads_before given to WaitForMainFrameLoad, no longer fit afterwards: with 2 from the old log,
// three new loads would be needed.
void ClearLog() {
  std::lock_guard<std::mutex> guard(g_recorder.lock);
  g_recorder.log.clear();
}

bool WaitFor(const std::function<bool()>& done, DWORD timeout_ms) {
  return test_support::WaitUntil(done, timeout_ms);
}

// The count is the total in the log since the last ClearLog, not the calls made after this one
// began: with one call logged, waiting for the next needs a count of 2. A browser_id of 0 counts
// the calls of every browser.
bool WaitForCalls(int slot, size_t count, int browser_id, DWORD timeout_ms) {
  return WaitFor(
      [&] {
        return (browser_id ? CallsFor(slot, browser_id).size()
                           : CallCount(slot)) >= count;
      },
      timeout_ms);
}

namespace {

// A hook that Finish had already copied can still run once after this returns.
void ResetTable() {
  {
    std::lock_guard<std::mutex> guard(g_recorder.lock);
    DefaultResults(g_recorder.results);
    for (auto& hook : g_recorder.hooks)
      hook = nullptr;
    g_recorder.popup_hook = nullptr;
  }
  for (bool& bound : g_bound)
    bound = true;
  Rebind();
}

// Sets the windows aside and forgets their WM_CLOSE counts; nothing is destroyed here.
void DestroyParentWindows() {
  for (auto& entry : g_parent_windows)
    g_spare_parents.push_back(entry.first);
  g_parent_windows.clear();
}

}  // namespace

void Reset() {
  ResetTable();
  DestroyParentWindows();
}

void SetResult(int slot, int result) {
  std::lock_guard<std::mutex> guard(g_recorder.lock);
  g_recorder.results[slot] = result;
}

void SetBound(int slot, bool bound) {
  g_bound[slot] = bound;
  Rebind();
}

// The hook runs on the thread that calls the slot and holds up that callback until it returns. An
// empty function removes it.
void SetHook(int slot, std::function<void(const SlotCall&)> hook) {
  std::lock_guard<std::mutex> guard(g_recorder.lock);
  g_recorder.hooks[slot] = std::move(hook);
}

void SetPopupHook(PopupHook hook) {
  std::lock_guard<std::mutex> guard(g_recorder.lock);
  g_recorder.popup_hook = std::move(hook);
}

HWND CreateParentWindow() {
  HWND window = nullptr;
  if (!g_spare_parents.empty()) {
    window = g_spare_parents.back();
    g_spare_parents.pop_back();
    // Brings a reused window back to the place and size of a new one, so a test sees the same
    // geometry either way.
    SetWindowPos(window, nullptr, 10, 10, 800, 600,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    window = CreateWindowExW(0, kParentClass, L"parent",
                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN |
                                 WS_VISIBLE,
                             10, 10, 800, 600, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  }
  if (window)
    g_parent_windows[window] = 0;
  return window;
}

void DestroyParentWindow(HWND window) {
  // The erase succeeds only for a window in use, so a second call for the same window can't list
  // it twice as spare and hand it out as two parents.
  if (g_parent_windows.erase(window))
    g_spare_parents.push_back(window);
}

int CloseMessagesOf(HWND window) {
  auto entry = g_parent_windows.find(window);
  return entry == g_parent_windows.end() ? 0 : entry->second;
}

HWND WindowOf(const CefRefPtr<CefBrowser>& browser) {
  if (!browser)
    return nullptr;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  return host ? host->GetWindowHandle() : nullptr;
}

CefRefPtr<CefBrowser> CreateChildBrowser(HWND parent, const std::string& url,
                                         int x, int y, int width, int height,
                                         ZincTypeRcs* context_settings,
                                         ZincTypeBs* settings) {
  // The ids already in the log are noted before the request, so the first unknown id in slot 9's
  // calls is taken for the new browser. With 1 and 2 known, a logged 3 ends the wait. Another
  // browser created meanwhile, such as a popup, would be picked just the same.
  std::set<int> known;
  for (const SlotCall& call : Calls(ZINC_SLOT_INDEX(OnAfterCreated)))
    known.insert(call.browser_id);
  ZincWindow* window = ZincWindowCreate();
  ZincWindowSetAsChild(window, parent, x, y, width, height);
  int accepted = ZincBrowserHostCreateBrowserA(url.c_str(), window, settings,
                                               context_settings);
  // Released before the result is looked at, so a refused request doesn't leak the window record.
  ZincWindowDestoryed(window);
  if (!accepted)
    return nullptr;
  int id = 0;
  WaitFor([&] {
    for (const SlotCall& call : Calls(ZINC_SLOT_INDEX(OnAfterCreated))) {
      if (!known.count(call.browser_id)) {
        id = call.browser_id;
        return true;
      }
    }
    return false;
  });
  return id ? TakeCreated(id) : nullptr;
}

// Hands the stored reference over: a second call for the same id returns null, as does one after
// slot 11 has dropped the entry.
CefRefPtr<CefBrowser> TakeCreated(int browser_id) {
  std::lock_guard<std::mutex> guard(g_recorder.lock);
  auto entry = g_recorder.created.find(browser_id);
  if (entry == g_recorder.created.end())
    return nullptr;
  CefRefPtr<CefBrowser> browser = entry->second;
  g_recorder.created.erase(entry);
  return browser;
}

// Counts ends and errors alike; take it before starting a load and pass it to WaitForMainFrameLoad
// as loads_before.
size_t MainFrameLoads(int browser_id) {
  size_t count = 0;
  for (const SlotCall& call : Calls()) {
    if ((call.slot == ZINC_SLOT_INDEX(OnLoadEnd) ||
         call.slot == ZINC_SLOT_INDEX(OnLoadError)) &&
        call.browser_id == browser_id && call.frame_is_main)
      ++count;
  }
  return count;
}

bool WaitForMainFrameLoad(const CefRefPtr<CefBrowser>& browser,
                          size_t loads_before) {
  const int id = browser->GetIdentifier();
  // The load's end, then the browser's OnLoadingStateChange(false), which
  // CEF sends after it: nothing of this load arrives later.
  return WaitFor([&] {
    // Each poll replays the whole log from the start. With loads_before 1, the first main-frame
    // end makes loads 1 and is passed over, along with the idle state after it; the second makes
    // loads 2 and sets ended, and only a loading state of 0 logged after that completes the wait.
    size_t loads = 0;
    bool ended = false, idle = false;
    for (const SlotCall& call : Calls()) {
      if (call.browser_id != id)
        continue;
      if ((call.slot == ZINC_SLOT_INDEX(OnLoadEnd) ||
           call.slot == ZINC_SLOT_INDEX(OnLoadError)) &&
          call.frame_is_main && ++loads > loads_before) {
        ended = true;
        // A further main-frame end, or a new loading state of 1, takes idle back, so the wait
        // lasts until the latest load has settled.
        idle = false;
      } else if (call.slot == ZINC_SLOT_INDEX(OnLoadingStateChange) && ended) {
        idle = !call.ints.empty() && call.ints[0] == 0;
      }
    }
    return ended && idle;
  });
}

namespace {

// Runs nothing on CEF's thread |thread| and waits until it did: whatever that
// thread was doing when this was called has finished. False if the thread
// did not turn over in time.
bool TurnOver(CefThreadId thread, DWORD timeout_ms = 10000) {
  // Shared with the task, because the task may still run after the wait has timed out and this
  // function has returned.
  auto ran = std::make_shared<std::atomic<bool>>(false);
  if (!CefPostTask(thread, new test_support::FunctionTask(
                               [ran] { ran->store(true); })))
    return false;
  return WaitFor([&] { return ran->load(); }, timeout_ms);
}

// Slot 11 runs inside the library's OnBeforeClose on the UI thread, which
// takes the browser off its list only after the slot returned: once slot 11
// was seen, the close is over when the UI thread has turned over.
bool WaitForCloseCalls(int browser_id, size_t count, DWORD timeout_ms) {
  // Each of the two waits gets the full timeout, so the whole may take twice as long.
  return WaitForCalls(ZINC_SLOT_INDEX(OnBeforeClose), count, browser_id,
                      timeout_ms) &&
         TurnOver(TID_UI, timeout_ms);
}

}  // namespace

// Satisfied at once by a close already in the log, so it also works when the browser closed before
// the call.
bool WaitForClosed(int browser_id, DWORD timeout_ms) {
  return WaitForCloseCalls(browser_id, 1, timeout_ms);
}

bool CloseAndWait(CefRefPtr<CefBrowser>& browser, bool force) {
  if (!browser)
    return false;
  const int id = browser->GetIdentifier();
  // Closes already logged under this id are counted first, so an old entry can't end the wait:
  // with 0 before, it waits for 1.
  const size_t closes = CallsFor(ZINC_SLOT_INDEX(OnBeforeClose), id).size();
  browser->GetHost()->CloseBrowser(force);
  // Empties the caller's own variable before waiting, so the test no longer keeps the browser
  // object alive; the id was read beforehand for that reason.
  browser = nullptr;
  return WaitForCloseCalls(id, closes + 1, 10000);
}

int LiveCount(const char* type) { return cef_control::LiveObjectCount(type); }

// Waits for exactly this count, so a number that has already fallen below it does not satisfy the
// wait.
bool WaitForLiveCount(const char* type, int expected, DWORD timeout_ms) {
  return WaitFor([&] { return LiveCount(type) == expected; }, timeout_ms);
}

void RunOn(CefThreadId thread, std::function<void()> task) {
  std::atomic<bool> done{false};
  auto run_and_tell = [&done, task = std::move(task)] {
    task();
    // Set after the task, so once the caller has seen it, what the task wrote is there to read.
    done.store(true);
  };
  if (!CefPostTask(thread,
                   new test_support::FunctionTask(std::move(run_and_tell))))
    return;
  WaitFor([&] { return done.load(); });
}

void BrowserTest::SetUp() {
  Reset();
  ClearLog();
  // The counts at the start are the baseline for TearDown, so objects that were alive before this
  // test are not held against it.
  browsers_at_start_ = LiveCount("CefBrowser");
  frames_at_start_ = LiveCount("CefFrame");
}

// The table goes back to its defaults before anything is closed. A DoClose result or hook left by
// the test could otherwise interfere with the closing, and with slot 11 unbound the reference kept
// in the created map would never be dropped.
void BrowserTest::TearDown() {
  // Browsers a test left open are closed, so the next test starts clean;
  // the test still fails for them.
  ResetTable();
  if (ZincManagerGetCount() > 0) {
    ADD_FAILURE() << "the test left browsers open";
    ZincManagerCloseAllBrowser();
    WaitFor([] { return ZincManagerGetCount() == 0; });
  }
  // The parents are set aside only after the wait for their browsers to close.
  DestroyParentWindows();
  // References are given back on CEF's threads some time after a close, so the counts are waited
  // for rather than compared once.
  EXPECT_TRUE(WaitForLiveCount("CefBrowser", browsers_at_start_))
      << "browser references were not given back";
  EXPECT_TRUE(WaitForLiveCount("CefFrame", frames_at_start_))
      << "frame references were not given back";
}

}  // namespace browser_fixture
