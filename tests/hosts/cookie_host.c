/* A host that keeps its cookies under a cache folder, for the test that
** reads in one process what another wrote:
**   cookie_host set FOLDER    sets a persistent and a session cookie,
**                             flushes the store and ends at once
**                             (ZincQuitProcess) once the file is there
**   cookie_host list FOLDER   prints each listed cookie as
**                             "count name=value domain has_expires year" */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "zincaro.h"

static const char* g_folder = "";

static void ZINC_CALLBACK Settings(ZincSettings* settings) {
  ZincInitCachePathA(settings, g_folder);
}

static void ZINC_CALLBACK Print(int count, const char* name,
                                const char* value, const char* domain,
                                int secure, int httponly, int has_expires,
                                const ZincTime* expires, void* user) {
  (void)secure;
  (void)httponly;
  (void)user;
  printf("%d %s=%s %s %d %d\n", count, name ? name : "(null)",
         value ? value : "(null)", domain ? domain : "(null)", has_expires,
         expires ? expires->year : -1);
}

static void ZINC_CALLBACK Ignore(int count, const char* name,
                                 const char* value, const char* domain,
                                 int secure, int httponly, int has_expires,
                                 const ZincTime* expires, void* user) {
  (void)count, (void)name, (void)value, (void)domain, (void)secure;
  (void)httponly, (void)has_expires, (void)expires, (void)user;
}

int main(int argc, char** argv) {
  ZincCookieManager* manager;
  if (argc != 3)
    return 2;
  g_folder = argv[2];
  ZincBind(NULL);
  if (ZincDoWinMain(Settings) != 1)
    return 3;
  manager = ZincCookieInitFromGlobal();
  if (!manager)
    return 4;
  if (strcmp(argv[1], "set") == 0) {
    char file[MAX_PATH];
    int waited = 0;
    ZincTime expiry = {2100, 1, 5, 1, 0, 0, 0, 0};
    ZincCookieSetCookie(manager, "kept", "1", "http://persist.test/", 0, 0, 1,
                        &expiry);
    ZincCookieSetCookie(manager, "session", "2", "http://persist.test/", 0, 1,
                        0, NULL);
    /* The listing runs after both sets on CEF's IO thread. */
    ZincCookieGetAllCookies(manager, Ignore, NULL);
    ZincCookieFlushStore(manager);
    snprintf(file, sizeof(file), "%s\\Cookies", g_folder);
    while (GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES &&
           waited < 10000) {
      Sleep(20);
      waited += 20;
    }
    fflush(stdout);
    ZincQuitProcess();
    return 5;
  }
  if (strcmp(argv[1], "list") == 0) {
    ZincCookieGetAllCookies(manager, Print, NULL);
    fflush(stdout);
    ZincRelease(manager);
    return 0;
  }
  return 2;
}
