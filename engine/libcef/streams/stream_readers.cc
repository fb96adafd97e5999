// CefStreamReader and CefStreamWriter: over a file, over a copy of bytes, or
// over the client's own handler. Each stream serialises its calls, so one
// stream may be used from several threads.
#include <stdio.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_stream.h"
#include "libcef/api/required_args.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

// Builds readers over a file, a block of memory or a client handler, and writers over a file or a
// handler. The static Create functions at the end turn bad input away first, so the classes here
// never hold a null file, handler or buffer and do not test for one. The file and handler classes
// take the position calls and the lock from a template base and add the transfer calls, while the
// memory reader keeps its own offset. The lock covers one call at a time: threads that need a Seek
// and the Read after it to stay together must arrange that themselves.
LiveCounter g_reader_counter("CefStreamReader");
LiveCounter g_writer_counter("CefStreamWriter");

// Returns null both for an empty name and when the open fails, so callers have one result to test.
FILE* OpenFile(const CefString& name, const wchar_t* mode) {
  if (name.empty())
    return nullptr;
  // The temporary wide string lives until the end of this statement, long enough for the call to
  // use its pointer.
  return _wfopen(name.ToWString().c_str(), mode);
}

// What the file streams share: the open file, closed with the stream, and
// the lock that serialises its calls.
template <class Stream>
class FileStream : public Stream {
 public:
  // Takes over |file|, which must be open: the destructor passes it to fclose without a test.
  FileStream(FILE* file, LiveCounter& counter) : file_(file), live_(counter) {}
  // Closing also writes out what stdio still buffers, so a writer that is released without a Flush
  // still hands its data on here.
  ~FileStream() override { fclose(file_); }

  int Seek(int64 offset, int whence) OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    // The 64-bit call reaches past 2 GiB, where fseek's long offset would stop on Windows. It
    // gives 0 on success.
    return _fseeki64(file_, offset, whence);
  }
  int64 Tell() OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    return _ftelli64(file_);
  }
  bool MayBlock() OVERRIDE { return true; }

 protected:
  // Protected because the derived classes take it around their own transfer calls. Seek, Tell and
  // the transfers move or read one file position, so they must share one lock.
  Lock lock_;
  FILE* const file_;

 private:
  LiveObject live_;
};

class FileReader : public FileStream<CefStreamReader> {
 public:
  explicit FileReader(FILE* file) : FileStream(file, g_reader_counter) {}

  size_t Read(void* ptr, size_t size, size_t n) OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    // Counts whole items, not bytes: with size 4, 10 bytes left in the file give 2. A null buffer
    // or a zero size gives 0 without touching the file.
    return ptr && size ? fread(ptr, size, n, file_) : 0;
  }
  int Eof() OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    // Turns non-zero only after a read has tried to pass the end. Reading exactly 4 bytes of a
    // 4-byte file leaves this at 0; the next read returns 0 items and sets it.
    return feof(file_);
  }

 private:
  IMPLEMENT_REFCOUNTING(FileReader);
};

class FileWriter : public FileStream<CefStreamWriter> {
 public:
  explicit FileWriter(FILE* file) : FileStream(file, g_writer_counter) {}

  size_t Write(const void* ptr, size_t size, size_t n) OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    return ptr && size ? fwrite(ptr, size, n, file_) : 0;
  }
  int Flush() OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    // 0 on success, EOF on failure, as fflush reports it.
    return fflush(file_);
  }

 private:
  IMPLEMENT_REFCOUNTING(FileWriter);
};

// What the handler streams share: the client's handler, whose calls are
// serialised, as CEF does.
template <class Stream, class Handler>
class HandlerStream : public Stream {
 public:
  HandlerStream(CefRefPtr<Handler> handler, LiveCounter& counter)
      : handler_(handler), live_(counter) {}

  int Seek(int64 offset, int whence) OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    // The handler's own answer goes back unchanged; its code runs while lock_ is held.
    return handler_->Seek(offset, whence);
  }
  int64 Tell() OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    return handler_->Tell();
  }
  bool MayBlock() OVERRIDE { return handler_->MayBlock(); }

 protected:
  Lock lock_;
  // Holds a reference for the stream's whole life, so the handler outlives each call made here.
  const CefRefPtr<Handler> handler_;

 private:
  LiveObject live_;
};

class HandlerReader : public HandlerStream<CefStreamReader, CefReadHandler> {
 public:
  explicit HandlerReader(CefRefPtr<CefReadHandler> handler)
      : HandlerStream(handler, g_reader_counter) {}

