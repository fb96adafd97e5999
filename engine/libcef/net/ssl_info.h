// What a certificate error handler is told about the certificate: the
// status the error stands for and the host it was presented for. WinHTTP
// does not hand the certificate itself to the loader, so the encoded forms
// and the chain are empty.
#ifndef CEF_LIBCEF_NET_SSL_INFO_H_
#define CEF_LIBCEF_NET_SSL_INFO_H_

#include <string>

#include "include/cef_ssl_info.h"

namespace engine {

// The status bits of a certificate error code (-200 ...).
cef_cert_status_t CertStatusForError(int error);

CefRefPtr<CefSSLInfo> MakeSslInfo(int error, const std::string& host);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_SSL_INFO_H_
