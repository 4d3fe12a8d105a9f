// Clip and state-machine files: what they hold once read, and the errors that name the file,
// line and element of a mistake.
#include <gtest/gtest.h>

#include <string>

#include "AnimTestComponents.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "support/Harness.h"

namespace {

using Engine::CurveTarget;
using Engine::LogLevel;

// Load takes the path without its .clip.xml ending. The text here has no name attribute, so the
// clip is called after the last part of that path and "Anim/Show" becomes "Show".
TEST(AnimationClipFile, ReadsCurvesEventsAndSettings) {
  Support::Harness h;
  h.Assets().Write("Anim/Show.clip.xml", R"(<clip length="2" wrap="loop">
    <curve path="Panel/Icon" property="localPosition">
      <key time="0" value="0 0 0"/>
      <key time="1" value="1 2 3" tangent="smooth"/>
    </curve>
    <curve path="." property="active"><key time="0" value="true"/></curve>
    <curve path="Panel" component="AnimTint" property="color">
      <key time="0" value="#FFFFFF00"/>
      <key time="1" value="1 0.5 0 1"/>
    </curve>
    <curve path="Panel" component="AnimTint" property="fillAmount"><key time="0.5" value="0.25"/></curve>
    <event time="1.5" function="Say" arg="hi"/>
    <event time="0.5" function="Add" arg="3" argType="int"/>
  </clip>)");
  auto clip = Engine::AnimationClip::Load("Anim/Show");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Show");
  EXPECT_FLOAT_EQ(clip->Length(), 2.f);
  EXPECT_TRUE(clip->IsLooping());
  // A whole vector or colour becomes one curve per channel.
  ASSERT_EQ(clip->Curves().size(), 3u + 1u + 4u + 1u);
  // Curves keep the file's order, with the split channels side by side: 0 to 2 are localPosition
  // x, y and z, 3 is the active flag, 4 to 7 are the colour's r, g, b and a, and 8 is fillAmount.
  // Index 1 is therefore y, which reads 2 from "1 2 3" at time 1. Reordering the curves in the
  // text shifts all these indexes.
  EXPECT_EQ(clip->Curves()[1].target.channel, 1);
  EXPECT_FLOAT_EQ(clip->Curves()[1].curve.Evaluate(1), 2.f);
  EXPECT_EQ(clip->Curves()[3].target.kind, CurveTarget::Kind::Active);
  // A path of "." means the player's own object and is stored as an empty path.
  EXPECT_EQ(clip->Curves()[3].target.path, "");
  EXPECT_EQ(clip->Curves()[7].target.PropertyText(), "AnimTint.color.a");
  // Both colour spellings are read within one curve. The last hex pair of #FFFFFF00 gives alpha 0
  // at time 0, and the second number of "1 0.5 0 1" gives green 0.5 at time 1.
  EXPECT_FLOAT_EQ(clip->Curves()[7].curve.Evaluate(0), 0.f);
  EXPECT_FLOAT_EQ(clip->Curves()[5].curve.Evaluate(1), 0.5f);
  // Events in time order, with typed arguments.
  ASSERT_EQ(clip->Events().size(), 2u);
  // The file lists Say at 1.5 before Add at 0.5, so this order shows that the events were sorted.
  // std::get also checks the stored type, because it throws when the argument holds another one:
  // argType="int" gives an int, and no argType leaves a string.
  EXPECT_EQ(clip->Events()[0].functionName, "Add");
  EXPECT_EQ(std::get<int>(clip->Events()[0].argument), 3);
  EXPECT_EQ(std::get<std::string>(clip->Events()[1].argument), "hi");
  // Loaded once per runtime.
  EXPECT_EQ(Engine::AnimationClip::Load("Anim/Show"), clip);
}

// Without a length attribute the clip ends at the later of its last key and its last event. Here
// the key is at 0.75 and the event at 0.9, so the length is 0.9. A missing wrap attribute means
// the clip plays once.
TEST(AnimationClipFile, LengthDefaultsToTheLastKeyOrEvent) {
  auto clip = Engine::AnimationClip::Parse(R"(<clip name="Blink">
    <curve property="localScale.y"><key time="0" value="1"/><key time="0.75" value="0"/></curve>
    <event time="0.9" function="End"/></clip>)", "Blink.clip.xml");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Blink");
  EXPECT_FLOAT_EQ(clip->Length(), 0.9f);
  EXPECT_EQ(clip->WrapMode(), Engine::AnimationWrapMode::Once);
}

