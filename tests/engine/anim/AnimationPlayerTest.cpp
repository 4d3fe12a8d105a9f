// The simple clip player: curves on child objects, events, wrap modes, time modes, enabling.
#include <gtest/gtest.h>

#include "AnimTestComponents.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "support/Harness.h"

namespace {

using AnimTest::AnimReceiver;
using AnimTest::AnimTint;
using Engine::Animation;
using Engine::LogLevel;

// Eight steps make one second, so four steps reach the middle of a one-second clip.
constexpr double STEP = 0.125;  // exact in binary, so clip times land on keys

// GoogleTest makes a new fixture for each test, so each has its own Harness. The pointers are null
// until Build has run and do not own what they point to, so a test must call Build before using
// them and must drop them once the object is destroyed.
class AnimationPlayer : public ::testing::Test {
 protected:
  // A root "Counter" with a player and a receiver, and a child "Container/Text" with a tint.
  void Build(const char* clipText, const char* playerFields = "") {
    // The clip has to be written before the scene loads, because the scene refers to it and a clip
    // that cannot be found fails the load. Its file name makes it "Clip", the name that later log
    // texts and IsPlaying checks rely on.
    h.Assets().Write("Anim/Clip.clip.xml", clipText);
    // playerFields is placed inside the Animation component, after its clip, so a test can add
    // further fields such as playAutomatically.
    h.LoadScene(std::string(R"(<scene><object name="Counter">
        <component type="Animation"><clip res="Anim/Clip"/>)") + playerFields + R"(</component>
        <component type="AnimReceiver"/>
        <object name="Container"><object name="Text"><component type="AnimTint"/></object></object>
      </object></scene>)");
    root = h.Find("Counter");
    anim = root->GetComponent<Animation>();
    receiver = root->GetComponent<AnimReceiver>();
    text = h.Find("Counter/Container/Text");
    tint = text->GetComponent<AnimTint>();
  }
  Support::Harness h;
  Engine::GameObject* root = nullptr;
  Engine::GameObject* text = nullptr;
  Animation* anim = nullptr;
  AnimReceiver* receiver = nullptr;
  AnimTint* tint = nullptr;
};

// Each curve runs straight from its first to its last value over one second, so an expected value
// is the range times the elapsed time: at 0.5 s that gives x 1, angle 45, alpha 0.5 and fill 0.5.
// Several tests share this clip, so changing a key changes their numbers too.
const char* MOVE_AND_FADE = R"(<clip length="1">
  <curve path="Container/Text" property="localPosition.x"><key time="0" value="0"/><key time="1" value="2"/></curve>
  <curve path="Container/Text" property="localEulerAngles.z"><key time="0" value="0"/><key time="1" value="90"/></curve>
  <curve path="Container/Text" component="AnimTint" property="color.a"><key time="0" value="1"/><key time="1" value="0"/></curve>
  <curve path="Container/Text" component="AnimTint" property="fillAmount"><key time="0" value="0"/><key time="1" value="1"/></curve>
</clip>)";

TEST_F(AnimationPlayer, AClipMovesAndFadesAChild) {
  Build(MOVE_AND_FADE);
  EXPECT_TRUE(anim->IsPlaying());  // played on enable
  h.Step(4, STEP);
  Engine::Transform* t = text->transform();
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.f);
  EXPECT_NEAR(t->LocalEulerAngles().z, 45.f, 1e-3);
  EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
  EXPECT_FLOAT_EQ(tint->color.r, 1.f);  // channels without a curve are left alone
  EXPECT_FLOAT_EQ(tint->fillAmount, 0.5f);
  h.Step(4, STEP);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.f);
  EXPECT_FLOAT_EQ(tint->color.a, 0.f);
  EXPECT_FALSE(anim->IsPlaying());  // a clip that plays once is done at its end
  // Stepping on after the end must leave the last values in place, not return the child to the
  // start.
  h.Step(4, STEP);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.f);
}

