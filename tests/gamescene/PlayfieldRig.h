// The play field as scene text for headless runs: a perspective camera fitted to a guitar of
// five lanes, the note pool with one template per note kind, and the scene's object pool.
// Needs no test framework, so that benchmarks can build it too.
#pragma once

#include <string>

namespace PlayfieldTesting {

inline constexpr int LANE_COUNT = 5;
inline constexpr float LANE_WIDTH = 1.6f;
// The camera as the fit places it for 8 units of guitar on a 9:16 screen, 20 units away (the
// fit moves the guitar down by as much; here the camera moves up instead).
inline constexpr const char* CAMERA_POSITION = "0 7.611 -20";
inline constexpr const char* CAMERA_FOV = "39.15";

inline std::string NoteTemplates() {
  const std::string icon = R"(<object name="Icon"><component type="SpriteRenderer"/></object>)";
  // The authored tail is one full fall long; the electric effect sits under the view's "Path".
  const std::string tail =
      R"(<object name="Line"><component type="LineRenderer"><useWorldSpace>false</useWorldSpace>)"
      R"(<positions><item>0 17.41 0</item><item>0 0 0</item></positions></component></object>)"
      R"(<object name="Path"><object name="ElectricFX" active="false"><component type="ParticleSystem">)"
      R"(<rateOverTime>20</rateOverTime></component></object></object>)";
  return R"(<object name="NoteTemplates" active="false">)"
         R"(<object name="Note"><component type="NoteController">)"
         R"(<strikeBonusFxTemplate ref="NoteTemplates/BonusFx"/></component>)" +
         icon + "</object>" +
         R"(<object name="NoteLong"><component type="NoteLongController">)"
         R"(<strikeBonusFxTemplate ref="NoteTemplates/BonusFx"/></component>)" +
         icon + tail + "</object>" +
         R"(<object name="NoteJumpStart"><component type="NoteJumpStartController"/>)" + icon +
         tail + "</object>" +
         R"(<object name="NoteJumpEnd"><component type="NoteJumpEndController"/>)" + icon +
         "</object>" + R"(<object name="BonusFx"><component type="ParticleSystem"/></object>)" +
         R"(<object name="HitForceFx"><component type="ParticleSystem"><loop>false</loop>)"
         R"(<duration>0.3</duration><startLifetime>0.2</startLifetime></component>)"
         R"(<component type="ParticleRecycler"/></object>)" +
         "</object>";
}

inline std::string Lane(int i) {
  const std::string path = "Guitar/String" + std::to_string(i);
  const std::string bolt =
      R"(<component type="ParticleSystem"><loop>false</loop><duration>0.2</duration>)"
      R"(<startLifetime>0.2</startLifetime></component>)";
  return R"(<object name="String)" + std::to_string(i) + R"(">)" +
         R"(<component type="StringController"><btnView ref=")" + path + R"(/Button"/>)" +
         R"(<stripes ref=")" + path +
         R"(/Stripes"/><hitForceFXTemplate ref="NoteTemplates/HitForceFx"/>)" + R"(</component>)" +
         // Notes fall from y 16 to the hit line at y -1.41 of the lane.
         R"(<object name="Path" position="0 6 0"/>)" +
         R"(<object name="Button" position="0 -1.41 0"><component type="BoxCollider2D"><size>1.6 3</size>)"
         R"(</component><component type="SpriteRenderer"/><component type="HitPanelButton"/></object>)" +
         R"(<object name="ElectricityBolt">)" + bolt + "</object>" +
         R"(<object name="ElectricityBoltRed">)" + bolt + "</object>" +
         R"(<object name="ElectricityBoltLoop"><component type="ParticleSystem"/></object>)" +
         R"(<object name="FXShot"><component type="ParticleSystem"><playOnAwake>false</playOnAwake>)"
         R"(<loop>false</loop></component></object><object name="Stripes"/></object>)";
}

inline std::string PlayfieldScene(bool withCamera = true) {
  std::string lanes;
  std::string refs;
  for (int i = 0; i < LANE_COUNT; ++i) {
    lanes += Lane(i);
    refs += R"(<item ref="Guitar/String)" + std::to_string(i) + R"("/>)";
  }
  std::string text;
  if (withCamera) {
    text += std::string(R"(<object name="MainCamera" position=")") + CAMERA_POSITION +
            R"("><component type="Camera">)"
            R"(<orthographic>false</orthographic><fieldOfView>)" +
            std::string(CAMERA_FOV) + R"(</fieldOfView><isMain>true</isMain></component></object>)";
  }
  text += R"(<object name="ObjectPool"><component type="ObjectPool"><startupPools>)"
          R"(<item><size>4</size><template ref="NoteTemplates/BonusFx"/></item>)"
          R"(<item><size>8</size><template ref="NoteTemplates/HitForceFx"/></item>)"
          R"(</startupPools></component></object>)";
  text += NoteTemplates();
  text +=
      R"(<object name="NotesPool"><component type="NotesPool"><pooledObjects>)"
      R"(<item><initPoolSize>16</initPoolSize><template ref="NoteTemplates/Note"/></item>)"
      R"(<item><initPoolSize>8</initPoolSize><template ref="NoteTemplates/NoteLong"/></item>)"
      R"(<item><initPoolSize>2</initPoolSize><template ref="NoteTemplates/NoteJumpStart"/></item>)"
      R"(<item><initPoolSize>2</initPoolSize><template ref="NoteTemplates/NoteJumpEnd"/></item>)"
      R"(</pooledObjects></component></object>)";
  text +=
      std::string(R"(<object name="Guitar">)") +
      R"(<component type="GuitarController"><stringViewsArray>)" + refs +
      R"(</stringViewsArray></component>)" +
      R"(<object name="Background"/><object name="BgBar"/>)"
      R"(<object name="SwipeArea" position="0 4 0.5"><component type="BoxCollider2D"><size>8 20</size>)"
      R"(</component><component type="SwipeGesture"/></object>)" +
      lanes + "</object>";
  return text;
}

}  // namespace PlayfieldTesting
