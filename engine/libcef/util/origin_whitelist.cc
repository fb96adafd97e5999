#include "libcef/util/origin_whitelist.h"

#include <mutex>
#include <vector>

#include "include/cef_origin_whitelist.h"
#include "libcef/api/required_args.h"
#include "libcef/threads/lock.h"
#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"
#include "libcef/util/web_origin.h"

namespace engine {

namespace {

struct WhitelistEntry {
  std::string source_origin;  // "scheme://host[:port]/", canonical.
  std::string target_protocol;
  std::string target_domain;
  bool allow_target_subdomains;

  bool operator==(const WhitelistEntry& other) const {
    return source_origin == other.source_origin &&
           target_protocol == other.target_protocol &&
           target_domain == other.target_domain &&
           allow_target_subdomains == other.allow_target_subdomains;
  }
};

Lock g_whitelist_lock;
std::vector<WhitelistEntry>& Whitelist() {
  static auto* entries = new std::vector<WhitelistEntry>();
  return *entries;
}

// The origin of a URL with a host; empty for anything else.
std::string OriginOf(const std::string& url) {
  UrlParts parts;
  if (!SplitUrl(url, &parts) || !parts.standard)
    return std::string();
  return UrlOrigin(parts);
}

// An entry needs an origin and a protocol; the domain may be empty, which
// matches every host.
bool MakeEntry(const CefString& source_origin, const CefString& protocol,
               const CefString& domain, bool subdomains,
               WhitelistEntry* entry) {
  entry->source_origin = OriginOf(source_origin.ToString());
  entry->target_protocol = ToLowerAscii(protocol.ToString());
  entry->target_domain = ToLowerAscii(domain.ToString());
  entry->allow_target_subdomains = subdomains;
  return !entry->source_origin.empty() && !entry->target_protocol.empty();
}

bool DomainMatches(const WhitelistEntry& entry, const std::string& host) {
  return entry.target_domain.empty() ||
         HostMatchesDomain(host, entry.target_domain,
                           entry.allow_target_subdomains);
}

}  // namespace

bool IsCrossOriginWhitelisted(const std::string& source_origin,
                              const std::string& target_url) {
  std::string origin = OriginOf(source_origin);
  UrlParts target;
  if (origin.empty() || !SplitUrl(target_url, &target))
    return false;
  std::lock_guard<Lock> guard(g_whitelist_lock);
  for (const WhitelistEntry& entry : Whitelist()) {
    if (entry.source_origin == origin &&
        entry.target_protocol == target.scheme && DomainMatches(entry, target.host))
      return true;
  }
  return false;
}

}  // namespace engine

bool CefAddCrossOriginWhitelistEntry(const CefString& source_origin,
                                     const CefString& target_protocol,
                                     const CefString& target_domain,
                                     bool allow_target_subdomains) {
  if (engine::AnyMissing(source_origin, target_protocol))
    return false;
  engine::WhitelistEntry entry;
  if (!engine::MakeEntry(source_origin, target_protocol, target_domain,
                         allow_target_subdomains, &entry))
    return false;
  std::lock_guard<engine::Lock> guard(engine::g_whitelist_lock);
  for (const engine::WhitelistEntry& have : engine::Whitelist()) {
    if (have == entry)
      return false;  // Already there.
  }
  engine::Whitelist().push_back(entry);
  return true;
}

bool CefRemoveCrossOriginWhitelistEntry(const CefString& source_origin,
                                        const CefString& target_protocol,
                                        const CefString& target_domain,
                                        bool allow_target_subdomains) {
  if (engine::AnyMissing(source_origin, target_protocol))
    return false;
  engine::WhitelistEntry entry;
  if (!engine::MakeEntry(source_origin, target_protocol, target_domain,
                         allow_target_subdomains, &entry))
    return false;
  std::lock_guard<engine::Lock> guard(engine::g_whitelist_lock);
  std::vector<engine::WhitelistEntry>& entries = engine::Whitelist();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (*it == entry) {
      entries.erase(it);
      return true;
    }
  }
  return false;
}

bool CefClearCrossOriginWhitelist() {
  std::lock_guard<engine::Lock> guard(engine::g_whitelist_lock);
  engine::Whitelist().clear();
  return true;
}
