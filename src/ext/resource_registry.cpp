// The registry of host-served resources and the exports that change it.
#include "src/ext/resource_registry.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "include/cef_task.h"
#include "src/ext/custom_schemes.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace zinc {

namespace {

typedef std::pair<std::string, std::string> RegistrationKey;
typedef std::map<RegistrationKey, std::shared_ptr<Registration>>
    RegistrationMap;

// Every registration by (scheme, domain); the domain is empty for every
// domain and for a scheme that is not standard. Guarded by
// g_registrations_lock, never held while the host is called.
SlimLock g_registrations_lock;
RegistrationMap* g_registrations = nullptr;

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The host of a standard URL's authority, without user and port.
std::string UrlHost(const std::string& url, size_t scheme_end) {
  size_t start = scheme_end + 1;
  while (start < url.size() && (url[start] == '/' || url[start] == '\\'))
    ++start;
  size_t end = url.find_first_of("/\\?#", start);
  std::string authority =
      url.substr(start, end == std::string::npos ? std::string::npos
                                                 : end - start);
  size_t at = authority.rfind('@');
  if (at != std::string::npos)
    authority.erase(0, at + 1);
  size_t colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']') == std::string::npos)
    authority.erase(colon);
  return LowerAscii(authority);
}

// Removes what |removed| holds, outside the registry's lock: the gate may
// wait for a running handler call.
void RemoveAll(std::vector<std::shared_ptr<Registration>>& removed) {
  for (const std::shared_ptr<Registration>& registration : removed)
    registration->Remove();
  removed.clear();  // the last reference of an idle one runs |release|
}

// The key of a registration, or an empty scheme when |scheme| is none.
RegistrationKey KeyOf(const wchar_t* scheme, const wchar_t* domain) {
  RegistrationKey key;
  if (!scheme)
    return key;
  key.first = ValidSchemeName(FromUtf16(scheme));
  if (!key.first.empty() && domain && IsStandardScheme(key.first))
    key.second = LowerAscii(FromUtf16(domain).ToString());
  return key;
}

int Register(const wchar_t* scheme, const wchar_t* domain,
             const ZincExResourceCallbacks* callbacks, void* user) {
  if (!callbacks || callbacks->size < sizeof(ZincExResourceCallbacks) ||
      !callbacks->handler)
    return 0;
  RegistrationKey key = KeyOf(scheme, domain);
  if (key.first.empty())
    return 0;
  // Members a later version adds past the ones known here are not read.
  ZincExResourceCallbacks known = *callbacks;
  known.size = sizeof(known);
  std::vector<std::shared_ptr<Registration>> replaced;
  std::shared_ptr<Registration> registration =
      std::make_shared<Registration>(known, user);
  {
    std::lock_guard<SlimLock> guard(g_registrations_lock);
    if (!g_registrations)
      g_registrations = new RegistrationMap;
    std::shared_ptr<Registration>& slot = (*g_registrations)[key];
    if (slot)
      replaced.push_back(slot);
    slot = registration;
  }
  RemoveAll(replaced);
  return 1;
}

int Unregister(const wchar_t* scheme, const wchar_t* domain) {
  RegistrationKey key = KeyOf(scheme, domain);
  if (key.first.empty())
    return 0;
  std::vector<std::shared_ptr<Registration>> removed;
  {
    std::lock_guard<SlimLock> guard(g_registrations_lock);
    if (!g_registrations)
      return 0;
    auto it = g_registrations->find(key);
    if (it == g_registrations->end())
      return 0;
    removed.push_back(it->second);
    g_registrations->erase(it);
  }
  RemoveAll(removed);
  return 1;
}

void Clear() {
  std::vector<std::shared_ptr<Registration>> removed;
  {
    std::lock_guard<SlimLock> guard(g_registrations_lock);
    if (!g_registrations)
      return;
    for (auto& entry : *g_registrations)
      removed.push_back(entry.second);
    g_registrations->clear();
  }
  RemoveAll(removed);
}

}  // namespace

Registration::Registration(const ZincExResourceCallbacks& callbacks,
                           void* user)
    : callbacks_(callbacks), user_(user) {}

Registration::~Registration() {
  if (callbacks_.release)
    Guarded([&] { callbacks_.release(user_); });
}

int Registration::CallHandler(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefRequest> request,
                              ZincExResourceJob* job) {
  std::lock_guard<SlimLock> gate(gate_);
  if (removed_.load())
    return 0;
  return Guarded(0, [&] {
    return callbacks_.handler(Lend<ZincBrowser>(browser),
                              Lend<ZincFrame>(frame),
                              Lend<ZincRequest>(request), job, user_) != 0
               ? 1
               : 0;
  });
}

void Registration::CallCancelled(ZincExResourceJob* job) {
  if (callbacks_.cancelled)
    Guarded([&] { callbacks_.cancelled(job, user_); });
}

void Registration::CallWritable(ZincExResourceJob* job) {
  if (callbacks_.writable)
    Guarded([&] { callbacks_.writable(job, user_); });
}

void Registration::Remove() {
  if (CefCurrentlyOn(TID_IO)) {
    removed_.store(true);
    return;
  }
  std::lock_guard<SlimLock> gate(gate_);
  removed_.store(true);
}

std::shared_ptr<Registration> FindRegistration(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0)
    return nullptr;
  std::string scheme = LowerAscii(url.substr(0, colon));
  std::string host;
  if (IsStandardScheme(scheme))
    host = UrlHost(url, colon);
  std::lock_guard<SlimLock> guard(g_registrations_lock);
  if (!g_registrations || g_registrations->empty())
    return nullptr;
  if (!host.empty()) {
    auto exact = g_registrations->find(RegistrationKey(scheme, host));
    if (exact != g_registrations->end())
      return exact->second;
  }
  auto any = g_registrations->find(RegistrationKey(scheme, std::string()));
  return any != g_registrations->end() ? any->second : nullptr;
}

}  // namespace zinc

extern "C" int ZINC_API ZincExRegisterResourceHandlerW(
    const wchar_t* scheme, const wchar_t* domain,
    const ZincExResourceCallbacks* callbacks, void* user) {
  return zinc::Guarded(
      0, [&] { return zinc::Register(scheme, domain, callbacks, user); });
}

extern "C" int ZINC_API ZincExUnregisterResourceHandlerW(
    const wchar_t* scheme, const wchar_t* domain) {
  return zinc::Guarded(0, [&] { return zinc::Unregister(scheme, domain); });
}

extern "C" void ZINC_API ZincExClearResourceHandlers(void) {
  zinc::Guarded([] { zinc::Clear(); });
}
