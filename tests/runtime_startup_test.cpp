// Start-up as a host sees it: the settings it sets reach CEF except the
// forced ones, slot 0 runs during start-up with the command line CEF then
// uses, slot 1 runs once on CEF's UI thread. Run with argument A or W: the
// settings callback then uses that variant of every ZincInit export.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>

#include "control/cef_control.h"
#include "include/cef_command_line.h"
#include "support/function_task.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

bool g_wide = false;
int g_win_main_result = -1;
DWORD g_host_thread = 0;

// A non-ASCII text the code page has, as ANSI bytes and as UTF-16.
std::string g_ansi_extra;
std::wstring g_wide_extra;

struct Slot0Record {
  int calls = 0;
  bool type_null = false;
  DWORD thread = 0;
  bool writable = false;
} g_slot0;

std::atomic<int> g_slot1_calls{0};
std::atomic<DWORD> g_slot1_thread{0};
bool g_net_security_left_record = false;
// Read and written by the settings callback at the record object's layout.
uint32_t g_record_size = 0;
int g_record_port = 0;
const int kStackSizeByAddress = 44;

void ZINC_CALLBACK OnBeforeCommandLineProcessing(const char* type,
                                                 ZincCommandLine* handle) {
  ++g_slot0.calls;
  g_slot0.type_null = type == nullptr;
  g_slot0.thread = GetCurrentThreadId();
  CefCommandLine* cl = reinterpret_cast<CefCommandLine*>(handle);
  g_slot0.writable = cl && !cl->IsReadOnly();
  ZincCommandLineAppendSwitchWithValueA(handle, "zinc-slot0", "edited");
}

void ZINC_CALLBACK OnContextInitialized() {
  g_slot1_thread = GetCurrentThreadId();
  ++g_slot1_calls;
}

std::string A(const std::string& s) { return s + g_ansi_extra; }
std::wstring W(const std::wstring& s) { return s + g_wide_extra; }

void ZINC_CALLBACK Settings(ZincSettings* s) {
  if (g_wide) {
    ZincInitCachePathW(s, W(L"C:\\cache\\").c_str());
    ZincInitUserDataW(s, L"C:\\first");
    ZincInitUserDataW(s, W(L"C:\\user\\").c_str());  // replaces
    ZincInitUserAgentW(s, W(L"agent/").c_str());
    ZincInitProductVersionW(s, L"product/1");
    ZincInitProductVersionW(s, L"");  // clears
    ZincInitLocaleW(s, L"fr-FR");
    ZincInitJavascriptFlagsW(s, W(L"--flags ").c_str());
    ZincInitAcceptLanguageListW(s, W(L"de,").c_str());
  } else {
    ZincInitCachePathA(s, A("C:\\cache\\").c_str());
    ZincInitUserDataA(s, "C:\\first");
    ZincInitUserDataA(s, A("C:\\user\\").c_str());
    ZincInitUserAgentA(s, A("agent/").c_str());
    ZincInitProductVersionA(s, "product/1");
    ZincInitProductVersionA(s, "");
    ZincInitLocaleA(s, "fr-FR");
    ZincInitJavascriptFlagsA(s, A("--flags ").c_str());
    ZincInitAcceptLanguageListA(s, A("de,").c_str());
  }
  ZincInitWindowlessRenderingEnabled(s, 7);
  ZincInitPersistSessionCookies(s, 0);
  ZincInitPersistUserPreferences(s, 0);
  ZincInitPackloadingDisabled(s, 5);
  ZincInitRemoteDebuggingPort(s, 9222);
  ZincInitUncaughtExceptionStackSize(s, 33);
  ZincInitIgnoreCertificateErrors(s, -1);
  ZincInitBackgroundColor(s, 0xFF102030u);

  // The handle is the record object: its table pointer, then the
  // structure, so a host reads and writes the fields 4 bytes in.
  const unsigned char* object = reinterpret_cast<const unsigned char*>(s);
  memcpy(&g_record_size, object + 4, sizeof(g_record_size));
  memcpy(&g_record_port, object + 4 + 160, sizeof(g_record_port));
  memcpy(reinterpret_cast<unsigned char*>(s) + 4 + 164, &kStackSizeByAddress,
         sizeof(kStackSizeByAddress));

  unsigned char before[4 + 192];
  memcpy(before, s, sizeof(before));
  ZincInitEnableNetSecurityExpiration(s, 1);
  g_net_security_left_record = memcmp(before, s, sizeof(before)) == 0;
}

std::wstring Str(const cef_string_t& s) {
  return s.length ? std::wstring(s.str, s.length) : std::wstring();
}

TEST(Startup, BrowserProcessReturnsOne) { EXPECT_EQ(g_win_main_result, 1); }