  size_t Read(void* ptr, size_t size, size_t n) OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    // The arguments go through as they came: unlike the file and memory readers, a null |ptr| or
    // zero |size| is left to the handler.
    return handler_->Read(ptr, size, n);
  }
  int Eof() OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    return handler_->Eof();
  }

 private:
  IMPLEMENT_REFCOUNTING(HandlerReader);
};

class HandlerWriter : public HandlerStream<CefStreamWriter, CefWriteHandler> {
 public:
  explicit HandlerWriter(CefRefPtr<CefWriteHandler> handler)
      : HandlerStream(handler, g_writer_counter) {}

  size_t Write(const void* ptr, size_t size, size_t n) OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    return handler_->Write(ptr, size, n);
  }
  int Flush() OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    return handler_->Flush();
  }

 private:
  IMPLEMENT_REFCOUNTING(HandlerWriter);
};

// Reads a copy of the bytes it was made from.
class BytesReader : public CefStreamReader {
 public:
  BytesReader(const void* data, size_t size)
      : data_(static_cast<const char*>(data),
              static_cast<const char*>(data) + size),
        live_(g_reader_counter) {}

  // Whole items only: a trailing part of an item stays unread.
  size_t Read(void* ptr, size_t size, size_t n) OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    if (!ptr || !size)
      return 0;
    // offset_ never passes the size, so the subtraction cannot wrap, and dividing avoids the
    // overflow that n * size could have. With 10 bytes, size 4 and n 5 this gives 2 items and
    // moves offset_ to 8; the next such read gets 2 / 4 = 0 items.
    size_t items = std::min(n, (data_.size() - offset_) / size);
    memcpy(ptr, data_.data() + offset_, items * size);
    offset_ += items * size;
    return items;
  }
  // Within the data only; a position outside it is refused and changes
  // nothing.
  int Seek(int64 offset, int whence) OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    int64 base;
    switch (whence) {
      case SEEK_SET: base = 0; break;
      case SEEK_CUR: base = static_cast<int64>(offset_); break;
      case SEEK_END: base = static_cast<int64>(data_.size()); break;
      default: return -1;
    }
    int64 target = base + offset;
    // The position just behind the last byte is allowed. In 10 bytes, -3 from SEEK_END lands on 7,
    // and 0 from SEEK_END lands on 10, where Eof answers 1.
    if (target < 0 || target > static_cast<int64>(data_.size()))
      return -1;
    offset_ = static_cast<size_t>(target);
    return 0;
  }
  int64 Tell() OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    return static_cast<int64>(offset_);
  }
  int Eof() OVERRIDE {
    std::lock_guard<Lock> guard(lock_);
    // Tells the position alone, without a read having failed first. When fewer bytes are left than
    // one item needs, Read returns 0 while this is still 0, so a reading loop should stop on
    // Read's count.
    return offset_ >= data_.size() ? 1 : 0;
  }
  bool MayBlock() OVERRIDE { return false; }

 private:
  Lock lock_;
  const std::vector<char> data_;
  // Stays between 0 and data_.size(), both included; Read relies on that for its subtraction.
  size_t offset_ = 0;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(BytesReader);
};

}  // namespace

}  // namespace engine

CefRefPtr<CefStreamReader> CefStreamReader::CreateForFile(
    const CefString& fileName) {
  if (engine::AnyMissing(fileName))
    return nullptr;
  // Binary mode, so line ends and Ctrl-Z bytes reach the reader untouched.
  FILE* file = engine::OpenFile(fileName, L"rb");
  return file ? new engine::FileReader(file) : NULL;
}

CefRefPtr<CefStreamReader> CefStreamReader::CreateForData(void* data,
                                                          size_t size) {
  if (!data || size == 0)
    return NULL;
  // The bytes are copied during construction, so the caller may free or change |data| once this
  // returns.
  return new engine::BytesReader(data, size);
}

CefRefPtr<CefStreamReader> CefStreamReader::CreateForHandler(
    CefRefPtr<CefReadHandler> handler) {
  if (engine::AnyMissing(handler))
    return nullptr;
  return handler.get() ? new engine::HandlerReader(handler) : NULL;
}

CefRefPtr<CefStreamWriter> CefStreamWriter::CreateForFile(
    const CefString& fileName) {
  if (engine::AnyMissing(fileName))
    return nullptr;
  // Creates the file, or empties an existing one, at once and not at the first Write.
  FILE* file = engine::OpenFile(fileName, L"wb");
  return file ? new engine::FileWriter(file) : NULL;
}

CefRefPtr<CefStreamWriter> CefStreamWriter::CreateForHandler(
    CefRefPtr<CefWriteHandler> handler) {
  if (engine::AnyMissing(handler))
    return nullptr;
  return handler.get() ? new engine::HandlerWriter(handler) : NULL;
}
