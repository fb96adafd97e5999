#include "libcef/net/cookie_store.h"

#include <windows.h>

#include <algorithm>

#include "libcef/net/cookie_file.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

// Changes reach the disk this long after the first of them, or at once
// when this many have gathered; FlushStore writes at any time.
const int64 kCommitDelayMs = 30000;
const uint64_t kCommitBatch = 512;
// A cookie's last access is only moved on when it is at least this old, so
// that every request does not rewrite the file.
const int64_t kLastAccessThreshold = 60LL * 1000000;

// The stores that have a folder, by folder, so that each folder has one
// store. They stay open for the process's life: a second store reading a
// folder while the first still writes it could read the file of before.
Lock g_registry_lock;
std::map<std::wstring, std::shared_ptr<CookieStore>>* g_registry = nullptr;

// One spelling per folder: absolute, lower case, no trailing separator.
std::wstring FolderKey(const std::wstring& folder) {
  std::wstring absolute(MAX_PATH * 4, L'\0');
  DWORD length = GetFullPathNameW(folder.c_str(),
                                  static_cast<DWORD>(absolute.size()),
                                  &absolute[0], NULL);
  std::wstring key =
      length && length < absolute.size() ? absolute.substr(0, length) : folder;
  for (wchar_t& c : key) {
    if (c == L'/')
      c = L'\\';
    else if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  while (key.size() > 3 && key.back() == L'\\')
    key.pop_back();
  return key;
}

}  // namespace

std::shared_ptr<CookieStore> CookieStore::Open(const std::wstring& folder,
                                               bool persist_session) {
  if (folder.empty())
    return std::make_shared<CookieStore>(folder, persist_session);
  const std::wstring key = FolderKey(folder);
  std::lock_guard<Lock> guard(g_registry_lock);
  if (!g_registry)
    g_registry = new std::map<std::wstring, std::shared_ptr<CookieStore>>();
  std::shared_ptr<CookieStore>& store = (*g_registry)[key];
  if (!store)
    store = std::make_shared<CookieStore>(folder, persist_session);
  return store;
}

void CookieStore::FlushAll() {
  std::vector<std::shared_ptr<CookieStore>> stores;
  {
    std::lock_guard<Lock> guard(g_registry_lock);
    if (!g_registry)
      return;
    for (auto& entry : *g_registry)
      stores.push_back(entry.second);
  }
  for (auto& store : stores)
    store->Commit();
}

CookieStore::CookieStore(const std::wstring& folder, bool persist_session)
    : folder_(folder), persist_session_(persist_session) {}

CookieStore::~CookieStore() {
  // Whatever has not reached the disk yet goes now.
  Commit();
}

bool CookieStore::IsCookieableScheme(const std::string& scheme) {
  std::lock_guard<Lock> guard(lock_);
  return CookieableLocked(scheme);
}

bool CookieStore::CookieableLocked(const std::string& scheme) const {
  return IsDefaultCookieableScheme(scheme) ||
         std::find(extra_schemes_.begin(), extra_schemes_.end(), scheme) !=
             extra_schemes_.end();
}

void CookieStore::SetExtraCookieableSchemes(
    const std::vector<std::string>& schemes) {
  std::lock_guard<Lock> guard(lock_);
  extra_schemes_ = schemes;
}

void CookieStore::EnsureLoadedLocked() {
  if (loaded_)
    return;
  loaded_ = true;
  if (folder_.empty())
    return;
  const int64_t now = CookieClockNow();
  for (Cookie& cookie : ReadCookieFile(folder_)) {
    if (cookie.IsExpired(now) || (!cookie.IsPersistent() && !persist_session_))
      continue;
    last_creation_ = std::max(last_creation_, cookie.creation);
    cookies_[KeyOf(cookie)] = cookie;
  }
}

int64_t CookieStore::NextCreationLocked() {
  // Creation times are unique, so that the visiting order is total.
  last_creation_ = std::max(CookieClockNow(), last_creation_ + 1);
  return last_creation_;
}