TEST(AnimationClipFile, MalformedClipsLogTheFileLineAndElement) {
  struct Case {
    const char* body;  // inside <clip>, starting on line 2
    const char* expected;
  };
  const Case cases[] = {
      {R"(<curve property="localPosition.w"><key time="0" value="1"/></curve>)", "Anim/Bad.clip.xml:2: <curve>: unknown axis"},
      {R"(<curve property="rotation"><key time="0" value="1"/></curve>)", "Anim/Bad.clip.xml:2: <curve>: unknown property 'rotation'"},
      {R"(<curve component="NoSuchType" property="color.a"><key time="0" value="1"/></curve>)", "<curve>: unknown component type 'NoSuchType'"},
      {R"(<curve component="AnimTint" property="color.q"><key time="0" value="1"/></curve>)", "<curve>: unknown channel in 'color.q'"},
      {R"(<curve property="localScale.x"/>)", "Anim/Bad.clip.xml:2: <curve>: a curve needs at least one <key>"},
      {"<curve property=\"localScale.x\">\n<key time=\"0\" value=\"1\"/>\n<key time=\"0\" value=\"2\"/></curve>", "Anim/Bad.clip.xml:4: <key>: key times must increase"},
      {R"(<curve property="localScale.x"><key time="zero" value="1"/></curve>)", "<key>: 'time' is not a number: 'zero'"},
      {R"(<curve property="localScale"><key time="0" value="1 2"/></curve>)", "<key>: expected 3 numbers"},
      {R"(<curve property="localScale.x"><key time="0" value="1" tangent="bumpy"/></curve>)", "<key>: unknown tangent 'bumpy'"},
      {R"(<curve property="localScale.x"><key time="0" vale="1"/></curve>)", "<key>: unknown attribute 'vale'"},
      {R"(<curve property="localScale.x"><frame time="0" value="1"/></curve>)", "<frame>: unknown element in a curve"},
      {R"(<event time="1"/>)", "Anim/Bad.clip.xml:2: <event>: missing attribute 'function'"},
      {R"(<event time="1" function="Add" arg="x" argType="int"/>)", "<event>: arg is not a whole number"},
      {R"(<event time="9" function="End"/>)", "<event>: the event comes after the clip's end"},
      {R"(<sound time="0"/>)", "Anim/Bad.clip.xml:2: <sound>: unknown element in a clip"},
      {R"(<curve property="localScale.x"><key time="0" value="1"></curve>)", "Anim/Bad.clip.xml: line"},
  };
  // Every case writes the same asset path, and a load result is kept, even a failed one. A new
  // Harness for each case makes sure its own body is read.
  for (const Case& c : cases) {
    Support::Harness h;
    h.Assets().Write("Anim/Bad.clip.xml", std::string("<clip length=\"1\">\n") + c.body + "\n</clip>");
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::AnimationClip::Load("Anim/Bad")) << c.body;
    // On a failure the message shows the body and the first logged text, so the row at fault can
    // be found without a debugger.
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << c.body << "\nfirst error: "
        << (log.Entries().empty() ? "" : log.Entries().front().text);
  }
}

// A broken clip stays broken: the second Load returns null again but adds no second error, hence
// the exact count of 1. A clip with no file at all gets a different message, with no line or
// element to point at.
TEST(AnimationClipFile, MissingAndBrokenClipsAreReportedOnceAndFailTheSceneField) {
  Support::Harness h;
  h.Assets().Write("Anim/Broken.clip.xml", R"(<clip wrap="sideways"/>)");
  Engine::LogCapture log;
  EXPECT_FALSE(Engine::AnimationClip::Load("Anim/Broken"));
  EXPECT_FALSE(Engine::AnimationClip::Load("Anim/Broken"));
  EXPECT_EQ(log.Count(LogLevel::Error, "Anim/Broken.clip.xml:1: <clip>: unknown wrap mode 'sideways'"), 1);
  EXPECT_FALSE(Engine::AnimationClip::Load("Anim/Nothing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation clip not found: Anim/Nothing"));
  log.Clear();
  // One unusable clip reference makes the whole scene load fail. The log was cleared first, so the
  // error found afterwards comes from this load, and it names the scene file and element that hold
  // the reference rather than the clip's own mistake.
  EXPECT_FALSE(Engine::SceneManager::LoadSceneFromText(
      R"(<scene><object name="A"><component type="Animation"><clip res="Anim/Broken"/></component></object></scene>)",
      "S", "S.scene.xml"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "S.scene.xml:1: <clip>: resource not found: Anim/Broken"));
}

