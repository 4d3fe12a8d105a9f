// The falling note: fall, hit window, miss, bonus look, queue bookkeeping.
#include "gamescene/notes/NoteController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "game/Note.h"
#include "gamescene/guitar/StringController.h"
#include "util/ObjectPool.h"

namespace Zorvan::GuitarGame::Game {

// Runs one falling note from Init to its return through OnRemoveNote. UpdateNote advances two
// clocks: the visual clock places the icon, while the song time passed in decides misses and
// removal. A successful Hit finishes the note at once; a miss is reported first and the view keeps
// falling for EXTRA_FALLING_TIME before it is handed back. Views are reused, so Init must reset
// the state flags, and two of those flags make leaving each of the lane's two queues happen only
// once.
ENGINE_REGISTER_COMPONENT(NoteController);

const Engine::Color NoteController::clearColor{1, 1, 1, 0};
const Engine::Color NoteController::whiteColor{1, 1, 1, 1};

void NoteController::Reflect(Engine::Reflector& r) {
  r.Field("strikeBonusFxTemplate", strikeBonusFxTemplate);
  r.Field("strikeBonusFxPos", strikeBonusFxPos);
}

void NoteController::Awake() {
  if (Engine::Transform* icon = transform()->Find("Icon"))
    spriteIcon = icon->gameObject()->GetComponent<Engine::SpriteRenderer>();
}

void NoteController::OnDisable() {
  StopIconFade();
}

void NoteController::Update() {
  if (!isIconFading || !spriteIcon) return;
  // Tested before the blend, so the fade ends on exactly the target colour even when a long frame
  // carries timeColor well past 1.
  if (timeColor > 1.0f) {
    spriteIcon->SetColor(targetColor);
    isIconFading = false;
    return;
  }
  spriteIcon->SetColor(Engine::Color::Lerp(startColor, targetColor, timeColor));
  timeColor += Engine::Time::DeltaTime() * iconFadeSpeed;
}

void NoteController::AnimateIconColor(Engine::Color target, float speed) {
  startColor = spriteIcon ? spriteIcon->GetColor() : target;
  targetColor = target;
  iconFadeSpeed = speed;
  timeColor = 0;
  isIconFading = true;
}

void NoteController::Init(Note& note, StringController& lane, float initTime) {
  stringController_ = &lane;
  noteModel_ = &note;
  note.OnBonusChange = [this] { UpdateBonusLook(); };
  // Set first because AnimateIconColor takes the icon's current colour as the start of its fade.
  if (spriteIcon) spriteIcon->SetColor(clearColor);
  AnimateIconColor(whiteColor, ICON_FADE_SPEED);
  isNoteHit = false;
  isDequeue = false;
  isDequeueFromAll = false;
  isHide = false;
  isNoteBroken = false;
  lane.AddNoteToQueue(this);
  transform()->SetParent(lane.Path(), false);
  transform()->SetLocalPosition(startPos);
  // The end point lies below the hit line so that the extra falling time keeps the same speed.
  // With a 2 s fall and 0.5 s extra it is -7.41 - 17.41 * 0.5 / 2 = -11.76; after 2 of the 2.5 s,
  // Move gets t = 0.8 and y = -7.41, the hit line. EndTime must be later than StartTime, or the
  // division fails.
  currentVisualTime = initTime;
  targetPosition.y = HIT_LINE_Y - FALL_DISTANCE * GameModel::EXTRA_FALLING_TIME /
                                      (note.EndTime() - note.StartTime());
  UpdateBonusLook();
}

void NoteController::SetSortOrder(int order) {
  if (spriteIcon) spriteIcon->SetSortingOrder(order);
}

// Not limited to 0..1: it is negative before the fall begins and passes 1 after it, and Move does
// the clamping.
float NoteController::FallProgress(float span) const {
  return (currentVisualTime - noteModel_->StartTime() + GameModel::VISUAL_DELAY) / span;
}

void NoteController::UpdateNote(double time, float deltaTime) {
  currentTime = time;
  currentVisualTime += deltaTime;
  const Note& note = *noteModel_;
  Move(FallProgress(note.EndTime() - note.StartTime() + GameModel::EXTRA_FALLING_TIME));
  const double endTime = note.EndTime();
  // Setting isNoteBroken makes the miss fire once and makes Hit refuse the note from here on.
  if (!isNoteHit && !isNoteBroken && currentTime >= endTime + GameModel::MISS_MARGIN) {
    isNoteBroken = true;
    Dequeue();
    NoteReachEndPath();
  }
  if (currentTime >= endTime + GameModel::MISS_MARGIN + GameModel::EXTRA_FALLING_TIME) {
    ResetNote();
    RemoveNote();
    DequeueFromAll();
  }
}

bool NoteController::Hit(double& deltaTime) {
  // Written even when the hit is refused. Positive means early: an EndTime of 12.0 at song time
  // 11.9 gives 0.1. There is no late limit here, since lateness is ruled out by isNoteBroken,
  // which UpdateNote sets.
  deltaTime = static_cast<double>(noteModel_->EndTime()) - currentTime;
  if (isNoteHit || isNoteBroken || deltaTime > GameModel::TOO_EARLY_MARGIN) return false;
  isNoteHit = true;
  ResetNote();
  RemoveNote();
  DequeueFromAll();
  return true;
}

// Skips the timing check and, unlike Hit, does not reset the note model.
void NoteController::HitForcePerfect() {
  Dequeue();
  DequeueFromAll();
  isNoteHit = true;
  RemoveNote();
}

void NoteController::Move(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  Engine::Vector3 p = transform()->LocalPosition();
  p.y = PATH_TOP_Y + (targetPosition.y - PATH_TOP_Y) * t;
  transform()->SetLocalPosition(p);
}

void NoteController::Hide() {
  isHide = true;
  // A fade still running would bring the icon back.
  StopIconFade();
  if (spriteIcon) spriteIcon->SetColor(clearColor);
}

void NoteController::ResetNote() {
  if (noteModel_) noteModel_->Reset();
}

void NoteController::NoteReachEndPath() {
  if (!isNoteHit && noteModel_->ReachEndPath())
    stringController_->MissNoteWithIndex(noteModel_->Index());
}

void NoteController::RemoveNote() {
  Dequeue();
  // A copy: the receiver clears this view's callback while it runs.
  if (NoteControllerDelegate callback = OnRemoveNote) callback(this);
}

void NoteController::Dequeue() {
  if (isDequeue) return;
  // Set before the lane is called, so a call coming back into Dequeue does nothing.
  isDequeue = true;
  stringController_->DequeueNote(this);
}

void NoteController::DequeueFromAll() {
  if (isDequeueFromAll) return;
  isDequeueFromAll = true;
  stringController_->DequeueNoteFromAll(this);
}

void NoteController::UpdateBonusLook() {
  if (!stringController_) {
    Engine::Log::Warning("stringController == null");
    return;
  }
  // The old effect goes back to the pool first, so repeated bonus changes or a reused view never
  // stack two effects.
  if (Engine::GameObject* fx = strikeBonusFx.Get()) Utils::ObjectPool::Recycle(fx);
  strikeBonusFx = nullptr;
  if (noteModel_ && noteModel_->IsBonus()) {
    if (spriteIcon) spriteIcon->SetSprite(stringController_->strikeBonusNoteSprite);
    strikeBonusFx =
        Utils::ObjectPool::Spawn(strikeBonusFxTemplate.Get(), transform(), strikeBonusFxPos);
  } else if (spriteIcon) {
    spriteIcon->SetSprite(stringController_->NoteSprite());
  }
}

}  // namespace Zorvan::GuitarGame::Game
