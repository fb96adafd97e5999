// The runtime's streams and the stream resource handler: readers over bytes,
// files and handlers, writers over files and handlers, and a response
// served from a stream that cannot block (read at once) and from one that
// may (read on the file thread, the response continued by callback).
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "include/cef_stream.h"
#include "include/wrapper/cef_stream_resource_handler.h"
#include "support/engine_start.h"
#include "support/test_support.h"

namespace {

// Exercises stream objects from both ends: bytes go in through a writer, a buffer or a handler,
// and come out through a reader or through a resource handler that wraps a reader.
// RecordingHandler is the storage behind handler streams, while CountingCallback, RecordedResponse
// and ReadAll play the caller that asks a resource handler for headers and body. Position and
// reference counts are the shared state, so streams are dropped before their file is deleted and
// before StreamsGone is asked for.
std::wstring TempPath(const wchar_t* name) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + name;
}

// Polls the live counts of both stream classes until they are zero in the same check, since a last
// release may happen on another thread. The counts cover the whole process, so a caller that still
// holds a reader or writer gets false after the wait. That is why the tests set their references
// to NULL, or let them go out of scope, before calling it.
bool StreamsGone() {
  return test_support::WaitUntil([] {
    return cef_control::LiveObjectCount("CefStreamReader") == 0 &&
           cef_control::LiveObjectCount("CefStreamWriter") == 0;
  });
}

TEST(EngineStreams, DataReaderReadsWholeItemsAndSeeksWithinItsCopy) {
  char data[] = "0123456789";
  // The size is 10, not the 11 bytes of the array, so the terminating zero is not part of the
  // stream.
  CefRefPtr<CefStreamReader> reader = CefStreamReader::CreateForData(data, 10);
  ASSERT_TRUE(reader.get());
  data[0] = 'X';  // The reader has its own copy.
  EXPECT_FALSE(reader->MayBlock());

  char buffer[16] = {0};
  EXPECT_EQ(reader->Read(buffer, 3, 2), 2u);  // Two items of three bytes.
  EXPECT_EQ(std::string(buffer, 6), "012345");
  EXPECT_EQ(reader->Tell(), 6);
  // Only whole items: one of three bytes is left, not two.
  EXPECT_EQ(reader->Read(buffer, 3, 5), 1u);
  EXPECT_EQ(reader->Tell(), 9);
  // At offset 9 of 10 one byte is still unread. The short read of three-byte items did not consume
  // it and did not set the end flag either.
  EXPECT_EQ(reader->Eof(), 0);
  // Five single bytes are asked for and one is left, so the count is 1 and the reader now reports
  // its end.
  EXPECT_EQ(reader->Read(buffer, 1, 5), 1u);
  EXPECT_NE(reader->Eof(), 0);

  struct SeekCase {
    int64 offset;
    int whence;
    int result;
    int64 position;  // After the seek, starting from 5.
  };
  // Positions 0 to 10 are valid, the end included. From 5, an offset of -6 gives -1 and is
  // refused, while -3 from the end gives 10 - 3 = 7. A refused seek, or an unknown whence such as
  // 99, returns -1 and leaves the position at 5.
  const SeekCase kSeeks[] = {
      {0, SEEK_SET, 0, 0},   {10, SEEK_SET, 0, 10}, {11, SEEK_SET, -1, 5},
      {-1, SEEK_SET, -1, 5}, {2, SEEK_CUR, 0, 7},   {-6, SEEK_CUR, -1, 5},
      {-3, SEEK_END, 0, 7},  {0, SEEK_END, 0, 10},  {1, SEEK_END, -1, 5},
      {0, 99, -1, 5},
  };
  for (const SeekCase& c : kSeeks) {
    // Each case starts again from 5, so a wrong result in one row does not shift the rows after
    // it.
    ASSERT_EQ(reader->Seek(5, SEEK_SET), 0);
    EXPECT_EQ(reader->Seek(c.offset, c.whence), c.result)
        << c.offset << " from " << c.whence;
    EXPECT_EQ(reader->Tell(), c.position) << c.offset << " from " << c.whence;
  }
  // Reading '0' from the start shows the copy: the caller's array has held 'X' there since just
  // after the reader was made.
  reader->Seek(0, SEEK_SET);
  EXPECT_EQ(reader->Read(buffer, 1, 1), 1u);
  EXPECT_EQ(buffer[0], '0');

  // No data or a size of zero gives a null reader, not an empty one, so callers have to test the
  // pointer.
  EXPECT_FALSE(CefStreamReader::CreateForData(NULL, 4).get());
  EXPECT_FALSE(CefStreamReader::CreateForData(data, 0).get());
  reader = NULL;
  EXPECT_TRUE(StreamsGone());
}

