// The game scene's controller rig as scene text (the controller, the play field, the views and
// the loading screen, as the packaged scene lays them out), for tests and benchmarks.
#pragma once

#include <string>

#include "gamescene/PlayfieldRig.h"

namespace GameTesting {

// The controller rig of the game scene, as the packaged scene lays it out.
inline const std::string GAME_RIG = std::string(R"(<scene>
  <object name="GameController">
    <component type="AudioSource"><playOnEnable>false</playOnEnable></component>
    <component type="AudioSource"><playOnEnable>false</playOnEnable></component>
    <component type="ShakeEffect"/>
    <component type="SoundFxController"/>
    <component type="GameController"><loadingScreen ref="LoadingScreen"/></component>
  </object>
)") + PlayfieldTesting::PlayfieldScene() + R"(
  <object name="Background"><component type="BackgroundController"/></object>
  <object name="GameView">
    <component type="GameView"/>
    <object name="Canvas"><object name="CanvasTop">
      <object name="WinView" active="false"><component type="WinView"/></object>
      <object name="NewRecordView" active="false"><component type="NewRecordView"/></object>
      <object name="PerfectView" active="false"><component type="UIPopupAnimate"/></object>
      <object name="StartCounterView"><component type="StartCounterController"/></object>
    </object></object>
    <object name="HUD">
      <component type="HUDController"/>
      <object name="StreakCounter"><component type="StreakCounter"/></object>
      <object name="ScoreBonusCounter"><component type="ScoreBonusCounter"/></object>
      <object name="PowerUps"><component type="PowerUpsController"/></object>
    </object>
  </object>
  <object name="LoadingScreen" active="false"><component type="LoadingScreen"/></object>
</scene>)";

}  // namespace GameTesting
