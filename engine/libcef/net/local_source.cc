#include "libcef/net/local_source.h"

#include <windows.h>

#include <atomic>
#include <memory>

#include "include/internal/cef_types.h"
#include "libcef/net/body_source.h"
#include "libcef/threads/closure_task.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

// What a local URL holds, made on TID_FILE.
struct LocalBody {
  int error = ERR_NONE;
  std::string mime_type;
  std::string bytes;
};

void ReadLocalUrl(const std::string& url, LocalBody* body) {
  if (UrlScheme(url) == "data") {
    if (!DecodeDataUrl(url, &body->mime_type, &body->bytes))
      body->error = ERR_INVALID_URL;
    return;
  }
  std::wstring path;
  if (!FileUrlToPath(url, &path)) {
    body->error = ERR_FILE_NOT_FOUND;
    return;
  }
  body->error = ReadWholeFile(path, &body->bytes);
  body->mime_type = MimeTypeForPath(path);
}

// The whole body in one piece. The state is shared with the tasks in
// flight, which find it stopped once the loader let go.
class LocalSource : public BodySource {
 public:
  struct State {
    std::atomic<bool> stopped{false};
    BodySourceClient* client = nullptr;  // TID_IO.
    LocalBody body;
    bool delivered = false;
  };

  LocalSource() : state_(std::make_shared<State>()) {}
  ~LocalSource() override { Cancel(); }

  // BodySource methods.
  void Start(const OutgoingRequest& request,
             BodySourceClient* client) OVERRIDE {
    state_->client = client;
    std::shared_ptr<State> state = state_;
    std::string url = request.url;
    PostClosure(TID_FILE, [state, url] {
      ReadLocalUrl(url, &state->body);
      PostClosure(TID_IO, [state] {
        if (state->stopped.load())
          return;
        if (state->body.error != ERR_NONE)
          return state->client->OnSourceComplete(state->body.error);
        ResponseHead head;
        head.status_text = "OK";
        head.mime_type = state->body.mime_type;
        head.headers.push_back(
            std::make_pair("Content-Type", state->body.mime_type));
        state->client->OnSourceResponse(head);
      });
    });
  }

  void Read() OVERRIDE {
    std::shared_ptr<State> state = state_;
    PostClosure(TID_IO, [state] {
      if (state->stopped.load())
        return;
      if (state->delivered || state->body.bytes.empty())
        return state->client->OnSourceComplete(ERR_NONE);
      state->delivered = true;
      state->client->OnSourceData(state->body.bytes.data(),
                                  state->body.bytes.size());
    });
  }

  void Cancel() OVERRIDE { state_->stopped.store(true); }

 private:
  std::shared_ptr<State> state_;
};

std::unique_ptr<BodySource> ProvideLocal(const SourceRequestInfo& info) {
  std::string scheme = UrlScheme(info.request->GetURL().ToString());
  if (scheme != "file" && scheme != "data")
    return nullptr;
  return std::unique_ptr<BodySource>(new LocalSource);
}

std::atomic<bool> g_installed{false};

}  // namespace

void InstallLocalSource() {
  if (!g_installed.exchange(true))
    RegisterSourceProvider(ProvideLocal);
}

int ReadWholeFile(const std::wstring& path, std::string* bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE |
                                FILE_SHARE_DELETE,
                            NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
        error == ERROR_BAD_NET_NAME)
      return ERR_FILE_NOT_FOUND;
    return ERR_ACCESS_DENIED;
  }
  bytes->clear();
  char buffer[64 * 1024];
  int result = ERR_NONE;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof(buffer), &read, NULL)) {
      result = ERR_FILE_NOT_FOUND;  // A folder, or a file that went away.
      break;
    }
    if (read == 0)
      break;
    bytes->append(buffer, read);
  }
  CloseHandle(file);
  return result;
}

}  // namespace engine