// The transitions stand before the states they name, so state names can only be resolved once the
// whole file has been read. The default is the second state listed, which shows that the attribute
// is used and not simply the first state.
TEST(AnimatorControllerFile, ReadsStatesParametersAndTransitions) {
  Support::Harness h;
  h.Assets().Write("Anim/PinAppear.clip.xml", R"(<clip length="0.5"/>)");
  h.Assets().Write("Anim/Pin.states.xml", R"(<states default="PinLock">
    <parameter name="IsActive" type="bool" default="true"/>
    <parameter name="Level" type="int" default="2"/>
    <parameter name="Hide" type="trigger"/>
    <transition from="PinAppear" to="PinNormal" exitTime="1"/>
    <transition from="*" to="PinLock"><condition parameter="Hide"/></transition>
    <transition from="PinNormal" to="PinActive">
      <condition parameter="IsActive" value="true"/>
      <condition parameter="Level" mode="greater" value="1"/>
    </transition>
    <state name="PinNormal"/>
    <state name="PinLock"/>
    <state name="PinActive" speed="2"/>
    <state name="PinAppear" clip="Anim/PinAppear"/>
  </states>)");
  auto c = Engine::AnimatorController::Load("Anim/Pin");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->States().size(), 4u);
  EXPECT_EQ(c->DefaultState(), c->FindState("PinLock"));
  // States keep the file's order, so index 2 is PinActive with its speed of 2 and index 3 is
  // PinAppear.
  EXPECT_FLOAT_EQ(c->States()[2].speed, 2.f);
  // The state holds the same clip object that a direct Load returns, not a second copy read from
  // the file.
  EXPECT_EQ(c->States()[3].clip, Engine::AnimationClip::Load("Anim/PinAppear"));
  ASSERT_EQ(c->Transitions().size(), 3u);
  EXPECT_TRUE(c->Transitions()[0].hasExitTime);
  // from="*" is stored as the ANY_STATE marker instead of a state that would have to exist.
  EXPECT_EQ(c->Transitions()[1].from, Engine::AnimatorTransition::ANY_STATE);
  EXPECT_EQ(c->Transitions()[2].conditions.size(), 2u);
  // The default text is read according to the parameter's type: "true" fills defaultBool and "2"
  // fills defaultInt.
  EXPECT_TRUE(c->Parameters()[0].defaultBool);
  EXPECT_EQ(c->Parameters()[1].defaultInt, 2);
}

TEST(AnimatorControllerFile, MalformedStateMachinesLogTheFileLineAndElement) {
  struct Case {
    const char* body;  // inside <states>, from line 2
    const char* expected;
  };
  const Case cases[] = {
      {R"(<state name="A"/><transition from="A" to="B" exitTime="1"/>)", "Anim/Bad.states.xml:2: <transition>: unknown state 'B'"},
      {R"(<state name="A"/><transition from="A" to="A"/>)", "<transition>: a transition needs a condition or an exit time"},
      {R"(<state name="A"/><transition from="A" to="A"><condition parameter="Go"/></transition>)", "<condition>: unknown parameter 'Go'"},
      {R"(<parameter name="On" type="bool"/><state name="A"/><transition from="A" to="A"><condition parameter="On" mode="greater"/></transition>)", "<condition>: a bool condition takes a value"},
      {R"(<parameter name="N" type="int"/><state name="A"/><transition from="A" to="A"><condition parameter="N" mode="above" value="1"/></transition>)", "<condition>: unknown mode 'above'"},
      {R"(<parameter name="N" type="vector"/><state name="A"/>)", "Anim/Bad.states.xml:2: <parameter>: unknown parameter type 'vector'"},
      {R"(<state name="A"/><state name="A"/>)", "<state>: state 'A' declared twice"},
      {R"(<state name="A" clip="Anim/Missing"/>)", "<state>: clip not found or broken: Anim/Missing"},
      {R"(<layer/>)", "<layer>: unknown element in a state machine"},
      {"", "Anim/Bad.states.xml:1: <states>: a state machine needs at least one <state>"},
  };
  // As with the clips, the path is the same for every case, so each one gets a new Harness.
  for (const Case& c : cases) {
    Support::Harness h;
    h.Assets().Write("Anim/Bad.states.xml", std::string("<states>\n") + c.body + "\n</states>");
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::AnimatorController::Load("Anim/Bad")) << c.body;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << c.body << "\nfirst error: "
        << (log.Entries().empty() ? "" : log.Entries().front().text);
  }
}

}  // namespace