TEST(EngineStreams, FileWriterAndReaderRoundTripBytes) {
  const std::wstring path = TempPath(L"zinc_engine_stream.bin");
  std::string bytes;
  // The cast keeps the low eight bits, so i = 37 gives 259 and stores 3. As 7 is odd, the first
  // 256 steps run through every byte value, line feeds and zeros among them. A stream that
  // translated line ends would therefore change the content.
  for (int i = 0; i < 1000; ++i)
    bytes += static_cast<char>(i * 7);

  CefRefPtr<CefStreamWriter> writer = CefStreamWriter::CreateForFile(path);
  ASSERT_TRUE(writer.get());
  EXPECT_TRUE(writer->MayBlock());
  // Ten items of 100 bytes: Write returns items, whereas Tell below counts bytes and gives 1000.
  EXPECT_EQ(writer->Write(bytes.data(), 100, 10), 10u);
  EXPECT_EQ(writer->Tell(), 1000);
  EXPECT_EQ(writer->Flush(), 0);
  writer = NULL;  // Closes the file.

  CefRefPtr<CefStreamReader> reader = CefStreamReader::CreateForFile(path);
  ASSERT_TRUE(reader.get());
  EXPECT_TRUE(reader->MayBlock());
  std::string back(1000, '\0');
  // Asking for 2000 bytes of a file that has 1000 runs into the end, which is what sets Eof. The
  // buffer is exactly as long as the file, so the two lengths must be changed together.
  EXPECT_EQ(reader->Read(&back[0], 1, 2000), 1000u);
  EXPECT_EQ(back, bytes);
  EXPECT_NE(reader->Eof(), 0);
  // Ten bytes before the end of 1000 is 990. Seeking back from the end also has to work after Eof
  // was reached.
  EXPECT_EQ(reader->Seek(-10, SEEK_END), 0);
  EXPECT_EQ(reader->Tell(), 990);
  // The reader goes before the deletion, because Windows refuses to delete a file that is open
  // without delete sharing.
  reader = NULL;
  DeleteFileW(path.c_str());

  // A path that cannot be opened, here one in a missing directory, is reported at creation by a
  // null stream and not by a later failing read.
  EXPECT_FALSE(CefStreamReader::CreateForFile(
                   TempPath(L"zinc_no_such_dir\\none.bin"))
                   .get());
  EXPECT_FALSE(CefStreamReader::CreateForFile("").get());
  EXPECT_FALSE(CefStreamWriter::CreateForFile("").get());
  EXPECT_TRUE(StreamsGone());
}

// A handler that records what the stream asked of it.
class RecordingHandler : public CefReadHandler, public CefWriteHandler {
 public:
  std::string data;
  // One position serves reading and writing alike, so a write leaves the next read at the end of
  // the data until someone seeks.
  int64 position = 0;
  std::vector<std::string> calls;
  bool may_block = false;

  // CefReadHandler and CefWriteHandler methods.
  size_t Read(void* ptr, size_t size, size_t n) override {
    calls.push_back("read");
    // Counts the whole items that remain. With six bytes, position 1 and size 1, a request for 8
    // gives min(8, 5) = 5. The position must not lie beyond the data, since the subtraction is
    // unsigned.
    size_t count = std::min(n, (data.size() - static_cast<size_t>(position)) / size);
    memcpy(ptr, data.data() + position, count * size);
    position += count * size;
    return count;
  }
  size_t Write(const void* ptr, size_t size, size_t n) override {
    calls.push_back("write");
    data.append(static_cast<const char*>(ptr), size * n);
    // Writing appends wherever the position was and then moves it to the new end.
    position = data.size();
    return n;
  }
  int Seek(int64 offset, int whence) override {
    calls.push_back("seek");
    // The offset is taken as absolute and whence is ignored, so callers of this handler have to
    // seek with SEEK_SET.
    position = offset;
    return 0;
  }
  int64 Tell() override {
    calls.push_back("tell");
    return position;
  }
  int Eof() override {
    calls.push_back("eof");
    return position >= static_cast<int64>(data.size());
  }
  int Flush() override {
    calls.push_back("flush");
    return 0;
  }
  // Not recorded in calls, so asking whether the stream may block does not disturb the expected
  // list.
  bool MayBlock() override { return may_block; }

  IMPLEMENT_REFCOUNTING(RecordingHandler);
};

