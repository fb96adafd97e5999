#include "libcef/net/ssl_info.h"

#include "libcef/net/net_errors.h"
#include "libcef/threads/live_objects.h"

namespace engine {

namespace {

LiveCounter g_ssl_info_counter("CefSSLInfo");

class PrincipalImpl : public CefSSLCertPrincipal {
 public:
  explicit PrincipalImpl(const std::string& name) : name_(name) {}
  CefString GetDisplayName() OVERRIDE { return name_; }
  CefString GetCommonName() OVERRIDE { return name_; }
  CefString GetLocalityName() OVERRIDE { return CefString(); }
  CefString GetStateOrProvinceName() OVERRIDE { return CefString(); }
  CefString GetCountryName() OVERRIDE { return CefString(); }
  void GetStreetAddresses(std::vector<CefString>& addresses) OVERRIDE {}
  void GetOrganizationNames(std::vector<CefString>& names) OVERRIDE {}
  void GetOrganizationUnitNames(std::vector<CefString>& names) OVERRIDE {}
  void GetDomainComponents(std::vector<CefString>& components) OVERRIDE {}

 private:
  const CefString name_;
  IMPLEMENT_REFCOUNTING(PrincipalImpl);
};

class SslInfoImpl : public CefSSLInfo {
 public:
  SslInfoImpl(int error, const std::string& host)
      : status_(CertStatusForError(error)),
        subject_(new PrincipalImpl(host)),
        live_(g_ssl_info_counter) {}
  cef_cert_status_t GetCertStatus() OVERRIDE { return status_; }
  bool IsCertStatusError() OVERRIDE { return status_ != CERT_STATUS_NONE; }
  bool IsCertStatusMinorError() OVERRIDE { return false; }
  // A self-signed certificate names itself as its issuer.
  CefRefPtr<CefSSLCertPrincipal> GetSubject() OVERRIDE { return subject_; }
  CefRefPtr<CefSSLCertPrincipal> GetIssuer() OVERRIDE { return subject_; }
  CefRefPtr<CefBinaryValue> GetSerialNumber() OVERRIDE { return NULL; }
  CefTime GetValidStart() OVERRIDE { return CefTime(); }
  CefTime GetValidExpiry() OVERRIDE { return CefTime(); }
  CefRefPtr<CefBinaryValue> GetDEREncoded() OVERRIDE { return NULL; }
  CefRefPtr<CefBinaryValue> GetPEMEncoded() OVERRIDE { return NULL; }
  size_t GetIssuerChainSize() OVERRIDE { return 0; }
  void GetDEREncodedIssuerChain(IssuerChainBinaryList& chain) OVERRIDE {}
  void GetPEMEncodedIssuerChain(IssuerChainBinaryList& chain) OVERRIDE {}

 private:
  const cef_cert_status_t status_;
  const CefRefPtr<CefSSLCertPrincipal> subject_;
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(SslInfoImpl);
};

}  // namespace

cef_cert_status_t CertStatusForError(int error) {
  switch (error) {
    case kErrCertCommonNameInvalid: return CERT_STATUS_COMMON_NAME_INVALID;
    case kErrCertDateInvalid: return CERT_STATUS_DATE_INVALID;
    case kErrCertAuthorityInvalid: return CERT_STATUS_AUTHORITY_INVALID;
    case kErrCertRevoked: return CERT_STATUS_REVOKED;
    default: return CERT_STATUS_INVALID;
  }
}

CefRefPtr<CefSSLInfo> MakeSslInfo(int error, const std::string& host) {
  return new SslInfoImpl(error, host);
}

}  // namespace engine
