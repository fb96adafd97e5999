#include "libcef/browser/request_context_prefs.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include "libcef/core/command_line.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"
#include "libcef/threads/threads.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

bool OnUiThread() { return CurrentThreadId() == TID_UI; }

CefRefPtr<CefValue> BoolValue(bool b) {
  CefRefPtr<CefValue> v = CefValue::Create();
  v->SetBool(b);
  return v;
}
CefRefPtr<CefValue> IntValue(int i) {
  CefRefPtr<CefValue> v = CefValue::Create();
  v->SetInt(i);
  return v;
}
CefRefPtr<CefValue> DoubleValue(double d) {
  CefRefPtr<CefValue> v = CefValue::Create();
  v->SetDouble(d);
  return v;
}
CefRefPtr<CefValue> StringValue(const CefString& s) {
  CefRefPtr<CefValue> v = CefValue::Create();
  v->SetString(s);
  return v;
}
CefRefPtr<CefValue> EmptyListValue() {
  CefRefPtr<CefValue> v = CefValue::Create();
  v->SetList(CefListValue::Create());
  return v;
}
CefRefPtr<CefValue> EmptyDictionaryValue() {
  CefRefPtr<CefValue> v = CefValue::Create();
  v->SetDictionary(CefDictionaryValue::Create());
  return v;
}

// The switch with which CEF registers the preferences its own tests use.
const wchar_t kEnablePreferenceTesting[] = L"enable-preference-testing";

// Dotted names as nested dictionaries, as CEF hands all preferences out:
// "a.b" and "a.c" become {"a": {"b": ..., "c": ...}}.
CefRefPtr<CefDictionaryValue> NestByPath(
    const std::map<std::string, CefRefPtr<CefValue>>& flat) {
  CefRefPtr<CefDictionaryValue> out = CefDictionaryValue::Create();
  std::map<std::string, std::map<std::string, CefRefPtr<CefValue>>> groups;
  for (const auto& it : flat) {
    size_t dot = it.first.find('.');
    if (dot == std::string::npos)
      out->SetValue(it.first, it.second);
    else
      groups[it.first.substr(0, dot)][it.first.substr(dot + 1)] = it.second;
  }
  for (const auto& group : groups)
    out->SetDictionary(group.first, NestByPath(group.second));
  return out;
}

// Ints and doubles both satisfy a preference of number type.
bool SameKind(cef_value_type_t a, cef_value_type_t b) {
  auto number = [](cef_value_type_t t) {
    return t == VTYPE_INT || t == VTYPE_DOUBLE;
  };
  return a == b || (number(a) && number(b));
}

}  // namespace

PreferenceStore::PreferenceStore(const CefString& accept_languages) {
  CefString languages = accept_languages.empty() ? CefString("en-US,en")
                                                 : accept_languages;
  entries_["intl.accept_languages"].default_value = StringValue(languages);
  entries_["browser.enable_spellchecking"].default_value = BoolValue(true);
  entries_["spellcheck.dictionary"].default_value = StringValue("en-US");
  entries_["webkit.webprefs.javascript_enabled"].default_value =
      BoolValue(true);
  entries_["webkit.webprefs.loads_images_automatically"].default_value =
      BoolValue(true);
  entries_["webkit.webprefs.plugins_enabled"].default_value = BoolValue(false);
  entries_["webkit.webprefs.default_font_size"].default_value = IntValue(16);
  entries_["webkit.webprefs.default_fixed_font_size"].default_value =
      IntValue(13);
  entries_["webkit.webprefs.minimum_font_size"].default_value = IntValue(0);
  entries_["webkit.webprefs.default_encoding"].default_value =
      StringValue("ISO-8859-1");
  if (GlobalCommandLineData().HasSwitch(kEnablePreferenceTesting)) {
    entries_["test.bool"].default_value = BoolValue(true);
    entries_["test.int"].default_value = IntValue(2);
    entries_["test.double"].default_value = DoubleValue(5.0);
    entries_["test.string"].default_value = StringValue("default");
    entries_["test.list"].default_value = EmptyListValue();
    entries_["test.dict"].default_value = EmptyDictionaryValue();
  }
}

bool PreferenceStore::Has(const CefString& name) {
  return OnUiThread() && entries_.count(name.ToString()) != 0;
}

CefRefPtr<CefValue> PreferenceStore::Get(const CefString& name) {
  if (!OnUiThread())
    return NULL;
  auto it = entries_.find(name.ToString());
  if (it == entries_.end())
    return NULL;
  const Entry& entry = it->second;
  return (entry.user_value ? entry.user_value : entry.default_value)->Copy();
}

CefRefPtr<CefDictionaryValue> PreferenceStore::GetAll(bool include_defaults) {
  if (!OnUiThread())
    return NULL;
  std::map<std::string, CefRefPtr<CefValue>> values;
  for (const auto& it : entries_) {
    const Entry& entry = it.second;
    if (entry.user_value)
      values[it.first] = entry.user_value->Copy();
    else if (include_defaults)
      values[it.first] = entry.default_value->Copy();
  }
  return NestByPath(values);
}

