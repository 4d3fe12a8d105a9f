// Plays an input script in the live runtime: at the end of each frame, every line whose time
// has come runs, its input pushed into the platform event queue exactly as a person's (taken
// from the next frame on), its pictures and dumps written from the frame just drawn. A line
// that cannot do what it says (a tap on an object that is missing, inactive or off screen, a
// file that cannot be written) logs why, stops the script and ends the run.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/InputScript.h"
#include "engine/Runtime.h"

namespace Engine {

class InputScriptRunner : public Runtime::Service {
 public:
  // Pointers of a script's lines start here, one per line, apart from any finger a player or
  // the game's own autoplayer uses.
  static constexpr int POINTER_ID_BASE = 100;

  InputScriptRunner();
  ~InputScriptRunner() override;
  InputScriptRunner(const InputScriptRunner&) = delete;
  InputScriptRunner& operator=(const InputScriptRunner&) = delete;

  // The live runtime's runner, started on first use.
  static InputScriptRunner& Get();

  // Runs `script` from the end of this frame on, in place of any script before it.
  void Play(InputScript script);

  // Why the script stopped early: "FILE:LINE: ..." naming the path or file; empty while fine.
  const std::string& Failure() const { return failure_; }
  bool Failed() const { return !failure_.empty(); }
  // The first line that has not run yet; none once every line ran (or the script stopped).
  const InputCommand* NextCommand() const;
  // Every line ran and every hold was released.
  bool Done() const;

 private:
  struct Hold {
    int pointerId;
    Vector2 at;  // pixels, y up
    double until;
  };
  void Frame();
  void Run(const InputCommand& c);
  void Fail(const InputCommand& c, const std::string& why);
  // Window pixels (y down) to event pixels (y up).
  static Vector2 FromWindow(Vector2 p);
  // The press point of a tap or hold; none (and the script failed) when there is none.
  std::optional<Vector2> PressPoint(const InputCommand& c);

  std::optional<InputScript> script_;
  std::size_t next_ = 0;
  std::vector<Hold> holds_;
  std::string failure_;
  int hook_ = 0;
};

}  // namespace Engine