template <typename Matches>
int CookieStore::EraseMatchingLocked(Matches matches) {
  int count = 0;
  for (auto it = cookies_.begin(); it != cookies_.end();) {
    if (matches(it->second)) {
      it = cookies_.erase(it);
      ++count;
    } else {
      ++it;
    }
  }
  if (count)
    ChangedLocked(count);
  return count;
}

void CookieStore::PurgeExpiredLocked(int64_t now) {
  EraseMatchingLocked([now](const Cookie& c) { return c.IsExpired(now); });
}

bool CookieStore::InsertLocked(Cookie cookie, bool from_script) {
  const int64_t now = cookie.creation;
  auto existing = cookies_.find(KeyOf(cookie));
  if (existing != cookies_.end()) {
    // Script cannot replace what only HTTP may see.
    if (from_script && existing->second.httponly)
      return false;
    cookies_.erase(existing);
    ChangedLocked();
  }
  // A cookie that arrives expired only deletes the one it replaces.
  if (cookie.IsExpired(now))
    return true;
  cookies_[KeyOf(cookie)] = std::move(cookie);
  ChangedLocked();
  return true;
}

void CookieStore::ChangedLocked(int count) {
  changes_ += count;
  if (folder_.empty())
    return;
  const bool batch_full = changes_ - changes_written_ >= kCommitBatch;
  if (commit_scheduled_ && !batch_full)
    return;
  commit_scheduled_ = true;
  std::weak_ptr<CookieStore> weak = weak_from_this();
  PostClosure(TID_FILE,
              [weak] {
                if (std::shared_ptr<CookieStore> store = weak.lock())
                  store->Commit();
              },
              batch_full ? 0 : kCommitDelayMs);
}

bool CookieStore::SetFromLine(const std::string& url, const std::string& line,
                              bool from_script) {
  const CookieUrl parsed = ParseCookieUrl(url);
  std::lock_guard<Lock> guard(lock_);
  if (!parsed.valid || !CookieableLocked(parsed.scheme))
    return false;
  EnsureLoadedLocked();
  Cookie cookie;
  if (!CookieFromLine(parsed, line, NextCreationLocked(), from_script,
                      &cookie))
    return false;
  return InsertLocked(std::move(cookie), from_script);
}

bool CookieStore::SetFromFields(const std::string& url,
                                const std::string& name,
                                const std::string& value,
                                const std::string& domain,
                                const std::string& path, int64_t expiry,
                                bool secure, bool httponly) {
  const CookieUrl parsed = ParseCookieUrl(url);
  std::lock_guard<Lock> guard(lock_);
  if (!parsed.valid || !CookieableLocked(parsed.scheme))
    return false;
  EnsureLoadedLocked();
  Cookie cookie;
  if (!CookieFromFields(parsed, name, value, domain, path, expiry, secure,
                        httponly, NextCreationLocked(), &cookie))
    return false;
  return InsertLocked(std::move(cookie), false);
}

std::vector<Cookie> CookieStore::SortedLocked(const CookieUrl* url,
                                              bool include_httponly) {
  EnsureLoadedLocked();
  PurgeExpiredLocked(CookieClockNow());
  std::vector<Cookie> result;
  result.reserve(url ? 8 : cookies_.size());
  for (const auto& entry : cookies_) {
    if (!url || CookieMatchesUrl(entry.second, *url, include_httponly))
      result.push_back(entry.second);
  }
  std::sort(result.begin(), result.end(), CookieSendsBefore);
  return result;
}

