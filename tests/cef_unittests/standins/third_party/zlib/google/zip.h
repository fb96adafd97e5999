// Stand-in for Chromium's third_party/zlib/google/zip.h: zip::Zip writes the
// files under a folder into a zip archive. Entries are stored (method 0),
// which every zip reader reads; paths are relative, with '/' between
// folders, and folders get entries of their own.
#ifndef CEFUT_THIRD_PARTY_ZLIB_GOOGLE_ZIP_H_
#define CEFUT_THIRD_PARTY_ZLIB_GOOGLE_ZIP_H_

#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"

namespace zip {
namespace internal {

// Builds the whole archive in memory and writes it in one go. Zip lets Collect flatten the source
// tree into a list of Entry, then makes two strings from it: one with each entry's header, name
// and data, the other with the matching central-directory records. The second is appended to the
// first, and the end record closes the archive. Crc32 and the Put functions serve both strings, so
// an entry's checksum and sizes agree in its two headers.
inline uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Low byte first, as the zip format requires; bits above the lowest 16 are dropped. 0x1234 becomes
// the bytes 34 12.
inline void Put16(std::string* out, uint32_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void Put32(std::string* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

struct Entry {
  std::string name;  // Relative, '/'-separated; a folder ends with '/'.
  std::string data;
};

// Adds the entries under |dir|, |prefix| naming it inside the archive.
inline bool Collect(const base::FilePath& dir, const std::string& prefix,
                    bool include_hidden, std::vector<Entry>* entries) {
  WIN32_FIND_DATAW found;
  HANDLE find = ::FindFirstFileW(dir.Append(L"*").value().c_str(), &found);
  if (find == INVALID_HANDLE_VALUE)
    return false;
  bool ok = true;
  do {
    std::wstring wide = found.cFileName;
    // A continue here still runs FindNextFileW in the loop condition, so the walk moves on.
    if (wide == L"." || wide == L"..")
      continue;
    if (!include_hidden && wide[0] == L'.')
      continue;
    std::string name = prefix + base::FilePath(wide).AsUTF8Unsafe();
    base::FilePath path = dir.Append(wide);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // The folder goes in ahead of its contents, so an empty one is kept too.
      entries->push_back(Entry{name + "/", std::string()});
      // The call stands left of && so that an earlier failure does not skip the rest of the tree.
      ok = Collect(path, name + "/", include_hidden, entries) && ok;
    } else {
      Entry entry{name, std::string()};
      ok = base::ReadFileToString(path, &entry.data) && ok;
      entries->push_back(entry);
    }
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
  return ok;
}

}  // namespace internal

inline bool Zip(const base::FilePath& src_dir, const base::FilePath& dest_file,
                bool include_hidden_files) {
  using namespace internal;
  std::vector<Entry> entries;
  if (!Collect(src_dir, std::string(), include_hidden_files, &entries))
    return false;
  std::string out, central;
  for (const Entry& entry : entries) {
    // Taken before the entry adds its bytes, since the central record must point at the local
    // header. With a first entry a/ the next offset is 32: 30 header bytes and 2 of name.
    uint32_t offset = static_cast<uint32_t>(out.size());
    uint32_t crc = Crc32(entry.data);
    uint32_t size = static_cast<uint32_t>(entry.data.size());
    // Local header: version 10, no flags, stored, time and date 0.
    Put32(&out, 0x04034b50);
    Put16(&out, 10); Put16(&out, 0); Put16(&out, 0);
    // 0x21 is the MS-DOS date 1 January 1980: day 1 plus month 1 shifted left by 5.
    Put16(&out, 0); Put16(&out, 0x21);
    Put32(&out, crc); Put32(&out, size); Put32(&out, size);
    Put16(&out, static_cast<uint32_t>(entry.name.size())); Put16(&out, 0);
    out += entry.name;
    out += entry.data;
    // Its central-directory record.
    Put32(&central, 0x02014b50);
    Put16(&central, 10); Put16(&central, 10); Put16(&central, 0);
    Put16(&central, 0); Put16(&central, 0); Put16(&central, 0x21);
    Put32(&central, crc); Put32(&central, size); Put32(&central, size);
    Put16(&central, static_cast<uint32_t>(entry.name.size()));
    Put16(&central, 0); Put16(&central, 0); Put16(&central, 0);
    Put16(&central, 0);
    // 0x10 marks a folder in the MS-DOS attributes.
    Put32(&central, entry.name.back() == '/' ? 0x10 : 0);
    Put32(&central, offset);
    central += entry.name;
  }
  uint32_t central_offset = static_cast<uint32_t>(out.size());
  out += central;
  Put32(&out, 0x06054b50);
  Put16(&out, 0); Put16(&out, 0);
  Put16(&out, static_cast<uint32_t>(entries.size()));
  Put16(&out, static_cast<uint32_t>(entries.size()));
  Put32(&out, static_cast<uint32_t>(central.size()));
  Put32(&out, central_offset);
  Put16(&out, 0);
  return base::WriteFile(dest_file, out.data(), static_cast<int>(out.size())) ==
         static_cast<int>(out.size());
}

}  // namespace zip

#endif
