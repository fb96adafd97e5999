// One reference-counting entry point for every handle family.
#include <gtest/gtest.h>

#include "control/cef_control.h"
#include "include/cef_command_line.h"
#include "include/cef_task.h"
#include "zincaro.h"

namespace {

// An object of several interfaces, each with CefBase as its virtual base,
// so that a handle's CefBase is not at the handle's own address.
class Multi : public CefTask, public CefCommandLine {
 public:
  // The flag is borrowed and must outlive the object, since the destructor writes to it. The
  // overrides return empty results because the tests use only the reference count.
  explicit Multi(bool* destroyed) : destroyed_(destroyed) {}
  ~Multi() override { *destroyed_ = true; }
  void Execute() override {}
  bool IsValid() override { return true; }
  bool IsReadOnly() override { return false; }
  CefRefPtr<CefCommandLine> Copy() override { return nullptr; }
  void InitFromArgv(int, const char* const*) override {}
  void InitFromString(const CefString&) override {}
  void Reset() override {}
  void GetArgv(std::vector<CefString>&) override {}
  CefString GetCommandLineString() override { return CefString(); }
  CefString GetProgram() override { return CefString(); }
  void SetProgram(const CefString&) override {}
  bool HasSwitches() override { return false; }
  bool HasSwitch(const CefString&) override { return false; }
  CefString GetSwitchValue(const CefString&) override { return CefString(); }
  void GetSwitches(SwitchMap&) override {}
  void AppendSwitch(const CefString&) override {}
  void AppendSwitchWithValue(const CefString&, const CefString&) override {}
  bool HasArguments() override { return false; }
  void GetArguments(ArgumentList&) override {}
  void AppendArgument(const CefString&) override {}
  void PrependWrapper(const CefString&) override {}

 private:
  bool* destroyed_;
  // Defines the counting once for the whole object, so both interfaces share a single count.
  IMPLEMENT_REFCOUNTING(Multi);
};

TEST(Handles, ReleaseReturnsFalseWhetherOrNotTheObjectGoes) {
  bool destroyed = false;
  Multi* object = new Multi(&destroyed);
  CefCommandLine* handle = object;  // a handle is an interface pointer
  // The count goes from 0 to 2, drops to 1 at the first release, where the single-reference query
  // turns true, and reaches 0 at the second, which destroys the object.
  ZincAddRef(handle);
  ZincAddRef(handle);
  EXPECT_FALSE(ZincHasOenRef(handle));
  EXPECT_FALSE(ZincRelease(handle));
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(ZincHasOenRef(handle));
  // The result is false even for the last release, so a caller cannot learn from it that the
  // object is gone; from here on only the flag may be read.
  EXPECT_FALSE(ZincRelease(handle));
  EXPECT_TRUE(destroyed);
}

TEST(Handles, WorksThroughAnyInterfaceOfTheObject) {
  bool destroyed = false;
  Multi* object = new Multi(&destroyed);
  CefTask* as_task = object;
  CefCommandLine* as_command_line = object;
  // Without two distinct addresses the test would prove nothing about finding the shared base from
  // either pointer.
  ASSERT_NE(static_cast<void*>(as_task), static_cast<void*>(as_command_line));
  ZincAddRef(as_task);
  ZincAddRef(as_command_line);
  EXPECT_FALSE(ZincHasOenRef(as_task));
  // Drops the reference taken through one interface; the other then has to report that one is
  // left.
  ZincRelease(as_task);
  EXPECT_TRUE(ZincHasOenRef(as_command_line));
  ZincRelease(as_command_line);
  EXPECT_TRUE(destroyed);
}

TEST(Handles, NullIsIgnored) {
  ZincAddRef(nullptr);
  EXPECT_FALSE(ZincRelease(nullptr));
  EXPECT_FALSE(ZincHasOenRef(nullptr));
}

TEST(Handles, EngineObjectsAreFreedByTheLastRelease) {
  // The count is compared with this starting value, so objects of the same type that are already
  // alive do not matter.
  const int before = cef_control::LiveObjectCount("CefCommandLine");
  CefCommandLine* handle;
  {
    CefRefPtr<CefCommandLine> cl = CefCommandLine::CreateCommandLine();
    handle = cl.get();
    // Taken while the smart pointer still holds the object; without it the end of the block would
    // free the object and leave the handle dangling.
    ZincAddRef(handle);
  }
  EXPECT_EQ(cef_control::LiveObjectCount("CefCommandLine"), before + 1);
  EXPECT_TRUE(ZincHasOenRef(handle));
  // The handle now holds the only reference, so this call must free an object that the engine
  // created.
  ZincRelease(handle);
  EXPECT_EQ(cef_control::LiveObjectCount("CefCommandLine"), before);
}

}  // namespace
