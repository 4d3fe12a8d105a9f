// The streak and multiplier counters driven by the game model's change events: texts, fades,
// backgrounds, bar, effects, and their animations with clip events.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/Animation.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "gamescene/hud/ScoreBonusCounter.h"
#include "gamescene/hud/StreakCounter.h"

namespace HudTesting {
namespace {

// The bonus clip: the number grows and shrinks, then the two hooks.
constexpr const char* BONUS_CLIP = R"(<clip name="StreakBonus" length="1.2">
  <curve path="Container" property="localScale">
    <key time="0" value="1 1 1"/><key time="0.5" value="1.5 1.5 1"/><key time="1" value="1 1 1"/>
  </curve>
  <event time="1" function="OnBonusAnimationEnd"/>
  <event time="1.2" function="OnStopAnimation"/>
</clip>)";

// clampForever keeps the player running after the last key, so it is the event at 0.5 that has to
// stop it. The curve has a single key that switches the cover on; switching it off again is left
// to the hook.
constexpr const char* MULTIPLIER_CLIP =
    R"(<clip name="MultiplierUp" length="0.5" wrap="clampForever">
  <curve path="Container/CoverIcon" property="active"><key time="0" value="true"/></curve>
  <event time="0.5" function="OnStopAnimation"/>
</clip>)";

// Both clips and all three effects are set not to start by themselves, so whatever plays in a test
// was started by a counter. Clip paths such as Container/CoverIcon are relative to the object that
// carries the Animation. The cover starts inactive so that the clip has something to switch on.
constexpr const char* COUNTERS_SCENE = R"(<scene>
  <object name="Canvas">
    <component type="RectTransform"/>
    <component type="Canvas"/>
    <object name="StreakCounter">
      <component type="RectTransform"/>
      <component type="Animation"><clip res="Anim/StreakBonus"/><playAutomatically>false</playAutomatically></component>
      <component type="StreakCounter">
        <electricityBoltFx ref="Fx/Bolt"/>
        <electricityBoltFx2 ref="Fx/Bolt2"/>
        <thunderFx ref="Fx/Thunder"/>
      </component>
      <object name="Container">
        <component type="RectTransform"/>
        <object name="StreakText"><component type="RectTransform"/><component type="Text"/></object>
        <object name="HitText"><component type="RectTransform"/><component type="Text"><text>HITS</text></component></object>
        <object name="ComboText"><component type="RectTransform"/><component type="Text"><text>COMBO</text></component></object>
      </object>
    </object>
    <object name="ScoreBonusCounter">
      <component type="RectTransform"/>
      <component type="Animation"><clip res="Anim/MultiplierUp"/><playAutomatically>false</playAutomatically></component>
      <component type="ScoreBonusCounter"><counterText ref="Canvas/ScoreBonusCounter/Container/Label"/></component>
      <object name="Container">
        <component type="RectTransform"/>
        <object name="Bg"><component type="RectTransform"/><component type="Image"/></object>
        <object name="BonusBar"><component type="RectTransform"/><component type="Image"><type>Filled</type></component></object>
        <object name="CoverIcon" active="false"><component type="RectTransform"/></object>
        <object name="Particle"><component type="RectTransform"/></object>
        <object name="Label"><component type="RectTransform"/><component type="Text"/></object>
      </object>
    </object>
  </object>
  <object name="Fx">
    <object name="Bolt"><component type="ParticleSystem"><playOnAwake>false</playOnAwake></component></object>
    <object name="Bolt2"><component type="ParticleSystem"><playOnAwake>false</playOnAwake></component></object>
    <object name="Thunder"><component type="ParticleSystem"><playOnAwake>false</playOnAwake></component></object>
  </object>
</scene>)";

