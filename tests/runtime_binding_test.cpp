// The callback table: ZincBind copies, unbinds and replaces; slots 0 and 1
// reach the host with the arguments the application object was given.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <atomic>
#include <string>
#include <thread>

#include "zincaro.h"
#include "src/runtime/application.h"
#include "src/runtime/callback_table.h"

namespace {

std::string g_type;
bool g_type_null = false;
ZincCommandLine* g_command_line = nullptr;
int g_slot0_calls = 0;
int g_slot1_calls = 0;

void ZINC_CALLBACK RecordCommandLine(const char* type, ZincCommandLine* cl) {
  ++g_slot0_calls;
  g_type_null = type == nullptr;
  g_type = type ? type : "";
  g_command_line = cl;
}

void ZINC_CALLBACK RecordContextInitialized() { ++g_slot1_calls; }

class Binding : public testing::Test {
 protected:
  void SetUp() override {
    g_slot0_calls = g_slot1_calls = 0;
    g_command_line = nullptr;
    ZincBind(nullptr);
  }
  void TearDown() override { ZincBind(nullptr); }
};

TEST_F(Binding, SlotsForwardTheirArguments) {
  ZincCallbackTable table = {};
  table.OnBeforeCommandLineProcessing = RecordCommandLine;
  table.OnContextInitialized = RecordContextInitialized;
  ZincBind(&table);
  memset(&table, 0, sizeof(table));  // the library keeps its own copy

  CefRefPtr<ZincCallRenderer> app(new ZincCallRenderer);
  CefRefPtr<CefCommandLine> cl = CefCommandLine::CreateCommandLine();
  app->OnBeforeCommandLineProcessing(CefString(), cl);
  EXPECT_EQ(g_slot0_calls, 1);
  EXPECT_TRUE(g_type_null) << "the browser process has no process type";
  EXPECT_EQ(static_cast<void*>(g_command_line), static_cast<void*>(cl.get()));

  app->OnBeforeCommandLineProcessing(CefString(L"renderer"), cl);
  EXPECT_FALSE(g_type_null);
  EXPECT_EQ(g_type, "renderer");

  app->OnContextInitialized();
  EXPECT_EQ(g_slot1_calls, 1);
}

TEST_F(Binding, NullUnbindsEverySlot) {
  ZincCallbackTable table = {};
  table.OnBeforeCommandLineProcessing = RecordCommandLine;
  table.OnContextInitialized = RecordContextInitialized;
  ZincBind(&table);
  ZincBind(nullptr);
  for (int i = 0; i < ZINC_CALLBACK_SLOT_COUNT; ++i)
    EXPECT_EQ(zinc::g_callback_slots[i].load(), nullptr) << i;

  CefRefPtr<ZincCallRenderer> app(new ZincCallRenderer);
  app->OnBeforeCommandLineProcessing(CefString(),
                                     CefCommandLine::CreateCommandLine());
  app->OnContextInitialized();
  EXPECT_EQ(g_slot0_calls, 0);
  EXPECT_EQ(g_slot1_calls, 0);
}

TEST_F(Binding, SecondBindReplacesTheWholeTable) {
  ZincCallbackTable first = {};
  first.OnBeforeCommandLineProcessing = RecordCommandLine;
  ZincBind(&first);
  ZincCallbackTable second = {};
  second.OnContextInitialized = RecordContextInitialized;
  ZincBind(&second);
  EXPECT_EQ(ZINC_SLOT(OnBeforeCommandLineProcessing), nullptr);
  EXPECT_EQ(ZINC_SLOT(OnContextInitialized), &RecordContextInitialized);
}

TEST_F(Binding, EverySlotLandsInItsPlace) {
  ZincCallbackTable table;
  void** raw = reinterpret_cast<void**>(&table);
  for (int i = 0; i < ZINC_CALLBACK_SLOT_COUNT; ++i)
    raw[i] = reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + i));
  ZincBind(&table);
  for (int i = 0; i < ZINC_CALLBACK_SLOT_COUNT; ++i)
    EXPECT_EQ(zinc::g_callback_slots[i].load(), raw[i]) << i;
  EXPECT_EQ(reinterpret_cast<void*>(ZINC_SLOT(GetAuthCredentials)), raw[30]);
  ZincBind(nullptr);
}

