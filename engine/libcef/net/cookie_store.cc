/*
 * Keeps cookies in a map keyed by domain, path and name and, for a store with a folder, merges its
 * changes into that folder's file. Setters parse the URL, check its scheme and end in
 * InsertLocked; readers go through SortedLocked, which first drops what has expired. After Load,
 * changes to the map are noted in ChangedLocked, which remembers the keys and posts a Commit to
 * the file thread. Commit takes the file lock before the store's own lock, and holds only the file
 * lock during disk work. A registry keyed by folder hands out shared stores and file locks.
 */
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
// Counted in changes, not cookies: replacing a live cookie counts twice, once for the removal and
// once for the insert.
const uint64_t kCommitBatch = 512;
// A cookie's last access is only moved on when it is at least this old, so
// that every request does not rewrite the file.
const int64_t kLastAccessThreshold = 60LL * 1000000;

// The shared stores of folders, by folder; they stay open for the
// process's life. And the lock of each folder's file, which every store of
// the folder takes to read or write it.
Lock g_registry_lock;
// Both maps are made on first use under the lock and never freed, so no store or lock in them is
// destroyed at process exit. Cookies still owed then need FlushAll.
std::map<std::wstring, std::shared_ptr<CookieStore>>* g_registry = nullptr;
std::map<std::wstring, std::shared_ptr<Lock>>* g_file_locks = nullptr;

// One spelling per folder: absolute, lower case, no trailing separator.
std::wstring FolderKey(const std::wstring& folder) {
  // For example "C:/Data/Cache/" and "c:\data\cache" both give "c:\data\cache", and so the same
  // store and file lock.
  std::wstring absolute(MAX_PATH * 4, L'\0');
  DWORD length = GetFullPathNameW(folder.c_str(),
                                  static_cast<DWORD>(absolute.size()),
                                  &absolute[0], NULL);
  // GetFullPathNameW returns 0 on failure and the size it needs when the buffer is too small; in
  // both cases the folder is used as given.
  std::wstring key =
      length && length < absolute.size() ? absolute.substr(0, length) : folder;
  for (wchar_t& c : key) {
    if (c == L'/')
      c = L'\\';
    else if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  // Stops at three characters so that a drive root such as "c:\" keeps its separator.
  while (key.size() > 3 && key.back() == L'\\')
    key.pop_back();
  return key;
}

// Under |g_registry_lock|.
std::shared_ptr<Lock> FileLockLocked(const std::wstring& key) {
  if (!g_file_locks)
    g_file_locks = new std::map<std::wstring, std::shared_ptr<Lock>>();
  // operator[] adds an empty entry for a new key, which is filled below. The reference lets the
  // map itself receive the new lock.
  std::shared_ptr<Lock>& lock = (*g_file_locks)[key];
  if (!lock)
    lock = std::make_shared<Lock>();
  return lock;
}

}  // namespace

// The registry lock is held through Load, so a second caller for the same folder waits and then
// gets a store that is already filled. The |persist_session| of the first caller stays in force
// for the folder; later values are not looked at.
std::shared_ptr<CookieStore> CookieStore::Open(const std::wstring& folder,
                                               bool persist_session) {
  if (folder.empty())
    return OpenOwn(folder, persist_session);
  const std::wstring key = FolderKey(folder);
  std::lock_guard<Lock> guard(g_registry_lock);
  if (!g_registry)
    g_registry = new std::map<std::wstring, std::shared_ptr<CookieStore>>();
  std::shared_ptr<CookieStore>& store = (*g_registry)[key];
  if (!store) {
    store = std::make_shared<CookieStore>(folder, persist_session,
                                          FileLockLocked(key));
    store->Load();
  }
  return store;
}

// The store is not put in the registry, so FlushAll does not reach it; its own timed commits and
// its destructor write it. It still shares the folder's file lock with the other stores there.
std::shared_ptr<CookieStore> CookieStore::OpenOwn(const std::wstring& folder,
                                                  bool persist_session) {
  std::shared_ptr<Lock> file_lock;
  if (folder.empty()) {
    file_lock = std::make_shared<Lock>();
  } else {
    std::lock_guard<Lock> guard(g_registry_lock);
    file_lock = FileLockLocked(FolderKey(folder));
  }
  std::shared_ptr<CookieStore> store =
      std::make_shared<CookieStore>(folder, persist_session, file_lock);
  store->Load();
  return store;
}

