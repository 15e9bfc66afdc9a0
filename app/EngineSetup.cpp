#include "app/EngineSetup.h"

#include "app/SdkOverlay.h"

#include "engine/app/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDir.h"
#include "game/services/Register.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StaticFields.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/registry.h"

namespace app {

void registerAllComponents() {
  engine::registerUiComponents();
  engine::registerPhysicsComponents();
  engine::registerAudioComponents();
  engine::registerRenderComponents();
  engine::setRectTransformFactory([] { return std::make_unique<engine::RectTransform>(); });
  // Scripted taps aim at the centre of a UI element named by its path.
  engine::StaticFields::setUiLocator(
      [](engine::GameObject& obj) { return engine::ui::screenCenter(obj); });
  // The UI lays out on the screen the platform reports, so a resized window or a scripted
  // screen size moves the anchored controls with it.
  engine::ui::setScreenSizeSource(
      [] { return engine::vec2(engine::Screen::width(), engine::Screen::height()); });
  auto sizeSetter = [](bool width) {
    return [width](const engine::Json& v) {
      if (!v.is_number_integer() || v.get<int>() <= 0) return false;
      int w = width ? v.get<int>() : engine::Screen::width();
      int h = width ? engine::Screen::height() : v.get<int>();
      engine::Screen::platformSetSize(w, h, engine::Screen::fullScreen());
      return true;
    };
  };
  engine::StaticFields::addValue(
      "Screen.width", [] { return engine::Json(engine::Screen::width()); }, sizeSetter(true));
  engine::StaticFields::addValue(
      "Screen.height", [] { return engine::Json(engine::Screen::height()); }, sizeSetter(false));
  game::registerComponents();
}

namespace {
// The preferences reach the disk at every scene load and at quit.
struct PrefsFlusher {
  void Flush() { engine::Prefs::save(); }
};
PrefsFlusher flusher;
}  // namespace

void startEngineServices(engine::World& world, engine::SceneManager& scenes, bool headless,
                         bool offline) {
  installSdkOverlay(world);
  engine::audio::initialize(headless);
  configureServiceStandIns(engine::dataDir(), offline);
  // Without a window nothing waits on the wall clock: one seed gives one run.
  if (headless) engine::services::runOnEngineClock(world);
  scenes.aboutToLoad.add(&flusher, &PrefsFlusher::Flush);
}

void stopEngineServices() {
  // A cloud commit asked for while quitting answers through the main loop: let it land.
  engine::services::finishPendingAnswers(std::chrono::seconds(2));
  engine::services::shutdown();
  engine::Prefs::save();
  engine::audio::shutdown();
}

}  // namespace app
