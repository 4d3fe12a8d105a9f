// The `prefs` command line over a key-value store.
#include "app/PrefsCommand.h"

#include <filesystem>
#include <iostream>
#include <iterator>

namespace Zorvan::GuitarGame {
namespace {

// Runs one `prefs` subcommand against a key-value store, using only the streams passed in.
// RunPrefsCommand matches the word and its argument count together, and whatever matches no branch
// ends in Usage with exit code 2.
constexpr const char* USAGE =
    "usage: guitar-game prefs get KEY | set KEY (value on stdin) | delete-all | keys\n";

int Usage(std::ostream& err) {
  err << USAGE;
  return 2;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, Engine::KeyValueStore& store,
                    std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err);
  const std::string& command = args[0];

  if (command == "get" && args.size() == 2) {
    std::string value;
    const Engine::KeyValueStore::ReadStatus status = store.Read(args[1], value);
    if (status != Engine::KeyValueStore::ReadStatus::Found) {
      err << (status == Engine::KeyValueStore::ReadStatus::Absent ? "prefs: no key \""
                                                                  : "prefs: cannot read \"")
          << args[1] << "\"\n";
      return 1;
    }
    // Writing by length keeps zero bytes inside the value, which a C string would cut short.
    out.write(value.data(), static_cast<std::streamsize>(value.size()));
    // Flushing first makes a failed write show in the stream state, which decides the exit code.
    out.flush();
    return out ? 0 : 1;
  }

  if (command == "set" && args.size() == 2) {
    // Stream buffer iterators skip no whitespace, so a trailing newline on stdin becomes part of
    // the value; empty input stores an empty string.
    std::string value((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      err << "prefs: could not read the value from stdin\n";
      return 1;
    }
    // Save runs only after the change was accepted, and exit code 0 needs both.
    if (!store.SetString(args[1], value) || !store.Save()) {
      err << "prefs: could not store \"" << args[1] << "\"\n";
      return 1;
    }
    return 0;
  }

  if (command == "delete-all" && args.size() == 1) {
    if (!store.DeleteAll() || !store.Save()) {
      err << "prefs: could not delete the keys\n";
      return 1;
    }
    return 0;
  }

  if (command == "keys" && args.size() == 1) {
    for (const std::string& key : store.Keys()) out << key << '\n';
    out.flush();
    return out ? 0 : 1;
  }

  return Usage(err);
}

std::string DefaultStoreFile(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / "prefs.db").string();
}

}  // namespace Zorvan::GuitarGame
