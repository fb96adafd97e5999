/*
 * Holds web storage items in one process-wide map of areas, each created when first asked for and
 * kept until the process ends, so the pointers handed out stay valid. A local area with a cache
 * path reads its file once, on creation, and rewrites it after a change to its items. Areas
 * without a file run the same code, but Load and Save return at once for them. Nothing here locks,
 * so callers must stay on one thread.
 */
#include "libcef/script/dom_storage.h"

#include <stdio.h>
#include <windows.h>

#include <memory>
#include <utility>

#include "include/cef_base.h"

namespace engine {

namespace {

// Chromium's quota: 5 million characters of keys and values per origin.
const size_t kQuota = 5 * 1024 * 1024;

// The areas of the process, by file (or memory key) and origin.
std::map<std::wstring, std::unique_ptr<StorageArea>>& Areas() {
  static std::map<std::wstring, std::unique_ptr<StorageArea>> areas;
  return areas;
}

// Counts from the UTF-8 lead bytes alone: continuation bytes (10xxxxxx) add nothing, and a lead
// byte of 0xF0 or more adds two, for a surrogate pair. A two-byte "é" thus counts 1 and a
// four-byte emoji 2.
size_t Utf16Length(const std::string& text) {
  size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80)
      units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

// An origin as a file name: every character but letters, digits, '.' and
// '-' becomes '_', so that no origin names a path of its own
// ("http_example.test_8080.localstorage").
std::wstring FileNameOf(const std::string& origin) {
  std::string name = origin;
  if (!name.empty() && name.back() == '/')
    name.pop_back();
  size_t separator = name.find("://");
  if (separator != std::string::npos)
    name.replace(separator, 3, "_");
  std::wstring out;
  for (char c : name) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                (c >= '0' && c <= '9') || c == '.' || c == '-';
    out += keep ? static_cast<wchar_t>(c) : L'_';
  }
  return out + L".localstorage";
}

bool ReadString(FILE* f, std::string* out) {
  unsigned char size[4];
  if (fread(size, 1, 4, f) != 4)
    return false;
  // The length is little-endian: bytes 05 01 00 00 give 261. The top byte is widened before its
  // shift, so that it cannot land in the sign bit of an int.
  size_t n = size[0] | (size[1] << 8) | (size[2] << 16) |
             (static_cast<size_t>(size[3]) << 24);
  // Checked before the resize, so that a damaged length cannot ask for gigabytes.
  if (n > 4 * kQuota)
    return false;
  out->resize(n);
  return n == 0 || fread(&(*out)[0], 1, n, f) == n;
}

void WriteString(FILE* f, const std::string& text) {
  const size_t n = text.size();
  unsigned char size[4] = {static_cast<unsigned char>(n),
                           static_cast<unsigned char>(n >> 8),
                           static_cast<unsigned char>(n >> 16),
                           static_cast<unsigned char>(n >> 24)};
  fwrite(size, 1, 4, f);
  fwrite(text.data(), 1, n, f);
}

StorageArea* Find(const std::wstring& key) {
  // The lookup itself inserts an empty pointer for a new key, which is then filled.
  std::unique_ptr<StorageArea>& area = Areas()[key];
  if (!area)
    area.reset(new StorageArea());
  return area.get();
}

}  // namespace

StorageArea* StorageArea::Local(const std::wstring& cache_path,
                                const std::string& origin) {
  std::wstring file;
  if (!cache_path.empty()) {
    std::wstring folder = cache_path;
    if (folder.back() != L'\\' && folder.back() != L'/')
      folder += L'\\';
    folder += L"Local Storage";
    file = folder + L"\\" + FileNameOf(origin);
  }
  const std::wstring key =
      file.empty() ? L"local:" + CefString(origin).ToWString() : file;
  // Must be asked before Find, which inserts the key; afterwards every area would look old and its
  // file would not be read.
  const bool fresh = Areas().find(key) == Areas().end();
  StorageArea* area = Find(key);
  if (fresh) {
    area->file_ = file;
    area->Load();
  }
  return area;
}

StorageArea* StorageArea::Session(int browser_id, const std::string& origin) {
  // The browser id is part of the key, so two browsers showing one origin get separate areas.
  return Find(L"session:" + std::to_wstring(browser_id) + L":" +
              CefString(origin).ToWString());
}

const std::string* StorageArea::Key(size_t index) const {
  if (index >= items_.size())
    return nullptr;
  // Keys come in the map's sorted order, not in order of insertion, and each call walks from the
  // start.
  auto it = items_.begin();
  std::advance(it, index);
  return &it->first;
}

const std::string* StorageArea::Get(const std::string& key) const {
  auto it = items_.find(key);
  return it == items_.end() ? nullptr : &it->second;
}

bool StorageArea::Set(const std::string& key, const std::string& value) {
  auto it = items_.find(key);
  // The old item is taken off only after the new one is added. With size_ at 10, replacing
  // "a"="bcd" by "a"="xy" gives 10 + 3 - 4 = 9.
  size_t size = size_ + Utf16Length(key) + Utf16Length(value);
  if (it != items_.end())
    size -= Utf16Length(it->first) + Utf16Length(it->second);
  if (size > kQuota)
    return false;
  // An unchanged value spares the rewrite of the file.
  if (it != items_.end() && it->second == value)
    return true;
  items_[key] = value;
  size_ = size;
  Save();
  return true;
}

void StorageArea::Remove(const std::string& key) {
  auto it = items_.find(key);
  if (it == items_.end())
    return;
  size_ -= Utf16Length(it->first) + Utf16Length(it->second);
  items_.erase(it);
  Save();
}

void StorageArea::Clear() {
  if (items_.empty())
    return;
  items_.clear();
  size_ = 0;
  Save();
}

void StorageArea::Load() {
  if (file_.empty())
    return;
  FILE* f = _wfopen(file_.c_str(), L"rb");
  if (!f)
    return;
  std::string key, value;
  // Stops at the first incomplete pair; the pairs read before it are kept.
  while (ReadString(f, &key) && ReadString(f, &value)) {
    size_ += Utf16Length(key) + Utf16Length(value);
    items_[key] = value;
  }
  fclose(f);
}

// The whole area, written anew to a temporary file that then replaces the
// old one, so that a crash leaves either the old items or the new.
void StorageArea::Save() {
  if (file_.empty())
    return;
  const std::wstring folder = file_.substr(0, file_.find_last_of(L"\\/"));
  // Creates the last folder only, so the cache path itself must exist. An existing folder makes
  // the call fail, which is harmless.
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring temporary = file_ + L".new";
  FILE* f = _wfopen(temporary.c_str(), L"wb");
  if (!f)
    return;
  for (const auto& item : items_) {
    WriteString(f, item.first);
    WriteString(f, item.second);
  }
  // Closing flushes the buffered data and releases the file for the move. If it fails, the old
  // file stays in place.
  const bool written = fclose(f) == 0;
  if (written)
    MoveFileExW(temporary.c_str(), file_.c_str(),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace engine
