// The table behind the evaluation token: tokens that name one pending
// evaluation each and nothing else, and every pending evaluation ending
// exactly once, whether the render side answers it or its browser closes
// first, also when both happen at the same moment.
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "include/cef_values.h"
#include "src/js/evaluation.h"
#include "support/test_support.h"

namespace {

using zinc::EvalCompletion;

// Runs |first| and |second| on two threads released at the same moment.
void RunAtOnce(const std::function<void()>& first,
               const std::function<void()>& second) {
  std::atomic<bool> go{false};
  const auto when_released = [&go](const std::function<void()>& work) {
    return std::thread([&go, &work] {
      while (!go) {
      }
      work();
    });
  };
  std::thread a = when_released(first);
  std::thread b = when_released(second);
  go = true;
  a.join();
  b.join();
}

TEST(PendingEvaluations, TokensNameOnePendingEvaluationEach) {
  std::set<uint32_t> tokens;
  std::vector<std::shared_ptr<EvalCompletion>> events;
  for (int i = 0; i < 1000; ++i) {
    events.push_back(EvalCompletion::Create());
    const uint32_t token = zinc::AddPendingEvaluation(41, events.back());
    EXPECT_NE(token, 0u);
    EXPECT_TRUE(tokens.insert(token).second) << "token reused";
    EXPECT_TRUE(zinc::IsPendingEvaluation(token, 41));
    EXPECT_FALSE(zinc::IsPendingEvaluation(token, 42)) << "another browser";
  }
  EXPECT_FALSE(zinc::IsPendingEvaluation(0, 41));
  zinc::CompletePendingEvaluationsOf(41);
  for (uint32_t token : tokens) {
    EXPECT_FALSE(zinc::IsPendingEvaluation(token, 41));
    EXPECT_FALSE(zinc::CompletePendingEvaluation(token, nullptr));
  }
  for (const auto& event : events) {
    ASSERT_TRUE(event->IsCompleted());
    EXPECT_FALSE(event->Wait().get()) << "the empty result";
  }
}

TEST(PendingEvaluations, ABrowserCloseEndsOnlyItsOwnEvaluations) {
  std::shared_ptr<EvalCompletion> mine = EvalCompletion::Create();
  std::shared_ptr<EvalCompletion> other = EvalCompletion::Create();
  const uint32_t mine_token = zinc::AddPendingEvaluation(51, mine);
  const uint32_t other_token = zinc::AddPendingEvaluation(52, other);
  zinc::CompletePendingEvaluationsOf(51);
  EXPECT_TRUE(mine->IsCompleted());
  EXPECT_FALSE(other->IsCompleted());
  EXPECT_FALSE(zinc::CompletePendingEvaluation(mine_token, nullptr));

  CefRefPtr<CefListValue> reply = CefListValue::Create();
  reply->SetSize(2);
  reply->SetInt(0, 2);
  reply->SetInt(1, 9);
  EXPECT_TRUE(zinc::CompletePendingEvaluation(other_token, reply));
  ASSERT_TRUE(other->IsCompleted());
  EXPECT_EQ(other->Wait().get(), reply.get());
  zinc::CompletePendingEvaluationsOf(52);
  EXPECT_EQ(other->Wait().get(), reply.get()) << "the first end stays";
}

TEST(PendingEvaluations, AnAnswerAndACloseAtOnceEndItOnce) {
  const int kRounds = 300;
  std::atomic<int> ends{0}, answers_taken{0};
  std::vector<std::shared_ptr<EvalCompletion>> events;
  CefRefPtr<CefListValue> reply = CefListValue::Create();
  reply->SetSize(1);
  reply->SetInt(0, 0);
  for (int round = 0; round < kRounds; ++round) {
    std::shared_ptr<EvalCompletion> event = EvalCompletion::Create();
    event->Then([&](CefRefPtr<CefListValue>&) { ++ends; });
    events.push_back(event);
    // Browser identifiers are never reused: each round has its own.
    const int browser_id = 1000 + round;
    const uint32_t token = zinc::AddPendingEvaluation(browser_id, event);
    RunAtOnce(
        [&] {
          if (zinc::CompletePendingEvaluation(token, reply))
            ++answers_taken;
        },
        [&] { zinc::CompletePendingEvaluationsOf(browser_id); });
    ASSERT_TRUE(event->IsCompleted());
  }
  ASSERT_TRUE(test_support::WaitUntil([&] { return ends.load() == kRounds; }));
  EXPECT_EQ(ends.load(), kRounds);
  EXPECT_LE(answers_taken.load(), kRounds);
}

// An evaluation started while or after its browser closes, which the close
// can no longer end, ends at once with the empty result; other browsers
// still take evaluations.
TEST(PendingEvaluations, EvaluationsForAClosedBrowserEndAtOnce) {
  zinc::CompletePendingEvaluationsOf(71);
  std::shared_ptr<EvalCompletion> late = EvalCompletion::Create();
  EXPECT_EQ(zinc::AddPendingEvaluation(71, late), 0u);
  ASSERT_TRUE(late->IsCompleted());
  EXPECT_FALSE(late->Wait().get()) << "the empty result";
  std::shared_ptr<EvalCompletion> open = EvalCompletion::Create();
  EXPECT_NE(zinc::AddPendingEvaluation(72, open), 0u);
  EXPECT_FALSE(open->IsCompleted());
  zinc::CompletePendingEvaluationsOf(72);
  EXPECT_TRUE(open->IsCompleted());

  // Started at the moment the browser closes: it ends either way.
  for (int round = 0; round < 300; ++round) {
    const int browser_id = 5000 + round;
    std::shared_ptr<EvalCompletion> event = EvalCompletion::Create();
    RunAtOnce([&] { zinc::AddPendingEvaluation(browser_id, event); },
              [&] { zinc::CompletePendingEvaluationsOf(browser_id); });
    ASSERT_TRUE(event->IsCompleted()) << "round " << round;
  }
}

}  // namespace