TEST_F(AnimationPlayer, DrivesActiveEnabledAndBoolFieldsInSteps) {
  Build(R"(<clip length="1">
    <curve path="Container/Text" property="active"><key time="0" value="true"/><key time="0.5" value="false"/></curve>
    <curve path="Container/Text" component="AnimTint" property="enabled"><key time="0" value="false"/></curve>
    <curve path="Container/Text" component="AnimTint" property="glow"><key time="0" value="false"/><key time="0.25" value="true"/></curve>
  </clip>)");
  // Flags switch at their key and are not blended. At 0.125 s glow is still false, and at 0.25 s,
  // exactly on its key, it is true. It changes even though another curve has disabled the same
  // component, so a disabled component is still driven.
  h.Step(1, STEP);
  EXPECT_TRUE(text->ActiveSelf());
  EXPECT_FALSE(tint->Enabled());
  EXPECT_FALSE(tint->glow);
  h.Step(1, STEP);
  EXPECT_TRUE(tint->glow);
  EXPECT_TRUE(text->ActiveSelf());
  h.Step(2, STEP);
  EXPECT_FALSE(text->ActiveSelf());  // an inactive target is still found and driven
}

// The log is captured before Build because the clip plays as soon as the scene enables the player,
// and the warning may come at that point.
TEST_F(AnimationPlayer, DrivesVectorFieldsWholeOrByChannel) {
  Engine::LogCapture log;
  Build(R"(<clip length="1">
    <curve path="Container/Text" component="AnimTint" property="anchoredPosition">
      <key time="0" value="0 0"/><key time="1" value="10 -20"/></curve>
    <curve path="Container/Text" component="AnimTint" property="punch.z"><key time="0" value="0"/><key time="1" value="4"/></curve>
    <curve path="Container/Text" component="AnimTint" property="anchoredPosition.z"><key time="0" value="1"/></curve>
  </clip>)");
  // x and y get values that no curve writes, so the check on x shows that driving punch.z leaves
  // its neighbours alone.
  tint->punch = {7, 8, 0};
  anim->Play();
  h.Step(4, STEP);
  EXPECT_FLOAT_EQ(tint->anchoredPosition.x, 5.f);
  EXPECT_FLOAT_EQ(tint->anchoredPosition.y, -10.f);
  EXPECT_FLOAT_EQ(tint->punch.z, 2.f);
  EXPECT_FLOAT_EQ(tint->punch.x, 7.f);
  // anchoredPosition has two channels, so a curve on its z asks for a Vector3 field that is not
  // there. That curve is skipped with a warning, while the curve giving two numbers still drives x
  // and y, which reach 5 and -10 at half time.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimTint on 'Text' has no Vector3 field 'anchoredPosition'"));
}

TEST_F(AnimationPlayer, EventsFireOnceEachEvenWhenAFrameJumpsPastTheEnd) {
  Build(R"(<clip length="1">
    <event time="0" function="Start0"/>
    <event time="0.5" function="Add" arg="7" argType="int"/>
    <event time="0.5" function="Say" arg="half"/>
    <event time="1" function="OnBonusAnimationEnd"/>
  </clip>)");
  // The first step moves from 0 to 0.125 and still fires the event at 0, so the start of the clip
  // counts as passed.
  h.Step(1, STEP);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Start0"}));
  // The limit on a frame's length is raised so that the 5 s step reaches the player whole. That
  // single step passes 0.5 and the end at 1. The two events at 0.5 fire in the order the file
  // gives them, and the event exactly at the end is included.
  Engine::Time::SetMaximumDeltaTime(10);
  h.Step(1, 5.0);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Start0", "Add(7)", "Say(half)", "OnBonusAnimationEnd"}));
  h.Step(10, STEP);
  EXPECT_EQ(receiver->calls.size(), 4u);
  // Playing again starts over, events included.
  anim->Play();
  // Eight steps reach exactly 1 s, just far enough to fire the end event a second time.
  h.Step(8, STEP);
  EXPECT_EQ(receiver->Count("OnBonusAnimationEnd"), 2);
  EXPECT_EQ(receiver->Count("Start0"), 2);
}

