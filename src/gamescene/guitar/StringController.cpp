// The lane: queues, presses, releases, slides onto the lane, clear way and effects.
#include "gamescene/guitar/StringController.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/BoxCollider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/Note.h"
#include "gamescene/GameSceneHost.h"
#include "gamescene/guitar/HitPanelButton.h"
#include "gamescene/notes/NoteController.h"
#include "savedata/SaveGame.h"
#include "util/ObjectPool.h"

namespace Zorvan::GuitarGame::Game {

// Turns the pointer events of one lane into hits, misses, holds and releases of its notes, and
// reports them through the handlers given to Init. A note enters two queues at once: a press tries
// only the head of noteQueue, while a release looks through allNoteQueue. The two are left
// separately, so a note that can no longer be tapped can still receive the release that ends its
// hold. Both hold plain pointers that the lane does not own.
ENGINE_REGISTER_COMPONENT(StringController);

namespace {

Engine::GameObject* Child(Engine::Transform* root, std::string_view name) {
  Engine::Transform* found = root->Find(name);
  return found ? found->gameObject() : nullptr;
}

// Removes `view` if it is queued; otherwise the oldest entry, as a view leaves once per queue.
void Leave(std::vector<NoteController*>& queue, NoteController* view) {
  if (queue.empty()) return;
  auto it = std::find(queue.begin(), queue.end(), view);
  queue.erase(it != queue.end() ? it : queue.begin());
}

}  // namespace

void StringController::Reflect(Engine::Reflector& r) {
  r.Field("strikeBonusNoteSprite", strikeBonusNoteSprite);
  r.Field("stripes", stripes);
  r.Field("hitForceFXTemplate", hitForceFXTemplate);
  r.Field("btnView", btnView);
  r.Method<bool>("SetActiveStripes", [this](bool v) { SetActiveStripes(v); });
}

void StringController::Awake() {
  GameSceneHost* host = GameSceneHost::Instance();
  // The flag is static, so each lane that wakes sets it for all of them; without a host or saved
  // progress it keeps its earlier value.
  if (SaveData::SaveGame* progress = host ? host->GameProgress() : nullptr)
    isFXOn = progress->isFXOn;
  Engine::Transform* root = transform();
  path = root->Find("Path");
  // Without a "Path" child the lane itself serves as the parent of the force-hit effects.
  if (!path) path = root;
  button = Child(root, "Button");
  electricityBolt = Child(root, "ElectricityBolt");
  electricityBoltRed = Child(root, "ElectricityBoltRed");
  electricityBoltLoop = Child(root, "ElectricityBoltLoop");
  fxShot = Child(root, "FXShot");
  noteQueue.reserve(32);
  allNoteQueue.reserve(32);
  // Must follow the lookups above, as it works on the effects they found.
  ClearFX();
}

void StringController::Init(int id, StringDoubleDelegate onHit, StringDelegate onSlideScore,
                            StringDelegate onTouchMiss, StringIntDelegate onNoteMiss,
                            std::shared_ptr<Engine::Sprite> sprite) {
  stringId = id;
  OnHit = std::move(onHit);
  OnSlideScore = std::move(onSlideScore);
  OnTouchMiss = std::move(onTouchMiss);
  OnNoteMiss = std::move(onNoteMiss);
  noteSprite = std::move(sprite);
  // Finds the button if Awake has not done so yet, because Width returns 0 without it.
  if (!button) button = Child(transform(), "Button");
}

float StringController::Width() const {
  if (!button) return 0;
  const auto* box = button->GetComponent<Engine::BoxCollider2D>();
  // Only the button's own scale counts, not that of its parents: a box 2 wide on a button scaled
  // 1.5 gives 3.
  return box ? box->Size().x * button->transform()->LocalScale().x : 0;
}

void StringController::SetActiveStripes(bool value) {
  if (Engine::GameObject* s = stripes.Get()) s->SetActive(value);
}

// --- Effects ----------------------------------------------------------------------------------

void StringController::SetActive(Engine::GameObject* effect, bool value) {
  // An effect already in the wanted state is left alone, so unlike Restart this does not interrupt
  // a running one.
  if (effect && effect->ActiveSelf() != value) effect->SetActive(value);
}

// Off and on again, so that the effect plays from its start.
void StringController::Restart(Engine::GameObject* effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

void StringController::ClearFX() {
  SetActive(electricityBolt, false);
  SetActive(electricityBoltRed, false);
  SetActive(electricityBoltLoop, false);
}

void StringController::PlayShotFXAnimation() {
  if (!isFXOn || !fxShot) return;
  if (auto* animation = fxShot->GetComponent<Engine::Animation>()) {
    animation->Play();
  } else if (auto* burst = fxShot->GetComponent<Engine::ParticleSystem>()) {
    // Without a clip the shot is a particle burst.
    burst->Play();
  }
}

// --- Queues -----------------------------------------------------------------------------------

void StringController::AddNoteToQueue(NoteController* note) {
  noteQueue.push_back(note);
  allNoteQueue.push_back(note);
  // Orders count down, so a new note gets a lower one than the note before it: 999 for the first,
  // then 998 and so on to 10, after which the next wraps to 1000.
  int order = currentNoteSortOrder - 1;
  if (order < MIN_NOTE_SORT_ORDER) order = MAX_NOTE_SORT_ORDER;
  currentNoteSortOrder = order;
  note->SetSortOrder(order);
}

void StringController::DequeueNote(NoteController* note) {
  Leave(noteQueue, note);
}

void StringController::DequeueNoteFromAll(NoteController* note) {
  Leave(allNoteQueue, note);
  // The loop goes off whichever note leaves, even if it was not the one being held.
  SetActive(electricityBoltLoop, false);
}

int StringController::GetCurrentNoteIndex() const {
  return noteQueue.empty() ? -1 : noteQueue.front()->noteModel()->Index();
}

void StringController::HitNote(NoteController* view, double deltaTime) {
  // The loop stays on past this call; a release, a pointer exit or the note leaving allNoteQueue
  // turns it off.
  if (view->noteModel()->type == NoteType::LongNote) SetActive(electricityBoltLoop, true);
  view->noteModel()->Hit();
  if (OnHit) OnHit(deltaTime);
  Restart(electricityBolt);
}

void StringController::MissNoteWithIndex(int index) {
  if (OnNoteMiss) OnNoteMiss(index);
}

void StringController::AddSlideScore() {
  if (OnSlideScore) OnSlideScore();
}

void StringController::HitAllVisibleNotes() {
  while (!noteQueue.empty()) {
    NoteController* view = noteQueue.front();
    // Spawned before the forced hit, so the effect takes the place the note has while still
    // queued.
    Utils::ObjectPool::Spawn(hitForceFXTemplate.Get(), path, view->transform()->LocalPosition());
    view->HitForcePerfect();
    // A view that did not leave by itself would be asked again for ever.
    if (!noteQueue.empty() && noteQueue.front() == view) noteQueue.erase(noteQueue.begin());
    HitNote(view, 0);
  }
  // HitNote switched the loop on for any long note above, and no release need follow a forced hit
  // to switch it off.
  SetActive(electricityBoltLoop, false);
}

void StringController::ClearNotes() {
  // The next note added starts again at 999.
  currentNoteSortOrder = MAX_NOTE_SORT_ORDER;
  noteQueue.clear();
  for (NoteController* view : allNoteQueue) {
    // The loop walks allNoteQueue itself, so Reset must not lead back into DequeueNoteFromAll,
    // which would erase from the vector under the iteration.
    if (view->noteModel()) view->noteModel()->Reset();
  }
  allNoteQueue.clear();
  SetActive(electricityBoltLoop, false);
}

// --- Touches ----------------------------------------------------------------------------------

void StringController::TouchMiss() {
  if (OnTouchMiss) OnTouchMiss();
  Restart(electricityBoltRed);
}

void StringController::PointerDown() {
  // Set before the hit attempt, so that IsBtnDown already answers true to code that runs during
  // it.
  isBtnDown = true;
  // A press on an empty lane counts as a touch miss, just like one the head note refuses.
  if (noteQueue.empty()) {
    TouchMiss();
  } else {
    // Only the head is asked: a later note waits until the earlier one is dealt with.
    NoteController* head = noteQueue.front();
    if (head->Hit(hitDeltaTime)) {
      HitNote(head, hitDeltaTime);
    } else {
      TouchMiss();
    }
  }
  if (HitPanelButton* b = btnView.Get()) b->BtnDown();
}

void StringController::ReleaseOrLeave(bool left) {
  // The first note being held gets the release; if none is, the oldest unfinished one does. With A
  // already released and B held behind it, B is told; with neither held, A is.
  if (!allNoteQueue.empty()) {
    // The held note, if any: a released note ahead of it lingers in the queue until its end
    // of life and would swallow the release.
    NoteController* head = allNoteQueue.front();
    for (NoteController* view : allNoteQueue) {
      if (view->IsHolding()) {
        head = view;
        break;
      }
    }
    if (left) {
      head->OnNotePointerExit();
    } else {
      head->OnNotePointerUp();
    }
  }
  // Cleared only after the note was told, so IsBtnDown is still true while the note handles the
  // release.
  isBtnDown = false;
  if (HitPanelButton* b = btnView.Get()) b->BtnUp();
  SetActive(electricityBoltLoop, false);
}

void StringController::PointerUp() {
  ReleaseOrLeave(false);
}
void StringController::PointerExit() {
  ReleaseOrLeave(true);
}

void StringController::PointerEnter() {
  // Sliding onto the lane marks it as held but tries no hit, so it can neither score a tap nor
  // count as a touch miss.
  isBtnDown = true;
  if (HitPanelButton* b = btnView.Get()) b->BtnDown();
}

void StringController::OnPointerDown(Engine::PointerEventData&) {
  PointerDown();
}
void StringController::OnPointerUp(Engine::PointerEventData&) {
  PointerUp();
}
// A mouse hovering without a press does not hold the lane.
void StringController::OnPointerEnter(Engine::PointerEventData& data) {
  if (data.pressed || data.IsTouchLike()) PointerEnter();
}
void StringController::OnPointerExit(Engine::PointerEventData&) {
  PointerExit();
}

}  // namespace Zorvan::GuitarGame::Game
