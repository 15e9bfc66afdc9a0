/*
 * Turns the command line into an Options value, or into an exit status when the program should not
 * go on. CLI11 writes flags and texts straight into out, while numbers are collected as strings
 * and converted after the parse. When a status is returned, out may already be partly filled.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>

namespace app {

namespace {
// A whole decimal number in [lowest, highest]: digits only, no sign, no spaces.
template <class N>
std::optional<N> wholeNumber(const std::string& text, N lowest, N highest) {
  // This test comes before from_chars, which would accept a leading minus for a signed type.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  N n{};
  // Overflow is reported as an error, not wrapped: for an int, "2147483648" ends as nullopt.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < lowest || n > highest)
    return std::nullopt;
  return n;
}

int refuse(const std::string& message) {
  std::cerr << "rotorlance: " << message << "\n";
  return 2;
}
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Rotorlance: a helicopter shoot-'em-up.", "rotorlance"};
  cli.footer(
      "Stored progress: rotorlance prefs list|get KEY|set KEY VALUE (see rotorlance prefs --help)");
  cli.add_flag("--headless", out.headless, "Run the frames without a window or audio device");
  // Numbers are read as text and checked here, so a wrong one gets a plain message.
  std::string frames, seed, atFrame;
  auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the run's random numbers");
  auto* dataDirOpt = cli.add_option("--data-dir", out.dataDir, "Folder of the stored progress");
  cli.add_option("--scene", out.scene, "Start in this scene (build-list name or index)");
  cli.add_option("--script", out.script,
                 "Run scripted play from FILE headless and print a JSON report")
      ->check(CLI::ExistingFile);
  cli.add_flag("--validate", out.validate,
               "Load every scene and prefab of the build list and report what is missing");
  auto* shot = cli.add_option("--screenshot", out.screenshot, "Write a PNG of one frame to FILE");
  auto* atFrameOpt = cli.add_option("--at-frame", atFrame,
                                    "The frame --screenshot captures (default 1); without "
                                    "--frames the run stops after it")
                         ->needs(shot);
  cli.add_flag("--offline", out.offline, "Behave as if there were no network");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // cli.exit prints the help or the error and gives 0 for --help; CLI11's own nonzero codes are
    // folded into 2.
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  constexpr auto kMostFrames = std::numeric_limits<int64_t>::max();
  // count() tells an absent option from one with an empty text: the first leaves out.frames unset,
  // the second reaches wholeNumber and is refused.
  if (framesOpt->count()) {
    out.frames = wholeNumber<int64_t>(frames, 0, kMostFrames);
    if (!out.frames)
      return refuse("--frames takes a whole number of frames from 0 to " +
                    std::to_string(kMostFrames) + ", not \"" + frames + "\"");
  }
  if (seedOpt->count()) {
    out.seed = wholeNumber<uint64_t>(seed, 0, std::numeric_limits<uint64_t>::max());
    if (!out.seed)
      return refuse("--seed takes a whole number from 0 to " +
                    std::to_string(std::numeric_limits<uint64_t>::max()) + ", not \"" + seed +
                    "\"");
  }
  if (atFrameOpt->count()) {
    auto at = wholeNumber<int64_t>(atFrame, 1, kMostFrames);
    if (!at)
      return refuse("--at-frame takes a frame number from 1 to " + std::to_string(kMostFrames) +
                    ", not \"" + atFrame + "\"");
    out.screenshotFrame = *at;
  }
  // An empty folder name would quietly mean the player's real saves.
  if (dataDirOpt->count() && out.dataDir.empty()) return refuse("--data-dir needs a folder");
  // An all-digit scene is an index, and one past the int range is refused before later code
  // converts it. "2" passes; a name such as "Level2" skips this test, and the build list is not
  // consulted yet.
  if (!out.scene.empty() && out.scene.find_first_not_of("0123456789") == std::string::npos &&
      !wholeNumber<int>(out.scene, 0, std::numeric_limits<int>::max()))
    return refuse("--scene " + out.scene + " is not in the build list");
  return std::nullopt;
}

}  // namespace app
