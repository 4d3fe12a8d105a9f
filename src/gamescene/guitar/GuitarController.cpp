// Lane layout, entry routing to the note pools, the per-frame walk, removal and forwarding.
#include "gamescene/guitar/GuitarController.h"

#include <algorithm>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/Chord.h"
#include "game/GameModel.h"
#include "game/Note.h"
#include "gamescene/guitar/KeyboardLanes.h"
#include "gamescene/guitar/StringController.h"
#include "gamescene/notes/NoteController.h"
#include "gamescene/notes/NoteLongController.h"
#include "gamescene/notes/NotesPool.h"
#include "ui/ScreenClass.h"
#include "ui/SwipeGesture.h"

namespace Zorvan::GuitarGame::Game {

// Turns chart entries into pooled note views on the guitar's lanes and passes what lanes, notes
// and swipes report on to the callbacks set from outside. SpawnView takes a view from the pool and
// appends it to noteControllerList, UpdateNotes advances the listed views, and OnRemoveNote takes
// a view off the list and gives it back. The list keeps spawn order, which GetNextNoteIndex relies
// on. Awake must find the swipe objects before OnEnable subscribes, and RefreshView must have run
// Init on the lanes before their reports can arrive here.
ENGINE_REGISTER_COMPONENT(GuitarController);

namespace {

// The pool slot of each note kind; chords have no view of their own.
int SlotOf(NoteType type) {
  switch (type) {
    case NoteType::SingleNote:
      return 0;
    case NoteType::LongNote:
      return 1;
    case NoteType::JumpNoteStart:
      return 2;
    case NoteType::JumpNoteEnd:
      return 3;
    case NoteType::ChordNote:
      break;
  }
  // Reached by chords, which AddNote splits into parts before a slot is asked for.
  return -1;
}

// Each view reads its note as its own kind: a view of another kind (a slot authored with the
// wrong template) would read the note as a type it is not.
bool ViewFits(const NoteController& view, NoteType type) {
  // A dynamic_cast also succeeds for derived classes, so single and long notes must rule out the
  // more special views as well as test for their own kind.
  const bool jumpStart = dynamic_cast<const NoteJumpStartController*>(&view) != nullptr;
  const bool held = dynamic_cast<const NoteLongController*>(&view) != nullptr;
  const bool jumpEnd = dynamic_cast<const NoteJumpEndController*>(&view) != nullptr;
  switch (type) {
    case NoteType::SingleNote:
      return !held && !jumpEnd;
    case NoteType::LongNote:
      return held && !jumpStart;
    case NoteType::JumpNoteStart:
      return jumpStart;
    case NoteType::JumpNoteEnd:
      return jumpEnd;
    case NoteType::ChordNote:
      break;
  }
  return false;
}

// Changes x alone, so the authored y and z scales stay. A null object is ignored because the
// Background child may be absent.
void ScaleX(Engine::GameObject* object, float x) {
  if (!object) return;
  Engine::Vector3 s = object->transform()->LocalScale();
  s.x = x;
  object->transform()->SetLocalScale(s);
}

}  // namespace

void GuitarController::Reflect(Engine::Reflector& r) {
  r.Field("stringViewsArray", stringViewsArray);
  r.Field("noteSprites", noteSprites);
  r.Method("HitAllVisibleNotes", [this] { HitAllVisibleNotes(); });
  r.Method("PlayShotFXAnimation", [this] { PlayShotFXAnimation(); });
  r.Method<bool>("SetActiveStripes", [this](bool v) { SetActiveStripes(v); });
}

void GuitarController::Awake() {
  if (Engine::Transform* bg = transform()->Find("Background")) background = bg->gameObject();
  notePool = Engine::FindObjectOfType<NotesPool>();
  // The swipe recogniser's box is the swipe area; a plain "SwipeArea" child serves without one.
  swipeGesture = GetComponentInChildren<UI::SwipeGesture>(true);
  if (swipeGesture) {
    swipeArea = swipeGesture->gameObject()->GetComponent<Engine::BoxCollider2D>();
  } else if (Engine::Transform* area = transform()->Find("SwipeArea")) {
    swipeArea = area->gameObject()->GetComponent<Engine::BoxCollider2D>();
  }
  noteControllerList.clear();
  // Room for 256 views up front avoids reallocation during a song; it is no limit, and the list
  // grows past it if needed.
  noteControllerList.reserve(256);
}

void GuitarController::OnEnable() {
  // OnStreak belongs to the Note class, not to one note, so this single subscription covers all
  // notes. The handler captures this guitar and must be removed in OnDisable.
  streakSubscription = Note::OnStreak.Add([this](int index) { OnNoteStreak(index); });
  if (swipeGesture) {
    swipeSubscription = swipeGesture->OnSwipe.Add([this](UI::SwipeGesture::Directions direction) {
      OnSwipeGuitar(static_cast<int>(direction));
    });
  }
  BindKeyboardLanes();
}

void GuitarController::OnDisable() {
  Note::OnStreak.Remove(streakSubscription);
  if (swipeGesture) swipeGesture->OnSwipe.Remove(swipeSubscription);
  UnbindKeyboardLanes();
}

void GuitarController::Start() {
  RefreshView();
}

// Gives null both for an index outside the lanes and for an empty handle, so callers check the
// result before using it.
StringController* GuitarController::Lane(int index) const {
  if (index < 0 || index >= LaneCount()) return nullptr;
  return stringViewsArray[static_cast<size_t>(index)].Get();
}

// --- Layout -----------------------------------------------------------------------------------

void GuitarController::RefreshView() {
  const int n = LaneCount();
  // The first lane with a non-zero width sets the spacing for all of them; empty slots are skipped
  // but still keep their place in the row.
  float w = 0;
  for (int i = 0; i < n && w == 0; ++i)
    if (StringController* lane = Lane(i)) w = lane->Width();
  for (int i = 0; i < n; ++i) {
    StringController* lane = Lane(i);
    if (!lane) continue;
    std::shared_ptr<Engine::Sprite> sprite =
        i < static_cast<int>(noteSprites.size()) ? noteSprites[static_cast<size_t>(i)] : nullptr;
    lane->Init(
        i, [this](double d) { OnStringHit(d); }, [this] { OnStringSlideScore(); },
        [this] { OnStringTouchMiss(); }, [this](int index) { OnStringNoteMiss(index); }, sprite);
    lane->transform()->SetParent(transform(), false);
    // Centres the row on this object's origin. With 5 lanes of width 2, lane 0 lands at 0 + 1 - 5
    // = -4, lane 2 at 0 and lane 4 at 4.
    lane->transform()->SetLocalPosition(
        {w * static_cast<float>(i) + w / 2 - static_cast<float>(n) * w / 2, LANE_Y, 0});
  }
  const float lanesWidth = static_cast<float>(n) * w;
  // The big-screen extra widens the swipe area only; the neck and its bar are scaled from the
  // lanes' own width.
  width = UI::ScreenClass::IsBigScreen() ? lanesWidth + BIG_SCREEN_EXTRA_WIDTH : lanesWidth;
  ScaleX(background, lanesWidth + NECK_EXTRA_WIDTH);
  if (Engine::Transform* bar = transform()->Find("BgBar"))
    ScaleX(bar->gameObject(), lanesWidth + NECK_EXTRA_WIDTH);
  if (swipeArea) swipeArea->SetSize({width, swipeArea->Size().y});
  // Raised last, so listeners read the finished layout.
  OnViewDidRefresh.Invoke();
}

// --- Entries and views ------------------------------------------------------------------------

void GuitarController::AddNote(Note& note, float initTime) {
  if (note.type == NoteType::ChordNote) {
    // The cast relies on the type tag: an entry marked ChordNote must be a Chord. Each part goes
    // through AddNote again with the same initTime and gets its own view.
    for (auto& part : static_cast<Chord&>(note).notesList) AddNote(*part, initTime);
    return;
  }
  SpawnView(note, initTime);
}

void GuitarController::SpawnView(Note& note, float initTime) {
  StringController* lane = Lane(note.StringId());
  if (!lane) {
    // The chart builder only emits lanes the guitar has; anything else cannot be shown or played.
    Engine::Log::Warning("GuitarController: no lane " + std::to_string(note.StringId()) +
                         " for note " + std::to_string(note.Index()));
    return;
  }
  // Looks again when Awake found no pool, for instance because it did not exist yet.
  if (!notePool) notePool = Engine::FindObjectOfType<NotesPool>();
  const int slot = SlotOf(note.type);
  Engine::GameObject* object = notePool ? notePool->SpawnObject(slot) : nullptr;
  NoteController* view = object ? object->GetComponent<NoteController>() : nullptr;
  if (!view || !ViewFits(*view, note.type)) {
    Engine::Log::Warning("GuitarController: no note view for note " + std::to_string(note.Index()) +
                         " in pool slot " + std::to_string(slot));
    // An object that was taken but cannot be used goes back to the slot it came from, or the pool
    // would lose it.
    if (object) notePool->Recycle(object, slot);
    return;
  }
  // Kept on the view because OnRemoveNote needs the slot to recycle it.
  view->poolSlot = slot;
  view->Init(note, *lane, initTime);
  view->OnRemoveNote = [this](NoteController* v) { OnRemoveNote(v); };
  noteControllerList.push_back(view);
}

void GuitarController::UpdateNotes(double currentTime, float deltaTime) {
  // From the newest to the oldest: a view that removes itself leaves the unvisited part intact.
  // A report may also clear the guitar meanwhile, hence the bound check.
  for (size_t i = noteControllerList.size(); i-- > 0;) {
    // If the view at 4 of 5 clears the guitar, the size drops to 0 and the indices 3 to 0 are
    // skipped here.
    if (i >= noteControllerList.size()) continue;
    noteControllerList[i]->UpdateNote(currentTime, deltaTime);
  }
}

void GuitarController::OnRemoveNote(NoteController* view) {
  auto it = std::find(noteControllerList.begin(), noteControllerList.end(), view);
  // A view no longer listed is ignored, so a second removal cannot recycle it twice.
  if (it == noteControllerList.end()) return;
  // Erasing keeps the remaining views in spawn order; swapping with the last would break
  // GetNextNoteIndex.
  noteControllerList.erase(it);
  view->OnRemoveNote = nullptr;
  if (notePool) notePool->Recycle(view->gameObject(), view->poolSlot);
}

void GuitarController::ClearGuitar() {
  while (!noteControllerList.empty()) OnRemoveNote(noteControllerList.back());
  for (int i = 0; i < LaneCount(); ++i) {
    if (StringController* lane = Lane(i)) {
      lane->ClearNotes();
      lane->ClearFX();
    }
  }
}

void GuitarController::HitAllVisibleNotes() {
  for (int i = 0; i < LaneCount(); ++i)
    if (StringController* lane = Lane(i)) lane->HitAllVisibleNotes();
}

void GuitarController::PlayShotFXAnimation() {
  for (int i = 0; i < LaneCount(); ++i)
    if (StringController* lane = Lane(i)) lane->PlayShotFXAnimation();
}

void GuitarController::SetActiveStripes(bool value) {
  stripesActive = value;
  for (int i = 0; i < LaneCount(); ++i)
    if (StringController* lane = Lane(i)) lane->SetActiveStripes(value);
}

int GuitarController::GetNextNoteIndex() const {
  // Takes the oldest view, or the one after it when the oldest is broken, and -1 when there is
  // none. With notes 7 (broken) and 8 the result is 8; with 7 alone it is -1.
  if (noteControllerList.empty()) return -1;
  const NoteController* view = noteControllerList.front();
  if (view->IsNoteBroken()) {
    if (noteControllerList.size() < 2) return -1;
    view = noteControllerList[1];
  }
  return view->noteModel()->Index();
}

// --- Forwarding -------------------------------------------------------------------------------

void GuitarController::OnStringHit(double hitDeltaTime) {
  // An unset callback drops the report, here and in the forwarders below.
  if (OnHit) OnHit(hitDeltaTime);
}
void GuitarController::OnStringSlideScore() {
  if (OnAddSlideScore) OnAddSlideScore();
}
void GuitarController::OnStringTouchMiss() {
  if (OnTouchMissHit) OnTouchMissHit();
}
void GuitarController::OnStringNoteMiss(int noteIndex) {
  if (OnNoteMissHit) OnNoteMissHit(noteIndex);
}
void GuitarController::OnNoteStreak(int noteIndex) {
  if (OnStreak) OnStreak(noteIndex);
}
void GuitarController::OnSwipeGuitar(int /*direction*/) {
  // A swipe in any direction counts the same.
  if (OnSwipe) OnSwipe();
}

// --- Keyboard play ----------------------------------------------------------------------------

std::optional<Engine::Vector2> GuitarController::LaneScreenPoint(int index) const {
  StringController* lane = Lane(index);
  Engine::GameObject* button = lane ? lane->Button() : nullptr;
  if (!button || !button->ActiveInHierarchy()) return std::nullopt;
  Engine::Camera* camera = Engine::Camera::Main();
  // Without a main camera, the last of the listed cameras serves instead.
  if (!camera) {
    const std::vector<Engine::Camera*> cameras = Engine::Camera::AllCameras();
    if (cameras.empty()) return std::nullopt;
    camera = cameras.back();
  }
  Engine::Vector2 offset;
  if (const auto* box = button->GetComponent<Engine::BoxCollider2D>()) offset = box->Offset();
  // The offset is in the button's local space, so TransformPoint applies its position, rotation
  // and scale before the projection.
  const Engine::Vector3 world = button->transform()->TransformPoint({offset.x, offset.y, 0});
  const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
  const Engine::Rect view = camera->pixelRect();
  // Rejects points behind the camera or outside its pixel rectangle; points on the edge still
  // count.
  if (screen.z <= 0 || screen.x < view.x || screen.y < view.y || screen.x > view.x + view.width ||
      screen.y > view.y + view.height)
    return std::nullopt;
  return Engine::Vector2{screen.x, screen.y};
}

void GuitarController::BindKeyboardLanes() {
  for (int i = 0; i < LaneCount(); ++i) {
    // Registers a function, not a point, so the position is worked out when asked for and follows
    // later layout changes.
    KeyboardLanes::SetLanePosition(i, [this, i] { return LaneScreenPoint(i); });
  }
  keyboardBound = true;
}

void GuitarController::UnbindKeyboardLanes() {
  // Only a guitar that bound the lanes clears them. The registered functions capture this object,
  // so they must go when it is disabled.
  if (!keyboardBound) return;
  for (int i = 0; i < LaneCount(); ++i) KeyboardLanes::ClearLanePosition(i);
  keyboardBound = false;
}

}  // namespace Zorvan::GuitarGame::Game
