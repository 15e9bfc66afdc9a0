#pragma once
// The command line of the rotorlance executable.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;  // stop after this many frames
  std::optional<uint64_t> seed;
  std::string dataDir;  // empty: the default data folder
  std::string scene;    // a build-list name or index; empty: index 0
  std::string script;   // scripted play file
  bool validate = false;
  std::string screenshot;
  int64_t screenshotFrame = 1;
  bool offline = false;
};

// Nullopt when the program should run; otherwise the exit status (after --help, or a bad
// command line, with the message already printed).
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
