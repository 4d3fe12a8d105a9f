// The scenery: the camera fit, the background's choice, animation and size, the scrolling
// stripes and the shake.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "HudFixture.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Atlas.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamescene/scenery/BackgroundController.h"
#include "gamescene/scenery/CameraController.h"
#include "gamescene/scenery/ParallaxCameraController.h"
#include "gamescene/scenery/ShakeEffect.h"
#include "gamescene/scenery/StringPathAnimation.h"

namespace HudTesting {
namespace {

using Engine::Vector3;

TEST(CameraFit, GuitarFillsTheWidthWithAMarginBelowTheView) {
  const struct {
    float width, aspect, distance;
    bool big;
    float guitarY, fov;
  } cases[] = {
      // 9:16 is taller than 0.6: the small margin.
      {8, 0.5625f, -20, false, -7.6111f, 39.1463f},
      // 3:4 on a phone: the large margin; the same on a big screen: the small one.
      {8, 0.75f, -20, false, -6.8333f, 29.8628f},
      {8, 0.75f, -20, true, -5.8333f, 29.8628f},
      // A wide screen shows the guitar from closer.
      {8, 16.f / 9.f, -20, false, -3.75f, 12.8376f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aspect);
    const auto fit = CameraController::ComputeFit(c.width, c.aspect, c.distance, c.big);
    EXPECT_NEAR(fit.guitarY, c.guitarY, 1e-3f);
    EXPECT_NEAR(fit.fieldOfView, c.fov, 1e-3f);
    // At the guitar's depth the view is exactly the guitar's width.
    const float halfHeight =
        -c.distance * std::tan(fit.fieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    // Turns the returned angle back into a width, apart from the table's angle: in the first case
    // 2 * 7.1111 * 0.5625 = 8.
    EXPECT_NEAR(2 * halfHeight * c.aspect, c.width, 1e-3f);
  }
}

// A wide and a square picture in one atlas, at 10 pixels per unit.
constexpr const char* ATLAS_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="#336"/></svg>)";
// At 10 pixels per unit Wide is 20 by 10 units and Square 10 by 10; the two proportions lead
// LoadBg to different idles and fits.
constexpr const char* ATLAS_SIDECAR = R"(<sprites pixelsPerUnit="10">
  <sprite name="Wide" rect="0 0 200 100"/>
  <sprite name="Square" rect="0 100 100 100"/>
</sprites>)";

// The background is the camera's child at z 30, the distance VisibleHeight relies on. Picture
// starts with a y scale of 2, so the tests can tell a fit that leaves y alone from one that sets
// it to 1. With playAutomatically off, a clip that plays was started by the controller.
constexpr const char* BACKGROUND_SCENE = R"(<scene>
  <object name="Camera" position="0 0 -20">
    <component type="Camera"><orthographic>false</orthographic><fieldOfView>40</fieldOfView></component>
    <component type="CameraController"/>
    <object name="Background" position="0 0 30">
      <component type="Animation">
        <playAutomatically>false</playAutomatically>
        <clips><item res="Anim/BackgroundIdle"/><item res="Anim/BackgroundHorizontalIdle"/></clips>
      </component>
      <component type="BackgroundController"><bgSprite ref="Camera/Background/Picture"/></component>
      <object name="Picture" scale="1 2 1"><component type="SpriteRenderer"/></object>
    </object>
  </object>
</scene>)";

