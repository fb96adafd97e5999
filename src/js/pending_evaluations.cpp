// The table of pending evaluations behind the "EVAL" token.
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "src/js/evaluation.h"
#include "src/runtime/slim_lock.h"

namespace zinc {

const wchar_t kEvalMessageName[] = L"EVAL";

namespace {

struct PendingEvaluation {
  int browser_id;
  std::shared_ptr<EvalCompletion> event;
};

// Touched by the caller's thread (add), the render thread (look-up and
// completion) and the UI thread (a browser's close).
class PendingTable {
 public:
  // 0 when the browser has already closed: nothing would end the record.
  uint32_t Add(int browser_id, std::shared_ptr<EvalCompletion> event) {
    std::lock_guard<SlimLock> guard(lock_);
    if (closed_.count(browser_id))
      return 0;
    // Tokens count up, wrap past 0 and skip those still pending, so a
    // stale or forged token names nothing for a long time.
    do {
      ++last_token_;
    } while (last_token_ == 0 || pending_.count(last_token_));
    pending_.emplace(last_token_,
                     PendingEvaluation{browser_id, std::move(event)});
    return last_token_;
  }

  bool Contains(uint32_t token, int browser_id) {
    std::lock_guard<SlimLock> guard(lock_);
    auto found = pending_.find(token);
    return found != pending_.end() && found->second.browser_id == browser_id;
  }

  std::shared_ptr<EvalCompletion> Take(uint32_t token) {
    std::lock_guard<SlimLock> guard(lock_);
    auto found = pending_.find(token);
    if (found == pending_.end())
      return nullptr;
    std::shared_ptr<EvalCompletion> event = std::move(found->second.event);
    pending_.erase(found);
    return event;
  }

  // Also marks the browser closed, so that no record is added for it
  // afterwards.
  std::vector<std::shared_ptr<EvalCompletion>> TakeAllOf(int browser_id) {
    std::vector<std::shared_ptr<EvalCompletion>> taken;
    std::lock_guard<SlimLock> guard(lock_);
    closed_.insert(browser_id);
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->second.browser_id == browser_id) {
        taken.push_back(std::move(it->second.event));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    return taken;
  }

 private:
  SlimLock lock_;
  uint32_t last_token_ = 0;  // guarded by lock_
  std::unordered_map<uint32_t, PendingEvaluation> pending_;  // by lock_
  // Browsers that have closed (identifiers are never reused); by lock_.
  std::unordered_set<int> closed_;
};

// Never destroyed: a worker or CEF thread may still finish an evaluation
// while the process ends.
PendingTable& Table() {
  static PendingTable* table = new PendingTable();
  return *table;
}

}  // namespace

uint32_t AddPendingEvaluation(int browser_id,
                              std::shared_ptr<EvalCompletion> event) {
  const uint32_t token = Table().Add(browser_id, event);
  if (token == 0)
    event->Complete(nullptr);
  return token;
}

bool IsPendingEvaluation(uint32_t token, int browser_id) {
  return token != 0 && Table().Contains(token, browser_id);
}

bool CompletePendingEvaluation(uint32_t token, CefRefPtr<CefListValue> reply) {
  std::shared_ptr<EvalCompletion> event = Table().Take(token);
  if (!event)
    return false;
  event->Complete(std::move(reply));
  return true;
}

void CompletePendingEvaluationsOf(int browser_id) {
  // Completed outside the table's lock: completion wakes waiters and
  // starts worker steps.
  Guarded([&] {
    for (const std::shared_ptr<EvalCompletion>& event :
         Table().TakeAllOf(browser_id))
      event->Complete(nullptr);
  });
}

}  // namespace zinc
