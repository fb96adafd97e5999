// Web storage for page script: localStorage per origin, kept as a file of
// its own under the request context's cache path ("Local Storage", one
// file per origin, as Chromium keeps it) or in memory without one;
// sessionStorage per browser and origin, in memory. Render thread only.
#ifndef CEF_LIBCEF_SCRIPT_DOM_STORAGE_H_
#define CEF_LIBCEF_SCRIPT_DOM_STORAGE_H_

#include <map>
#include <string>

namespace engine {

// One origin's items (UTF-8).
class StorageArea {
 public:
  // The area of |origin| (as "scheme://host[:port]/"): the local one kept
  // under |cache_path| (empty: in memory for the process), or the session
  // one of browser |browser_id|.
  static StorageArea* Local(const std::wstring& cache_path,
                            const std::string& origin);
  static StorageArea* Session(int browser_id, const std::string& origin);

  size_t length() const { return items_.size(); }
  // The |index|th key, or null.
  const std::string* Key(size_t index) const;
  const std::string* Get(const std::string& key) const;
  // False when the origin's quota would be exceeded (nothing changes).
  bool Set(const std::string& key, const std::string& value);
  void Remove(const std::string& key);
  void Clear();

 private:
  void Load();
  void Save();

  std::wstring file_;  // Empty: kept in memory only.
  std::map<std::string, std::string> items_;
  size_t size_ = 0;    // The UTF-16 length of every key and value.
};

}  // namespace engine

#endif  // CEF_LIBCEF_SCRIPT_DOM_STORAGE_H_
