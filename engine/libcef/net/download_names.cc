#include "libcef/net/download_names.h"

#include <windows.h>

#include <string.h>
#include <wctype.h>

#include <vector>

#include "libcef/core/context.h"
#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

const size_t kMaxNameLength = 200;
const size_t kMaxExtensionLength = 20;

const char kHeaderSpace[] = " \t\r\n";

// UTF-8 when the bytes are valid UTF-8, else each byte as a Latin-1
// character, as browsers read raw header bytes.
std::wstring DecodeHeaderBytes(const std::string& bytes) {
  if (bytes.empty())
    return std::wstring();
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                   static_cast<int>(bytes.size()), NULL, 0);
  if (length > 0) {
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                        static_cast<int>(bytes.size()), &text[0], length);
    return text;
  }
  std::wstring latin1;
  for (unsigned char c : bytes)
    latin1.push_back(static_cast<wchar_t>(c));
  return latin1;
}

bool IsValidUtf8(const std::string& bytes) {
  return bytes.empty() ||
         MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                             static_cast<int>(bytes.size()), NULL, 0) > 0;
}

// One parameter of a header value: "name=token" or "name=\"quoted\"".
struct HeaderParam {
  std::string name;  // Lower case.
  std::string value;
};

// The disposition type and its parameters.
void ParseDisposition(const std::string& header, std::string* type,
                      std::vector<HeaderParam>* params) {
  size_t pos = header.find(';');
  *type = ToLowerAscii(TrimChars(header.substr(0, pos), kHeaderSpace));
  while (pos != std::string::npos && pos < header.size()) {
    ++pos;  // Past ';'.
    size_t equals = header.find('=', pos);
    size_t next = header.find(';', pos);
    if (equals == std::string::npos ||
        (next != std::string::npos && next < equals)) {
      pos = next;
      continue;
    }
    HeaderParam param;
    param.name = ToLowerAscii(
        TrimChars(header.substr(pos, equals - pos), kHeaderSpace));
    size_t value = header.find_first_not_of(" \t", equals + 1);
    if (value != std::string::npos && header[value] == '"') {
      size_t i = value + 1;
      for (; i < header.size() && header[i] != '"'; ++i) {
        if (header[i] == '\\' && i + 1 < header.size())
          ++i;
        param.value.push_back(header[i]);
      }
      pos = header.find(';', i);
    } else {
      pos = next;
      if (value != std::string::npos)
        param.value = TrimChars(
            header.substr(value, next == std::string::npos ? std::string::npos
                                                           : next - value),
            kHeaderSpace);
    }
    params->push_back(param);
  }
}

// An RFC 5987 value: charset'language'percent-encoded bytes.
std::wstring DecodeExtendedValue(const std::string& value) {
  size_t first = value.find('\'');
  size_t second =
      first == std::string::npos ? first : value.find('\'', first + 1);
  if (second == std::string::npos)
    return std::wstring();
  std::string charset = ToLowerAscii(value.substr(0, first));
  std::string bytes = PercentDecode(value.substr(second + 1));
  if (charset == "iso-8859-1" || charset == "latin1") {
    std::wstring latin1;
    for (unsigned char c : bytes)
      latin1.push_back(static_cast<wchar_t>(c));
    return latin1;
  }
  if (!IsValidUtf8(bytes))
    return std::wstring();
  return DecodeHeaderBytes(bytes);
}

// The last segment of the URL's path, unescaped; empty when it has none.
std::wstring NameFromUrl(const std::string& url, std::wstring* host) {
  std::string rest = url.substr(0, url.find_first_of("?#"));
  size_t scheme_end = rest.find("://");
  if (scheme_end == std::string::npos)
    return std::wstring();  // data:, about: and the like name nothing.
  size_t authority = scheme_end + 3;
  size_t path = rest.find('/', authority);
  std::string authority_text = rest.substr(
      authority, path == std::string::npos ? std::string::npos
                                           : path - authority);
  size_t at = authority_text.rfind('@');
  if (at != std::string::npos)
    authority_text.erase(0, at + 1);
  if (!authority_text.empty() && authority_text[0] != '[')
    authority_text = authority_text.substr(0, authority_text.find(':'));
  *host = DecodeHeaderBytes(authority_text);
  if (path == std::string::npos)
    return std::wstring();
  std::string segment = rest.substr(rest.rfind('/') + 1);
  return DecodeHeaderBytes(PercentDecode(segment));
}

bool IsForbiddenInName(wchar_t c) {
  return c < 0x20 || c == 0x7F || wcschr(L"<>:\"/\\|?*", c) != nullptr;
}

bool IsDeviceName(const std::wstring& name) {
  std::wstring base = name.substr(0, name.find(L'.'));
  while (!base.empty() && base.back() == L' ')
    base.pop_back();
  for (wchar_t& c : base)
    c = towupper(c);
  static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL",
                                            L"CLOCK$", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* device : kDevices) {
    if (base == device)
      return true;
  }
  return base.size() == 4 &&
         (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
         base[3] >= L'0' && base[3] <= L'9';
}

}  // namespace

