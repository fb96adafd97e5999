// CefZipReader over a CefStreamReader: the archive is read whole from the
// stream, its central directory walked, and each file inflated with zlib
// when it is opened. Stored and deflated files are read; encrypted ones
// refuse to open (no password is ever checked). As in CEF, the reader
// starts on the archive's first file.
#include "include/cef_zip_reader.h"

#include <stdint.h>
#include <string.h>
#include <zlib.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "include/cef_stream.h"
#include "libcef/api/required_args.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"
#include "libcef/util/ascii_text.h"

namespace engine {
namespace {

// Reads zip archives held entirely in memory. Create drains the stream into one string and parses
// the directory into a list of entries, and neither changes after that. What does change is a
// cursor over the entries and at most one opened file, which is inflated whole on opening and then
// copied out piece by piece. The order of calls is therefore move, open, read, close; moving to
// another entry drops the opened file, and closing the reader ends its use for good. Public
// methods take the lock, and the private helpers expect it to be held.
LiveCounter g_zip_reader_counter("CefZipReader");

// Little-endian, as zip stores its numbers: bytes 34 12 give 0x1234. The casts keep a byte such as
// 0xFF from being sign-extended to -1. There is no bounds check, so the caller must know that at +
// 1 is inside |data|.
uint32_t Read16(const std::string& data, size_t at) {
  return static_cast<uint8_t>(data[at]) |
         static_cast<uint8_t>(data[at + 1]) << 8;
}

// The low half comes first: bytes 50 4B 05 06 give 0x4B50 | 0x0605 << 16 = 0x06054B50.
uint32_t Read32(const std::string& data, size_t at) {
  return Read16(data, at) | Read16(data, at + 2) << 16;
}

// One file as the central directory describes it. local_offset counts from the start of the
// archive to the file's local header, which ExtractEntry reads to find the bytes.
struct ZipEntry {
  std::string name;
  uint32_t method = 0;
  uint32_t flags = 0;
  uint32_t dos_time = 0;
  uint32_t dos_date = 0;
  uint32_t compressed_size = 0;
  uint32_t size = 0;
  uint32_t local_offset = 0;
};

// The entries of the central directory, false when |data| is no zip
// archive (or a damaged one).
bool ReadDirectory(const std::string& data, std::vector<ZipEntry>* entries) {
  const size_t kEndSize = 22;
  if (data.size() < kEndSize)
    return false;
  // The end record is last, behind a comment of at most 64 KiB.
  size_t end = std::string::npos;
  size_t lowest = data.size() > kEndSize + 0xFFFF
                      ? data.size() - kEndSize - 0xFFFF
                      : 0;
  // Searches backwards, so the match nearest the end of the data wins. The decrement sits in the
  // test: the body first sees size - 22, the last place a record fits, and finally |lowest|
  // itself. With exactly 22 bytes it runs once, at 0.
  for (size_t at = data.size() - kEndSize + 1; at-- > lowest;) {
    if (Read32(data, at) == 0x06054b50) {
      end = at;
      break;
    }
  }
  if (end == std::string::npos)
    return false;
  uint32_t count = Read16(data, end + 10);
  size_t at = Read32(data, end + 16);
  for (uint32_t i = 0; i < count; ++i) {
    // The offsets come from the archive, so each header must carry its signature before its fields
    // are believed; one bad header fails the whole archive.
    if (at + 46 > data.size() || Read32(data, at) != 0x02014b50)
      return false;
    ZipEntry entry;
    entry.flags = Read16(data, at + 8);
    entry.method = Read16(data, at + 10);
    entry.dos_time = Read16(data, at + 12);
    entry.dos_date = Read16(data, at + 14);
    entry.compressed_size = Read32(data, at + 20);
    entry.size = Read32(data, at + 24);
    size_t name_length = Read16(data, at + 28);
    size_t extra_length = Read16(data, at + 30);
    size_t comment_length = Read16(data, at + 32);
    entry.local_offset = Read32(data, at + 42);
    if (at + 46 + name_length > data.size())
      return false;
    // The name follows the 46 fixed bytes directly and has no terminator, hence the explicit
    // length.
    entry.name = data.substr(at + 46, name_length);
    entries->push_back(entry);
    // The extra field and comment are only stepped over. A 5-byte name with neither puts the next
    // header 51 bytes on.
    at += 46 + name_length + extra_length + comment_length;
  }
  return true;
}

// The bytes of |entry|, false when they cannot be had.
bool ExtractEntry(const std::string& data, const ZipEntry& entry,
                  std::string* out) {
  size_t at = entry.local_offset;
  if (at + 30 > data.size() || Read32(data, at) != 0x04034b50)
    return false;
  // The name and extra lengths are read again from the local header, because its extra field may
  // differ in length from the one in the central directory.
  size_t start = at + 30 + Read16(data, at + 26) + Read16(data, at + 28);
  // Testing |start| first keeps the subtraction from wrapping.
  if (start > data.size() || data.size() - start < entry.compressed_size)
    return false;
  if (entry.flags & 1)
    return false;  // Encrypted.
  if (entry.method == 0) {
    // A stored file is its own content, so the bytes are copied as they are.
    out->assign(data, start, entry.compressed_size);
    return true;
  }
  if (entry.method != 8)
    return false;
  // The output gets its full size up front, so that a single inflate call can finish the file.
  out->assign(entry.size, '\0');
  z_stream stream;
  memset(&stream, 0, sizeof(stream));
  // Negative window bits mean raw deflate data: zip entries have no zlib header or checksum around
  // them, and with a positive value inflate would look for one.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()) +
                                            start);
  stream.avail_in = entry.compressed_size;
  stream.next_out = reinterpret_cast<Bytef*>(&(*out)[0]);
  stream.avail_out = entry.size;
  int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  // Data that ends early or yields another length than the directory promised is a failure. An
  // empty file leaves inflate no output room, for which it may report Z_BUF_ERROR, so that result
  // is accepted when the size is 0.
  return (result == Z_STREAM_END || (result == Z_BUF_ERROR && entry.size == 0))
             && stream.total_out == entry.size;
}

bool SameName(const std::string& a, const std::string& b, bool case_sensitive) {
  if (a.size() != b.size())
    return false;
  return case_sensitive ? a == b : ToLowerAscii(a) == ToLowerAscii(b);
}

class ZipReaderImpl : public CefZipReader {
 public:
  ZipReaderImpl(std::string data, std::vector<ZipEntry> entries)
      : data_(std::move(data)),
        entries_(std::move(entries)),
        live_(g_zip_reader_counter) {}

