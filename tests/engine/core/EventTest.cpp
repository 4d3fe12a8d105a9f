// Observer lists: raising in subscription order through changes made during a raise, and
// subscriptions that read as none once their event is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace {

TEST(Event, RaisesInOrderAndToleratesChangesDuringTheRaise) {
  Engine::Event<int> event;
  std::vector<std::string> seen;
  Engine::Subscription second;
  Engine::Subscription first = event.Add([&](int v) {
    seen.push_back("first " + std::to_string(v));
    event.Remove(second);  // not called again, from this raise on
    event.Add([&](int w) { seen.push_back("late " + std::to_string(w)); });  // from the next
  });
  second = event.Add([&](int v) { seen.push_back("second " + std::to_string(v)); });
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);
}

TEST(Event, ASubscriptionReadsAsNoneOnceItsEventIsGone) {
  auto owner = std::make_unique<Engine::Event<>>();
  Engine::Subscription s = owner->Add([] {});
  Engine::Subscription copy = s;
  EXPECT_TRUE(s);
  EXPECT_TRUE(copy);
  owner.reset();
  EXPECT_FALSE(s);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(Engine::Subscription{});

  // Another event takes back only its own subscriptions.
  Engine::Event<> a, b;
  int raised = 0;
  Engine::Subscription fromA = a.Add([&raised] { ++raised; });
  Engine::Subscription kept = fromA;
  b.Remove(kept);
  a.Invoke();
  EXPECT_EQ(raised, 1);
  a.Remove(fromA);
  a.Invoke();
  EXPECT_EQ(raised, 1);
}

}  // namespace
