// Network error codes the loader reports beyond the common ones.
#ifndef CEF_LIBCEF_NET_NET_ERRORS_H_
#define CEF_LIBCEF_NET_NET_ERRORS_H_

#include "include/internal/cef_types.h"

namespace engine {

// Certificate errors, as cef_errorcode_t numbers them.
const int kErrCertCommonNameInvalid = -200;
const int kErrCertDateInvalid = -201;
const int kErrCertAuthorityInvalid = -202;
const int kErrCertRevoked = -206;
const int kErrCertInvalid = -207;

inline bool IsCertificateError(int error) {
  return error <= -200 && error > -300;
}

// A filter that failed.
const int kErrContentDecodingFailed = -330;

// A body that ended before its Content-Length, and a chunked body that ended
// before its last chunk. Chromium's numbers; 3.2623's cef_errorcode_t has no
// enumerators for them, so they travel as plain values.
const int kErrContentLengthMismatch = -354;
const int kErrIncompleteChunkedEncoding = -355;

}  // namespace engine

#endif  // CEF_LIBCEF_NET_NET_ERRORS_H_
