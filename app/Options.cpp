#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Rotorlance: a helicopter shoot-'em-up.", "rotorlance"};
  cli.footer(
      "Stored progress: rotorlance prefs list|get KEY|set KEY VALUE (see rotorlance prefs --help)");
  cli.add_flag("--headless", out.headless, "Run the frames without a window or audio device");
  int64_t frames = 0;
  auto* framesOpt =
      cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  uint64_t seed = 0;
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the run's random numbers");
  cli.add_option("--data-dir", out.dataDir, "Folder of the stored progress");
  cli.add_option("--scene", out.scene, "Start in this scene (build-list name or index)");
  cli.add_option("--script", out.script,
                 "Run scripted play from FILE headless and print a JSON report")
      ->check(CLI::ExistingFile);
  cli.add_flag("--validate", out.validate,
               "Load every scene and prefab of the build list and report what is missing");
  auto* shot = cli.add_option("--screenshot", out.screenshot, "Write a PNG of one frame to FILE");
  cli.add_option("--at-frame", out.screenshotFrame, "The frame --screenshot captures (default 1)")
      ->needs(shot)
      ->check(CLI::PositiveNumber);
  cli.add_flag("--offline", out.offline, "Behave as if there were no network");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (framesOpt->count()) out.frames = frames;
  if (seedOpt->count()) out.seed = seed;
  return std::nullopt;
}

}  // namespace app
