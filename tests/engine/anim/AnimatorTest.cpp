// The state machine player: default state on enable, triggers, bools, exit times, any-state
// transitions, events of state clips, time modes, and freezing while disabled.
#include <gtest/gtest.h>

#include "AnimTestComponents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "support/Harness.h"

namespace {

using AnimTest::AnimReceiver;
using Engine::Animator;
using Engine::LogLevel;

// Each test takes the same pin object, steers it through parameters or Play, advances it a known
// number of frames and reads back the state name, the normalized time, the icon's scale and the
// events received. Parameters are set between frames and acted on by the next step, which picks
// the transition first and then plays the chosen state. The clips last one second and a step is an
// eighth, which is exact in binary, so eight steps make exactly 1 and the expected times need no
// tolerance.
constexpr double STEP = 0.125;

// A pin: locked until shown; appearing plays once and settles; normal and active follow a bool;
// "Hide" from anywhere; "Pulse" loops and leaves at its half-way point once "Calm" is set.
const char* PIN_STATES = R"(<states default="PinLock">
  <parameter name="IsActive" type="bool"/>
  <parameter name="Calm" type="bool"/>
  <parameter name="Show" type="trigger"/>
  <parameter name="Hide" type="trigger"/>
  <parameter name="Level" type="int" default="0"/>
  <state name="PinLock" clip="Anim/Lock"/>
  <state name="PinAppear" clip="Anim/Appear"/>
  <state name="PinNormal" clip="Anim/Normal"/>
  <state name="PinActive" clip="Anim/Active" speed="2"/>
  <state name="Hidden"/>
  <state name="Pulse" clip="Anim/Pulse"/>
  <state name="Big"/>
  <transition from="PinLock" to="PinAppear"><condition parameter="Show"/></transition>
  <transition from="PinAppear" to="PinNormal" exitTime="1"/>
  <transition from="PinNormal" to="PinActive"><condition parameter="IsActive" value="true"/></transition>
  <transition from="PinActive" to="PinNormal"><condition parameter="IsActive" value="false"/></transition>
  <transition from="*" to="Hidden"><condition parameter="Hide"/></transition>
  <transition from="*" to="Big"><condition parameter="Level" mode="greater" value="2"/></transition>
  <transition from="Pulse" to="PinNormal" exitTime="0.5"><condition parameter="Calm" value="true"/></transition>
</states>)";

class AnimatorTest : public ::testing::Test {
 protected:
  // The clip and controller files have to be written before LoadScene, because the scene refers to
  // them by path. The pointers are looked up last, once the objects exist.
  void SetUp() override {
    auto& a = h.Assets();
    // A single key holds the icon at 0.5, a value that tells this state apart from PinNormal,
    // which holds it at 1.
    a.Write("Anim/Lock.clip.xml", R"(<clip length="1" wrap="loop">
      <curve path="Icon" property="localScale.x"><key time="0" value="0.5"/></curve></clip>)");
    // The scale runs from 0 to 1 in one second, so it equals the normalized time. The event sits
    // on the very last moment of the clip.
    a.Write("Anim/Appear.clip.xml", R"(<clip length="1">
      <curve path="Icon" property="localScale.x"><key time="0" value="0"/><key time="1" value="1"/></curve>
      <event time="1" function="AnimatorEndShowAnimation"/></clip>)");
    a.Write("Anim/Normal.clip.xml", R"(<clip length="1" wrap="loop">
      <curve path="Icon" property="localScale.x"><key time="0" value="1"/></curve></clip>)");
    a.Write("Anim/Active.clip.xml", R"(<clip length="1" wrap="loop">
      <curve path="Icon" property="localScale.x"><key time="0" value="1"/><key time="1" value="2"/></curve>
      <curve path="HighlightFX" property="active"><key time="0" value="true"/></curve></clip>)");
    a.Write("Anim/Pulse.clip.xml", R"(<clip length="1" wrap="loop">
      <curve path="Icon" property="localPosition.y"><key time="0" value="0"/><key time="1" value="1"/></curve>
      <event time="0" function="Tick"/></clip>)");
    a.Write("Anim/Pin.states.xml", PIN_STATES);
    // HighlightFX starts inactive, so finding it active later shows that the curve in the Active
    // clip switched it on.
    h.LoadScene(R"(<scene><object name="Pin">
        <component type="Animator"><controller res="Anim/Pin"/></component>
        <component type="AnimReceiver"/>
        <object name="Icon"/>
        <object name="HighlightFX" active="false"/>
      </object></scene>)");
    pin = h.Find("Pin");
    animator = pin->GetComponent<Animator>();
    receiver = pin->GetComponent<AnimReceiver>();
    icon = h.Find("Pin/Icon")->transform();
  }
  float IconScale() const { return icon->LocalScale().x; }

