// CefGetPath and CefLaunchProcess.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "include/cef_path_util.h"
#include "include/cef_process_util.h"
#include "libcef/api/required_args.h"
#include "libcef/core/context.h"
#include "libcef/threads/threads.h"

namespace {

std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(module, &path[0],
                                 static_cast<DWORD>(path.size()));
    if (n == 0)
      return std::wstring();
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring DirectoryOf(const std::wstring& file) {
  size_t slash = file.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
}

// The module this code is in: the runtime's DLL.
HMODULE RuntimeModule() {
  HMODULE module = NULL;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&RuntimeModule), &module);
  return module;
}

std::wstring WithoutTrailingSlash(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/'))
    path.pop_back();
  return path;
}

std::wstring LocalAppData() {
  wchar_t folder[MAX_PATH] = {0};
  if (FAILED(SHGetFolderPathW(NULL, CSIDL_LOCAL_APPDATA, NULL,
                              SHGFP_TYPE_CURRENT, folder)))
    return std::wstring();
  return folder;
}

}  // namespace

bool CefGetPath(PathKey key, CefString& path) {
  std::wstring result;
  switch (key) {
    case PK_DIR_CURRENT: {
      DWORD n = GetCurrentDirectoryW(0, NULL);
      if (n) {
        result.resize(n);
        result.resize(GetCurrentDirectoryW(n, &result[0]));
      }
      break;
    }
    case PK_DIR_EXE: result = DirectoryOf(ModulePath(NULL)); break;
    case PK_DIR_MODULE: result = DirectoryOf(ModulePath(RuntimeModule())); break;
    case PK_DIR_TEMP: {
      wchar_t temp[MAX_PATH + 1] = {0};
      if (GetTempPathW(MAX_PATH + 1, temp))
        result = WithoutTrailingSlash(temp);
      break;
    }
    case PK_FILE_EXE: result = ModulePath(NULL); break;
    case PK_FILE_MODULE: result = ModulePath(RuntimeModule()); break;
    case PK_LOCAL_APP_DATA: result = LocalAppData(); break;
    case PK_USER_DATA: {
      // Where the runtime keeps what it stores: the folder the settings
      // name, else one under the user's local application data.
      if (engine::Context* context = engine::GetContext()) {
        result = CefString(&context->settings.user_data_path).ToWString();
        if (result.empty())
          result = CefString(&context->settings.cache_path).ToWString();
      }
      if (result.empty() && !LocalAppData().empty())
        result = LocalAppData() + L"\\CEF\\User Data";
      break;
    }
    default:
      break;
  }
  if (result.empty())
    return false;
  path = result;
  return true;
}

bool CefLaunchProcess(CefRefPtr<CefCommandLine> command_line) {
  if (engine::AnyMissing(command_line))
    return false;
  if (!command_line.get() ||
      engine::CurrentThreadId() != TID_PROCESS_LAUNCHER)
    return false;
  std::wstring program = command_line->GetProgram().ToWString();
  if (program.empty())
    return false;
  // A bare name is looked for as the system looks for programs.
  if (program.find_first_of(L"\\/:") == std::wstring::npos) {
    wchar_t found[MAX_PATH] = {0};
    if (!SearchPathW(NULL, program.c_str(), L".exe", MAX_PATH, found, NULL))
      return false;
    program = found;
  }
  std::wstring line = command_line->GetCommandLineString().ToWString();
  STARTUPINFOW startup = {sizeof(startup)};
  PROCESS_INFORMATION process = {};
  // The program is named on its own, so that nothing in the rest of the
  // line can change which program runs.
  if (!CreateProcessW(program.c_str(), &line[0], NULL, NULL, FALSE, 0, NULL,
                      NULL, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}