TEST(EngineStreams, HandlerStreamsPassEveryCallThrough) {
  // The same object is given to the writer and to the reader, which therefore share its data and
  // position.
  CefRefPtr<RecordingHandler> handler = new RecordingHandler();
  handler->may_block = true;
  CefRefPtr<CefStreamWriter> writer =
      CefStreamWriter::CreateForHandler(handler.get());
  ASSERT_TRUE(writer.get());
  EXPECT_EQ(writer->Write("abcdef", 2, 3), 3u);
  EXPECT_EQ(writer->Flush(), 0);
  EXPECT_TRUE(writer->MayBlock());

  CefRefPtr<CefStreamReader> reader =
      CefStreamReader::CreateForHandler(handler.get());
  ASSERT_TRUE(reader.get());
  // The write left the position at 6. Going back to 1 makes the read below return the five bytes
  // "bcdef".
  EXPECT_EQ(reader->Seek(1, SEEK_SET), 0);
  char buffer[8] = {0};
  EXPECT_EQ(reader->Read(buffer, 1, 8), 5u);
  EXPECT_EQ(std::string(buffer, 5), "bcdef");
  EXPECT_EQ(reader->Tell(), 6);
  EXPECT_NE(reader->Eof(), 0);
  // Exactly one entry per stream call, in order: nothing was buffered, repeated or asked for in
  // advance.
  EXPECT_EQ(handler->calls,
            (std::vector<std::string>{"write", "flush", "seek", "read",
                                      "tell", "eof"}));

  EXPECT_FALSE(CefStreamReader::CreateForHandler(NULL).get());
  EXPECT_FALSE(CefStreamWriter::CreateForHandler(NULL).get());
  reader = NULL;
  writer = NULL;
  // Both streams must have let go of the handler, leaving the reference held here.
  EXPECT_TRUE(handler->HasOneRef());
  EXPECT_TRUE(StreamsGone());
}

class CountingCallback : public CefCallback {
 public:
  std::atomic<int> continued{0};
  std::atomic<DWORD> thread{0};
  void Continue() override {
    // The thread is stored before the count goes up, so a waiter that sees the count at 1 also
    // reads the right thread.
    thread = GetCurrentThreadId();
    ++continued;
  }
  void Cancel() override {}
  IMPLEMENT_REFCOUNTING(CountingCallback);
};

// The response a handler fills, as plain fields.
class RecordedResponse : public CefResponse {
 public:
  int status = 0;
  CefString status_text, mime_type;
  HeaderMap headers;

  // CefResponse methods.
  bool IsReadOnly() override { return false; }
  int GetStatus() override { return status; }
  void SetStatus(int s) override { status = s; }
  CefString GetStatusText() override { return status_text; }
  void SetStatusText(const CefString& text) override { status_text = text; }
  CefString GetMimeType() override { return mime_type; }
  void SetMimeType(const CefString& type) override { mime_type = type; }
  CefString GetHeader(const CefString& name) override {
    // A missing name gives an empty string, which callers cannot tell from a header with an empty
    // value.
    auto it = headers.find(name);
    return it == headers.end() ? CefString() : it->second;
  }
  void GetHeaderMap(HeaderMap& map) override { map = headers; }
  void SetHeaderMap(const HeaderMap& map) override { headers = map; }

  IMPLEMENT_REFCOUNTING(RecordedResponse);
};

// Drives a handler the way the network layer does and returns the body.
std::string ReadAll(CefRefPtr<CefResourceHandler> handler, int chunk,
                    int* async_reads) {
  std::string body;
  std::vector<char> buffer(chunk);
  // Each turn has one of three outcomes: false ends the body, a positive count delivers bytes, and
  // true with zero bytes means that the callback will say when to ask again. The limit turns a
  // response that never ends into a failure instead of a hang.
  for (int guard = 0; guard < 10000; ++guard) {
    // A new callback for each read, so that a count of 1 belongs to this read and not to an
    // earlier one.
    CefRefPtr<CountingCallback> callback = new CountingCallback();
    // Starts at -1 so that a handler which returns true without setting the count is caught by the
    // check for zero below.
    int got = -1;
    if (!handler->ReadResponse(buffer.data(), chunk, got, callback.get()))
      return body;
    if (got > 0) {
      body.append(buffer.data(), got);
      continue;
    }
    EXPECT_EQ(got, 0);
    // Adds to the caller's counter without resetting it, so one counter can cover several
    // responses.
    ++*async_reads;
    EXPECT_TRUE(test_support::WaitUntil(
        [&] { return callback->continued.load() == 1; }));
    EXPECT_EQ(callback->thread.load(), cef_control::ThreadIdOf(TID_FILE));
  }
  ADD_FAILURE() << "the response never ended";
  return body;
}