  Support::Harness h;
  Engine::GameObject* pin = nullptr;
  Animator* animator = nullptr;
  AnimReceiver* receiver = nullptr;
  Engine::Transform* icon = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndATriggerChangesState) {
  EXPECT_EQ(animator->CurrentStateName(), "PinLock");
  h.Step(2, STEP);
  EXPECT_FLOAT_EQ(IconScale(), 0.5f);
  EXPECT_EQ(animator->CurrentStateName(), "PinLock");
  // Nothing changes until the next step. That step takes the transition and then plays the new
  // state for the full 0.125 s, which gives a scale of 0.125.
  animator->SetTrigger("Show");
  h.Step(1, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "PinAppear");
  EXPECT_FLOAT_EQ(IconScale(), 0.125f);  // the new state plays from this frame
  // The trigger was used up: going back does not leave again.
  animator->Play("PinLock");
  // A trigger that was still set would send PinLock to PinAppear on the first of these steps.
  h.Step(3, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "PinLock");
}

TEST_F(AnimatorTest, ATransitionWithExitTimeWaitsForTheEndOfTheClip) {
  animator->Play("PinAppear");
  h.Step(8, STEP);  // exactly one second: at the end, still in the state
  EXPECT_EQ(animator->CurrentStateName(), "PinAppear");
  EXPECT_FLOAT_EQ(animator->CurrentStateNormalizedTime(), 1.f);
  EXPECT_FLOAT_EQ(IconScale(), 1.f);
  EXPECT_EQ(receiver->Count("AnimatorEndShowAnimation"), 1);
  // Step 8 reaches the end and fires the event there; the exit time is only acted on at the start
  // of step 9.
  h.Step(1, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "PinNormal");
  // Another 2.5 seconds in the looping PinNormal show that leaving PinAppear did not fire its
  // event again.
  h.Step(20, STEP);
  EXPECT_EQ(receiver->Count("AnimatorEndShowAnimation"), 1);  // once
}

TEST_F(AnimatorTest, ABoolSwitchesBackAndForthAndStateSpeedScalesTime) {
  animator->Play("PinNormal");
  animator->SetBool("IsActive", true);
  EXPECT_TRUE(animator->GetBool("IsActive"));
  // At speed 2 the 0.125 s step counts as 0.25 s of clip time, and the curve from 1 to 2 gives 1 +
  // 0.25 = 1.25.
  h.Step(1, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "PinActive");
  EXPECT_TRUE(h.Find("Pin/HighlightFX")->ActiveSelf());
  EXPECT_FLOAT_EQ(IconScale(), 1.25f);  // speed 2
  EXPECT_FLOAT_EQ(animator->CurrentStateNormalizedTime(), 0.25f);
  animator->SetBool("IsActive", false);
  // PinNormal's constant key writes the scale back to 1, so nothing of the 1.25 is left over.
  h.Step(1, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "PinNormal");
  EXPECT_FLOAT_EQ(IconScale(), 1.f);
}

