// One chart entry: its lane, when it is released, when it must be played and how long it is held.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/NoteType.h"

namespace Zorvan::GuitarGame::Game {

class Note {
 public:
  using NoteAction = std::function<void(int)>;
  using SoundList = std::vector<std::string>;

  // Raised with the entry's Index when a chart entry is completed; the guitar subscribes.
  static inline Engine::Event<int> OnStreak;

  virtual ~Note() = default;
  Note(const Note&) = delete;
  Note& operator=(const Note&) = delete;

  NoteType type;
  // Installed by the note's view; invoked whenever IsBonus is set.
  std::function<void()> OnBonusChange;

  float StartTime() const { return startTime; }
  void SetStartTime(float value) { startTime = value; }
  float EndTime() const { return endTime; }
  void SetEndTime(float value) { endTime = value; }
  float NoteLength() const { return noteLength; }
  void SetNoteLength(float value) { noteLength = value; }
  int StringId() const { return stringId; }
  void SetStringId(int value) { stringId = value; }

  virtual bool IsBonus() const;
  virtual void SetIsBonus(bool value);
  virtual int Index() const;
  virtual void SetIndex(int value);
  virtual const SoundList& Sounds() const;
  virtual void SetSounds(SoundList value);
  // Drops the view's callback: the view that installed it is being recycled.
  virtual void Reset();
  virtual void Hit();
  // True when the note's miss is to be counted.
  virtual bool ReachEndPath();

 protected:
  explicit Note(NoteType kind) : type(kind) {}

 private:
  float startTime = 0.0f;
  float endTime = 0.0f;
  float noteLength = 0.0f;
  int stringId = 0;
  int index = 0;
  bool isBonus = false;
  SoundList sounds;
};

}  // namespace Zorvan::GuitarGame::Game