class Background : public HudFixture {
 protected:
  Background() {
    // Both atlases hold the same pictures under different names, so a different texture later on
    // means another load, not another image.
    for (const char* name : {"Backgrounds", "Other"}) {
      harness.Assets().Write(std::string("Textures/") + name + ".svg", ATLAS_SVG);
      harness.Assets().Write(std::string("Textures/") + name + ".sprite.xml", ATLAS_SIDECAR);
    }
    // The clips hold Picture at y 0 and have no scale curve, so the scales the tests read come
    // from the controller. They loop, so IsPlaying does not depend on how much time has passed.
    // They must exist before the scene that names them is loaded.
    for (const char* clip : {"BackgroundIdle", "BackgroundHorizontalIdle"})
      harness.Assets().Write(std::string("Anim/") + clip + ".clip.xml",
                             std::string("<clip name=\"") + clip +
                                 "\" length=\"4\" wrap=\"loop\">"
                                 "<curve path=\"Picture\" property=\"localPosition.y\"><key "
                                 "time=\"0\" value=\"0\"/></curve></clip>");
    harness.LoadScene(BACKGROUND_SCENE);
    controller = Engine::FindObjectOfType<BackgroundController>();
    camera = Engine::FindObjectOfType<Engine::Camera>();
    picture = harness.Find("Camera/Background/Picture")->GetComponent<Engine::SpriteRenderer>();
  }
  Vector3 Scale() { return controller->transform()->LocalScale(); }
  Vector3 PictureScale() { return picture->transform()->LocalScale(); }
  bool Playing(const char* clip) {
    return controller->GetComponent<Engine::Animation>()->IsPlaying(clip);
  }
  // Height of the view at the background's depth, 2 * distance * tan(angle / 2). It reads the
  // camera's current angle, so expected values follow a changed field of view: 60 degrees give
  // 34.64 units.
  float VisibleHeight() {
    return 2.f * 30.f * std::tan(camera->FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
  }

  BackgroundController* controller = nullptr;
  Engine::Camera* camera = nullptr;
  Engine::SpriteRenderer* picture = nullptr;
};

TEST_F(Background, WidePictureKeepsItsProportionsForTheHorizontalIdle) {
  const float a = camera->aspect();
  ASSERT_NEAR(a, 0.5625f, 1e-6f);
  controller->LoadBg("Backgrounds", "Wide");
  ASSERT_TRUE(picture->sprite);
  EXPECT_EQ(picture->sprite->name(), "Wide");
  EXPECT_EQ(controller->currentBgType,
            BackgroundController::BgAnimations::BackgroundHorizontalIdle);
  EXPECT_TRUE(Playing("BackgroundHorizontalIdle"));
  // The controller's x scale is s * k, in which the height cancels out: 23.71968 / (10.24 *
  // 0.5625) = 4.118 whatever the camera's angle. The picture carries 1 / k to undo the extra
  // stretch, so the product of both x scales is s again, equal to the y scale.
  const float h = VisibleHeight(), s = h / 10.24f, k = 23.71968f / (h * a);
  EXPECT_NEAR(Scale().x, 23.71968f / (10.24f * a), 1e-4f);
  EXPECT_NEAR(Scale().y, s, 1e-5f);
  EXPECT_EQ(Scale().z, 1.f);
  EXPECT_NEAR(PictureScale().x, 1 / k, 1e-5f);
  EXPECT_EQ(PictureScale().y, 2.f);  // untouched
  // Seen through both scales the picture's width stays at the height scale.
  EXPECT_NEAR(Scale().x * PictureScale().x, s, 1e-5f);
}

TEST_F(Background, SquarePictureCoversTheWidthAndRefitsAfterEveryCameraFit) {
  controller->LoadBg("Backgrounds", "Square");
  EXPECT_EQ(controller->currentBgType, BackgroundController::BgAnimations::BackgroundIdle);
  EXPECT_TRUE(Playing("BackgroundIdle"));
  // The scale comes from the view's width, height * aspect, and is the same on both axes, so a
  // square picture stays square.
  const float cover = VisibleHeight() * camera->aspect() / 10.24f;
  EXPECT_NEAR(Scale().x, cover, 1e-5f);
  EXPECT_NEAR(Scale().y, cover, 1e-5f);
  // The square fit resets the picture's own scale, so the scene's y of 2 is gone. The wide fit
  // leaves that y alone but narrows x, and without this reset a square shown after a wide one
  // would keep the narrowed x.
  EXPECT_EQ(PictureScale(), (Vector3{1, 1, 1}));

  // The new angle is set by hand and then announced through OnUpdate, the event by which the
  // background learns of a camera fit. At 60 degrees the cover is 34.64 * 0.5625 / 10.24 = 1.90.
  camera->SetFieldOfView(60);
  CameraController::OnUpdate.Invoke();
  EXPECT_NEAR(Scale().x, VisibleHeight() * camera->aspect() / 10.24f, 1e-5f);
  EXPECT_GT(Scale().x, cover);
  // Disabled, it no longer follows the camera.
  controller->SetEnabled(false);
  // At 20 degrees a refit would give about 0.58. The scale staying above the first cover shows
  // that the value from 60 degrees was kept.
  camera->SetFieldOfView(20);
  CameraController::OnUpdate.Invoke();
  EXPECT_GT(Scale().x, cover);
}

TEST_F(Background, UnknownSpriteKeepsThePictureAndTheAtlasIsReleasedOnlyWhenAnotherOneIsShown) {
  controller->LoadBg("Backgrounds", "Wide");
  const auto wide = picture->sprite;
  // The angle changes without an OnUpdate, so the fit checked below must come from the LoadBg call
  // itself, even though that call finds no sprite.
  camera->SetFieldOfView(50);
  controller->LoadBg("Backgrounds", "Missing");
  EXPECT_EQ(picture->sprite, wide);
  EXPECT_NEAR(Scale().y, VisibleHeight() / 10.24f, 1e-5f);  // refitted all the same

  // The same atlas stays loaded...
  controller->LoadBg("Backgrounds", "Square");
  EXPECT_EQ(picture->sprite->texture(), wide->texture());
  // Getting the shown picture's texture back from LoadAll proves that the atlas was still loaded;
  // a released one would come back with a new texture, as at the end of this test.
  EXPECT_EQ(Engine::Atlas::LoadAll("Textures/Backgrounds")[0]->texture(), wide->texture());
  // ... another one releases it: loading it again reads it anew.
  controller->LoadBg("Other", "Wide");
  EXPECT_NE(picture->sprite->texture(), wide->texture());
  EXPECT_NE(Engine::Atlas::LoadAll("Textures/Backgrounds")[0]->texture(), wide->texture());
}

TEST_F(HudFixture, CameraEntranceIsPlayedOnRequestAndReturnsToRest) {
  // The curve moves y alone, from 6 down to 0 in one second. Its last key equals the camera's rest
  // height, and z has no curve, so the camera ends where the scene put it.
  harness.Assets().Write("Anim/Enter.clip.xml",
                         R"(<clip length="1"><curve path="MainCamera" property="localPosition.y">
    <key time="0" value="6"/><key time="1" value="0"/></curve></clip>)");
  // Idle has no clip and is the default, so nothing moves until the entrance is requested. The
  // exit time of 1 leads back to Idle when the clip has run through once.
  harness.Assets().Write("Anim/Rig.states.xml", R"(<states default="Idle"><state name="Idle"/>
    <state name="EnterCamera" clip="Anim/Enter"/><transition from="EnterCamera" to="Idle" exitTime="1"/></states>)");
  harness.LoadScene(
      R"(<scene><object name="Rig"><component type="Animator"><controller res="Anim/Rig"/></component>
    <component type="ParallaxCameraController"/><object name="MainCamera" position="0 0 -20"/></object></scene>)");
  auto* animator = harness.Find("Rig")->GetComponent<Engine::Animator>();
  auto* camera = harness.Find("Rig/MainCamera")->transform();
  harness.Step(5);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(camera->LocalPosition().y, 0.f);
  Engine::FindObjectOfType<ParallaxCameraController>()->PlayStart();
  // Thirty frames are half a second, the middle of the clip, where y is half of 6. The tolerance
  // of 0.2 leaves room for a frame's offset.
  harness.Step(30);
  EXPECT_TRUE(animator->IsInState("EnterCamera"));
  EXPECT_NEAR(camera->LocalPosition().y, 3.f, 0.2f);
  // Seventy frames in all, ten more than the clip lasts, so the transition to Idle has happened.
  harness.Step(40);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(camera->LocalPosition().y, 0.f);
  EXPECT_EQ(camera->LocalPosition().z, -20.f);
}

// The stripes start with x and z away from zero, so the test can see that scrolling changes y and
// keeps the other two.
constexpr const char* LANE_SCENE = R"(<scene>
  <object name="Lane">
    <object name="StripesRoot"><component type="StringPathAnimation"/>
      <object name="Stripes" position="0.5 8 -0.1"/>
    </object>
  </object>
</scene>)";