bool PreferenceStore::CanSet(const CefString& name) {
  return Has(name);
}

bool PreferenceStore::Set(const CefString& name, CefRefPtr<CefValue> value,
                          CefString& error) {
  if (!OnUiThread()) {
    error = "Called on the wrong thread";
    return false;
  }
  auto it = entries_.find(name.ToString());
  if (it == entries_.end()) {
    error = "Trying to modify an unregistered preference";
    return false;
  }
  Entry& entry = it->second;
  if (!value.get() || value->GetType() == VTYPE_NULL) {
    entry.user_value = NULL;
    return true;
  }
  if (!value->IsValid() ||
      !SameKind(value->GetType(), entry.default_value->GetType())) {
    error = "Trying to set a preference of the wrong type";
    return false;
  }
  entry.user_value = value->Copy();
  return true;
}

// Network housekeeping. The runtime keeps no certificate exceptions and no
// idle connections between requests, so there is nothing to drop; the
// callback still comes, on the UI thread, as CEF sends it.
namespace {

void CompleteOnUi(CefRefPtr<CefCompletionCallback> callback) {
  if (!callback.get())
    return;
  PostClosure(TID_UI, [callback]() { callback->OnComplete(); });
}

// The ERR_DNS_CACHE_MISS of the network layer, which cef_errorcode_t does
// not name.
const int kDnsCacheMiss = -804;

// Host lookups are remembered for the process, as a host cache would.
Lock g_host_cache_lock;
std::map<std::string, std::vector<std::string>>& HostCache() {
  static auto* cache = new std::map<std::string, std::vector<std::string>>();
  return *cache;
}

// The host of |origin| in lower case, brackets of an IPv6 literal removed;
// empty when |origin| names no host.
std::string HostOf(const CefString& origin) {
  UrlParts parts;
  if (!SplitUrl(origin.ToString(), &parts) || parts.host.empty())
    return std::string();
  std::string host = parts.host;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  return host;
}

// The addresses of an IP literal, or of "localhost"; false for other names.
bool LiteralAddresses(const std::string& host,
                      std::vector<std::string>* ips) {
  if (host == "localhost") {
    ips->push_back("127.0.0.1");
    ips->push_back("::1");
    return true;
  }
  in_addr v4;
  in6_addr v6;
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1 ||
      inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
    ips->push_back(host);
    return true;
  }
  return false;
}

// Blocking lookup through the system resolver.
cef_errorcode_t LookUp(const std::string& host,
                       std::vector<std::string>* ips) {
  if (LiteralAddresses(host, ips))
    return ERR_NONE;
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started)
    return ERR_FAILED;
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
    return ERR_NAME_NOT_RESOLVED;
  for (addrinfo* a = found; a; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {0};
    const void* addr =
        a->ai_family == AF_INET
            ? static_cast<const void*>(
                  &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr)
            : static_cast<const void*>(
                  &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr);
    if (inet_ntop(a->ai_family, addr, text, sizeof(text))) {
      std::string ip(text);
      bool seen = false;
      for (const std::string& have : *ips)
        seen = seen || have == ip;
      if (!seen)
        ips->push_back(ip);
    }
  }
  freeaddrinfo(found);
  return ips->empty() ? ERR_NAME_NOT_RESOLVED : ERR_NONE;
}

}  // namespace

void ClearCertificateExceptions(CefRefPtr<CefCompletionCallback> callback) {
  CompleteOnUi(callback);
}

void CloseAllConnections(CefRefPtr<CefCompletionCallback> callback) {
  CompleteOnUi(callback);
}

void ResolveHost(const CefString& origin,
                 CefRefPtr<CefResolveCallback> callback) {
  if (!callback.get())
    return;
  std::string host = HostOf(origin);
  // The lookup blocks, so it runs on the file thread; the answer goes to the
  // UI thread.
  PostClosure(TID_FILE, [host, callback]() {
    std::vector<std::string> ips;
    cef_errorcode_t result = host.empty() ? ERR_INVALID_URL : LookUp(host, &ips);
    if (result == ERR_NONE) {
      std::lock_guard<Lock> guard(g_host_cache_lock);
      HostCache()[host] = ips;
    }
    PostClosure(TID_UI, [result, ips, callback]() {
      std::vector<CefString> resolved(ips.begin(), ips.end());
      callback->OnResolveCompleted(result, resolved);
    });
  });
}

cef_errorcode_t ResolveHostCached(const CefString& origin,
                                  std::vector<CefString>& resolved_ips) {
  if (CurrentThreadId() != TID_IO)
    return ERR_FAILED;
  std::string host = HostOf(origin);
  if (host.empty())
    return ERR_INVALID_URL;
  std::vector<std::string> ips;
  if (!LiteralAddresses(host, &ips)) {
    std::lock_guard<Lock> guard(g_host_cache_lock);
    auto it = HostCache().find(host);
    if (it == HostCache().end())
      return static_cast<cef_errorcode_t>(kDnsCacheMiss);
    ips = it->second;
  }
  resolved_ips.assign(ips.begin(), ips.end());
  return ERR_NONE;
}

}  // namespace engine
