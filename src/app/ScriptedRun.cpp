// The command line's scripted input and interface dump, wired to the engine's runner and dump.
#include "app/ScriptedRun.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/InputScriptRunner.h"
#include "engine/InterfaceDump.h"
#include "engine/Log.h"

namespace Zorvan::GuitarGame {
namespace {
// After the last line, long enough for its tap to be released and seen.
constexpr double SETTLE_SECONDS = 0.25;
constexpr std::string_view OPEN_URL = "OpenURL: ";
}  // namespace

bool ScriptedRun::Load(std::ostream& err) {
  if (cl_.inputScript.empty()) return true;
  std::string error;
  script_ = Engine::InputScript::Load(cl_.inputScript, error);
  if (!script_) err << "guitar-game: " << error << "\n";
  return script_.has_value();
}

bool ScriptedRun::NeedsPictures() const {
  if (!script_) return false;
  return std::any_of(script_->Commands().begin(), script_->Commands().end(),
                     [](const Engine::InputCommand& c) {
                       return c.kind == Engine::InputCommand::Kind::Screenshot;
                     });
}

double ScriptedRun::HeadlessSeconds(double usual) const {
  return script_ ? std::max(usual, script_->EndTime() + SETTLE_SECONDS) : usual;
}

ScriptedRun::Session::Session(ScriptedRun& run) : run_(run) {
  Engine::InterfaceDump::SetPopupLister([this] {
    std::vector<std::string> paths;
    for (const UI::UIPopup* popup : popups_.List())
      paths.push_back(Engine::InterfaceDump::PathOf(*popup->gameObject()));
    return paths;
  });
  // The addresses opened are part of what a run shows from outside (a headless run opens none).
  logSink_ = Engine::Log::AddSink([](const Engine::LogEntry& e) {
    if (e.level == Engine::LogLevel::Info && e.text.rfind(OPEN_URL, 0) == 0)
      std::fprintf(stderr, "guitar-game: %s\n", e.text.c_str());
  });
  if (run_.script_) Engine::InputScriptRunner::Get().Play(*run_.script_);
}

ScriptedRun::Session::~Session() {
  if (run_.script_) {
    const Engine::InputScriptRunner& runner = Engine::InputScriptRunner::Get();
    if (runner.Failed()) {
      run_.failed_ = true;
    } else if (const Engine::InputCommand* left = runner.NextCommand()) {
      Engine::Log::Warning("Input script: the run ended before " + run_.script_->FileName() + ":" +
                           std::to_string(left->line) + " ran");
    }
  }
  if (!run_.cl_.uiDump.empty() && !Engine::InterfaceDump::Write(run_.cl_.uiDump))
    run_.failed_ = true;
  Engine::InterfaceDump::SetPopupLister(nullptr);
  Engine::Log::RemoveSink(logSink_);
}

}  // namespace Zorvan::GuitarGame