// The frames are fed through GameModel::SetDeltaTime and the harness is not stepped, so the
// stripes must move within that call. The phase grows by dt / FALLING_TIME_DOTS: 39 frames are
// 0.65 s of 1.3 s, phase 0.5, which puts y at 8 - 8.705 = -0.705.
TEST_F(HudFixture, StripesCycleOnceEveryFallTimeAndStandStillOtherwise) {
  harness.LoadScene(LANE_SCENE);
  auto* stripes = harness.Find("Lane/StripesRoot/Stripes")->transform();
  auto* animation = Engine::FindObjectOfType<StringPathAnimation>();
  const float dt = 1.f / 60.f;
  // 1.3 s of game time in frames: half-way, then the full cycle back at the top.
  for (int i = 0; i < 39; ++i) GameModel::SetDeltaTime(dt);
  EXPECT_NEAR(animation->time, 0.5f, 1e-4f);
  EXPECT_NEAR(stripes->LocalPosition().y, 8 - 17.41f * 0.5f, 1e-3f);
  EXPECT_EQ(stripes->LocalPosition().x, 0.5f);
  EXPECT_EQ(stripes->LocalPosition().z, -0.1f);
  for (int i = 0; i < 39; ++i) GameModel::SetDeltaTime(dt);
  // Back at the top (or a hair before the wrap).
  EXPECT_LT(std::min(animation->time, 1 - animation->time), 1e-4f);
  // A slower fall time scrolls slower; a pause (no frame time) and a disabled lane do not move.
  GameModel::FALLING_TIME_DOTS = 2.6f;
  const float before = animation->time;
  GameModel::SetDeltaTime(0.26f);
  // A step of 0.26 s at a fall time of 2.6 s adds 0.1 to the phase. The remainder is needed
  // because the phase may stand just below 1 here and wrap during this step.
  EXPECT_NEAR(animation->time, std::fmod(before + 0.1f, 1.f), 1e-5f);
  const float y = stripes->LocalPosition().y;
  GameModel::SetDeltaTime(0);
  animation->SetEnabled(false);
  // If the lane were still enabled, this would move the phase by 0.19 and the stripes by more than
  // 3 units.
  GameModel::SetDeltaTime(0.5f);
  EXPECT_EQ(stripes->LocalPosition().y, y);
}