void CookieStore::FlushAll() {
  // The stores are copied out first so that the slow writes run without the registry lock, and
  // Open is not held up by them.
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

CookieStore::CookieStore(const std::wstring& folder, bool persist_session,
                         std::shared_ptr<Lock> file_lock)
    : folder_(folder),
      persist_session_(persist_session),
      file_lock_(std::move(file_lock)) {}

// Tasks posted by ChangedLocked hold only a weak pointer, so once the last reference is gone they
// do nothing and this is the last chance to write.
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

// Puts cookies straight into the map without ChangedLocked: what was just read is not owed to the
// file. The two locks are taken one after the other, never nested.
void CookieStore::Load() {
  if (folder_.empty())
    return;
  std::vector<Cookie> read;
  {
    std::lock_guard<Lock> file_guard(*file_lock_);
    read = ReadCookieFile(folder_);
  }
  std::lock_guard<Lock> guard(lock_);
  const int64_t now = CookieClockNow();
  for (Cookie& cookie : read) {
    if (cookie.IsExpired(now) || (!cookie.IsPersistent() && !persist_session_))
      continue;
    // Carries the highest stored creation time over, so that new cookies get later times even if
    // the clock has since been set back.
    last_creation_ = std::max(last_creation_, cookie.creation);
    cookies_[KeyOf(cookie)] = cookie;
  }
}

// If the clock reads 100 and the last time given was also 100, this returns 101, and 102 on the
// next call at the same reading.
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
      // The key is noted before the erase, since it->first refers into the entry that goes away.
      ChangedLocked(it->first);
      it = cookies_.erase(it);
      ++count;
    } else {
      ++it;
    }
  }
  return count;
}

// Expired cookies count as ordinary changes, so the next commit takes them out of the file too.
void CookieStore::PurgeExpiredLocked(int64_t now) {
  EraseMatchingLocked([now](const Cookie& c) { return c.IsExpired(now); });
}

// |cookie.creation| serves as the present time, as both setters take it from NextCreationLocked.
// True also covers a cookie that arrives expired, whether or not it had one to delete.
bool CookieStore::InsertLocked(Cookie cookie, bool from_script) {
  const int64_t now = cookie.creation;
  auto existing = cookies_.find(KeyOf(cookie));
  if (existing != cookies_.end()) {
    // Script cannot replace what only HTTP may see.
    if (from_script && existing->second.httponly)
      return false;
    cookies_.erase(existing);
    // The iterator is dead after the erase, so the key is built again from the new cookie, which
    // is equal in all three parts.
    ChangedLocked(KeyOf(cookie));
  }
  // A cookie that arrives expired only deletes the one it replaces.
  if (cookie.IsExpired(now))
    return true;
  const Key key = KeyOf(cookie);
  cookies_[key] = std::move(cookie);
  ChangedLocked(key);
  return true;
}

// The first change after a commit posts a delayed one and later changes ride on it. With 512 or
// more unwritten, a commit is posted without delay even if a delayed one is pending; whichever
// runs later finds nothing to do unless more has changed.
void CookieStore::ChangedLocked(const Key& key) {
  ++changes_;
  if (folder_.empty())
    return;
  unwritten_.insert(key);
  const bool batch_full = changes_ - changes_written_ >= kCommitBatch;
  if (commit_scheduled_ && !batch_full)
    return;
  commit_scheduled_ = true;
  // A weak pointer keeps a pending task from holding the store alive for the whole delay.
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
  Cookie cookie;
  if (!CookieFromFields(parsed, name, value, domain, path, expiry, secure,
                        httponly, NextCreationLocked(), &cookie))
    return false;
  return InsertLocked(std::move(cookie), false);
}

// A null |url| selects every cookie, and |include_httponly| then plays no part. Results are
// copies, so callers can use them after the lock is released.
std::vector<Cookie> CookieStore::SortedLocked(const CookieUrl* url,
                                              bool include_httponly) {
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
  for (const Cookie& cookie : cookies) {
    if (!line.empty())
      line += "; ";
    // A cookie without a name is sent as its bare value: a=1 followed by a nameless x gives "a=1;
    // x".
    if (!cookie.name.empty()) {
      line += cookie.name;
      line += '=';
    }
    line += cookie.value;
    // |cookies| holds copies, so the stored cookie is looked up again to move its access time.
    auto it = cookies_.find(KeyOf(cookie));
    if (it != cookies_.end() &&
        now - it->second.last_access >= kLastAccessThreshold) {
      it->second.last_access = now;
      ChangedLocked(it->first);
    }
  }
  return line;
}

std::vector<Cookie> CookieStore::AllCookies() {
  std::lock_guard<Lock> guard(lock_);
  return SortedLocked(nullptr, true);
}

