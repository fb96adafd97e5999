#include "libcef/net/net_request.h"
#include "libcef/api/required_args.h"
#include "libcef/threads/lock.h"
#include "libcef/util/ascii_text.h"

#include <windows.h>

#include <atomic>
#include <algorithm>

namespace engine {

namespace {

LiveCounter g_request_counter("CefRequest");
LiveCounter g_response_counter("CefResponse");
LiveCounter g_post_data_counter("CefPostData");
LiveCounter g_element_counter("CefPostDataElement");

std::atomic<uint64> g_next_identifier{0};

bool ReadFileBytes(const std::wstring& path, std::string* out) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  char buffer[64 * 1024];
  bool ok = true;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof(buffer), &read, NULL)) {
      ok = false;
      break;
    }
    if (read == 0)
      break;
    out->append(buffer, read);
  }
  CloseHandle(file);
  return ok;
}

}  // namespace

bool SameHeaderName(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
      return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// PostDataElementImpl

PostDataElementImpl::PostDataElementImpl() : live_(g_element_counter) {}

bool PostDataElementImpl::IsReadOnly() {
  std::lock_guard<Lock> guard(lock_);
  return read_only_;
}

void PostDataElementImpl::SetToEmpty() {
  std::lock_guard<Lock> guard(lock_);
  if (read_only_)
    return;
  type_ = PDE_TYPE_EMPTY;
  bytes_.clear();
  file_.clear();
}

void PostDataElementImpl::SetToFile(const CefString& fileName) {
  if (engine::AnyMissing(fileName))
    return;
  std::lock_guard<Lock> guard(lock_);
  if (read_only_)
    return;
  type_ = PDE_TYPE_FILE;
  bytes_.clear();
  file_ = fileName;
}

void PostDataElementImpl::SetToBytes(size_t size, const void* bytes) {
  std::lock_guard<Lock> guard(lock_);
  if (read_only_)
    return;
  type_ = PDE_TYPE_BYTES;
  file_.clear();
  if (bytes && size)
    bytes_.assign(static_cast<const char*>(bytes), size);
  else
    bytes_.clear();
}

CefPostDataElement::Type PostDataElementImpl::GetType() {
  std::lock_guard<Lock> guard(lock_);
  return type_;
}

CefString PostDataElementImpl::GetFile() {
  std::lock_guard<Lock> guard(lock_);
  return type_ == PDE_TYPE_FILE ? file_ : CefString();
}

size_t PostDataElementImpl::GetBytesCount() {
  std::lock_guard<Lock> guard(lock_);
  return type_ == PDE_TYPE_BYTES ? bytes_.size() : 0;
}

size_t PostDataElementImpl::GetBytes(size_t size, void* bytes) {
  std::lock_guard<Lock> guard(lock_);
  if (type_ != PDE_TYPE_BYTES || !bytes)
    return 0;
  size_t count = std::min(size, bytes_.size());
  if (count)
    memcpy(bytes, bytes_.data(), count);
  return count;
}

void PostDataElementImpl::SetReadOnly(bool read_only) {
  std::lock_guard<Lock> guard(lock_);
  read_only_ = read_only;
}

CefRefPtr<PostDataElementImpl> PostDataElementImpl::Clone() {
  CefRefPtr<PostDataElementImpl> copy = new PostDataElementImpl();
  std::lock_guard<Lock> guard(lock_);
  copy->type_ = type_;
  copy->bytes_ = bytes_;
  copy->file_ = file_;
  return copy;
}

// ---------------------------------------------------------------------------
// PostDataImpl

PostDataImpl::PostDataImpl() : live_(g_post_data_counter) {}

bool PostDataImpl::IsReadOnly() {
  std::lock_guard<Lock> guard(lock_);
  return read_only_;
}

bool PostDataImpl::HasExcludedElements() {
  // Every element the runtime sends is one of bytes, file or empty, so
  // nothing is ever left out of what the object shows.
  return false;
}

size_t PostDataImpl::GetElementCount() {
  std::lock_guard<Lock> guard(lock_);
  return elements_.size();
}

void PostDataImpl::GetElements(ElementVector& elements) {
  std::lock_guard<Lock> guard(lock_);
  elements = elements_;  // replaces what the caller held, as CEF does
}

bool PostDataImpl::RemoveElement(CefRefPtr<CefPostDataElement> element) {
  if (engine::AnyMissing(element))
    return false;
  CefRefPtr<CefPostDataElement> removed;  // Released outside the lock.
  std::lock_guard<Lock> guard(lock_);
  if (read_only_)
    return false;
  for (auto it = elements_.begin(); it != elements_.end(); ++it) {
    if (it->get() == element.get()) {
      removed = *it;
      elements_.erase(it);
      return true;
    }
  }
  return false;
}

bool PostDataImpl::AddElement(CefRefPtr<CefPostDataElement> element) {
  if (engine::AnyMissing(element))
    return false;
  std::lock_guard<Lock> guard(lock_);
  if (read_only_)
    return false;
  for (const CefRefPtr<CefPostDataElement>& listed : elements_) {
    if (listed.get() == element.get())
      return false;  // Already part of this body.
  }
  elements_.push_back(element);
  return true;
}

void PostDataImpl::RemoveElements() {
  ElementVector removed;
  std::lock_guard<Lock> guard(lock_);
  if (read_only_)
    return;
  removed.swap(elements_);
}

void PostDataImpl::SetReadOnly(bool read_only) {
  std::lock_guard<Lock> guard(lock_);
  read_only_ = read_only;
  for (CefRefPtr<CefPostDataElement>& element : elements_) {
    PostDataElementImpl* impl = static_cast<PostDataElementImpl*>(element.get());
    impl->SetReadOnly(read_only);
  }
}

CefRefPtr<PostDataImpl> PostDataImpl::CopyOf(CefRefPtr<CefPostData> other) {
  CefRefPtr<PostDataImpl> copy = new PostDataImpl();
  if (!other.get())
    return copy;
  ElementVector elements;
  other->GetElements(elements);
  for (CefRefPtr<CefPostDataElement>& element : elements) {
    CefRefPtr<PostDataElementImpl> item = new PostDataElementImpl();
    switch (element->GetType()) {
      case PDE_TYPE_BYTES: {
        std::string bytes(element->GetBytesCount(), '\0');
        size_t got = bytes.empty() ? 0
                                   : element->GetBytes(bytes.size(), &bytes[0]);
        bytes.resize(got);
        item->SetToBytes(bytes.size(), bytes.data());
        break;
      }
      case PDE_TYPE_FILE:
        item->SetToFile(element->GetFile());
        break;
      default:
        break;
    }
    copy->elements_.push_back(item.get());
  }
  return copy;
}

bool PostDataImpl::Flatten(std::string* body) {
  ElementVector elements;
  GetElements(elements);
  for (CefRefPtr<CefPostDataElement>& element : elements) {
    switch (element->GetType()) {
      case PDE_TYPE_BYTES: {
        size_t count = element->GetBytesCount();
        size_t at = body->size();
        body->resize(at + count);
        if (count)
          body->resize(at + element->GetBytes(count, &(*body)[at]));
        break;
      }
      case PDE_TYPE_FILE:
        if (!ReadFileBytes(element->GetFile().ToWString(), body))
          return false;
        break;
      default:
        break;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// RequestImpl

RequestImpl::RequestImpl() : live_(g_request_counter) {}

bool RequestImpl::IsReadOnly() {
  std::lock_guard<Lock> guard(lock_);
  return read_only_;
}

CefString RequestImpl::GetURL() {
  std::lock_guard<Lock> guard(lock_);
  return url_;
}

void RequestImpl::SetURL(const CefString& url) {
  if (engine::AnyMissing(url))
    return;
  std::lock_guard<Lock> guard(lock_);
  if (!read_only_)
    url_ = url;
}

CefString RequestImpl::GetMethod() {
  std::lock_guard<Lock> guard(lock_);
  return method_;
}

void RequestImpl::SetMethod(const CefString& method) {
  if (engine::AnyMissing(method))
    return;
  std::lock_guard<Lock> guard(lock_);
  if (!read_only_)
    method_ = method;
}

void RequestImpl::SetReferrer(const CefString& referrer_url,
                              ReferrerPolicy policy) {
  if (engine::AnyMissing(referrer_url))
    return;
  std::lock_guard<Lock> guard(lock_);
  if (read_only_)
    return;
  referrer_ = referrer_url;
  referrer_policy_ = policy;
}

CefString RequestImpl::GetReferrerURL() {
  std::lock_guard<Lock> guard(lock_);
  return referrer_;
}

CefRequest::ReferrerPolicy RequestImpl::GetReferrerPolicy() {
  std::lock_guard<Lock> guard(lock_);
  return referrer_policy_;
}

CefRefPtr<CefPostData> RequestImpl::GetPostData() {
  std::lock_guard<Lock> guard(lock_);
  return post_data_;
}

void RequestImpl::SetPostData(CefRefPtr<CefPostData> postData) {
  if (engine::AnyMissing(postData))
    return;
  CefRefPtr<CefPostData> old;
  std::lock_guard<Lock> guard(lock_);
  if (read_only_)
    return;
  old = post_data_;
  post_data_ = postData;
}

void RequestImpl::GetHeaderMap(HeaderMap& headerMap) {
  std::lock_guard<Lock> guard(lock_);
  headerMap = headers_;
}

void RequestImpl::SetHeaderMap(const HeaderMap& headerMap) {
  std::lock_guard<Lock> guard(lock_);
  if (!read_only_)
    headers_ = headerMap;
}

void RequestImpl::Set(const CefString& url, const CefString& method,
                      CefRefPtr<CefPostData> postData,
                      const HeaderMap& headerMap) {
  if (engine::AnyMissing(url, method))
    return;
  CefRefPtr<CefPostData> old;
  std::lock_guard<Lock> guard(lock_);
  if (read_only_)
    return;
  url_ = url;
  method_ = method;
  old = post_data_;
  post_data_ = postData;
  headers_ = headerMap;
}

int RequestImpl::GetFlags() {
  std::lock_guard<Lock> guard(lock_);
  return flags_;
}

void RequestImpl::SetFlags(int flags) {
  std::lock_guard<Lock> guard(lock_);
  if (!read_only_)
    flags_ = flags;
}

CefString RequestImpl::GetFirstPartyForCookies() {
  std::lock_guard<Lock> guard(lock_);
  return first_party_;
}

void RequestImpl::SetFirstPartyForCookies(const CefString& url) {
  if (engine::AnyMissing(url))
    return;
  std::lock_guard<Lock> guard(lock_);
  if (!read_only_)
    first_party_ = url;
}

CefRequest::ResourceType RequestImpl::GetResourceType() {
  std::lock_guard<Lock> guard(lock_);
  return resource_type_;
}

CefRequest::TransitionType RequestImpl::GetTransitionType() {
  std::lock_guard<Lock> guard(lock_);
  return transition_type_;
}

uint64 RequestImpl::GetIdentifier() {
  std::lock_guard<Lock> guard(lock_);
  return identifier_;
}

CefRefPtr<RequestImpl> RequestImpl::CopyOf(CefRefPtr<CefRequest> other,
                                           bool new_identifier) {
  CefRefPtr<RequestImpl> copy = new RequestImpl();
  if (other.get()) {
    copy->url_ = other->GetURL();
    copy->method_ = other->GetMethod();
    copy->referrer_ = other->GetReferrerURL();
    copy->referrer_policy_ = other->GetReferrerPolicy();
    other->GetHeaderMap(copy->headers_);
    copy->flags_ = other->GetFlags();
    copy->first_party_ = other->GetFirstPartyForCookies();
    copy->resource_type_ = other->GetResourceType();
    copy->transition_type_ = other->GetTransitionType();
    copy->identifier_ = other->GetIdentifier();
    if (CefRefPtr<CefPostData> body = other->GetPostData())
      copy->post_data_ = PostDataImpl::CopyOf(body).get();
  }
  if (new_identifier)
    copy->identifier_ = NextIdentifier();
  return copy;
}

uint64 RequestImpl::NextIdentifier() {
  return g_next_identifier.fetch_add(1) + 1;
}

void RequestImpl::SetReadOnly(bool read_only) {
  CefRefPtr<CefPostData> body;
  {
    std::lock_guard<Lock> guard(lock_);
    read_only_ = read_only;
    body = post_data_;
  }
  // A body of another implementation keeps its own rules.
  if (PostDataImpl* impl = dynamic_cast<PostDataImpl*>(body.get()))
    impl->SetReadOnly(read_only);
}

void RequestImpl::SetResourceType(ResourceType type) {
  std::lock_guard<Lock> guard(lock_);
  resource_type_ = type;
}

void RequestImpl::SetTransitionType(TransitionType type) {
  std::lock_guard<Lock> guard(lock_);
  transition_type_ = type;
}

void RequestImpl::SetIdentifier(uint64 identifier) {
  std::lock_guard<Lock> guard(lock_);
  identifier_ = identifier;
}

void RequestImpl::DropPostData() {
  CefRefPtr<CefPostData> old;
  std::lock_guard<Lock> guard(lock_);
  old.swap(post_data_);
}

void RequestImpl::SetHeaderInternal(const std::string& name,
                                    const std::string& value) {
  std::lock_guard<Lock> guard(lock_);
  for (auto it = headers_.begin(); it != headers_.end();) {
    if (SameHeaderName(it->first.ToString(), name))
      it = headers_.erase(it);
    else
      ++it;
  }
  if (!value.empty())
    headers_.insert(std::make_pair(CefString(name), CefString(value)));
}

std::string RequestImpl::GetHeader(const std::string& name) {
  std::lock_guard<Lock> guard(lock_);
  for (const auto& entry : headers_) {
    if (SameHeaderName(entry.first.ToString(), name))
      return entry.second.ToString();
  }
  return std::string();
}

// ---------------------------------------------------------------------------
// ResponseImpl

ResponseImpl::ResponseImpl() : live_(g_response_counter) {}

bool ResponseImpl::IsReadOnly() {
  std::lock_guard<Lock> guard(lock_);
  return read_only_;
}

int ResponseImpl::GetStatus() {
  std::lock_guard<Lock> guard(lock_);
  return status_;
}

void ResponseImpl::SetStatus(int status) {
  std::lock_guard<Lock> guard(lock_);
  if (!read_only_)
    status_ = status;
}

CefString ResponseImpl::GetStatusText() {
  std::lock_guard<Lock> guard(lock_);
  return status_text_;
}

void ResponseImpl::SetStatusText(const CefString& statusText) {
  if (engine::AnyMissing(statusText))
    return;
  std::lock_guard<Lock> guard(lock_);
  if (!read_only_)
    status_text_ = statusText;
}

CefString ResponseImpl::GetMimeType() {
  std::lock_guard<Lock> guard(lock_);
  return mime_type_;
}

void ResponseImpl::SetMimeType(const CefString& mimeType) {
  if (engine::AnyMissing(mimeType))
    return;
  std::lock_guard<Lock> guard(lock_);
  if (!read_only_)
    mime_type_ = mimeType;
}

CefString ResponseImpl::GetHeader(const CefString& name) {
  if (engine::AnyMissing(name))
    return CefString();
  std::string wanted = name.ToString();
  std::lock_guard<Lock> guard(lock_);
  for (const auto& entry : headers_) {
    if (SameHeaderName(entry.first.ToString(), wanted))
      return entry.second;
  }
  return CefString();
}

void ResponseImpl::GetHeaderMap(HeaderMap& headerMap) {
  std::lock_guard<Lock> guard(lock_);
  headerMap = headers_;
}

void ResponseImpl::SetHeaderMap(const HeaderMap& headerMap) {
  std::lock_guard<Lock> guard(lock_);
  if (!read_only_)
    headers_ = headerMap;
}

void ResponseImpl::SetReadOnly(bool read_only) {
  std::lock_guard<Lock> guard(lock_);
  read_only_ = read_only;
}

void ResponseImpl::SetExpectedLength(int64 length) {
  std::lock_guard<Lock> guard(lock_);
  expected_length_ = length;
}

int64 ResponseImpl::ExpectedLength() {
  std::lock_guard<Lock> guard(lock_);
  return expected_length_;
}

std::vector<std::string> ResponseImpl::HeaderValues(const std::string& name) {
  std::vector<std::string> values;
  std::lock_guard<Lock> guard(lock_);
  for (const auto& entry : headers_) {
    if (SameHeaderName(entry.first.ToString(), name))
      values.push_back(entry.second.ToString());
  }
  return values;
}

}  // namespace engine

CefRefPtr<CefRequest> CefRequest::Create() {
  return new engine::RequestImpl();
}

CefRefPtr<CefPostData> CefPostData::Create() {
  return new engine::PostDataImpl();
}

CefRefPtr<CefPostDataElement> CefPostDataElement::Create() {
  return new engine::PostDataElementImpl();
}

CefRefPtr<CefResponse> CefResponse::Create() {
  return new engine::ResponseImpl();
}
