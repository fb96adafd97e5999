// The DLL's export table holds exactly the names the library implements,
// undecorated.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "zinc_export_names.h"

namespace {

std::set<std::string> ExportedNames(HMODULE module) {
  std::set<std::string> names;
  const BYTE* base = reinterpret_cast<const BYTE*>(module);
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (!dir.VirtualAddress)
    return names;
  auto exports =
      reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  auto name_rvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    names.insert(reinterpret_cast<const char*>(base + name_rvas[i]));
  return names;
}

TEST(ExportsTable, ExactlyTheImplementedNames) {
  HMODULE module = LoadLibraryW(L"libzincaro.dll");
  ASSERT_NE(module, nullptr);
  const std::set<std::string> have = ExportedNames(module);
  std::set<std::string> want(std::begin(kZincExportNames),
                             std::end(kZincExportNames));
  for (const std::string& name : want) {
    EXPECT_TRUE(have.count(name)) << "missing: " << name;
    EXPECT_NE(GetProcAddress(module, name.c_str()), nullptr) << name;
  }
  for (const std::string& name : have)
    EXPECT_TRUE(want.count(name)) << "not in the interface: " << name;
  FreeLibrary(module);
}

TEST(ExportsTable, NamesAreUndecorated) {
  for (const char* name : kZincExportNames) {
    const std::string s(name);
    EXPECT_EQ(s.find_first_of("@?_"), std::string::npos) << s;
    EXPECT_EQ(s.rfind("Zinc", 0), 0u) << s;
  }
}

}  // namespace
