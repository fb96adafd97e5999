/*
 * Finds the test server's ports through a file named by an environment variable and builds
 * loopback URLs from them. The file is read on first use and the result kept for the process, so a
 * failed read is reported once and leaves the ports at 0.
 */
#include "support/test_server.h"

#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <mutex>

namespace test_server {

namespace {

struct Ports {
  int http = 0;
  int https = 0;
};

Ports ReadPorts() {
  Ports ports;
  char path[MAX_PATH];
  DWORD length =
      GetEnvironmentVariableA("ZINC_TEST_SERVER_PORTS", path, sizeof(path));
  // A result of 0 means no value; one at or above the buffer size means the path did not fit.
  if (length == 0 || length >= sizeof(path)) {
    fprintf(stderr, "ZINC_TEST_SERVER_PORTS is not set: the suite needs "
                    "zinc_use_test_server in tests/CMakeLists.txt\n");
    return ports;
  }
  FILE* file = fopen(path, "r");
  if (!file) {
    fprintf(stderr, "no test server ports at %s\n", path);
    return ports;
  }
  // A file with only the http field gives 1, which is accepted and leaves https at 0.
  if (fscanf(file, "http=%d https=%d", &ports.http, &ports.https) < 1)
    fprintf(stderr, "unreadable test server ports at %s\n", path);
  fclose(file);
  return ports;
}

const Ports& CachedPorts() {
  static std::once_flag once;
  static Ports ports;
  std::call_once(once, [] { ports = ReadPorts(); });
  return ports;
}

}  // namespace

int HttpPort() { return CachedPorts().http; }
int HttpsPort() { return CachedPorts().https; }

std::string HttpUrl(const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(HttpPort()) + path;
}

std::string HttpsUrl(const std::string& path) {
  return "https://127.0.0.1:" + std::to_string(HttpsPort()) + path;
}

std::string RefusedUrl(const std::string& path) {
  // Port 1 (tcpmux) is closed on these machines.
  return "http://127.0.0.1:1" + path;
}

std::string GeneratedBody(size_t size) {
  std::string body(size, '\0');
  // The shift term breaks the 26-byte cycle every 256 bytes: at i = 256, (1792 + 1) % 26 is 25, so
  // 'z' instead of 'y'.
  for (size_t i = 0; i < size; ++i)
    body[i] = static_cast<char>('a' + (i * 7 + (i >> 8)) % 26);
  return body;
}

}  // namespace test_server