  bool MoveToFirstFile() override {
    std::lock_guard<Lock> guard(lock_);
    return MoveTo(0);
  }
  bool MoveToNextFile() override {
    std::lock_guard<Lock> guard(lock_);
    // On the last file this fails and changes nothing: that file stays current and, if it was
    // open, open.
    return MoveTo(current_ + 1);
  }
  bool MoveToFile(const CefString& fileName, bool caseSensitive) override {
    if (engine::AnyMissing(fileName))
      return false;
    std::lock_guard<Lock> guard(lock_);
    std::string name = fileName.ToString();
    for (size_t i = 0; i < entries_.size(); ++i) {
      // The first match in directory order wins when names repeat, or differ only in case in a
      // search that ignores it. A search without a match leaves the cursor where it was.
      if (SameName(entries_[i].name, name, caseSensitive))
        return MoveTo(i);
    }
    return false;
  }
  bool Close() override {
    std::lock_guard<Lock> guard(lock_);
    if (closed_)
      return false;
    // Never reset, so Current and MoveTo refuse from here on; a second Close answers false.
    closed_ = true;
    open_ = false;
    file_.clear();
    return true;
  }

  CefString GetFileName() override {
    std::lock_guard<Lock> guard(lock_);
    return Current() ? CefString(Current()->name) : CefString();
  }
  int64 GetFileSize() override {
    std::lock_guard<Lock> guard(lock_);
    return Current() ? static_cast<int64>(Current()->size) : -1;
  }
  CefTime GetFileLastModified() override {
    std::lock_guard<Lock> guard(lock_);
    CefTime time;
    if (const ZipEntry* entry = Current()) {
      // The date packs 7 bits of years since 1980, 4 of month and 5 of day: 0x5821 is 44, 1, 1, so
      // 1 January 2024. The time packs 5 bits of hour, 6 of minute and 5 of seconds halved: 0x6B2F
      // is 13, 25, 15, so 13:25:30.
      time.year = static_cast<int>((entry->dos_date >> 9) & 0x7F) + 1980;
      time.month = static_cast<int>((entry->dos_date >> 5) & 0x0F);
      time.day_of_month = static_cast<int>(entry->dos_date & 0x1F);
      time.hour = static_cast<int>(entry->dos_time >> 11);
      time.minute = static_cast<int>((entry->dos_time >> 5) & 0x3F);
      time.second = static_cast<int>((entry->dos_time & 0x1F) * 2);
    }
    return time;
  }
  bool OpenFile(const CefString& password) override {
    std::lock_guard<Lock> guard(lock_);
    const ZipEntry* entry = Current();
    // An open file must be closed, or moved away from, before another open succeeds.
    if (!entry || open_)
      return false;
    std::string bytes;
    // Extracts into a local string, so a failure leaves the reader's state as it was.
    if (!ExtractEntry(data_, *entry, &bytes))
      return false;
    file_.swap(bytes);
    offset_ = 0;
    open_ = true;
    return true;
  }
  bool CloseFile() override {
    std::lock_guard<Lock> guard(lock_);
    if (!open_)
      return false;
    open_ = false;
    file_.clear();
    return true;
  }
  int ReadFile(void* buffer, size_t bufferSize) override {
    std::lock_guard<Lock> guard(lock_);
    if (!open_ || !buffer)
      return -1;
    // offset_ stays within file_, so the difference cannot wrap. At the end n is 0, which callers
    // can tell from the -1 for no open file.
    size_t n = std::min(bufferSize, file_.size() - offset_);
    memcpy(buffer, file_.data() + offset_, n);
    offset_ += n;
    return static_cast<int>(n);
  }
  int64 Tell() override {
    std::lock_guard<Lock> guard(lock_);
    return open_ ? static_cast<int64>(offset_) : -1;
  }
  bool Eof() override {
    std::lock_guard<Lock> guard(lock_);
    // Also true when no file is open; an empty file is at its end as soon as it is opened.
    return !open_ || offset_ >= file_.size();
  }

