// One frame of the guitar's note walk with 240 live views on five lanes, once the pools are
// warm: time per frame (mean and 99th percentile) and heap allocations per frame, which must
// be none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "CountedAllocations.h"
#include "engine/GameObject.h"
#include "game/Note.h"
#include "game/NoteLong.h"
#include "game/NoteSingle.h"
#include "gamescene/PlayfieldRig.h"
#include "gamescene/guitar/GuitarController.h"
#include "support/Harness.h"


namespace {

using namespace Zorvan::GuitarGame::Game;

constexpr int LIVE_VIEWS = 240;

struct PlayField {
  PlayField() {
    harness.LoadScene("<scene>" + PlayfieldTesting::PlayfieldScene() + "</scene>", "GameScene");
    harness.Step();
    guitar = Engine::FindObjectOfType<GuitarController>();
    // Far in the future: every view stays live and falling for the whole run. Every fifth is
    // a held note.
    for (int i = 0; i < LIVE_VIEWS; ++i) {
      std::unique_ptr<Note> note;
      if (i % 5 == 4) {
        note = std::make_unique<NoteLong>();
        note->SetNoteLength(1.5f);
      } else {
        note = std::make_unique<NoteSingle>();
      }
      note->SetStringId(i % PlayfieldTesting::LANE_COUNT);
      note->SetEndTime(1000.0f + 0.01f * static_cast<float>(i));
      note->SetStartTime(note->EndTime() - 1.3f);
      note->SetIndex(i);
      guitar->AddNote(*note, 998.0f);
      notes.push_back(std::move(note));
    }
  }
  GuitarController* guitar = nullptr;
  std::vector<std::unique_ptr<Note>> notes;
  // Last, so that the scene goes before the notes its views show.
  Support::Harness harness;
};

void BM_UpdateNotes(benchmark::State& state) {
  PlayField field;
  if (field.guitar->NoteControllerList().size() != LIVE_VIEWS) {
    state.SkipWithError("not every view is live");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 22);
  double clock = 998.0;
  // Warm-up frames outside the count.
  for (int i = 0; i < 100; ++i) field.guitar->UpdateNotes(clock += 1e-5, 1e-5f);
  const long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    field.guitar->UpdateNotes(clock += 1e-5, 1e-5f);
    const auto end = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++frames;
  }
  const long allocated = allocations.load() - before;
  if (field.guitar->NoteControllerList().size() != LIVE_VIEWS)
    state.SkipWithError("views left during the run");
  std::sort(micros.begin(), micros.end());
  state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
  state.counters["views"] = LIVE_VIEWS;
  if (allocated != 0) state.SkipWithError("heap allocations during the frames");
}
BENCHMARK(BM_UpdateNotes)->Unit(benchmark::kMicrosecond);

// A note's whole life on top of the 240: released into a view from the warm pool, walked once
// past its end of life, and given back: the allocations per note, which must be none (the
// engine's switching of the pooled object on and off reuses its lists).
void BM_ReleaseAndRecycle(benchmark::State& state) {
  PlayField field;
  NoteSingle note;
  note.SetStringId(2);
  note.SetEndTime(10.0f);
  note.SetStartTime(8.7f);
  GuitarController& guitar = *field.guitar;
  // Warm-up: the slot, the lane's queues and the engine's lists reach their working sizes.
  for (int i = 0; i < 100; ++i) {
    guitar.AddNote(note, 8.6f);
    guitar.UpdateNotes(20.0, 1e-5f);
  }
  const long before = allocations.load();
  long notes = 0;
  for (auto _ : state) {
    guitar.AddNote(note, 8.6f);
    guitar.UpdateNotes(20.0, 1e-5f);
    ++notes;
  }
  const long allocated = allocations.load() - before;
  state.counters["allocs_per_note"] =
      notes ? static_cast<double>(allocated) / static_cast<double>(notes) : 0;
  if (guitar.NoteControllerList().size() != LIVE_VIEWS)
    state.SkipWithError("the note did not leave");
  if (allocated != 0) state.SkipWithError("heap allocations while recycling notes");
}
BENCHMARK(BM_ReleaseAndRecycle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
