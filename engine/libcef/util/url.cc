#include "libcef/util/url.h"

#include <windows.h>

#include <mutex>
#include <set>
#include <vector>

#include "libcef/threads/lock.h"
#include "libcef/util/ascii_text.h"

namespace engine {

namespace {

// A standard URL split into "scheme://authority", the path and the rest
// ("?query#fragment").
struct StandardParts {
  std::string prefix;
  std::string path;
  std::string rest;
};

StandardParts SplitStandard(const std::string& scheme,
                            const std::string& after_scheme) {
  // |after_scheme| is what follows "scheme:"; slashes or backslashes lead in.
  size_t i = 0;
  while (i < after_scheme.size() &&
         (after_scheme[i] == '/' || after_scheme[i] == '\\'))
    ++i;
  size_t authority_end = i;
  while (authority_end < after_scheme.size() &&
         after_scheme[authority_end] != '/' &&
         after_scheme[authority_end] != '\\' &&
         after_scheme[authority_end] != '?' &&
         after_scheme[authority_end] != '#')
    ++authority_end;
  std::string authority = after_scheme.substr(i, authority_end - i);
  std::string tail = after_scheme.substr(authority_end);

  StandardParts parts;
  if (scheme == "file") {
    // "file:///C:/x", "file://C:/x" and "file:C:/x" all name the drive path;
    // "file://server/share" keeps its host.
    bool drive = authority.size() == 2 && IsAsciiAlpha(authority[0]) &&
                 (authority[1] == ':' || authority[1] == '|');
    size_t local_path = FileUrlLocalPathStart(after_scheme);
    if (drive) {
      tail = "/" + authority.substr(0, 1) + ":" + tail;
      authority.clear();
    } else if (local_path != std::string::npos) {
      tail = after_scheme.substr(local_path);
      authority.clear();
    }
    parts.prefix = "file://" + ToLowerAscii(authority);
  } else {
    // Lower-case the host, keep any user info as given.
    size_t at = authority.rfind('@');
    std::string user = at == std::string::npos ? "" : authority.substr(0, at + 1);
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    host = ToLowerAscii(host);
    // Default ports are dropped, as the canonical form has none.
    if ((scheme == "http" && host.size() > 3 &&
         host.compare(host.size() - 3, 3, ":80") == 0) ||
        (scheme == "https" && host.size() > 4 &&
         host.compare(host.size() - 4, 4, ":443") == 0))
      host.erase(host.rfind(':'));
    parts.prefix = scheme + "://" + user + host;
  }

  size_t rest_at = tail.find_first_of("?#");
  parts.path = tail.substr(0, rest_at);
  if (rest_at != std::string::npos)
    parts.rest = tail.substr(rest_at);
  for (char& c : parts.path) {
    if (c == '\\')
      c = '/';
  }
  if (parts.path.empty() || parts.path[0] != '/')
    parts.path = "/" + parts.path;
  return parts;
}

// How much of a file: URL's path is its drive ("/C:"), which ".." and
// root-relative references never leave.
size_t DrivePrefixLength(const std::string& scheme, const std::string& path) {
  if (scheme == "file" && path.size() >= 3 && path[0] == '/' &&
      IsAsciiAlpha(path[1]) && path[2] == ':')
    return 3;
  return 0;
}

bool DecodeBase64(const std::string& text, std::string* out) {
  static const std::string kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out->clear();
  unsigned int accumulator = 0;
  int bits = 0;
  size_t padding = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f')
      continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding)
      return false;  // Data after the padding.
    size_t value = kAlphabet.find(c);
    if (value == std::string::npos)
      return false;
    accumulator = (accumulator << 6) | static_cast<unsigned int>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out->push_back(static_cast<char>((accumulator >> bits) & 0xFF));
    }
  }
  return padding <= 2;
}

std::wstring Utf8ToWide(const std::string& text) {
  if (text.empty())
    return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                              static_cast<int>(text.size()), NULL, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      &out[0], n);
  return out;
}

}  // namespace

// Leading and trailing C0 controls and spaces go, as the URL parser drops
// them; tabs and newlines inside go too.
std::string TrimUrl(const std::string& url) {
  size_t begin = 0, end = url.size();
  while (begin < end && static_cast<unsigned char>(url[begin]) <= 0x20)
    ++begin;
  while (end > begin && static_cast<unsigned char>(url[end - 1]) <= 0x20)
    --end;
  std::string out;
  out.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) {
    if (url[i] != '\t' && url[i] != '\n' && url[i] != '\r')
      out += url[i];
  }
  return out;
}

