// The cross-origin whitelist: which origins may reach which others.
#ifndef CEF_LIBCEF_UTIL_ORIGIN_WHITELIST_H_
#define CEF_LIBCEF_UTIL_ORIGIN_WHITELIST_H_

#include <string>

namespace engine {

// Whether a page of |source_origin| may reach |target_url| by the entries
// made so far. Any thread.
bool IsCrossOriginWhitelisted(const std::string& source_origin,
                              const std::string& target_url);

}  // namespace engine

#endif  // CEF_LIBCEF_UTIL_ORIGIN_WHITELIST_H_