TEST_F(AnimatorTest, ALoopingStateLeavesOnlyWhenItPassesItsExitTime) {
  animator->Play("Pulse");
  h.Step(2, STEP);
  animator->SetBool("Calm", true);  // at 0.25: waits for 0.5
  h.Step(1, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "Pulse");
  h.Step(1, STEP);  // this step reaches 0.5 ...
  EXPECT_EQ(animator->CurrentStateName(), "Pulse");
  h.Step(1, STEP);  // ... and the next frame leaves
  EXPECT_EQ(animator->CurrentStateName(), "PinNormal");

  // Set later in a loop, the condition waits for the next time the state passes 0.5.
  animator->SetBool("Calm", false);
  // Calm has to be false again before this, or the state would already leave on its first pass of
  // 0.5.
  animator->Play("Pulse");
  h.Step(6, STEP);  // 0.75
  animator->SetBool("Calm", true);
  h.Step(5, STEP);  // 1.375
  EXPECT_EQ(animator->CurrentStateName(), "Pulse");
  h.Step(2, STEP);  // passes 1.5, then leaves
  EXPECT_EQ(animator->CurrentStateName(), "PinNormal");
  // One tick comes from the first Play, one from the second, and one from passing 1.0 in the
  // second run.
  EXPECT_EQ(receiver->Count("Tick"), 3);  // the start of each loop run through
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndNumbersCompare) {
  animator->Play("PinActive");
  animator->SetBool("IsActive", false);
  animator->SetTrigger("Hide");
  // Two transitions are open in this frame: PinActive to PinNormal, as IsActive is false, and any
  // state to Hidden. The any-state one wins.
  h.Step(1, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");
  h.Step(3, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");  // not to itself again and again
  // The mode "greater" is strict: with a condition value of 2, Level 2 stays in Hidden and Level 3
  // moves on to Big.
  animator->SetInteger("Level", 2);
  h.Step(1, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");
  animator->SetInteger("Level", 3);
  h.Step(1, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "Big");
  EXPECT_EQ(animator->GetInteger("Level"), 3);
}

TEST_F(AnimatorTest, DisablingFreezesAndReEnablingEntersTheDefaultState) {
  animator->Play("PinAppear");
  h.Step(2, STEP);
  animator->SetEnabled(false);
  // Half a second passes while disabled, yet the state, its time of 0.25 and the scale last
  // written all stay as they were.
  h.Step(4, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "PinAppear");
  EXPECT_FLOAT_EQ(animator->CurrentStateNormalizedTime(), 0.25f);
  EXPECT_FLOAT_EQ(IconScale(), 0.25f);
  animator->SetEnabled(true);
  // The default state is entered within the enabling call itself, before any frame has run.
  EXPECT_EQ(animator->CurrentStateName(), "PinLock");
  EXPECT_FLOAT_EQ(animator->CurrentStateNormalizedTime(), 0.f);

  // Activating the object does the same; parameters keep their values, triggers do not.
  animator->SetBool("IsActive", true);
  animator->Play("PinNormal");
  animator->SetTrigger("Show");
  pin->SetActive(false);
  pin->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "PinLock");
  EXPECT_TRUE(animator->GetBool("IsActive"));
  // Show was set before the object was deactivated. Had it survived, the first step would have
  // left PinLock for PinAppear.
  h.Step(2, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "PinLock");
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunAtTimeScaleZeroWhileNormalOnesFreeze) {
  Engine::GameObject* copy = Engine::Instantiate(pin, nullptr);
  auto* unscaled = copy->GetComponent<Animator>();
  unscaled->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
  EXPECT_EQ(unscaled->CurrentStateName(), "PinLock");
  unscaled->Play("PinAppear");
  animator->Play("PinAppear");
  Engine::Time::SetTimeScale(0);
  // Four unscaled steps of 0.125 give 0.5, while the scaled animator gets a delta of zero and does
  // not move.
  h.Step(4, STEP);
  EXPECT_FLOAT_EQ(unscaled->CurrentStateNormalizedTime(), 0.5f);
  // The icon is looked up below the copy, since the fixture's icon pointer belongs to the original
  // pin.
  EXPECT_FLOAT_EQ(copy->transform()->Find("Icon")->LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(animator->CurrentStateNormalizedTime(), 0.f);
  // These make nine steps in all: the eighth reaches the end of PinAppear and the ninth leaves it.
  h.Step(5, STEP);
  EXPECT_EQ(unscaled->CurrentStateName(), "PinNormal");
  EXPECT_EQ(animator->CurrentStateName(), "PinAppear");
}

TEST_F(AnimatorTest, UnknownStatesAndParametersAreWarnedAboutAndIgnored) {
  Engine::LogCapture log;
  animator->Play("PinGone");
  animator->SetBool("Show", true);
  animator->SetTrigger("Nope");
  EXPECT_FALSE(animator->GetBool("Nope"));
  EXPECT_EQ(animator->CurrentStateName(), "PinLock");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.Play on 'Pin': no state named 'PinGone'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.SetBool on 'Pin': parameter 'Show' is a trigger, not a bool"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.SetTrigger on 'Pin': parameter 'Nope' does not exist"));
  // If SetBool had set the trigger Show despite the warning, this step would move to PinAppear.
  h.Step(1, STEP);
  EXPECT_EQ(animator->CurrentStateName(), "PinLock");
}

TEST_F(AnimatorTest, AnEventThatJumpsToAnotherStateStartsItFresh) {
  // The receiver calls Play from inside the event, so the state changes while the animator is
  // still working through its frame.
  receiver->onCall = [this](const std::string& call) {
    if (call == "AnimatorEndShowAnimation") animator->Play("Pulse");
  };
  animator->Play("PinAppear");
  // The limit on a frame's delta is raised above 3 seconds so that the long step below arrives
  // whole.
  Engine::Time::SetMaximumDeltaTime(10);
  h.Step(1, 3.0);  // past the end in one frame: the event fires, then Pulse begins
  EXPECT_EQ(animator->CurrentStateName(), "Pulse");
  EXPECT_EQ(receiver->Count("AnimatorEndShowAnimation"), 1);
  // The two seconds left after PinAppear's end are not passed on to Pulse: after this step it
  // stands at 0.125 with a single tick, where a carried remainder would have run through whole
  // loops.
  h.Step(1, STEP);
  EXPECT_EQ(receiver->Count("Tick"), 1);
  EXPECT_FLOAT_EQ(animator->CurrentStateNormalizedTime(), 0.125f);
}

}  // namespace