TEST(EngineStreams, ResourceHandlerServesAStreamAtOnceOrFromTheFileThread) {
  std::string bytes;
  for (int i = 0; i < 10000; ++i)
    bytes += static_cast<char>('a' + i % 26);
  const std::wstring path = TempPath(L"zinc_engine_handler.txt");
  {
    // The inner block ends the writer's life, and with it closes the file, before a case opens the
    // file for reading.
    CefRefPtr<CefStreamWriter> writer = CefStreamWriter::CreateForFile(path);
    ASSERT_TRUE(writer.get());
    writer->Write(bytes.data(), 1, bytes.size());
  }

  struct Case {
    const char* name;
    bool from_file;
    int chunk;
    bool expect_async;
  };
  // A chunk of 20000 takes the 10000 bytes in one read. A chunk of 333 needs 31 reads: 30 of them
  // deliver 9990 bytes and the last one 10.
  const Case kCases[] = {
      {"bytes, small reads", false, 333, false},
      {"bytes, one read", false, 20000, false},
      {"file, small reads", true, 333, true},
      {"file, one read", true, 20000, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Reading uses the stream up, so each case makes its own.
    CefRefPtr<CefStreamReader> stream =
        c.from_file ? CefStreamReader::CreateForFile(path)
                    : CefStreamReader::CreateForData(&bytes[0], bytes.size());
    ASSERT_TRUE(stream.get());
    CefRefPtr<CefStreamResourceHandler> handler =
        new CefStreamResourceHandler("text/plain", stream);
    // Leaves the handler as the holder of the stream, so releasing the handler also releases the
    // stream.
    stream = NULL;

    CefRefPtr<CountingCallback> processed = new CountingCallback();
    EXPECT_TRUE(handler->ProcessRequest(NULL, processed.get()));
    // Checked without waiting: the request is continued before ProcessRequest returns, for
    // blocking streams too.
    EXPECT_EQ(processed->continued.load(), 1);

    CefRefPtr<RecordedResponse> response = new RecordedResponse();
    int64 length = 0;
    CefString redirect;
    handler->GetResponseHeaders(response.get(), length, redirect);
    EXPECT_EQ(response->GetStatus(), 200);
    EXPECT_EQ(response->GetStatusText().ToString(), "OK");
    EXPECT_EQ(response->GetMimeType().ToString(), "text/plain");
    // A length of -1 means unknown, so the body ends when ReadResponse returns false and not at a
    // byte count.
    EXPECT_EQ(length, -1);
    EXPECT_TRUE(redirect.empty());

    int async_reads = 0;
    EXPECT_EQ(ReadAll(handler.get(), c.chunk, &async_reads), bytes);
    EXPECT_EQ(async_reads > 0, c.expect_async);
    handler->Cancel();
    // After the body has ended and Cancel was called, no task or callback may still keep the
    // handler alive.
    EXPECT_TRUE(handler->HasOneRef());
  }
  DeleteFileW(path.c_str());
  EXPECT_TRUE(StreamsGone());
}

TEST(EngineStreams, ResourceHandlerGivesItsOwnStatusAndHeaders) {
  char data[] = "gone";
  CefResponse::HeaderMap headers;
  headers.insert(std::make_pair("X-One", "1"));
  headers.insert(std::make_pair("Cache-Control", "no-store"));
  CefRefPtr<CefStreamResourceHandler> handler = new CefStreamResourceHandler(
      404, "Not Found", "text/html", headers,
      CefStreamReader::CreateForData(data, 4));
  CefRefPtr<RecordedResponse> response = new RecordedResponse();
  int64 length = 0;
  CefString redirect;
  // ProcessRequest is not called in this test; the headers and the body do not depend on it.
  handler->GetResponseHeaders(response.get(), length, redirect);
  EXPECT_EQ(response->GetStatus(), 404);
  EXPECT_EQ(response->GetStatusText().ToString(), "Not Found");
  EXPECT_EQ(response->GetMimeType().ToString(), "text/html");
  EXPECT_EQ(response->GetHeader("X-One").ToString(), "1");
  EXPECT_EQ(response->GetHeader("Cache-Control").ToString(), "no-store");
  int async_reads = 0;
  EXPECT_EQ(ReadAll(handler.get(), 64, &async_reads), "gone");

  // No stream: an empty body, not a crash. (Against a distribution the
  // class is the distribution's own wrapper code, which requires a stream.)
  if (test_support::kThroughCefCInterface)
    return;
  CefRefPtr<CefStreamResourceHandler> empty =
      new CefStreamResourceHandler("text/plain", NULL);
  EXPECT_EQ(ReadAll(empty.get(), 64, &async_reads), "");
  // The counter was carried over from the "gone" response, so zero shows that neither body had to
  // wait for a callback.
  EXPECT_EQ(async_reads, 0);
}

}  // namespace

int main(int argc, char** argv) {
  return test_support::RunEngineSuite(argc, argv);
}
