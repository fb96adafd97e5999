// The cookie file: a first line naming the format, then the cookies sealed
// with the user's Windows data protection (cookies are credentials, so
// they are never on disk in the clear). Sealed is one cookie a line, its
// fields separated by tabs, texts with '%', tab, CR and LF escaped as %XX,
// times as decimal microseconds since 1970.
#include "libcef/net/cookie_file.h"

#include <windows.h>
#include <dpapi.h>
#include <shlobj.h>

#include <stdio.h>
#include <stdlib.h>

#include "libcef/util/ascii_text.h"

namespace engine {

namespace {

// ReadCookieFile compares this text and the line break after it byte for byte. Changing it makes
// existing files read as having no cookies.
const char kHeader[] = "ZincCookies 2";

// Seals |plain| for the current user; false when the system cannot.
bool Seal(const std::string& plain, std::string* sealed) {
  // DATA_BLOB has no const form, hence the cast; the call only reads its input.
  DATA_BLOB in = {static_cast<DWORD>(plain.size()),
                  reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
  DATA_BLOB out = {0, nullptr};
  // With CRYPTPROTECT_UI_FORBIDDEN the call fails where it would otherwise show a prompt.
  if (!CryptProtectData(&in, L"cookies", nullptr, nullptr, nullptr,
                        CRYPTPROTECT_UI_FORBIDDEN, &out))
    return false;
  // Copied by length, since sealed bytes may include zeros. The system allocated the buffer, so it
  // is released with LocalFree after the copy.
  sealed->assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
  LocalFree(out.pbData);
  return true;
}

// The reverse of Seal. It fails when the bytes were altered or this user cannot open them, and
// then |plain| is left untouched.
bool Unseal(const std::string& sealed, std::string* plain) {
  DATA_BLOB in = {static_cast<DWORD>(sealed.size()),
                  reinterpret_cast<BYTE*>(const_cast<char*>(sealed.data()))};
  DATA_BLOB out = {0, nullptr};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr,
                          CRYPTPROTECT_UI_FORBIDDEN, &out))
    return false;
  plain->assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
  LocalFree(out.pbData);
  return true;
}

// Keeps tab and line break free to act as separators. '%' is escaped as well, or Unescape could
// not tell a literal one from an escape: "a%b" becomes "a%25b", and a tab becomes "%09".
void AppendEscaped(const std::string& text, std::string* out) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    if (c == '%' || c == '\t' || c == '\r' || c == '\n') {
      out->push_back('%');
      out->push_back(kHex[(static_cast<unsigned char>(c) >> 4) & 15]);
      out->push_back(kHex[static_cast<unsigned char>(c) & 15]);
    } else {
      out->push_back(c);
    }
  }
}

bool Unescape(const std::string& text, std::string* out) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out->push_back(text[i]);
      continue;
    }
    // Two digits must follow the '%'. "%4" has size 2, and 0 + 2 >= 2 refuses it; "%41" has size 3
    // and gives 4 * 16 + 1 = 65, the letter A.
    if (i + 2 >= text.size())
      return false;
    const int high = HexDigitValue(text[i + 1]);
    const int low = HexDigitValue(text[i + 2]);
    if (high < 0 || low < 0)
      return false;
    out->push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return true;
}

// The whole text must be a number: "12x" stops at the 'x' and fails. Empty text is refused first,
// because strtoll would report 0 with |end| on the terminator.
bool ParseInt64(const std::string& text, int64_t* value) {
  if (text.empty())
    return false;
  char* end = nullptr;
  *value = strtoll(text.c_str(), &end, 10);
  return end && *end == '\0';
}

// Writes nine fields in the order ParseLine reads them; the two must change together.
std::string FormatLine(const Cookie& c) {
  std::string line;
  AppendEscaped(c.name, &line);
  line += '\t';
  AppendEscaped(c.value, &line);
  line += '\t';
  AppendEscaped(c.domain, &line);
  line += '\t';
  AppendEscaped(c.path, &line);
  // Large enough: three 64-bit numbers of up to 20 characters, five tabs, two flags, the line
  // break and the terminator come to 69.
  char numbers[96];
  snprintf(numbers, sizeof(numbers), "\t%lld\t%lld\t%lld\t%d\t%d\n",
           static_cast<long long>(c.creation),
           static_cast<long long>(c.last_access),
           static_cast<long long>(c.expiry), c.secure ? 1 : 0,
           c.httponly ? 1 : 0);
  line += numbers;
  return line;
}