 private:
  const ZipEntry* Current() const {
    return !closed_ && current_ < entries_.size() ? &entries_[current_]
                                                  : nullptr;
  }
  // Moving on closes the open file, as minizip does.
  bool MoveTo(size_t index) {
    // Checked before anything changes, so a refused move keeps the open file and its position.
    if (closed_ || index >= entries_.size())
      return false;
    open_ = false;
    file_.clear();
    current_ = index;
    return true;
  }

  Lock lock_;
  const std::string data_;
  const std::vector<ZipEntry> entries_;
  size_t current_ = 0;
  bool closed_ = false;
  bool open_ = false;
  std::string file_;
  // Has meaning only while open_ is set; OpenFile sets it back to 0.
  size_t offset_ = 0;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(ZipReaderImpl);
};

}  // namespace
}  // namespace engine

CefRefPtr<CefZipReader> CefZipReader::Create(
    CefRefPtr<CefStreamReader> stream) {
  if (engine::AnyMissing(stream))
    return nullptr;
  std::string data;
  char chunk[16 * 1024];
  size_t got;
  // A short read does not end the loop, only a read of 0 does. Items are 1 byte, so the count is
  // the number of bytes to append. Reading starts wherever the stream stands.
  while ((got = stream->Read(chunk, 1, sizeof(chunk))) > 0)
    data.append(chunk, got);
  std::vector<engine::ZipEntry> entries;
  // Archives without entries are refused too, so a new reader has a file at index 0 to stand on.
  if (!engine::ReadDirectory(data, &entries) || entries.empty())
    return NULL;
  return new engine::ZipReaderImpl(std::move(data), std::move(entries));
}