// Unlike CookieLineFor, this neither asks whether the scheme carries cookies nor moves access
// times.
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
  // Creation times tell a replacement apart: a cookie visited with creation 100 and set again at
  // 200 has the same key but is left alone.
  auto it = cookies_.find(KeyOf(cookie));
  // A cookie replaced since it was visited is another cookie.
  if (it == cookies_.end() || it->second.creation != cookie.creation)
    return 0;
  ChangedLocked(it->first);
  cookies_.erase(it);
  return 1;
}

int CookieStore::DeleteAll() {
  std::lock_guard<Lock> guard(lock_);
  return EraseMatchingLocked([](const Cookie&) { return true; });
}

int CookieStore::DeleteHostCookies(const std::string& url) {
  const CookieUrl parsed = ParseCookieUrl(url);
  std::lock_guard<Lock> guard(lock_);
  return EraseMatchingLocked([&parsed](const Cookie& c) {
    return c.IsHostOnly() && c.domain == parsed.host;
  });
}

int CookieStore::DeleteNamed(const std::string& url, const std::string& name) {
  const CookieUrl parsed = ParseCookieUrl(url);
  std::lock_guard<Lock> guard(lock_);
  // Path and the other matching rules count as they do for a request, but HttpOnly cookies are
  // included.
  return EraseMatchingLocked([&](const Cookie& c) {
    return c.name == name && CookieMatchesUrl(c, parsed, true);
  });
}

// Holding the file lock from start to end makes the read, merge and write one step for all stores
// of the folder. The store's lock is released meanwhile, so cookies can be read and set during the
// disk work.
bool CookieStore::Commit() {
  if (folder_.empty())
    return true;
  std::lock_guard<Lock> file_guard(*file_lock_);
  std::set<Key> changed;
  std::map<Key, Cookie> kept;  // Of those, the ones the file keeps.
  uint64_t changes = 0;
  {
    std::lock_guard<Lock> guard(lock_);
    commit_scheduled_ = false;
    if (changes_ == changes_written_)
      return true;
    // Remembers how far this write reaches. If the count is 10 here and 2 more changes come during
    // the write, 10 is recorded as written and 2 stay owed.
    changes = changes_;
    changed.swap(unwritten_);
    for (const Key& key : changed) {
      auto it = cookies_.find(key);
      if (it != cookies_.end() &&
          (it->second.IsPersistent() || persist_session_))
        kept[key] = it->second;
    }
  }
  // Only this store's changes go into the file as it is now: what other
  // stores of the folder wrote stays.
  std::map<Key, Cookie> file;
  for (Cookie& cookie : ReadCookieFile(folder_))
    file[KeyOf(cookie)] = std::move(cookie);
  // A changed key that is not in |kept| was deleted or is now a session cookie that is not
  // persisted; either way its old entry must leave the file.
  for (const Key& key : changed) {
    auto it = kept.find(key);
    if (it != kept.end())
      file[key] = it->second;
    else
      file.erase(key);
  }
  std::vector<Cookie> cookies;
  cookies.reserve(file.size());
  for (auto& entry : file)
    cookies.push_back(std::move(entry.second));
  const bool written = WriteCookieFile(folder_, cookies);
  std::lock_guard<Lock> guard(lock_);
  if (!written) {
    // Still owed: the next change or flush tries again.
    unwritten_.insert(changed.begin(), changed.end());
    return false;
  }
  // Left alone on failure, so the early return above does not skip the retry.
  changes_written_ = std::max(changes_written_, changes);
  return true;
}

// The lock is held while the store opens, so callers racing on first use get the same store.
std::shared_ptr<CookieStore> CookieStoreSlot::Get() {
  std::lock_guard<Lock> guard(lock_);
  if (!store_) {
    store_ = shared_ ? CookieStore::Open(folder_, persist_session_)
                     : CookieStore::OpenOwn(folder_, persist_session_);
  }
  return store_;
}

void CookieStoreSlot::Replace(const std::wstring& folder,
                              bool persist_session) {
  // Declared before the guard, so it is released after the lock; if it was the last reference, the
  // old store is destroyed outside the slot's lock.
  std::shared_ptr<CookieStore> old;
  std::lock_guard<Lock> guard(lock_);
  folder_ = folder;
  persist_session_ = persist_session;
  shared_ = false;
  old.swap(store_);
  // The store before writes what it owes first, so that the new one reads
  // it when both have the folder.
  if (old)
    old->Commit();
  store_ = CookieStore::OpenOwn(folder_, persist_session_);
}

}  // namespace engine