// Events keep arriving on CEF's threads while the host rebinds between two
// tables and none. Each event must read its slot once and call what it
// read: a handler that tests the slot and then reads it again can call a
// slot unbound in between (a null call) or one of the other table. Every
// call lands in a function of a table bound at some point, with its
// arguments, and the slot pointers are always one table's or null.
std::atomic<long> g_calls_a{0}, g_calls_b{0}, g_bad_arguments{0};

void ZINC_CALLBACK CountA(const char* type, ZincCommandLine* cl) {
  ++g_calls_a;
  if (!type || strcmp(type, "renderer") != 0 || !cl)
    ++g_bad_arguments;
}
void ZINC_CALLBACK CountB(const char* type, ZincCommandLine* cl) {
  ++g_calls_b;
  if (!type || strcmp(type, "renderer") != 0 || !cl)
    ++g_bad_arguments;
}
void ZINC_CALLBACK InitializedA() { ++g_calls_a; }
void ZINC_CALLBACK InitializedB() { ++g_calls_b; }

TEST_F(Binding, EventsWhileTheHostRebindsCallOnlyBoundSlots) {
  ZincCallbackTable a = {}, b = {};
  a.OnBeforeCommandLineProcessing = CountA;
  a.OnContextInitialized = InitializedA;
  b.OnBeforeCommandLineProcessing = CountB;
  b.OnContextInitialized = InitializedB;
  void** ra = reinterpret_cast<void**>(&a);
  void** rb = reinterpret_cast<void**>(&b);
  CefRefPtr<ZincCallRenderer> app(new ZincCallRenderer);
  CefRefPtr<CefCommandLine> cl = CefCommandLine::CreateCommandLine();
  const CefString type(L"renderer");
  std::atomic<bool> stop{false};
  std::atomic<long> events{0}, torn{0};
  std::atomic<int> running{0};
  const auto raise = [&] {
    ++running;
    while (!stop) {
      app->OnBeforeCommandLineProcessing(type, cl);
      app->OnContextInitialized();
      events += 2;
    }
  };
  std::thread first(raise), second(raise);
  std::thread watcher([&] {
    ++running;
    while (!stop) {
      for (int i = 0; i < ZINC_CALLBACK_SLOT_COUNT; ++i) {
        void* p = zinc::g_callback_slots[i].load();
        if (p != nullptr && p != ra[i] && p != rb[i])
          ++torn;
      }
    }
  });
  // Rebinds, the three states taking turns, until many events have come
  // through and each table has had calls (a loaded machine may hold this
  // thread in one state for long), for a few seconds at most. The time
  // counts from when all three threads run: on a loaded machine a new
  // thread can take seconds to get its first turn.
  while (running.load() < 3)
    SwitchToThread();
  const ULONGLONG give_up = GetTickCount64() + 10000;
  for (long n = 0; (n < 30000 || events.load() < 100000 ||
                    g_calls_a.load() == 0 || g_calls_b.load() == 0) &&
                   GetTickCount64() < give_up;
       ++n)
    ZincBind(n % 3 == 2 ? nullptr : (n % 3 ? &a : &b));
  stop = true;
  first.join();
  second.join();
  watcher.join();
  EXPECT_GT(g_calls_a.load(), 0);
  EXPECT_GT(g_calls_b.load(), 0);
  EXPECT_LE(g_calls_a.load() + g_calls_b.load(), events.load());
  EXPECT_EQ(g_bad_arguments.load(), 0);
  EXPECT_EQ(torn.load(), 0);
}

}  // namespace