class Shake : public HudFixture {
 protected:
  // The position is set before the component is added because the effect takes its rest position
  // when it is created; the other way round it would return to the origin.
  Shake() {
    auto* go = Engine::GameObject::Create("Rig");
    go->transform()->SetLocalPosition(REST);
    shake = go->AddComponent<ShakeEffect>();
  }
  // Runs frames until the shake ends; gives the game seconds it took and the positions it took.
  double RunShake(std::set<std::tuple<float, float, float>>& positions, float maxAmount) {
    const double start = Engine::Time::GameTime();
    // The limit of 600 frames, ten seconds, ends the loop if a shake never does. A position held
    // for several frames enters the set once, so the set's size counts the steps.
    for (int i = 0; i < 600 && shake->IsShaking(); ++i) {
      const Vector3 p = shake->transform()->LocalPosition();
      positions.insert({p.x, p.y, p.z});
      EXPECT_LE((p - REST).Magnitude(), maxAmount + 1e-5f);
      harness.Step();
    }
    return Engine::Time::GameTime() - start;
  }
  static constexpr Vector3 REST{1, 2, -3};
  ShakeEffect* shake = nullptr;
};

// Each step takes 0.02 from the budget and lasts 0.05 s, so a budget of 0.2 gives ten steps and
// about half a second, not 0.2 s. The second argument bounds the distance from rest.
TEST_F(Shake, StepsEveryTwentiethOfASecondAndEndsAtRest) {
  shake->Shake(0.2f, 0.1f, 0.01f);
  EXPECT_NE(shake->transform()->LocalPosition(), REST);  // the first step is at once
  std::set<std::tuple<float, float, float>> positions;
  const double took = RunShake(positions, 0.1f);
  // About ten steps: the budget's last hundredths in single precision may leave an eleventh.
  EXPECT_GE(positions.size(), 10u);
  EXPECT_LE(positions.size(), 11u);
  // The expected time follows the number of steps found, so ten and eleven both pass; 0.02 s is a
  // little more than one frame.
  EXPECT_NEAR(took, 0.05 * static_cast<double>(positions.size()), 0.02);
  EXPECT_EQ(shake->transform()->LocalPosition(), REST);
}

