// The cross-origin whitelist: which origins may reach which others.
#ifndef ENGINE_SRC_UTIL_ORIGIN_WHITELIST_H_
#define ENGINE_SRC_UTIL_ORIGIN_WHITELIST_H_

#include <string>

namespace engine {

// Whether a page of `source_origin` may reach `target_url` by the entries
// made so far. Any thread.
bool IsCrossOriginWhitelisted(const std::string& source_origin,
                              const std::string& target_url);

}  // namespace engine

#endif  // ENGINE_SRC_UTIL_ORIGIN_WHITELIST_H_
