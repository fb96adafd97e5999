// The DLL's export table holds exactly the interface's names and the
// extensions', undecorated, and zincaro.h and zincaro_ext.h declare every
// one of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "zinc_export_names.h"
#include "zinc_wanted_exports.h"

// Made from the same list by the build: each export's address, taken
// through its declaration in zincaro.h.
extern "C" {
typedef void (*ZincAnyExport)(void);
extern const ZincAnyExport kZincDeclaredExports[];
extern const int kZincDeclaredExportCount;
}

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
  // The interface's list (and the extensions'), not src/exports.txt, which
  // makes the .def and so says what the DLL has, right or wrong.
  std::set<std::string> want(std::begin(kZincWantedExports),
                             std::end(kZincWantedExports));
  SCOPED_TRACE(std::string("checked against ") + kZincWantedFrom);
  for (const std::string& name : want) {
    EXPECT_TRUE(have.count(name)) << "missing: " << name;
    EXPECT_NE(GetProcAddress(module, name.c_str()), nullptr) << name;
  }
  for (const std::string& name : have)
    EXPECT_TRUE(want.count(name)) << "not in the interface: " << name;
  FreeLibrary(module);
}

// Where a call through |address| lands: the header declares the exports
// without dllimport, so their addresses are the import library's stubs,
// each a jump through the import table.
FARPROC CallTarget(ZincAnyExport address) {
  const BYTE* code = reinterpret_cast<const BYTE*>(address);
  if (code[0] == 0xFF && code[1] == 0x25) {
    FARPROC* slot = *reinterpret_cast<FARPROC* const*>(code + 2);
    return *slot;
  }
  return reinterpret_cast<FARPROC>(address);
}

// The header's declaration of each name is that very export of the DLL.
TEST(ExportsTable, ZincaroHDeclaresEveryExport) {
  HMODULE module = GetModuleHandleW(L"libzincaro.dll");
  if (!module)
    module = LoadLibraryW(L"libzincaro.dll");
  ASSERT_NE(module, nullptr);
  std::vector<const char*> names(std::begin(kZincExportNames),
                                 std::end(kZincExportNames));
  names.insert(names.end(), std::begin(kZincExtExportNames),
               std::end(kZincExtExportNames));
  const int count = static_cast<int>(names.size());
  ASSERT_EQ(kZincDeclaredExportCount, count);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(CallTarget(kZincDeclaredExports[i]),
              GetProcAddress(module, names[i]))
        << names[i];
  }
}

TEST(ExportsTable, NamesAreUndecorated) {
  for (const char* name : kZincWantedExports) {
    const std::string s(name);
    EXPECT_EQ(s.find_first_of("@?_"), std::string::npos) << s;
    EXPECT_EQ(s.rfind("Zinc", 0), 0u) << s;
  }
}

}  // namespace
