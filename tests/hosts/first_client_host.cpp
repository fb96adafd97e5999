// Makes the first creation calls of a process and reports whether each left
// the library's client in being. Creation calls that a null window record
// (or, for W, a null settings record) refuses must make no client; the
// first accepted one makes it. Prints one line of name=value pairs.
#include <stdio.h>

#include "include/zincaro.h"
#include "src/client/client.h"

static int HasClient() {
  return ZincCallBrowser::Current() ? 1 : 0;
}

int main() {
  ZincBind(nullptr);
  const int started = ZincDoWinMain(nullptr);
  const int before = HasClient();

  ZincTypeBs* settings = ZincTypeBsCreate();
  ZincWindow* window = ZincWindowCreate();
  ZincWindowSetAsPopupA(window, nullptr, "first client");

  const int a_null_window =
      ZincBrowserHostCreateBrowserA("about:blank", nullptr, settings, nullptr);
  const int a_all_null =
      ZincBrowserHostCreateBrowserA("about:blank", nullptr, nullptr, nullptr);
  const int w_null_window =
      ZincBrowserHostCreateBrowserW(L"about:blank", nullptr, settings, nullptr);
  const int w_null_settings =
      ZincBrowserHostCreateBrowserW(L"about:blank", window, nullptr, nullptr);
  const int after_refused = HasClient();

  const int accepted =
      ZincBrowserHostCreateBrowserA("about:blank", window, nullptr, nullptr);
  const int after_accepted = HasClient();

  ZincWindowDestoryed(window);
  ZincTypeBsDestoryed(settings);
  printf(
      "started=%d before=%d a_null_window=%d a_all_null=%d w_null_window=%d "
      "w_null_settings=%d after_refused=%d accepted=%d after_accepted=%d\n",
      started, before, a_null_window, a_all_null, w_null_window,
      w_null_settings, after_refused, accepted, after_accepted);
  fflush(stdout);
  // CEF's threads are running: end without tearing anything down.
  ZincQuitProcess();
  return 0;
}
