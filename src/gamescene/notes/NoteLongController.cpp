// Held notes and slides: tail, hold ticks, release, and the slide's end hit by a resting finger.
#include "gamescene/notes/NoteLongController.h"

#include <algorithm>

#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "game/NoteJumpStart.h"
#include "game/NoteLong.h"
#include "gamescene/guitar/StringController.h"

namespace Zorvan::GuitarGame::Game {

// Extends the falling note with a tail that is held for score, and adds the two ends of a slide.
// For a held note, Hit does not finish the view: it hides the icon, widens the tail and leaves
// UpdateNote to pay out score ticks until a release marks the note broken. The view is handed back
// only after the tail's length and the margins have passed. A slide's start differs only in its
// leaning tail, while its end needs no new press and polls the lane for a finger already down.
ENGINE_REGISTER_COMPONENT(NoteLongController);
ENGINE_REGISTER_COMPONENT(NoteJumpStartController);
ENGINE_REGISTER_COMPONENT(NoteJumpEndController);

void NoteLongController::Awake() {
  NoteController::Awake();
  line = GetComponentInChildren<Engine::LineRenderer>(true);
  if (line && line->positionCount() > 0) baseLineHeight = line->GetPosition(0).y;
  baseTargetY = HIT_LINE_Y;
  tmpLineSize = {0, baseLineHeight, 0};
  // SetGradientColor later changes this alpha key in place and does nothing if there is none.
  if (line) {
    // One white colour key and one alpha key: the alpha is the tail's opacity.
    line->colorGradient.SetKeys({{Engine::Color::White(), 0}}, {{1, 0}});
  }
  if (Engine::Transform* path = transform()->Find("Path")) {
    shape = path->gameObject()->GetComponentInChildren<Engine::ParticleSystem>(true);
    electricFX = shape ? shape->gameObject() : nullptr;
  }
  if (electricFX) tmpElectricFXPos = electricFX->transform()->LocalPosition();
}

void NoteLongController::Update() {
  NoteController::Update();
  if (!isGradientFading) return;
  if (timeGradientColor <= 1.0f) {
    SetGradientColor(gradientFrom + (gradientTo - gradientFrom) * timeGradientColor);
    timeGradientColor += Engine::Time::DeltaTime() * gradientSpeed;
  } else {
    SetGradientColor(gradientTo);
    isGradientFading = false;
  }
}

void NoteLongController::Init(Note& note, StringController& lane, float initTime) {
  NoteController::Init(note, lane, initTime);
  noteLongModel = static_cast<NoteLong*>(&note);
  scoreTimer = 0;
  isPathHide = false;
  isStartScoreTimer = false;
  // A tail fade left from the view's previous use would otherwise go on in Update and overwrite
  // the full opacity set below.
  isGradientFading = false;
  const float fall = note.EndTime() - note.StartTime();
  const float length = note.NoteLength();
  // Replaces the end point set by the base Init: the head goes on past the hit line at the same
  // speed for the length of the hold. With a 2 s fall and 1 s length the speed is 8.705 per second
  // and the end is -16.115; two thirds of the way there, after 2 of 3 s, the head is at -7.41.
  distInSecond = (startPos.y - baseTargetY) / fall;
  targetPosition.y = baseTargetY - distInSecond * length;
  // The authored line height stands for one whole fall, so a 1 s hold on a 2 s fall gets half of
  // it.
  tmpLineSize.y = length * baseLineHeight / fall;
  SetActiveEffects(false);
  SetActivePath(false);
  ClipTail();
  // Called directly because ClipTail skips it when the visible height has not changed since the
  // last use.
  UpdateFX();
  SetGradientColor(1);
}

void NoteLongController::ClipTail() {
  // Keeps the tail from sticking out above the path top. A tail of 6 with the head 3 below the top
  // is drawn at half size, x included; at the top itself nothing shows. A zero-length tail never
  // exceeds the room, so it is not divided by.
  const float room = std::max(0.0f, PATH_TOP_Y - transform()->LocalPosition().y);
  const float shown = tmpLineSize.y > room ? room / tmpLineSize.y : 1.0f;
  // Shortened along its own direction, so a slide's tail keeps its lean.
  if (line && line->positionCount() > 0)
    line->SetPosition(0, {tmpLineSize.x * shown, tmpLineSize.y * shown, tmpLineSize.z});
  if (visibleTailHeight == tmpLineSize.y * shown) return;
  visibleTailHeight = tmpLineSize.y * shown;
  UpdateFX();
}

void NoteLongController::UpdateFX() {
  if (!electricFX) return;
  // Centres the effect on the visible part of the tail: a visible height of 6 puts it at y = 3,
  // with a box 6 long.
  electricFX->transform()->SetLocalPosition(
      {tmpElectricFXPos.x, visibleTailHeight / 2, tmpElectricFXPos.z});
  tmpElectricFXBox = {ELECTRIC_FX_WIDTH, 0, visibleTailHeight};
  if (shape) shape->shape.scale = tmpElectricFXBox;
}

void NoteLongController::SetActiveEffects(bool value) {
  if (electricFX && electricFX->ActiveSelf() != value) electricFX->SetActive(value);
}

void NoteLongController::SetActivePath(bool value) {
  if (line) line->SetWidthMultiplier(value ? WIDE_TAIL : NARROW_TAIL);
}

void NoteLongController::SetGradientColor(float alpha) {
  tailOpacity = alpha;
  if (line && !line->colorGradient.alphaKeys.empty())
    line->colorGradient.alphaKeys[0].alpha = alpha;
}

void NoteLongController::AnimateGradient(float from, float to, float speed) {
  gradientFrom = from;
  gradientTo = to;
  gradientSpeed = speed;
  timeGradientColor = 0;
  isGradientFading = true;
}

void NoteLongController::HidePath() {
  isPathHide = true;
  AnimateGradient(1, 0, PATH_FADE_SPEED);
  SetActiveEffects(false);
}

bool NoteLongController::Hit(double& deltaTime) {
  deltaTime = static_cast<double>(noteModel_->EndTime()) - currentTime;
  if (isNoteHit || isNoteBroken || deltaTime > GameModel::TOO_EARLY_MARGIN) return false;
  isNoteHit = true;
  SetActiveEffects(true);
  SetActivePath(true);
  // Out of the tappable queue only: the lane's releases still reach it.
  Dequeue();
  // Hides the icon only; the tail has its own opacity and stays visible during the hold.
  Hide();
  return true;
}

void NoteLongController::Move(float t) {
  NoteController::Move(t);
  ClipTail();
}

void NoteLongController::UpdateNote(double time, float deltaTime) {
  currentTime = time;
  currentVisualTime += deltaTime;
  const Note& note = *noteModel_;
  const float length = note.NoteLength();
  Move(FallProgress(note.EndTime() + length - note.StartTime()));
  const double endTime = note.EndTime();
  if (!isNoteHit && !isNoteBroken && currentTime >= endTime + GameModel::MISS_MARGIN) {
    isNoteBroken = true;
    if (!isPathHide) {
      Dequeue();
      isPathHide = true;
      AnimateGradient(1, 0, PATH_FADE_SPEED);
      NoteReachEndPath();
    }
  }
  if (isNoteHit && !isNoteBroken) {
    // The update right after the hit only arms the timer.
    if (isStartScoreTimer) scoreTimer += deltaTime;
    isStartScoreTimer = true;
    // Pays at most one tick per update and carries the rest over: if the interval were 0.2, a
    // timer of 0.25 would score once and keep 0.05.
    if (scoreTimer >= SCORE_TICK_INTERVAL) {
      scoreTimer -= SCORE_TICK_INTERVAL;
      stringController_->AddSlideScore();
    }
  }
  if (currentTime >= endTime + length + GameModel::MISS_MARGIN + GameModel::EXTRA_FALLING_TIME) {
    ResetNote();
    RemoveNote();
    DequeueFromAll();
  }
}

void NoteLongController::EndHold() {
  // A release before the hit is ignored. After it, isNoteBroken stops the ticks, and isPathHide
  // keeps a second release from restarting the fade. The view itself stays until UpdateNote
  // removes it.
  if (!isNoteHit) return;
  isNoteBroken = true;
  if (!isPathHide) {
    Dequeue();
    HidePath();
  }
}

void NoteLongController::OnNotePointerUp() {
  EndHold();
}
void NoteLongController::OnNotePointerExit() {
  EndHold();
}

void NoteLongController::HitForcePerfect() {
  isPathHide = true;
  Dequeue();
  DequeueFromAll();
  isNoteHit = true;
  RemoveNote();
  SetActiveEffects(false);
}

void NoteLongController::RemoveNote() {
  // A hidden path means the note has already left the tappable queue, as the miss, the release and
  // the forced hit each dequeue it themselves.
  if (!isPathHide) Dequeue();
  if (NoteControllerDelegate callback = OnRemoveNote) callback(this);
}

void NoteJumpStartController::Init(Note& note, StringController& lane, float initTime) {
  NoteLongController::Init(note, lane, initTime);
  const auto& jump = static_cast<const NoteJumpStart&>(note);
  // Any direction other than Right leans left. The tail is clipped again because the base Init
  // drew it before this offset was set.
  tmpLineSize.x =
      jump.jumpDirection == NoteJumpStart::JumpDirection::Right ? JUMP_OFFSET_X : -JUMP_OFFSET_X;
  ClipTail();
}

void NoteJumpEndController::UpdateNote(double time, float deltaTime) {
  currentTime = time;
  currentVisualTime += deltaTime;
  const Note& note = *noteModel_;
  Move(FallProgress(note.EndTime() - note.StartTime() + GameModel::EXTRA_FALLING_TIME));
  const double endTime = note.EndTime();
  // VISUAL_DELAY before EndTime is when the icon meets the hit line, provided the visual and song
  // clocks agree.
  if (!isHide && currentTime >= endTime - GameModel::VISUAL_DELAY) Hide();
  StringController& lane = *stringController_;
  // Runs before the miss check below, so a finger found on the very last update still counts, and
  // isNoteHit then keeps NoteReachEndPath from reporting a miss. It also limits this to one hit
  // per note.
  if (!isNoteHit && lane.IsBtnDown() && lane.GetCurrentNoteIndex() == note.Index() &&
      endTime - currentTime <= GameModel::TOO_EARLY_MARGIN) {
    Engine::Log::Warning("on touch enter hit");
    isNoteHit = true;
    lane.HitNote(this, endTime - currentTime);
  }
  if (currentTime >= endTime + GameModel::MISS_MARGIN) {
    NoteReachEndPath();
    ResetNote();
    RemoveNote();
    DequeueFromAll();
  }
}

}  // namespace Zorvan::GuitarGame::Game
