// Stand-in for tests/cefclient/browser/resource_util_win.cc: cefclient
// reads its resources from the executable's Windows resources, which these
// test executables do not carry. The resources are read from the folder
// CEFUT_RESOURCE_DIR names (the CEF tree's tests/cefclient/resources, as a
// Windows path) when it has them; otherwise none is found.
#include "tests/cefclient/browser/resource_util.h"

#include "base/files/file_path.h"
#include "base/files/file_util.h"

namespace client {

bool LoadBinaryResource(const char* resource_name, std::string& resource_data) {
#ifdef CEFUT_RESOURCE_DIR
  std::string path = std::string(CEFUT_RESOURCE_DIR) + "\\" + resource_name;
  return base::ReadFileToString(
      base::FilePath(std::wstring(path.begin(), path.end())), &resource_data);
#else
  return false;
#endif
}

CefRefPtr<CefStreamReader> GetBinaryResourceReader(const char* resource_name) {
  std::string data;
  if (!LoadBinaryResource(resource_name, data))
    return NULL;
  return CefStreamReader::CreateForData(
      const_cast<char*>(data.data()), data.size());
}

}  // namespace client
