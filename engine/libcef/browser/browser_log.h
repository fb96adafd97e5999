// The records browsers and frames keep for the control API (host calls,
// editing commands, console lines). A record keeps its newest entries only,
// so that a long-running host cannot grow it without bound.
#ifndef CEF_LIBCEF_BROWSER_BROWSER_LOG_H_
#define CEF_LIBCEF_BROWSER_BROWSER_LOG_H_

#include <string>
#include <vector>

namespace engine {

const size_t kMaxLogEntries = 10000;

// Appends |entry|; past the limit the oldest half goes. The caller holds the
// lock that guards |log|.
inline void AppendToLog(std::vector<std::string>* log, std::string entry) {
  if (log->size() >= kMaxLogEntries)
    log->erase(log->begin(), log->begin() + kMaxLogEntries / 2);
  log->push_back(std::move(entry));
}

}  // namespace engine

#endif  // CEF_LIBCEF_BROWSER_BROWSER_LOG_H_