TEST_F(AnimationPlayer, LoopingClipsFireTheirEventsOncePerLoop) {
  Build(R"(<clip length="0.5" wrap="loop">
    <curve path="Container/Text" property="localPosition.y"><key time="0" value="0"/><key time="0.5" value="1"/></curve>
    <event time="0.25" function="Tick"/><event time="0" function="Start0"/></clip>)");
  // 16 steps of 0.125 make 2 s, or four loops of 0.5 s. Landing exactly on the loop's end counts
  // as the start of the next, so Start0 has fired five times against four for Tick, and y reads 0
  // rather than 1.
  h.Step(16, STEP);  // two seconds: four loops done, the fifth just begun
  EXPECT_EQ(receiver->Count("Tick"), 4);
  EXPECT_EQ(receiver->Count("Start0"), 5);
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().y, 0.f);
  h.Step(1, STEP);
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().y, 0.25f);
  // A big step through many loops fires them all, in order, once each.
  Engine::Time::SetMaximumDeltaTime(10);
  // This step runs from 2.125 s to 4.125 s and passes Tick at 2.25, 2.75, 3.25 and 3.75, which
  // takes the count from 4 to 8.
  h.Step(1, 2.0);
  EXPECT_EQ(receiver->Count("Tick"), 8);
}

TEST_F(AnimationPlayer, PingPongRunsBackAndFiresOnTheWayBack) {
  Build(R"(<clip length="1" wrap="pingPong">
    <curve path="Container/Text" property="localPosition.x"><key time="0" value="0"/><key time="1" value="4"/></curve>
    <event time="0.25" function="Tick"/></clip>)");
  // At 1.5 s the clip is 0.5 s into its way back, so it is read at 0.5 and x is 2. Tick at 0.25
  // has only been passed going forward.
  h.Step(12, STEP);  // 1.5 s: forward, then half way back
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().x, 2.f);
  EXPECT_EQ(receiver->Count("Tick"), 1);
  // 1.75 s maps back to 0.25, exactly on the event, and landing on it is enough to fire it.
  h.Step(2, STEP);  // 1.75 s: passes 0.25 on the way back
  EXPECT_EQ(receiver->Count("Tick"), 2);
}

