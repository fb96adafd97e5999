// A cookie store: the cookies of one request context (or of one cookie
// manager made on its own), kept in memory and, when it has a folder,
// persisted there. Every method may be called on any thread; the store
// takes its own lock. Request contexts with the same folder share one
// store; a cookie manager made for a folder, or moved to one, has a store
// of its own that reads the folder's file when it opens, as CEF gives each
// a cookie store of its own. Stores of one folder write only what they
// changed into the file as it is then, one at a time, so that none undoes
// another's changes.
#ifndef CEF_LIBCEF_NET_COOKIE_STORE_H_
#define CEF_LIBCEF_NET_COOKIE_STORE_H_

#include <stdint.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "libcef/net/cookie_rules.h"
#include "libcef/threads/lock.h"

namespace engine {

class CookieStore : public std::enable_shared_from_this<CookieStore> {
 public:
  // The store of |folder| (shared with every other user of that folder), or
  // a new in-memory store when |folder| is empty. |persist_session| keeps
  // session cookies on disk too.
  static std::shared_ptr<CookieStore> Open(const std::wstring& folder,
                                           bool persist_session);
  // A store of its own over |folder|, with what the folder's file holds now.
  static std::shared_ptr<CookieStore> OpenOwn(const std::wstring& folder,
                                              bool persist_session);

  // Writes every store that has changes not yet on disk, on the calling
  // thread. For shutdown, when the file thread no longer runs.
  static void FlushAll();

  // |file_lock| serialises the reads and writes of |folder|'s file.
  CookieStore(const std::wstring& folder, bool persist_session,
              std::shared_ptr<Lock> file_lock);
  ~CookieStore();
  CookieStore(const CookieStore&) = delete;
  CookieStore& operator=(const CookieStore&) = delete;

  const std::wstring& folder() const { return folder_; }

  // Whether cookies go with URLs of |scheme|.
  bool IsCookieableScheme(const std::string& scheme);
  // Replaces the schemes beyond the default ones that carry cookies.
  void SetExtraCookieableSchemes(const std::vector<std::string>& schemes);

  // Stores the cookie of a Set-Cookie line (|from_script|: of a
  // document.cookie write). False when the line sets nothing.
  bool SetFromLine(const std::string& url, const std::string& line,
                   bool from_script);
  // Stores a cookie of explicit attributes (see CookieFromFields).
  bool SetFromFields(const std::string& url, const std::string& name,
                     const std::string& value, const std::string& domain,
                     const std::string& path, int64_t expiry, bool secure,
                     bool httponly);

  // The Cookie header value for a request to |url| ("a=1; b=2"); marks the
  // cookies sent as accessed.
  std::string CookieLineFor(const std::string& url, bool include_httponly);

  // Every cookie, or those that go with |url|, in visiting order.
  std::vector<Cookie> AllCookies();
  std::vector<Cookie> CookiesFor(const std::string& url,
                                 bool include_httponly);

  // Deletions; each returns the number of cookies deleted.
  // The cookie as visited (same name, domain, path and creation).
  int DeleteVisited(const Cookie& cookie);
  int DeleteAll();
  // Host-only cookies of |url|'s host, whatever their path.
  int DeleteHostCookies(const std::string& url);
  // Host and domain cookies named |name| that go with |url|.
  int DeleteNamed(const std::string& url, const std::string& name);

  // Writes the changes not yet on disk now, on the calling thread. True
  // when the file holds every cookie (or there is no file to keep).
  bool Commit();

 private:
  typedef std::tuple<std::string, std::string, std::string> Key;

  static Key KeyOf(const Cookie& cookie) {
    return Key(cookie.domain, cookie.path, cookie.name);
  }

  // Reads the folder's file; once, before the store is handed out.
  void Load();

  // Under |lock_|.
  int64_t NextCreationLocked();
  // Erases the cookies |matches| picks and notes the change; returns how
  // many went.
  template <typename Matches>
  int EraseMatchingLocked(Matches matches);
  void PurgeExpiredLocked(int64_t now);
  bool InsertLocked(Cookie cookie, bool from_script);
  // Notes that the cookie of |key| changed (or went) and schedules a write.
  void ChangedLocked(const Key& key);
  std::vector<Cookie> SortedLocked(const CookieUrl* url,
                                   bool include_httponly);

  bool CookieableLocked(const std::string& scheme) const;

  const std::wstring folder_;
  const bool persist_session_;

  Lock lock_;
  std::map<Key, Cookie> cookies_;
  int64_t last_creation_ = 0;
  std::vector<std::string> extra_schemes_;
  uint64_t changes_ = 0;         // changes made so far
  uint64_t changes_written_ = 0; // of those, the ones on disk
  std::set<Key> unwritten_;      // the cookies changed since the last write
  bool commit_scheduled_ = false;

  // Shared by the stores of the folder; taken before |lock_|.
  const std::shared_ptr<Lock> file_lock_;
};

// What a request context (and every cookie manager of it) holds: the store
// it uses now, which SetStoragePath may swap for another. The store opens
// on first use: the folder's shared one when |shared|, else one of its own.
class CookieStoreSlot {
 public:
  CookieStoreSlot(const std::wstring& folder, bool persist_session,
                  bool shared)
      : folder_(folder), persist_session_(persist_session), shared_(shared) {}

  std::shared_ptr<CookieStore> Get();
  // Opens a store of its own over |folder|, once the one before has written
  // what it owes.
  void Replace(const std::wstring& folder, bool persist_session);

 private:
  Lock lock_;
  std::wstring folder_;
  bool persist_session_;
  bool shared_;
  std::shared_ptr<CookieStore> store_;
};

}  // namespace engine

#endif  // CEF_LIBCEF_NET_COOKIE_STORE_H_