std::wstring DispositionFileName(const std::string& content_disposition) {
  std::string type;
  std::vector<HeaderParam> params;
  ParseDisposition(content_disposition, &type, &params);
  for (const HeaderParam& param : params) {
    if (param.name == "filename*") {
      std::wstring name = DecodeExtendedValue(param.value);
      if (!name.empty())
        return name;
    }
  }
  for (const HeaderParam& param : params) {
    if (param.name == "filename") {
      // Servers also send escaped UTF-8 here; take it when it decodes.
      std::string unescaped = PercentDecode(param.value);
      return DecodeHeaderBytes(IsValidUtf8(unescaped) ? unescaped
                                                      : param.value);
    }
  }
  return std::wstring();
}

bool IsAttachmentDisposition(const std::string& content_disposition) {
  std::string type;
  std::vector<HeaderParam> params;
  ParseDisposition(content_disposition, &type, &params);
  // A value that starts with a parameter has no type and is inline.
  return !type.empty() && type != "inline" &&
         type.find('=') == std::string::npos;
}

std::wstring SafeFileName(const std::wstring& name) {
  std::wstring safe = name.substr(name.find_last_of(L"/\\") == std::wstring::npos
                                      ? 0
                                      : name.find_last_of(L"/\\") + 1);
  for (wchar_t& c : safe) {
    if (IsForbiddenInName(c))
      c = L'_';
  }
  size_t begin = safe.find_first_not_of(L' ');
  if (begin == std::wstring::npos)
    return std::wstring();
  safe.erase(0, begin);
  while (!safe.empty() && (safe.back() == L' ' || safe.back() == L'.'))
    safe.pop_back();
  if (safe.empty())
    return safe;
  if (IsDeviceName(safe))
    safe.insert(0, L"_");
  if (safe.size() > kMaxNameLength) {
    size_t dot = safe.rfind(L'.');
    std::wstring extension;
    if (dot != std::wstring::npos && safe.size() - dot <= kMaxExtensionLength)
      extension = safe.substr(dot);
    safe = safe.substr(0, kMaxNameLength - extension.size()) + extension;
  }
  return safe;
}

std::wstring SuggestedFileName(const std::string& url,
                               const std::string& content_disposition) {
  std::wstring name = SafeFileName(DispositionFileName(content_disposition));
  if (!name.empty())
    return name;
  std::wstring host;
  name = SafeFileName(NameFromUrl(url, &host));
  if (!name.empty())
    return name;
  name = SafeFileName(host);
  return name.empty() ? L"download" : name;
}

std::wstring DefaultDownloadFolder() {
  std::wstring folder;
  if (Context* context = GetContext()) {
    const cef_string_t& cache = context->settings.cache_path;
    if (cache.length)
      folder = AbsolutePath(std::wstring(cache.str, cache.length));
    if (!folder.empty()) {
      if (folder.back() != L'\\')
        folder.push_back(L'\\');
      return folder + L"Downloads\\";
    }
  }
  wchar_t temp[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  folder.assign(temp, length > MAX_PATH ? 0 : length);
  if (folder.empty())
    folder = L".\\";
  if (folder.back() != L'\\')
    folder.push_back(L'\\');
  return folder;
}

std::wstring TemporaryPathFor(const std::wstring& target) {
  return target + L".crdownload";
}

std::wstring UniquePathIn(const std::wstring& folder, const std::wstring& name,
                          bool (*taken)(const std::wstring& path)) {
  std::wstring path = folder + name;
  if (!taken(path))
    return path;
  size_t dot = name.rfind(L'.');
  if (dot == 0)
    dot = std::wstring::npos;  // ".profile" is all name.
  std::wstring stem = name.substr(0, dot);
  std::wstring extension = dot == std::wstring::npos ? L"" : name.substr(dot);
  for (int n = 1;; ++n) {
    path = folder + stem + L" (" + std::to_wstring(n) + L")" + extension;
    if (!taken(path) || n >= 10000)
      return path;
  }
}

std::wstring AbsolutePath(const std::wstring& path) {
  if (path.empty())
    return path;
  DWORD length = GetFullPathNameW(path.c_str(), 0, NULL, NULL);
  if (length == 0)
    return path;
  std::wstring full(length, L'\0');
  length = GetFullPathNameW(path.c_str(), length, &full[0], NULL);
  if (length == 0 || length >= full.size())
    return path;
  full.resize(length);
  return full;
}

std::wstring ParentFolder(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool CreateFolders(const std::wstring& folder) {
  if (folder.empty())
    return true;
  DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  std::wstring parent = ParentFolder(folder);
  if (!parent.empty() && parent != folder && parent.back() != L':' &&
      !CreateFolders(parent))
    return false;
  return CreateDirectoryW(folder.c_str(), NULL) ||
         GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace engine