TEST_F(AnimationPlayer, AnEventThatStopsThePlayerEndsTheStep) {
  Build(R"(<clip length="1"><event time="0.5" function="OnStopAnimation"/><event time="0.75" function="End"/></clip>)");
  // The callback runs inside the event call, so Stop arrives while the player is still working
  // through its step.
  receiver->onCall = [this](const std::string& call) {
    if (call == "OnStopAnimation") anim->Stop();
  };
  Engine::Time::SetMaximumDeltaTime(10);
  // The 2 s step covers both events, but after Stop at 0.5 the rest of the step is dropped, so End
  // at 0.75 is not called.
  h.Step(1, 2.0);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnStopAnimation"}));
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationPlayer, AClipThatSwitchesItsOwnObjectOffStopsThereAndResumesOnReactivation) {
  // A curve without a path drives the player's own object, so this clip switches off the object it
  // runs on.
  Build(R"(<clip length="1">
    <curve property="active"><key time="0" value="true"/><key time="0.5" value="false"/></curve>
    <event time="0.75" function="End"/></clip>)");
  Engine::Time::SetMaximumDeltaTime(10);
  h.Step(1, 2.0);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_TRUE(receiver->calls.empty());  // the object went off before the event's time was handled
  root->SetActive(true);  // played again from the start
  // One step into the new run the curve still reads true. Three more steps reach 0.5 and switch
  // the object off again.
  h.Step(1, STEP);
  EXPECT_TRUE(root->ActiveSelf());
  h.Step(3, STEP);
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(AnimationPlayer, AnEventMayDestroyTheAnimatedObject) {
  Build(R"(<clip length="1"><event time="0.25" function="End"/><event time="0.5" function="Tick"/></clip>)");
  // Destroy only marks the object here. It stays usable until the frame ends, so the player can
  // finish its step.
  receiver->onCall = [this](const std::string&) { Engine::GameObject::Destroy(root); };
  Engine::Time::SetMaximumDeltaTime(10);
  h.Step(1, 2.0);  // gone at the end of the frame; the later event still belonged to it
  EXPECT_FALSE(h.Find("Counter"));
  // Two more frames run to show that nothing still reaches for the removed player. The fixture's
  // pointers are stale by now, so the test looks the object up by name instead.
  h.Step(2, STEP);
}

TEST_F(AnimationPlayer, AnEventWithoutAReceiverIsLogged) {
  Build(R"(<clip length="1"><event time="0" function="Nobody"/></clip>)");
  // Capturing after Build is early enough, since an event at time 0 fires in the first step and
  // not when the clip starts playing.
  Engine::LogCapture log;
  h.Step(1, STEP);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation event 'Nobody' of clip 'Clip' has no receiver on 'Counter'"));
}

TEST_F(AnimationPlayer, UnscaledClipsRunAtTimeScaleZeroWhileNormalOnesFreeze) {
  Build(MOVE_AND_FADE);
  Engine::GameObject* other = Engine::GameObject::Create("Other");
  // The second tree repeats the child path "Container/Text", because the clip finds its targets by
  // path from the player's object.
  Engine::GameObject* otherText = Engine::GameObject::Create("Text", Engine::GameObject::Create("Container", other->transform())->transform());
  AnimTint* otherTint = otherText->AddComponent<AnimTint>();
  auto* unscaled = other->AddComponent<Animation>();
  unscaled->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
  // Both players use the same clip object but keep their own time, so one can advance while the
  // other stands still. This player was added before it had a clip, so Play is called by hand.
  unscaled->SetClip(anim->Clip());
  unscaled->Play();
  Engine::Time::SetTimeScale(0);
  h.Step(4, STEP);
  EXPECT_FLOAT_EQ(otherText->transform()->LocalPosition().x, 1.f);
  EXPECT_FLOAT_EQ(otherTint->color.a, 0.5f);
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().x, 0.f);
  EXPECT_FLOAT_EQ(tint->color.a, 1.f);
  EXPECT_TRUE(anim->IsPlaying());
  // The frozen player was still at 0, so two steps at normal scale bring it to 0.25 s and x to
  // 0.5.
  Engine::Time::SetTimeScale(1);
  h.Step(2, STEP);
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().x, 0.5f);
}

TEST_F(AnimationPlayer, DisablingFreezesAndEnablingPlaysTheDefaultClipAgain) {
  Build(MOVE_AND_FADE);
  h.Step(2, STEP);
  // Disabling pauses the player and does not stop it: x stays at the 0.5 reached after two steps,
  // and IsPlaying remains true.
  anim->SetEnabled(false);
  h.Step(4, STEP);
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().x, 0.5f);
  EXPECT_TRUE(anim->IsPlaying());
  root->SetActive(false);
  anim->SetEnabled(true);
  root->SetActive(true);  // playAutomatically: from the start
  // A new start gives x 0.25 after one step. Carrying on from the paused 0.25 s would have given
  // 0.75.
  h.Step(1, STEP);
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().x, 0.25f);
}