// Loads both counters with their clips, sprites and effects but without a model; a test calls
// Attach and then changes the model, whose events the counters follow. The text, effect and
// background helpers look objects up by path, so they depend on the names in the scene text above.
class Counters : public HudFixture {
 protected:
  Counters() {
    // The scene names the clips, so their files have to be written before it loads.
    harness.Assets().Write("Anim/StreakBonus.clip.xml", BONUS_CLIP);
    harness.Assets().Write("Anim/MultiplierUp.clip.xml", MULTIPLIER_CLIP);
    harness.LoadScene(COUNTERS_SCENE);
    streak = Engine::FindObjectOfType<StreakCounter>();
    bonus = Engine::FindObjectOfType<ScoreBonusCounter>();
    // Four white pixels of four bytes each. Every sprite covers one of them, and the tests tell
    // the backgrounds apart by sprite pointer, not by look.
    auto texture = Engine::Texture::Create(4, 1, std::vector<std::uint8_t>(16, 255), "Bonus");
    for (int i = 0; i < 4; ++i)
      bonus->bonusBg.push_back(Engine::Sprite::Create(texture, {float(i), 0, 1, 1}, {0.5f, 0.5f},
                                                      100, "Bg" + std::to_string(i)));
    harness.Find("Canvas/ScoreBonusCounter/Container/Bg")
        ->GetComponent<Engine::UI::Image>()
        ->sprite = bonus->bonusBg[0];
  }

  // The model is only pointed to: it belongs to the game manager or to the test, and must outlive
  // its use here. Calling this again moves both counters to another model.
  void Attach(GameModel& m) {
    model = &m;
    streak->SetGameModel(&m);
    bonus->SetGameModel(&m);
  }
  Engine::UI::Text* Text(const char* path) {
    // Gives null for a missing object; the helpers below dereference the result, so their paths
    // have to exist.
    return harness.Find(path) ? harness.Find(path)->GetComponent<Engine::UI::Text>() : nullptr;
  }
  const std::string& StreakText() {
    return Text("Canvas/StreakCounter/Container/StreakText")->text;
  }
  float Alpha(const char* name) {
    return Text((std::string("Canvas/StreakCounter/Container/") + name).c_str())->color.a;
  }
  Engine::ParticleSystem& Fx(const char* name) {
    return *harness.Find(std::string("Fx/") + name)->GetComponent<Engine::ParticleSystem>();
  }
  Engine::Animation& StreakAnim() { return *streak->GetComponent<Engine::Animation>(); }
  Engine::Animation& BonusAnim() { return *bonus->GetComponent<Engine::Animation>(); }
  Engine::GameObject& Particle() {
    return *harness.Find("Canvas/ScoreBonusCounter/Container/Particle");
  }
  Engine::GameObject& CoverIcon() {
    return *harness.Find("Canvas/ScoreBonusCounter/Container/CoverIcon");
  }
  const std::shared_ptr<Engine::Sprite>& Bg() {
    return harness.Find("Canvas/ScoreBonusCounter/Container/Bg")
        ->GetComponent<Engine::UI::Image>()
        ->sprite;
  }
  const std::string& Label() { return Text("Canvas/ScoreBonusCounter/Container/Label")->text; }

  StreakCounter* streak = nullptr;
  ScoreBonusCounter* bonus = nullptr;
  GameModel* model = nullptr;
};