// Length of the scheme of |url| (without ':'), or 0.
size_t SchemeLength(const std::string& url) {
  if (url.empty() || !IsAsciiAlpha(url[0]))
    return 0;
  for (size_t i = 1; i < url.size(); ++i) {
    char c = url[i];
    if (c == ':')
      return i;
    if (!IsAsciiAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' &&
        c != '.')
      return 0;
  }
  return 0;
}

// Removes "." and ".." segments from an absolute path.
std::string RemoveDotSegments(const std::string& path, size_t keep_prefix) {
  std::vector<std::string> segments;
  std::string head = path.substr(0, keep_prefix);
  std::string body = path.substr(keep_prefix);
  size_t start = 0;
  if (!body.empty() && body[0] == '/')
    start = 1;
  bool trailing_slash = false;
  while (start <= body.size()) {
    size_t slash = body.find('/', start);
    std::string segment = body.substr(
        start, slash == std::string::npos ? std::string::npos : slash - start);
    bool last = slash == std::string::npos;
    if (segment == "." || segment == "%2e" || segment == "%2E") {
      trailing_slash = last;
    } else if (segment == ".." || segment == "%2e%2e" || segment == "%2E%2E") {
      if (!segments.empty())
        segments.pop_back();
      trailing_slash = last;
    } else {
      segments.push_back(segment);
      trailing_slash = false;
    }
    if (last)
      break;
    start = slash + 1;
  }
  std::string out = head;
  for (const std::string& segment : segments)
    out += "/" + segment;
  if (trailing_slash || out.size() == head.size())
    out += "/";
  return out;
}

std::string UrlScheme(const std::string& url) {
  std::string trimmed = TrimUrl(url);
  return ToLowerAscii(trimmed.substr(0, SchemeLength(trimmed)));
}

namespace {
Lock g_standard_schemes_lock;  // Guards g_custom_standard_schemes.
std::set<std::string>* g_custom_standard_schemes = nullptr;
}  // namespace

void SetCustomStandardScheme(const std::string& scheme, bool standard) {
  std::lock_guard<Lock> guard(g_standard_schemes_lock);
  if (!g_custom_standard_schemes)
    g_custom_standard_schemes = new std::set<std::string>;
  if (standard)
    g_custom_standard_schemes->insert(scheme);
  else
    g_custom_standard_schemes->erase(scheme);
}

bool IsStandardScheme(const std::string& scheme) {
  static const char* const kStandard[] = {"http", "https", "file", "ftp",
                                          "ws",   "wss",   "chrome",
                                          "chrome-devtools"};
  for (const char* s : kStandard) {
    if (scheme == s)
      return true;
  }
  return IsCustomStandardScheme(scheme);
}

bool IsCustomStandardScheme(const std::string& scheme) {
  std::lock_guard<Lock> guard(g_standard_schemes_lock);
  return g_custom_standard_schemes &&
         g_custom_standard_schemes->count(scheme) != 0;
}

std::string CanonicalUrl(const std::string& url) {
  std::string trimmed = TrimUrl(url);
  size_t scheme_length = SchemeLength(trimmed);
  if (!scheme_length)
    return std::string();
  std::string scheme = ToLowerAscii(trimmed.substr(0, scheme_length));
  std::string after = trimmed.substr(scheme_length + 1);
  if (!IsStandardScheme(scheme))
    return scheme + ":" + after;
  StandardParts parts = SplitStandard(scheme, after);
  return parts.prefix +
         RemoveDotSegments(parts.path, DrivePrefixLength(scheme, parts.path)) +
         parts.rest;
}

std::string NavigationUrl(const std::string& url) {
  std::string trimmed = TrimUrl(url);
  if (trimmed.empty())
    return std::string();
  if (!SchemeLength(trimmed))
    trimmed = "http://" + trimmed;
  return CanonicalUrl(trimmed);
}

std::string UrlHost(const std::string& url) {
  std::string canonical = CanonicalUrl(url);
  std::string scheme = UrlScheme(canonical);
  if (!IsStandardScheme(scheme))
    return std::string();
  StandardParts parts =
      SplitStandard(scheme, canonical.substr(scheme.size() + 1));
  std::string host = parts.prefix.substr(scheme.size() + 3);
  size_t at = host.rfind('@');
  if (at != std::string::npos)
    host.erase(0, at + 1);
  size_t colon = host.rfind(':');
  if (colon != std::string::npos && host.find(']', colon) == std::string::npos)
    host.erase(colon);
  return host;
}

std::string UrlWithoutFragment(const std::string& url) {
  size_t hash = url.find('#');
  return hash == std::string::npos ? url : url.substr(0, hash);
}

