// The answers to an authentication challenge (callback slot 30). The
// credentials go to CEF and nowhere else: the library neither keeps nor
// logs them, and the converted copies are wiped before their memory goes.
#include <windows.h>

#include "include/cef_auth_callback.h"
#include "include/zincaro.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

// A converted secret that clears its characters when it goes.
class WipedText {
 public:
  explicit WipedText(const char* text) : text_(zinc::FromAnsi(text)) {}
  ~WipedText() {
    if (!text_.empty())
      SecureZeroMemory(const_cast<wchar_t*>(text_.c_str()),
                       text_.length() * sizeof(wchar_t));
  }
  const CefString& text() const { return text_; }

 private:
  CefString text_;
};

}  // namespace

extern "C" {

void ZINC_API ZincAuthCallbackContinue(ZincAuthCallback* callback,
                                       const char* username,
                                       const char* password) {
  zinc::WithHandle(callback, [&](CefAuthCallback& c) {
    WipedText user(username);
    WipedText secret(password);
    c.Continue(user.text(), secret.text());
  });
}

void ZINC_API ZincAuthCallbackCancel(ZincAuthCallback* callback) {
  zinc::WithHandle(callback, [](CefAuthCallback& c) { c.Cancel(); });
}

}  // extern "C"