TEST_F(Counters, StreakFadesInCountsUpAndCelebratesEveryBonus) {
  Attach(NewModel());
  harness.Step();
  // Hidden from creation.
  EXPECT_TRUE(streak->IsHide());
  for (const char* t : {"StreakText", "HitText", "ComboText"}) EXPECT_EQ(Alpha(t), 0.f);

  // The change event runs inside the setter, so the text is checked without a step; only the fade
  // needs frames.
  model->SetStreakCount(1);
  EXPECT_EQ(StreakText(), "1");
  EXPECT_FALSE(streak->IsHide());
  // The fade takes 0.2 s of game time: half-way after six frames, done after thirteen.
  harness.Step(6);
  // Six frames are 0.1 s of 0.2 s, so alpha is about 0.5. One frame is worth about 0.083, so the
  // 0.05 tolerance would catch a fade that is a frame off.
  EXPECT_NEAR(Alpha("HitText"), 0.5f, 0.05f);
  EXPECT_EQ(Alpha("ComboText"), Alpha("StreakText"));
  harness.Step(7);
  for (const char* t : {"StreakText", "HitText", "ComboText"}) EXPECT_EQ(Alpha(t), 1.f);
  for (int s = 2; s <= 4; ++s) {
    model->SetStreakCount(s);
    EXPECT_EQ(StreakText(), std::to_string(s));
    EXPECT_FALSE(streak->IsBonusAnimating());
  }
  EXPECT_FALSE(StreakAnim().IsPlaying());

  model->SetStreakCount(5);
  EXPECT_EQ(StreakText(), "5");
  EXPECT_TRUE(streak->IsBonusAnimating());
  EXPECT_TRUE(StreakAnim().IsPlaying());
  for (const char* fx : {"Bolt", "Bolt2", "Thunder"}) EXPECT_TRUE(Fx(fx).isPlaying()) << fx;

  // During the celebration the number stays, and a miss does not hide it.
  harness.Step(10);
  model->SetStreakCount(6);
  EXPECT_EQ(StreakText(), "5");
  model->SetStreakCount(0);
  EXPECT_FALSE(streak->IsHide());
  EXPECT_EQ(StreakText(), "5");

  // The clip's end hook ends it; its stop hook stops the player.
  StepSeconds(0.9);
  // The 10 frames and 0.9 s make about 1.07 s, past the event at 1 but not the one at 1.2; the
  // 0.25 s below bring it to about 1.32. Between the two the celebration is over while the player
  // still runs.
  EXPECT_FALSE(streak->IsBonusAnimating());
  EXPECT_TRUE(StreakAnim().IsPlaying());
  StepSeconds(0.25);
  EXPECT_FALSE(StreakAnim().IsPlaying());
  model->SetStreakCount(7);
  EXPECT_EQ(StreakText(), "7");
  // A miss now fades the counter out.
  model->SetStreakCount(0);
  EXPECT_TRUE(streak->IsHide());
  // The hiding counter keeps its last number; a miss does not write 0 while the text fades.
  EXPECT_EQ(StreakText(), "7");
  harness.Step(13);
  EXPECT_EQ(Alpha("StreakText"), 0.f);
}

TEST_F(Counters, StopBonusAnimationAtASongStart) {
  Attach(NewModel());
  harness.Step();
  model->SetStreakCount(10);
  ASSERT_TRUE(streak->IsBonusAnimating());
  // Arrives during the celebration and so is held back; StopBonusAnimation has to put it on the
  // text.
  model->SetStreakCount(11);
  harness.Step(15);  // the clip has grown the number
  auto* box = harness.Find("Canvas/StreakCounter/Container")->transform();
  // After 0.25 s the clip is halfway to its 1.5 key, near 1.25, so the later check for 1 proves a
  // real reset.
  ASSERT_GT(box->LocalScale().x, 1.1f);
  // The controller's restart: stop, then hide at once.
  streak->StopBonusAnimation();
  streak->Hide(false);
  EXPECT_FALSE(streak->IsBonusAnimating());
  EXPECT_FALSE(StreakAnim().IsPlaying());
  EXPECT_EQ(StreakText(), "11");
  EXPECT_EQ(Alpha("StreakText"), 0.f);
  EXPECT_EQ(box->LocalScale(), (Engine::Vector3{1, 1, 1}));
  harness.Step(5);
  EXPECT_EQ(box->LocalScale(), (Engine::Vector3{1, 1, 1}));
  model->SetStreakCount(1);
  EXPECT_EQ(StreakText(), "1");
}

