#include "app/Run.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/EngineSetup.h"
#include "app/HeadlessInput.h"
#include "app/ScriptRunner.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Validator.h"
#include "engine/storage/DataDir.h"

namespace app {

namespace {
// Headless runs advance this much per frame, so they are the same on every machine.
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

class QueuedInput final : public InputSink {
 public:
  explicit QueuedInput(HeadlessInput& queue) : queue_(queue) {}
  void pointerDown(int id, engine::vec2 p) override { queue_.pointerDown(id, p); }
  void pointerMove(int id, engine::vec2 p) override { queue_.pointerMove(id, p); }
  void pointerUp(int id, engine::vec2 p) override { queue_.pointerUp(id, p); }
  void setButton(std::string name, bool held) override { queue_.setButton(std::move(name), held); }

 private:
  HeadlessInput& queue_;
};

// The build index --scene names (an index or a name), or -1 when the build list lacks it.
// The options already refused indices past the int range.
int sceneIndexOf(const engine::SceneManager& scenes, const std::string& scene) {
  if (scene.empty()) return 0;
  if (scene.find_first_not_of("0123456789") != std::string::npos) return scenes.buildIndexOf(scene);
  const long index = std::strtol(scene.c_str(), nullptr, 10);
  return index < scenes.sceneCount() ? static_cast<int>(index) : -1;
}

// The frame is drawn by the end of the GUI passes; the capture goes there, whatever drives
// the frames (window, headless loop or script).
void scheduleScreenshot(engine::World& world, const Options& options) {
  if (options.screenshot.empty()) return;
  world.addSystem(engine::Phase::AfterGui,
                  [file = options.screenshot, at = options.screenshotFrame] {
                    if (engine::Time::frameCount() != at) return;
                    std::string error;
                    if (engine::writeScreenshot(file, error))
                      engine::log::info("Screenshot written to " + file);
                    else
                      engine::log::error("No screenshot: " + error);
                  });
}

int validate(engine::World& world, engine::SceneManager& scenes) {
  engine::LoadReport report = engine::Validator::run(world, scenes.buildList());
  for (auto& issue : report.issues()) std::cout << issue.text() << "\n";
  std::cout << (report.ok() ? "The game data is complete.\n"
                            : std::to_string(report.issues().size()) + " problem(s) found.\n");
  return report.ok() ? 0 : 1;
}
}  // namespace

int run(const Options& options) {
  engine::LaunchSettings& launch = engine::launchSettings();
  launch.headless = options.headless || !options.script.empty() || options.validate;
  launch.offline = options.offline;
  launch.dataDir = options.dataDir;
  launch.seed = options.seed.value_or(0);
  engine::Random::seed(launch.seed);

  if (!options.dataDir.empty()) engine::setDataDir(options.dataDir);
  try {
    registerAllComponents();
  } catch (const std::logic_error& e) {
    // A type registered twice is a mistake in the build, not in the player's data.
    std::cerr << "rotorlance: " << e.what() << "\n";
    return 70;
  }
  engine::World world;
  engine::SceneManager scenes(world);
  if (!scenes.loadBuildList()) return 1;
  startEngineServices(world, scenes, launch.headless, launch.offline);
  struct Stop {
    ~Stop() { stopEngineServices(); }
  } stopOnExit;

  if (options.validate) return validate(world, scenes);

  HeadlessInput input(world);
  scheduleScreenshot(world, options);
  if (!options.script.empty()) {
    QueuedInput sink(input);
    ScriptRunner runner(world, scenes, sink);
    ScriptOverrides overrides;
    if (!options.scene.empty()) overrides.scene = options.scene;
    overrides.seed = options.seed;
    int status = runner.runFile(options.script, overrides, std::cout, std::cerr);
    world.quit();
    return status;
  }

  std::unique_ptr<engine::PlatformBackend> platform;
  if (!launch.headless) {
    std::string why;
    platform = engine::createPlatform(engine::PlatformConfig{}, why);
    if (!platform) {
      engine::log::warning("The window is unavailable (" + why + "); running headless");
      launch.headless = true;
    }
  }
  const int sceneIndex = sceneIndexOf(scenes, options.scene);
  if (sceneIndex < 0) {
    std::cerr << "rotorlance: --scene " << options.scene << " is not in the build list\n";
    return 2;
  }
  if (!scenes.loadSceneNow(sceneIndex)) return 1;

  // A screenshot run ends with its picture unless it was told how long to run.
  std::optional<int64_t> lastFrame = options.frames;
  if (!lastFrame && !options.screenshot.empty()) lastFrame = options.screenshotFrame;
  int64_t frame = 0;
  while (!world.quitRequested() && (!lastFrame || frame < *lastFrame)) {
    if (platform) {
      if (!platform->pumpEvents()) break;
      world.frame(platform->frameSeconds());
      platform->present();
    } else {
      world.frame(kHeadlessFrameSeconds);
    }
    ++frame;
  }
  world.quit();
  return 0;
}

}  // namespace app
