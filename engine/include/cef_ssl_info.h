/*
 * Describes a server's certificate. CefSSLInfo carries its status, validity period, encoded forms
 * and issuer chain, and hands out a CefSSLCertPrincipal for each of the two parties it names, the
 * subject and the issuer.
 */
#ifndef CEF_INCLUDE_CEF_SSL_INFO_H_
#define CEF_INCLUDE_CEF_SSL_INFO_H_
#pragma once

#include <vector>

#include "include/cef_base.h"
#include "include/cef_values.h"

class CefSSLCertPrincipal : public virtual CefBase {
 public:
  virtual CefString GetDisplayName() = 0;

  virtual CefString GetCommonName() = 0;

  virtual CefString GetLocalityName() = 0;

  virtual CefString GetStateOrProvinceName() = 0;

  virtual CefString GetCountryName() = 0;

  // A certificate name may repeat this attribute, so the result is a list, unlike the single
  // strings above.
  virtual void GetStreetAddresses(std::vector<CefString>& addresses) = 0;

  virtual void GetOrganizationNames(std::vector<CefString>& names) = 0;

  virtual void GetOrganizationUnitNames(std::vector<CefString>& names) = 0;

  virtual void GetDomainComponents(std::vector<CefString>& components) = 0;
};

class CefSSLInfo : public virtual CefBase {
 public:
  typedef std::vector<CefRefPtr<CefBinaryValue> > IssuerChainBinaryList;

  // The certificate's status bits, and whether they hold an error, or only a
  // minor one.
  virtual cef_cert_status_t GetCertStatus() = 0;
  virtual bool IsCertStatusError() = 0;
  virtual bool IsCertStatusMinorError() = 0;

  virtual CefRefPtr<CefSSLCertPrincipal> GetSubject() = 0;

  virtual CefRefPtr<CefSSLCertPrincipal> GetIssuer() = 0;

  // Binary because serial numbers can run to 20 bytes, more than an integer type holds.
  virtual CefRefPtr<CefBinaryValue> GetSerialNumber() = 0;

  virtual CefTime GetValidStart() = 0;

  virtual CefTime GetValidExpiry() = 0;

  // DER is the binary form; PEM holds the same bytes as Base64 text between marker lines.
  virtual CefRefPtr<CefBinaryValue> GetDEREncoded() = 0;

  virtual CefRefPtr<CefBinaryValue> GetPEMEncoded() = 0;

  // The certificates that issued this one, in chain order.
  virtual size_t GetIssuerChainSize() = 0;
  // Equal positions in the DER and PEM lists refer to the same certificate.
  virtual void GetDEREncodedIssuerChain(IssuerChainBinaryList& chain) = 0;
  virtual void GetPEMEncodedIssuerChain(IssuerChainBinaryList& chain) = 0;
};

#endif
