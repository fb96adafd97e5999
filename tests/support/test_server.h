// The loopback HTTP server the network suites load from (tests/server/).
// ctest starts it before a suite that zinc_use_test_server names and tells
// the suite where its ports are written (ZINC_TEST_SERVER_PORTS).
#ifndef TESTS_SUPPORT_TEST_SERVER_H_
#define TESTS_SUPPORT_TEST_SERVER_H_

#include <stddef.h>

#include <string>

namespace test_server {

// The ports, or 0 when the server is not running (a server that runs has
// both: it does not start without its https port).
int HttpPort();
int HttpsPort();

// "http://127.0.0.1:PORT" + |path| (|path| starts with '/').
std::string HttpUrl(const std::string& path);
std::string HttpsUrl(const std::string& path);

// A URL on the loopback address where nothing listens.
std::string RefusedUrl(const std::string& path);

// The body of /net/data?size=N: byte i is 'a' + (i * 7 + (i >> 8)) % 26.
std::string GeneratedBody(size_t size);

}  // namespace test_server

#endif  // TESTS_SUPPORT_TEST_SERVER_H_