TEST(Startup, HostSettingsReachCefButForcedOnesWin) {
  CefSettings seen;
  ASSERT_TRUE(cef_control::GetInitializeSettings(&seen));
  EXPECT_EQ(seen.size, 192u);
  // Set by the host.
  EXPECT_EQ(Str(seen.cache_path), W(L"C:\\cache\\"));
  EXPECT_EQ(Str(seen.user_data_path), W(L"C:\\user\\"));
  EXPECT_EQ(Str(seen.user_agent), W(L"agent/"));
  EXPECT_EQ(Str(seen.product_version), L"");
  EXPECT_EQ(Str(seen.javascript_flags), W(L"--flags "));
  EXPECT_EQ(Str(seen.accept_language_list), W(L"de,"));
  EXPECT_EQ(seen.windowless_rendering_enabled, 7);
  EXPECT_EQ(seen.pack_loading_disabled, 5);
  EXPECT_EQ(seen.remote_debugging_port, 9222);
  EXPECT_EQ(seen.uncaught_exception_stack_size, kStackSizeByAddress)
      << "written by the host at the record's address + 4 + 164";
  EXPECT_EQ(g_record_size, 192u);
  EXPECT_EQ(g_record_port, 9222);
  EXPECT_EQ(seen.ignore_certificate_errors, -1);
  EXPECT_EQ(seen.background_color, 0xFF102030u);
  // Forced, whatever the host set.
  EXPECT_EQ(seen.single_process, 1);
  EXPECT_EQ(seen.multi_threaded_message_loop, 1);
  EXPECT_EQ(seen.log_severity, LOGSEVERITY_DISABLE);
  EXPECT_EQ(Str(seen.locale), L"zh-CN");
  EXPECT_EQ(seen.persist_session_cookies, 1);
  EXPECT_EQ(seen.persist_user_preferences, 1);
  EXPECT_EQ(Str(seen.browser_subprocess_path), L".\\Thyme.exe");
  // Never touched.
  EXPECT_EQ(seen.no_sandbox, 0);
  EXPECT_EQ(seen.command_line_args_disabled, 0);
  EXPECT_EQ(seen.context_safety_implementation, 0);
  EXPECT_EQ(Str(seen.log_file), L"");
  EXPECT_EQ(Str(seen.resources_dir_path), L"");
  EXPECT_EQ(Str(seen.locales_dir_path), L"");
  EXPECT_TRUE(g_net_security_left_record);
}

TEST(Startup, Slot0RunsDuringStartupWithTheBrowserCommandLine) {
  EXPECT_EQ(g_slot0.calls, 1);
  EXPECT_TRUE(g_slot0.type_null);
  EXPECT_EQ(g_slot0.thread, g_host_thread);
  EXPECT_TRUE(g_slot0.writable);

  // The edit is part of the command line CEF went on with, next to the
  // switches CEF made of the settings.
  CefRefPtr<CefCommandLine> global = CefCommandLine::GetGlobalCommandLine();
  ASSERT_TRUE(global.get());
  EXPECT_TRUE(global->IsReadOnly());
  EXPECT_EQ(global->GetSwitchValue("zinc-slot0").ToWString(), L"edited");
  EXPECT_EQ(global->GetSwitchValue("lang").ToWString(), L"zh-CN");
  EXPECT_EQ(global->GetSwitchValue("log-severity").ToWString(), L"disable");
  EXPECT_TRUE(global->HasSwitch("single-process"));

  // The command line lent to slot 0 was given back: only the process's
  // global one is left.
  EXPECT_EQ(cef_control::LiveObjectCount("CefCommandLine"), 1);
}

TEST(Startup, Slot1RunsOnceOnTheUiThread) {
  ASSERT_TRUE(test_support::WaitUntil([] { return g_slot1_calls > 0; }));
  EXPECT_EQ(g_slot1_thread.load(), cef_control::ThreadIdOf(TID_UI));
  EXPECT_NE(g_slot1_thread.load(), g_host_thread);
  // A second call would have been posted to the UI thread at start-up.
  ASSERT_TRUE(test_support::PassThrough({TID_UI}));
  EXPECT_EQ(g_slot1_calls.load(), 1);
}

TEST(Startup, AdapterTextIsStatic) {
  const char* first = ZincGetAdapter();
  EXPECT_STREQ(first,
               "Zincarocef/1.0 (Beta Version 007) Chromium/49.0.2623.110 "
               "CEF/3.2623.1401");
  EXPECT_EQ(ZincGetAdapter(), first);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  g_wide = argc > 1 && strcmp(argv[1], "W") == 0;
  if (GetACP() == 936) {
    g_ansi_extra = "\xd6\xd0\xce\xc4";
    g_wide_extra = L"\u4e2d\u6587";
  } else {
    g_ansi_extra = "\xe9t\xe9";
    g_wide_extra = L"\u00e9t\u00e9";
  }
  g_host_thread = GetCurrentThreadId();
  ZincCallbackTable table = {};
  table.OnBeforeCommandLineProcessing = OnBeforeCommandLineProcessing;
  table.OnContextInitialized = OnContextInitialized;
  ZincBind(&table);
  g_win_main_result = ZincDoWinMain(Settings);
  return RUN_ALL_TESTS();
}
