// Routines: waits by frame, end of frame, game and real time, conditions, nesting and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "support/Harness.h"

namespace {

// Checks when routines resume by letting small coroutines push strings onto a shared trace, which
// the tests compare after stepping a known number of frames. SetUp clears the trace and puts a
// Runner into an empty scene, and the tests start their routines on it. A routine runs up to its
// first wait inside StartCoroutine, so entries can appear before any Step.
class Runner : public Engine::Component {};

std::vector<std::string> trace;

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    Engine::SceneManager::CreateEmptyScene("S");
    runner = Engine::GameObject::Create("Runner")->AddComponent<Runner>();
  }
  Support::Harness h;
  Runner* runner = nullptr;
};

Engine::Routine Frames(int n) {
  trace.push_back("start");
  for (int i = 0; i < n; ++i) {
    co_await Engine::NextFrame();
    trace.push_back("frame " + std::to_string(Engine::Time::FrameCount()));
  }
}

TEST_F(Routines, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
  runner->StartCoroutine(Frames(2));
  EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
  // One step more than the routine has waits: it ends in frame 2, and frame 3 adds nothing.
  h.Step(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "frame 1", "frame 2"}));
}

Engine::Routine Timed(const char* label, bool real, double seconds) {
  if (real) co_await Engine::WaitSecondsRealtime(seconds);
  else co_await Engine::WaitSeconds(seconds);
  trace.push_back(label);
}

TEST_F(Routines, GameSecondsFreezeAtTimeScaleZeroWhileRealSecondsComplete) {
  runner->StartCoroutine(Timed("game", false, 0.5));
  runner->StartCoroutine(Timed("real", true, 0.5));
  Engine::Time::SetTimeScale(0);
  // With the time scale at zero, 60 steps take the real clock past half a second while the game
  // clock stands still.
  h.Step(60);
  EXPECT_EQ(trace, (std::vector<std::string>{"real"}));
  Engine::Time::SetTimeScale(1);
  // The game wait still needs its full half second: 29 steps fall short of it, and 31 are enough.
  h.Step(29);
  EXPECT_EQ(trace.size(), 1u);
  h.Step(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"real", "game"}));
}

Engine::Routine StopsEverything(Runner* owner) {
  trace.push_back("before");
  co_await Engine::NextFrame();
  // Stopping the routine that is running does not cut it off here; it goes on to its next wait and
  // is not resumed from there.
  owner->StopAllCoroutines();
  trace.push_back("rest of step");
  co_await Engine::NextFrame();
  trace.push_back("never");
}

// Has no end of its own, so it runs until something stops it.
Engine::Routine Sibling() {
  for (;;) {
    co_await Engine::NextFrame();
    trace.push_back("sibling");
  }
}

TEST_F(Routines, StoppingAllFromInsideFinishesTheStepAndNeverResumes) {
  runner->StartCoroutine(StopsEverything(runner));
  runner->StartCoroutine(Sibling());
  // The sibling was started second, so its turn in the first frame had not come when everything
  // was stopped, and it leaves no entry.
  h.Step(5);
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "rest of step"}));
}

Engine::Routine Inner() {
  trace.push_back("inner 1");
  co_await Engine::NextFrame();
  trace.push_back("inner 2");
}

Engine::Routine Outer() {
  trace.push_back("outer 1");
  co_await Inner();
  trace.push_back("outer 2");
  co_await Engine::EndOfFrame();
  trace.push_back("end of frame " + std::to_string(Engine::Time::FrameCount()));
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEnd) {
  runner->StartCoroutine(Outer());
  EXPECT_EQ(trace, (std::vector<std::string>{"outer 1", "inner 1"}));
  h.Step();
  // The end of the inner routine resumes the outer one in the same frame, so no frame is lost
  // between "inner 2" and "outer 2".
  EXPECT_EQ(trace, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2", "end of frame 1"}));
}

// The flag is only pointed to and must outlive the routine, whereas the operation is shared and
// kept alive by the coroutine's own copy of the pointer.
Engine::Routine Conditions(bool* flag, std::shared_ptr<Engine::AsyncOperation> op) {
  co_await Engine::WaitUntil([flag] { return *flag; });
  trace.push_back("flag");
  co_await Engine::Await(op);
  trace.push_back("done");
}

TEST_F(Routines, ConditionsAndAsyncOperationsAreCheckedEachFrame) {
  bool flag = false;
  auto op = std::make_shared<Engine::AsyncOperation>();
  runner->StartCoroutine(Conditions(&flag, op));
  h.Step(3);
  EXPECT_TRUE(trace.empty());
  flag = true;
  h.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"flag"}));
  op->Complete();
  h.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"flag", "done"}));
}

TEST_F(Routines, DeactivatingTheObjectStopsItsRoutinesButDisablingDoesNot) {
  runner->StartCoroutine(Sibling());
  runner->SetEnabled(false);
  h.Step(2);
  EXPECT_EQ(trace.size(), 2u);
  runner->gameObject()->SetActive(false);
  // Activating the object again does not bring the stopped routine back, so the count stays at
  // two.
  runner->gameObject()->SetActive(true);
  h.Step(2);
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(Routines, StopByNameLeavesOthersRunning) {
  runner->StartCoroutine(Sibling(), "a");
  runner->StartCoroutine(Frames(10), "b");
  runner->StopCoroutine("a");
  h.Step(2);
  // "start" was pushed inside StartCoroutine, before the stop; the stopped sibling had only
  // reached its first wait and pushed nothing.
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "frame 1", "frame 2"}));
}

}  // namespace