TEST_F(Counters, ABonusWithinAFadeInShowsTheNumber) {
  Attach(NewModel());
  harness.Step();
  // The clear way completes several notes in one frame: the fade-in of 1 is cut by the bonus.
  for (int s = 1; s <= 5; ++s) model->SetStreakCount(s);
  EXPECT_TRUE(streak->IsBonusAnimating());
  for (const char* t : {"StreakText", "HitText", "ComboText"}) EXPECT_EQ(Alpha(t), 1.f);
  // Goes past the 0.2 s fade, so a fade left over from the first count would show up as a changed
  // alpha.
  harness.Step(20);
  EXPECT_EQ(Alpha("StreakText"), 1.f);
}

TEST_F(Counters, DifficultyWithoutStreakBonusesNeverCelebrates) {
  // A bonus interval of 0 means no bonuses, so the count of 5 that celebrates elsewhere only
  // changes the number. It is static and set before the model is made.
  GameModel::BONUS_STREAK = 0;
  Attach(NewModel());
  harness.Step();
  model->SetStreakCount(5);
  EXPECT_FALSE(streak->IsBonusAnimating());
  EXPECT_EQ(StreakText(), "5");
}

TEST_F(Counters, MultiplierTextBackgroundEffectAndBar) {
  Engine::LogCapture log;
  harness.Step();  // started without a model
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "gameModel == null"));
  EXPECT_FALSE(Particle().ActiveSelf());
  Attach(NewModel());
  // The x5 effect is hidden in Pause, GameWin and Tutorial, so the model is put into Run before
  // the effect is checked.
  model->SetGameState(GameModel::GameStates::Run);

  model->SetScoreBonusMultiplier(1);
  EXPECT_EQ(Label(), "");
  EXPECT_EQ(bonus->CurrentBgIndex(), 0);
  EXPECT_EQ(Bg(), bonus->bonusBg[0]);
  EXPECT_FALSE(BonusAnim().IsPlaying());

  model->SetScoreBonusMultiplier(2);
  EXPECT_EQ(Label(), "x2");
  EXPECT_EQ(Bg(), bonus->bonusBg[1]);
  EXPECT_TRUE(BonusAnim().IsPlaying());
  harness.Step();
  EXPECT_TRUE(CoverIcon().ActiveSelf());
  // The clip's hook stops it and puts the cover away.
  StepSeconds(0.6);
  EXPECT_FALSE(BonusAnim().IsPlaying());
  EXPECT_FALSE(CoverIcon().ActiveSelf());

  for (int m = 3; m <= 5; ++m) model->SetScoreBonusMultiplier(m);
  EXPECT_EQ(Label(), "x5");
  // The background index is the multiplier minus one, held at the last sprite: x2 gives 1, while
  // x5 would give 4 and stays at 3.
  EXPECT_EQ(bonus->CurrentBgIndex(), 3);  // the last of four
  EXPECT_EQ(Bg(), bonus->bonusBg[3]);
  EXPECT_TRUE(bonus->IsParticleEnabled());
  EXPECT_TRUE(Particle().ActiveSelf());
  model->SetScoreBonusMultiplier(4);
  EXPECT_FALSE(Particle().ActiveSelf());

  // The bar follows the progress.
  model->SetScoreBonusProgress(0.4f);
  EXPECT_FLOAT_EQ(harness.Find("Canvas/ScoreBonusCounter/Container/BonusBar")
                      ->GetComponent<Engine::UI::Image>()
                      ->fillAmount,
                  0.4f);

  // A miss back to 1: no text, the first background, no effect, and no animation.
  model->SetScoreBonusMultiplier(5);
  // The rise to 5 may have started the clip; it is stopped here so that the check below sees only
  // what the drop to 1 does.
  BonusAnim().Stop();
  model->SetScoreBonusMultiplier(1);
  EXPECT_EQ(Label(), "");
  EXPECT_EQ(Bg(), bonus->bonusBg[0]);
  EXPECT_FALSE(Particle().ActiveSelf());
  EXPECT_FALSE(BonusAnim().IsPlaying());
}