std::string ResolveUrl(const std::string& base, const std::string& relative) {
  std::string rel = TrimUrl(relative);
  if (SchemeLength(rel))
    return CanonicalUrl(rel);
  std::string base_url = CanonicalUrl(base);
  if (base_url.empty())
    return std::string();
  if (rel.empty())
    return UrlWithoutFragment(base_url);
  if (rel[0] == '#')
    return UrlWithoutFragment(base_url) + rel;
  std::string scheme = UrlScheme(base_url);
  if (!IsStandardScheme(scheme))
    return std::string();  // No path to resolve against.

  StandardParts parts =
      SplitStandard(scheme, base_url.substr(scheme.size() + 1));
  for (char& c : rel) {
    if (c == '\\')
      c = '/';
  }
  if (rel.size() >= 2 && rel[0] == '/' && rel[1] == '/')
    return CanonicalUrl(scheme + ":" + rel);

  std::string query_base = parts.prefix + parts.path;
  if (rel[0] == '?')
    return query_base + rel;

  size_t rest_at = rel.find_first_of("?#");
  std::string rel_path = rel.substr(0, rest_at);
  std::string rel_rest =
      rest_at == std::string::npos ? std::string() : rel.substr(rest_at);
  size_t drive = DrivePrefixLength(scheme, parts.path);
  std::string path;
  if (rel_path[0] == '/') {
    path = parts.path.substr(0, drive) + rel_path;
  } else {
    path = parts.path.substr(0, parts.path.rfind('/') + 1) + rel_path;
  }
  return parts.prefix + RemoveDotSegments(path, drive) + rel_rest;
}

std::string PercentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = HexDigitValue(text[i + 1]);
      int low = HexDigitValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

bool DecodeDataUrl(const std::string& url, std::string* mime_type,
                   std::string* body) {
  std::string trimmed = TrimUrl(url);
  if (UrlScheme(trimmed) != "data")
    return false;
  std::string rest = UrlWithoutFragment(trimmed.substr(5));
  size_t comma = rest.find(',');
  if (comma == std::string::npos)
    return false;
  std::string header = ToLowerAscii(rest.substr(0, comma));
  std::string data = rest.substr(comma + 1);

  bool base64 = false;
  std::string type;
  size_t start = 0;
  for (int index = 0; start <= header.size(); ++index) {
    size_t semicolon = header.find(';', start);
    std::string piece = header.substr(
        start, semicolon == std::string::npos ? std::string::npos
                                              : semicolon - start);
    std::string item = TrimUrl(piece);
    if (index == 0)
      type = item;
    else if (item == "base64")
      base64 = true;
    if (semicolon == std::string::npos)
      break;
    start = semicolon + 1;
  }
  *mime_type = type.find('/') == std::string::npos ? "text/plain" : type;

  std::string decoded = PercentDecode(data);
  if (!base64) {
    body->swap(decoded);
    return true;
  }
  return DecodeBase64(decoded, body);
}

size_t FileUrlLocalPathStart(const std::string& after_scheme) {
  size_t slashes = 0;
  while (slashes < after_scheme.size() &&
         (after_scheme[slashes] == '/' || after_scheme[slashes] == '\\'))
    ++slashes;
  if (slashes == 2 || slashes >= 4)
    return std::string::npos;
  return slashes == 0 ? 0 : slashes - 1;
}

bool FileUrlToPath(const std::string& url, std::wstring* path) {
  std::string canonical = CanonicalUrl(url);
  if (UrlScheme(canonical) != "file")
    return false;
  StandardParts parts = SplitStandard("file", canonical.substr(5));
  std::string host = parts.prefix.substr(7);  // After "file://".
  std::string file_path = PercentDecode(parts.path);
  std::string windows;
  if (!host.empty()) {
    windows = "\\\\" + host + file_path;
  } else if (file_path.size() >= 3 && IsAsciiAlpha(file_path[1]) &&
             file_path[2] == ':') {
    windows = file_path.substr(1);
  } else {
    windows = file_path;
  }
  for (char& c : windows) {
    if (c == '/')
      c = '\\';
  }
  if (windows.empty() || windows == "\\")
    return false;
  *path = Utf8ToWide(windows);
  return true;
}

std::string MimeTypeForPath(const std::wstring& path) {
  size_t dot = path.rfind(L'.');
  size_t slash = path.find_last_of(L"\\/");
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
    return "text/html";
  std::wstring ext = path.substr(dot + 1);
  for (wchar_t& c : ext)
    c = static_cast<wchar_t>(towlower(c));
  static const wchar_t* const kPlain[] = {L"txt", L"text", L"log", L"csv",
                                          L"js",  L"css",  L"json", L"md"};
  for (const wchar_t* p : kPlain) {
    if (ext == p)
      return "text/plain";
  }
  return "text/html";
}

}  // namespace engine