// Splits at the tabs first and unescapes afterwards, so a tab inside a cookie's value cannot shift
// the fields.
bool ParseLine(const std::string& line, Cookie* cookie) {
  std::vector<std::string> fields;
  size_t pos = 0;
  for (;;) {
    size_t tab = line.find('\t', pos);
    // Empty fields are kept, so a cookie without a value still has nine.
    fields.push_back(line.substr(pos, tab == std::string::npos
                                          ? std::string::npos
                                          : tab - pos));
    if (tab == std::string::npos)
      break;
    pos = tab + 1;
  }
  if (fields.size() != 9)
    return false;
  // Filled apart from |*cookie|, which stays unchanged when a field is bad.
  Cookie c;
  int64_t secure = 0, httponly = 0;
  if (!Unescape(fields[0], &c.name) || !Unescape(fields[1], &c.value) ||
      !Unescape(fields[2], &c.domain) || !Unescape(fields[3], &c.path) ||
      !ParseInt64(fields[4], &c.creation) ||
      !ParseInt64(fields[5], &c.last_access) ||
      !ParseInt64(fields[6], &c.expiry) || !ParseInt64(fields[7], &secure) ||
      !ParseInt64(fields[8], &httponly))
    return false;
  // A cookie needs a domain and a path starting with '/'; a line without them is dropped.
  if (c.domain.empty() || c.path.empty() || c.path[0] != '/')
    return false;
  c.secure = secure != 0;
  c.httponly = httponly != 0;
  *cookie = c;
  return true;
}

bool ReadWholeFile(const std::wstring& path, std::string* contents) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  LARGE_INTEGER size;
  // The limit of 1 GiB also keeps the size within the DWORD that ReadFile takes.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1LL << 30);
  if (ok) {
    contents->resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file counts as read, without taking the address of a first byte that is not there.
    // A short read is a failure.
    ok = contents->empty() ||
         (ReadFile(file, &(*contents)[0], static_cast<DWORD>(contents->size()),
                   &read, NULL) &&
          read == contents->size());
  }
  CloseHandle(file);
  return ok;
}

bool WriteAndSync(const std::wstring& path, const std::string& contents) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  // Flushed before success is reported, so the bytes are on disk before WriteCookieFile puts this
  // file in place of the old one.
  bool ok = WriteFile(file, contents.data(),
                      static_cast<DWORD>(contents.size()), &written, NULL) &&
            written == contents.size() && FlushFileBuffers(file);
  CloseHandle(file);
  return ok;
}

}  // namespace

// Adds a separator only when the folder lacks one. An empty folder gives the bare relative name
// "Cookies".
std::wstring CookieFilePath(const std::wstring& folder) {
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
    path += L'\\';
  return path + L"Cookies";
}

// In the same folder as the real file, so the final move is a rename and not a copy between
// volumes.
std::wstring CookieTempFilePath(const std::wstring& folder) {
  return CookieFilePath(folder) + L".tmp";
}

// Any failure to read or open the file gives an empty list, the same as no file at all; a bad line
// costs just that one cookie.
std::vector<Cookie> ReadCookieFile(const std::wstring& folder) {
  std::vector<Cookie> cookies;
  // Left over from a write that did not finish; the real file is still the last complete one.
  // Because of this deletion, a read must not overlap a write to the same folder.
  DeleteFileW(CookieTempFilePath(folder).c_str());
  std::string file;
  if (!ReadWholeFile(CookieFilePath(folder), &file))
    return cookies;
  const std::string header = std::string(kHeader) + "\n";
  std::string contents;
  // compare() copes with a file shorter than the header: it simply does not match. Past this test,
  // substr() starts within the file.
  if (file.compare(0, header.size(), header) != 0 ||
      !Unseal(file.substr(header.size()), &contents))
    return cookies;  // Not a file of ours, or not this user's.
  size_t pos = 0;
  while (pos < contents.size()) {
    size_t end = contents.find('\n', pos);
    // A last line without a line break is still parsed.
    if (end == std::string::npos)
      end = contents.size();
    Cookie cookie;
    if (ParseLine(contents.substr(pos, end - pos), &cookie))
      cookies.push_back(cookie);
    pos = end + 1;
  }
  return cookies;
}

// Builds the whole file under the temporary name and then moves it over the old one, so a failure
// before the move leaves the previous cookies in place.
bool WriteCookieFile(const std::wstring& folder,
                     const std::vector<Cookie>& cookies) {
  if (folder.empty())
    return false;
  // SHCreateDirectoryExW needs a full path, so a relative folder is resolved first.
  std::wstring absolute(MAX_PATH * 4, L'\0');
  DWORD length = GetFullPathNameW(folder.c_str(),
                                  static_cast<DWORD>(absolute.size()),
                                  &absolute[0], NULL);
  // The length is 0 on failure and the needed size when the buffer is too small; either way the
  // folder is not created here, and the write below shows whether it exists.
  if (length && length < absolute.size()) {
    absolute.resize(length);
    // The result is not used, because an existing folder is reported as an error too. If the
    // folder really is missing, WriteAndSync fails.
    SHCreateDirectoryExW(NULL, absolute.c_str(), NULL);
  }
  std::string lines;
  for (const Cookie& cookie : cookies)
    lines += FormatLine(cookie);
  std::string contents = kHeader;
  contents += '\n';
  std::string sealed;
  // Sealing comes before any file is opened, so a failure here touches nothing on disk.
  if (!Seal(lines, &sealed))
    return false;
  contents += sealed;
  const std::wstring temp = CookieTempFilePath(folder);
  if (!WriteAndSync(temp, contents)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  if (!MoveFileExW(temp.c_str(), CookieFilePath(folder).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
