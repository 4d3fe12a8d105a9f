// Released: invisible; pressed: a light veil over the lane's button.
#include "gamescene/guitar/HitPanelButton.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

// Shows whether a lane is pressed by recolouring one sprite, looked up once on this object or else
// among its children; the pressed flag is kept even when no sprite is found.
ENGINE_REGISTER_COMPONENT(HitPanelButton);

const Engine::Color HitPanelButton::upColor{0, 0, 0, 0};
const Engine::Color HitPanelButton::downColor{1, 1, 1, 0.66f};

void HitPanelButton::Awake() {
  sprite = GetComponent<Engine::SpriteRenderer>();
  if (!sprite) sprite = GetComponentInChildren<Engine::SpriteRenderer>(true);
  // Starts released, replacing whatever colour the sprite was authored with.
  BtnUp();
}

void HitPanelButton::BtnUp() {
  isDown = false;
  if (sprite) sprite->SetColor(upColor);
}

void HitPanelButton::BtnDown() {
  isDown = true;
  if (sprite) sprite->SetColor(downColor);
}

}  // namespace Zorvan::GuitarGame::Game
