#include "app/Run.h"

#include <iostream>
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

bool startScene(engine::SceneManager& scenes, const std::string& scene) {
  if (scene.empty()) return scenes.loadSceneNow(0);
  bool digits = scene.find_first_not_of("0123456789") == std::string::npos;
  return digits ? scenes.loadSceneNow(std::stoi(scene)) : scenes.loadSceneNow(scene);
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
  if (!startScene(scenes, options.scene)) return 1;

  int64_t frame = 0;
  while (!world.quitRequested() && (!options.frames || frame < *options.frames)) {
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