TEST_F(Counters, PauseHidesTheEffectAndRunShowsItAgain) {
  Attach(NewModel());
  model->SetGameState(GameModel::GameStates::Run);
  model->SetScoreBonusMultiplier(5);
  ASSERT_TRUE(Particle().ActiveSelf());
  // The multiplier stays at 5 all through, so the effect follows the state alone and needs no new
  // multiplier to come back.
  for (auto state : {GameModel::GameStates::Pause, GameModel::GameStates::GameWin,
                     GameModel::GameStates::Tutorial}) {
    model->SetGameState(state);
    EXPECT_FALSE(Particle().ActiveSelf());
    model->SetGameState(GameModel::GameStates::Run);
    EXPECT_TRUE(Particle().ActiveSelf());
  }
}

TEST_F(Counters, FollowTheirModelOnlyWhileEnabledAndSurviveAReplacedModel) {
  GameModel& first = NewModel();
  Attach(first);
  harness.Step();
  streak->SetEnabled(false);
  bonus->SetEnabled(false);
  first.SetStreakCount(3);
  first.SetScoreBonusMultiplier(3);
  // Changes made while a counter is disabled do not reach it, so both texts are still empty. The
  // first change after enabling does get through.
  EXPECT_EQ(StreakText(), "");
  EXPECT_EQ(Label(), "");
  streak->SetEnabled(true);
  bonus->SetEnabled(true);
  first.SetStreakCount(4);
  first.SetScoreBonusMultiplier(2);
  EXPECT_EQ(StreakText(), "4");
  EXPECT_EQ(Label(), "x2");

  // The next level: the manager frees the first model before the counters get the new one.
  GameModel& second = NewModel();
  // The counters last followed a model that is already freed, so taking the new one must work
  // without the old one.
  Attach(second);
  second.SetStreakCount(2);
  second.SetScoreBonusMultiplier(3);
  EXPECT_EQ(StreakText(), "2");
  EXPECT_EQ(Label(), "x3");
  // A model that lives on stops being followed once replaced.
  auto kept = std::make_unique<GameModel>(level, GameManager::Instance()->GameProgress());
  Attach(*kept);
  Attach(second);
  // If the old subscription were still there, 9 would replace the 2.
  kept->SetStreakCount(9);
  EXPECT_EQ(StreakText(), "2");
}

}  // namespace
}  // namespace HudTesting

namespace HudTesting {
namespace {

class CountersOnABigScreen : public HudFixture {
 protected:
  CountersOnABigScreen() : HudFixture(96.f) {}  // 540 px at 96 dpi: 14.3 cm wide
};

TEST_F(CountersOnABigScreen, MoveUpForTheLargerLayout) {
  harness.LoadScene(
      R"(<scene><object name="Canvas"><component type="RectTransform"/><component type="Canvas"/>
    <object name="Streak"><component type="RectTransform"><anchoredPosition>30 -200</anchoredPosition></component>
      <component type="StreakCounter"/></object>
    <object name="Bonus"><component type="RectTransform"><anchoredPosition>-20 -150</anchoredPosition></component>
      <component type="ScoreBonusCounter"/></object>
  </object></scene>)");
  ASSERT_TRUE(Manager().IsBigScreen());
  auto* streak = Engine::FindObjectOfType<StreakCounter>();
  streak->Init();
  // Init moves the counter without a step: from (30, -200) x is set to 0 and y rises by 50.
  EXPECT_EQ(dynamic_cast<Engine::RectTransform*>(streak->transform())->AnchoredPosition(),
            Engine::Vector2(0, -150));
  harness.Step();  // the multiplier counter moves when it starts
  auto* bonus = Engine::FindObjectOfType<ScoreBonusCounter>();
  // From (-20, -150) only y changes, by 100.
  EXPECT_EQ(dynamic_cast<Engine::RectTransform*>(bonus->transform())->AnchoredPosition(),
            Engine::Vector2(-20, -50));
}

}  // namespace
}  // namespace HudTesting