TEST_F(Shake, FreezesWithGameTimeCancelsAtOnceAndIsReplacedByANewOne) {
  shake->Shake(0.4f, 0.3f, 0.01f);
  harness.Step(3);
  Engine::Time::SetTimeScale(0);
  // One frame runs at zero scale before the position is sampled, so movement in the frame of the
  // change does not count. The 60 frames that follow would be enough for the whole budget of 0.4,
  // twenty steps, if the shake did not use game time.
  harness.Step();
  const Vector3 frozen = shake->transform()->LocalPosition();
  harness.Step(60);
  EXPECT_EQ(shake->transform()->LocalPosition(), frozen);
  EXPECT_TRUE(shake->IsShaking());
  Engine::Time::SetTimeScale(1);
  harness.Step();

  shake->CancelShake();
  EXPECT_EQ(shake->transform()->LocalPosition(), REST);
  // Ten frames cover three step intervals, so a step left over from the cancelled shake would
  // show.
  harness.Step(10);
  EXPECT_EQ(shake->transform()->LocalPosition(), REST);

  // A long shake replaced by a short one ends with the short one.
  shake->Shake(1.f, 0.3f, 0.f);
  harness.Step(2);
  // A budget of 0.04 is two steps, 0.1 s, against 2.5 s for the shake it replaces. The bound of
  // 0.05 passed to RunShake would also catch offsets of the old shake, which reach up to 0.3.
  shake->Shake(0.04f, 0.05f, 0.f);
  std::set<std::tuple<float, float, float>> positions;
  EXPECT_NEAR(RunShake(positions, 0.05f), 0.1, 0.04);
  EXPECT_EQ(shake->transform()->LocalPosition(), REST);
  // The rest position is the one of creation, not of the moment of the shake.
  shake->transform()->SetLocalPosition({5, 5, 5});
  // One step, over after three frames, so five are enough to see where the effect puts the object.
  shake->Shake(0.02f, 0.1f, 0.f);
  harness.Step(5);
  EXPECT_EQ(shake->transform()->LocalPosition(), REST);
}

// Deactivation must restore the rest position at once, with no frame in between. After
// reactivation five frames pass, more than one step interval, so a shake that resumed would move
// the object.
TEST_F(Shake, DeactivatedMidShakeComesBackAtRest) {
  shake->Shake(1.f, 0.3f, 0.f);
  harness.Step(2);
  shake->gameObject()->SetActive(false);
  EXPECT_EQ(shake->transform()->LocalPosition(), REST);
  shake->gameObject()->SetActive(true);
  harness.Step(5);
  EXPECT_EQ(shake->transform()->LocalPosition(), REST);
}

}  // namespace
}  // namespace HudTesting
