// A run driven and read from outside: the --input script played through the platform event
// queue, --ui-dump written when the run ends, the open popups named in every dump, and the
// addresses the game opens shown on stderr.
#pragma once

#include <memory>
#include <optional>
#include <ostream>

#include "app/CommandLine.h"
#include "engine/InputScript.h"
#include "ui/OpenPopups.h"

namespace Zorvan::GuitarGame {

class ScriptedRun {
 public:
  // A run's exit code when a script line or the dump could not do its work.
  static constexpr int SCRIPT_FAILED = 3;

  explicit ScriptedRun(const CommandLine& cl) : cl_(cl) {}

  // Reads and checks the whole --input script before anything runs; false, with the file and
  // line on `err`, when it is malformed or cannot be read.
  bool Load(std::ostream& err);
  // Headless screenshots need a picture to draw into.
  bool NeedsPictures() const;
  // How long a headless run that would stop after `usual` seconds goes on: long enough for
  // every line of the script to run.
  double HeadlessSeconds(double usual) const;
  // SCRIPT_FAILED when a line or the dump failed, `code` otherwise.
  int ExitCode(int code) const { return failed_ ? SCRIPT_FAILED : code; }

  // The run itself, from once the runtime is up until it ends.
  class Session {
   public:
    explicit Session(ScriptedRun& run);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

   private:
    ScriptedRun& run_;
    UI::OpenPopups popups_;
    int logSink_ = 0;
  };

 private:
  const CommandLine& cl_;
  std::optional<Engine::InputScript> script_;
  bool failed_ = false;
};

}  // namespace Zorvan::GuitarGame
