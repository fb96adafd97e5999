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

}  // namespace engine

#endif  // CEF_LIBCEF_NET_NET_ERRORS_H_
