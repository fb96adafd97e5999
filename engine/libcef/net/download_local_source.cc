// Download sources for URLs the runtime reads itself: files and data: URLs.
// Each read hands over at most one piece and completes in a task of its
// own, as a network read does.
#include <windows.h>

#include <algorithm>

#include "libcef/net/download_source.h"
#include "libcef/threads/closure_task.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

const size_t kPieceSize = 256 * 1024;

// A MIME type for a file from its extension; "application/octet-stream"
// for what the table does not know.
std::string MimeTypeForFile(const std::wstring& path) {
  static const struct {
    const wchar_t* extension;
    const char* mime_type;
  } kTypes[] = {
      {L".txt", "text/plain"},        {L".htm", "text/html"},
      {L".html", "text/html"},        {L".css", "text/css"},
      {L".js", "application/javascript"},
      {L".json", "application/json"}, {L".xml", "text/xml"},
      {L".png", "image/png"},         {L".jpg", "image/jpeg"},
      {L".jpeg", "image/jpeg"},       {L".gif", "image/gif"},
      {L".pdf", "application/pdf"},   {L".zip", "application/zip"},
  };
  size_t dot = path.rfind(L'.');
  if (dot != std::wstring::npos && path.find_first_of(L"\\/", dot) ==
                                       std::wstring::npos) {
    std::wstring extension = path.substr(dot);
    for (wchar_t& c : extension)
      c = towlower(c);
    for (const auto& type : kTypes) {
      if (extension == type.extension)
        return type.mime_type;
    }
  }
  return "application/octet-stream";
}

class FileSource : public DownloadSource {
 public:
  explicit FileSource(HANDLE file) : file_(file) {}
  ~FileSource() override { Close(); }

  void Read(ReadDone done) override {
    if (file_ == INVALID_HANDLE_VALUE)
      return;
    std::string piece(kPieceSize, '\0');
    DWORD read = 0;
    int error = ERR_NONE;
    if (!ReadFile(file_, &piece[0], static_cast<DWORD>(piece.size()), &read,
                  NULL))
      error = ERR_FAILED;
    piece.resize(error == ERR_NONE ? read : 0);
    PostClosure(TID_IO, [done, error, piece = std::move(piece)]() mutable {
      done(error, std::move(piece));
    });
  }

  void Cancel() override { Close(); }

 private:
  void Close() {
    if (file_ != INVALID_HANDLE_VALUE)
      CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }

  HANDLE file_;  // TID_IO.
};

class BytesSource : public DownloadSource {
 public:
  explicit BytesSource(std::string bytes) : bytes_(std::move(bytes)) {}

  void Read(ReadDone done) override {
    if (cancelled_)
      return;
    size_t count = std::min(kPieceSize, bytes_.size() - offset_);
    std::string piece = bytes_.substr(offset_, count);
    offset_ += count;
    PostClosure(TID_IO, [done, piece = std::move(piece)]() mutable {
      done(ERR_NONE, std::move(piece));
    });
  }

  void Cancel() override { cancelled_ = true; }

 private:
  const std::string bytes_;
  size_t offset_ = 0;       // TID_IO.
  bool cancelled_ = false;  // TID_IO.
};

void Report(DownloadOpened done, int error, DownloadResponse response,
            DownloadSourcePtr source) {
  PostClosure(TID_IO, [done, error, response, source] {
    done(error, response, source);
  });
}

}  // namespace

void OpenLocalDownloadSource(const std::string& url, DownloadOpened done) {
  std::string scheme = UrlScheme(url);
  DownloadResponse response;
  response.url = url;
  response.original_url = url;
  if (scheme == "data") {
    std::string body;
    if (!DecodeDataUrl(url, &response.mime_type, &body)) {
      Report(done, ERR_INVALID_URL, response, nullptr);
      return;
    }
    response.total_bytes = static_cast<int64>(body.size());
    Report(done, ERR_NONE, response,
           std::make_shared<BytesSource>(std::move(body)));
    return;
  }
  if (scheme == "file") {
    std::wstring path;
    if (!FileUrlToPath(url, &path)) {
      Report(done, ERR_INVALID_URL, response, nullptr);
      return;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE |
                                  FILE_SHARE_DELETE,
                              NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    LARGE_INTEGER size;
    if (file == INVALID_HANDLE_VALUE || !GetFileSizeEx(file, &size) ||
        (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)) {
      if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
      Report(done, ERR_FILE_NOT_FOUND, response, nullptr);
      return;
    }
    response.total_bytes = size.QuadPart;
    response.mime_type = MimeTypeForFile(path);
    Report(done, ERR_NONE, response, std::make_shared<FileSource>(file));
    return;
  }
  Report(done, ERR_UNKNOWN_URL_SCHEME, response, nullptr);
}

}  // namespace engine
