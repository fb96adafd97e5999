// The runtime's request, post data and response objects. They are plain
// guarded records: any thread may read or change them, and a read-only one
// (as the runtime hands them out where CEF forbids changes) ignores every
// setter.
#ifndef CEF_LIBCEF_NET_NET_REQUEST_H_
#define CEF_LIBCEF_NET_NET_REQUEST_H_

#include <mutex>
#include <string>
#include <vector>

#include "include/cef_request.h"
#include "include/cef_response.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"

namespace engine {

class PostDataElementImpl : public CefPostDataElement {
 public:
  PostDataElementImpl();

  // CefPostDataElement methods.
  bool IsReadOnly() OVERRIDE;
  void SetToEmpty() OVERRIDE;
  void SetToFile(const CefString& fileName) OVERRIDE;
  void SetToBytes(size_t size, const void* bytes) OVERRIDE;
  Type GetType() OVERRIDE;
  CefString GetFile() OVERRIDE;
  size_t GetBytesCount() OVERRIDE;
  size_t GetBytes(size_t size, void* bytes) OVERRIDE;

  // --- Engine side ---
  void SetReadOnly(bool read_only);
  // A new element with the same content (writable).
  CefRefPtr<PostDataElementImpl> Clone();

 private:
  Lock lock_;
  bool read_only_ = false;
  Type type_ = PDE_TYPE_EMPTY;
  std::string bytes_;
  CefString file_;
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(PostDataElementImpl);
};

class PostDataImpl : public CefPostData {
 public:
  PostDataImpl();

  // CefPostData methods.
  bool IsReadOnly() OVERRIDE;
  bool HasExcludedElements() OVERRIDE;
  size_t GetElementCount() OVERRIDE;
  void GetElements(ElementVector& elements) OVERRIDE;
  bool RemoveElement(CefRefPtr<CefPostDataElement> element) OVERRIDE;
  bool AddElement(CefRefPtr<CefPostDataElement> element) OVERRIDE;
  void RemoveElements() OVERRIDE;

  // --- Engine side ---
  // Makes this object and its elements read-only (or writable again).
  void SetReadOnly(bool read_only);
  // A deep copy with writable elements; elements of another implementation
  // are copied through the CEF interface.
  static CefRefPtr<PostDataImpl> CopyOf(CefRefPtr<CefPostData> other);
  // The body the elements make, files read from disk. False when a file
  // cannot be read.
  bool Flatten(std::string* body);

 private:
  Lock lock_;
  bool read_only_ = false;
  std::vector<CefRefPtr<CefPostDataElement>> elements_;
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(PostDataImpl);
};

class RequestImpl : public CefRequest {
 public:
  RequestImpl();

  // CefRequest methods.
  bool IsReadOnly() OVERRIDE;
  CefString GetURL() OVERRIDE;
  void SetURL(const CefString& url) OVERRIDE;
  CefString GetMethod() OVERRIDE;
  void SetMethod(const CefString& method) OVERRIDE;
  void SetReferrer(const CefString& referrer_url,
                   ReferrerPolicy policy) OVERRIDE;
  CefString GetReferrerURL() OVERRIDE;
  ReferrerPolicy GetReferrerPolicy() OVERRIDE;
  CefRefPtr<CefPostData> GetPostData() OVERRIDE;
  void SetPostData(CefRefPtr<CefPostData> postData) OVERRIDE;
  void GetHeaderMap(HeaderMap& headerMap) OVERRIDE;
  void SetHeaderMap(const HeaderMap& headerMap) OVERRIDE;
  void Set(const CefString& url, const CefString& method,
           CefRefPtr<CefPostData> postData,
           const HeaderMap& headerMap) OVERRIDE;
  int GetFlags() OVERRIDE;
  void SetFlags(int flags) OVERRIDE;
  CefString GetFirstPartyForCookies() OVERRIDE;
  void SetFirstPartyForCookies(const CefString& url) OVERRIDE;
  ResourceType GetResourceType() OVERRIDE;
  TransitionType GetTransitionType() OVERRIDE;
  uint64 GetIdentifier() OVERRIDE;

  // --- Engine side ---
  // A writable copy of any CefRequest (post data copied deeply), with a
  // fresh identifier when |new_identifier|.
  static CefRefPtr<RequestImpl> CopyOf(CefRefPtr<CefRequest> other,
                                       bool new_identifier);
  // The next unique request identifier (never 0).
  static uint64 NextIdentifier();

  void SetReadOnly(bool read_only);
  void SetResourceType(ResourceType type);
  void SetTransitionType(TransitionType type);
  void SetIdentifier(uint64 identifier);
  // A redirect that turns the request into a GET sends no body.
  void DropPostData();
  // Header edits the runtime makes while sending (not refused when
  // read-only): sets |name| to |value| (case-insensitive name), or removes
  // it when |value| is empty.
  void SetHeaderInternal(const std::string& name, const std::string& value);
  std::string GetHeader(const std::string& name);

 private:
  Lock lock_;
  bool read_only_ = false;
  CefString url_;
  CefString method_ = "GET";
  CefString referrer_;
  ReferrerPolicy referrer_policy_ = REFERRER_POLICY_DEFAULT;
  CefRefPtr<CefPostData> post_data_;
  HeaderMap headers_;
  int flags_ = UR_FLAG_NONE;
  CefString first_party_;
  ResourceType resource_type_ = RT_SUB_RESOURCE;
  TransitionType transition_type_ = TT_EXPLICIT;
  uint64 identifier_ = 0;
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(RequestImpl);
};

class ResponseImpl : public CefResponse {
 public:
  ResponseImpl();

  // CefResponse methods.
  bool IsReadOnly() OVERRIDE;
  int GetStatus() OVERRIDE;
  void SetStatus(int status) OVERRIDE;
  CefString GetStatusText() OVERRIDE;
  void SetStatusText(const CefString& statusText) OVERRIDE;
  CefString GetMimeType() OVERRIDE;
  void SetMimeType(const CefString& mimeType) OVERRIDE;
  CefString GetHeader(const CefString& name) OVERRIDE;
  void GetHeaderMap(HeaderMap& headerMap) OVERRIDE;
  void SetHeaderMap(const HeaderMap& headerMap) OVERRIDE;

  // --- Engine side ---
  void SetReadOnly(bool read_only);
  // Every value of header |name| (case-insensitive), in arrival order.
  std::vector<std::string> HeaderValues(const std::string& name);
  // The length of the body the source announced (a resource handler's
  // response_length, a server's Content-Length), -1 when unknown.
  void SetExpectedLength(int64 length);
  int64 ExpectedLength();

 private:
  Lock lock_;
  bool read_only_ = false;
  int status_ = 0;
  CefString status_text_;
  CefString mime_type_;
  HeaderMap headers_;
  int64 expected_length_ = -1;
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(ResponseImpl);
};

// Whether two header names are the same name (ASCII case-insensitive).
bool SameHeaderName(const std::string& a, const std::string& b);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_NET_REQUEST_H_