TEST_F(AnimationPlayer, PlaysNamedClipsAndStopsWhereItIs) {
  Build(MOVE_AND_FADE, "<playAutomatically>false</playAutomatically>");
  auto jump = Engine::AnimationClip::Parse(R"(<clip name="Jump" length="1">
    <curve path="Container/Text" property="localPosition.y"><key time="0" value="0"/><key time="1" value="8"/></curve></clip>)", "Jump");
  // The added clip is found by its own name, so Play("Jump") works without changing the default
  // clip.
  anim->AddClip(jump);
  h.Step(2, STEP);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().x, 0.f);
  EXPECT_TRUE(anim->Play("Jump"));
  EXPECT_TRUE(anim->IsPlaying("Jump"));
  h.Step(2, STEP);
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().y, 2.f);
  // Stop keeps the values reached so far: y stays at 2, a quarter of the way to 8, and is not set
  // back to 0.
  anim->Stop();
  h.Step(2, STEP);
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().y, 2.f);
  Engine::LogCapture log;
  EXPECT_FALSE(anim->Play("Fall"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation on 'Counter' has no clip named 'Fall'"));
}

TEST_F(AnimationPlayer, AuthoredClipListUpdateModeAndOperations) {
  // Build loads the scene at once, so the extra clip named in its list must be written first.
  h.Assets().Write("Anim/Other.clip.xml", R"(<clip length="1">
    <curve path="Container/Text" property="localScale.y"><key time="0" value="0"/><key time="1" value="4"/></curve></clip>)");
  Build(MOVE_AND_FADE, R"(<clips><item res="Anim/Other"/></clips>
      <playAutomatically>false</playAutomatically><updateMode>UnscaledTime</updateMode>)");
  EXPECT_EQ(anim->UpdateMode(), Engine::AnimatorUpdateMode::UnscaledTime);
  // The list holds just the authored extra clip. The default clip is kept apart from it, yet can
  // still be played.
  ASSERT_EQ(anim->Clips().size(), 1u);
  EXPECT_TRUE(anim->GetClip("Other"));
  // Persistent calls and events reach the player through its named operations.
  Engine::MethodFn play = Engine::FindMethod(*anim, "Play");
  ASSERT_TRUE(play);
  // A string argument picks a clip by name, and an empty Value plays the default clip, as the
  // second call shows.
  play(Engine::Value{std::string("Other")});
  // With the time scale at 0, scale y reaches 1 only because updateMode was read from the scene:
  // 0.25 s of a curve that climbs to 4 in one second.
  Engine::Time::SetTimeScale(0);
  h.Step(2, STEP);
  EXPECT_FLOAT_EQ(text->transform()->LocalScale().y, 1.f);
  play(Engine::Value{});
  EXPECT_TRUE(anim->IsPlaying("Clip"));
  Engine::FindMethod(*anim, "Stop")(Engine::Value{});
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationPlayer, MissingTargetsAreSkippedWithOneWarningPerClip) {
  Engine::LogCapture log;
  // Three curves fail in different ways: no object at the path, an int field that a clip cannot
  // drive, and a component the object lacks. Each is skipped on its own, so the last curve still
  // moves the child to 3.
  Build(R"(<clip length="1">
    <curve path="Container/Gone" property="localPosition.x"><key time="0" value="5"/></curve>
    <curve path="Container/Text" component="AnimTint" property="count"><key time="0" value="5"/></curve>
    <curve path="Container/Text" component="AnimReceiver" property="enabled"><key time="0" value="false"/></curve>
    <curve path="Container/Text" property="localPosition.x"><key time="0" value="3"/></curve></clip>)");
  h.Step(1, STEP);
  EXPECT_FLOAT_EQ(text->transform()->LocalPosition().x, 3.f);  // the good curve still runs
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation clip 'Clip' on 'Counter': no object at 'Container/Gone'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimTint on 'Text' has no float or bool field 'count'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Text' has no AnimReceiver"));
  // The total is compared, not one text, so that any further entry from playing the same clip
  // again would fail the test.
  int warnings = static_cast<int>(log.Entries().size());
  anim->Play();
  EXPECT_EQ(static_cast<int>(log.Entries().size()), warnings);
}

}  // namespace