std::string CookieStore::CookieLineFor(const std::string& url,
                                       bool include_httponly) {
  const CookieUrl parsed = ParseCookieUrl(url);
  std::lock_guard<Lock> guard(lock_);
  if (!parsed.valid || !CookieableLocked(parsed.scheme))
    return std::string();
  std::vector<Cookie> cookies = SortedLocked(&parsed, include_httponly);
  std::string line;
  const int64_t now = CookieClockNow();
  int accessed = 0;
  for (const Cookie& cookie : cookies) {
    if (!line.empty())
      line += "; ";
    if (!cookie.name.empty()) {
      line += cookie.name;
      line += '=';
    }
    line += cookie.value;
    auto it = cookies_.find(KeyOf(cookie));
    if (it != cookies_.end() &&
        now - it->second.last_access >= kLastAccessThreshold) {
      it->second.last_access = now;
      ++accessed;
    }
  }
  if (accessed)
    ChangedLocked(accessed);
  return line;
}

std::vector<Cookie> CookieStore::AllCookies() {
  std::lock_guard<Lock> guard(lock_);
  return SortedLocked(nullptr, true);
}

std::vector<Cookie> CookieStore::CookiesFor(const std::string& url,
                                            bool include_httponly) {
  const CookieUrl parsed = ParseCookieUrl(url);
  std::lock_guard<Lock> guard(lock_);
  if (!parsed.valid)
    return std::vector<Cookie>();
  return SortedLocked(&parsed, include_httponly);
}

int CookieStore::DeleteVisited(const Cookie& cookie) {
  std::lock_guard<Lock> guard(lock_);
  EnsureLoadedLocked();
  auto it = cookies_.find(KeyOf(cookie));
  // A cookie replaced since it was visited is another cookie.
  if (it == cookies_.end() || it->second.creation != cookie.creation)
    return 0;
  cookies_.erase(it);
  ChangedLocked();
  return 1;
}

int CookieStore::DeleteAll() {
  std::lock_guard<Lock> guard(lock_);
  EnsureLoadedLocked();
  const int count = static_cast<int>(cookies_.size());
  cookies_.clear();
  if (count)
    ChangedLocked(count);
  return count;
}

int CookieStore::DeleteHostCookies(const std::string& url) {
  const CookieUrl parsed = ParseCookieUrl(url);
  std::lock_guard<Lock> guard(lock_);
  EnsureLoadedLocked();
  return EraseMatchingLocked([&parsed](const Cookie& c) {
    return c.IsHostOnly() && c.domain == parsed.host;
  });
}

int CookieStore::DeleteNamed(const std::string& url, const std::string& name) {
  const CookieUrl parsed = ParseCookieUrl(url);
  std::lock_guard<Lock> guard(lock_);
  EnsureLoadedLocked();
  return EraseMatchingLocked([&](const Cookie& c) {
    return c.name == name && CookieMatchesUrl(c, parsed, true);
  });
}

bool CookieStore::Commit() {
  if (folder_.empty())
    return true;
  std::lock_guard<Lock> write_guard(write_lock_);
  std::vector<Cookie> cookies;
  uint64_t changes = 0;
  {
    std::lock_guard<Lock> guard(lock_);
    commit_scheduled_ = false;
    if (!loaded_ || changes_ == changes_written_)
      return true;
    changes = changes_;
    cookies.reserve(cookies_.size());
    for (const auto& entry : cookies_) {
      if (entry.second.IsPersistent() || persist_session_)
        cookies.push_back(entry.second);
    }
  }
  if (!WriteCookieFile(folder_, cookies))
    return false;  // Still owed: the next change or flush tries again.
  std::lock_guard<Lock> guard(lock_);
  changes_written_ = std::max(changes_written_, changes);
  return true;
}

std::shared_ptr<CookieStore> CookieStoreSlot::Get() {
  std::lock_guard<Lock> guard(lock_);
  if (!store_)
    store_ = CookieStore::Open(folder_, persist_session_);
  return store_;
}

void CookieStoreSlot::Replace(const std::wstring& folder,
                              bool persist_session) {
  std::shared_ptr<CookieStore> old;
  std::lock_guard<Lock> guard(lock_);
  folder_ = folder;
  persist_session_ = persist_session;
  old.swap(store_);
  store_ = CookieStore::Open(folder_, persist_session_);
}

}  // namespace engine
