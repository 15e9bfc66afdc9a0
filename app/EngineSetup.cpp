#include "app/EngineSetup.h"

#include "app/SdkOverlay.h"
#include "engine/app/AppValues.h"
#include "engine/app/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/EngineValues.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StaticFields.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/registry.h"
#include "game/services/Register.h"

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
  engine::registerClockAndSceneValues();
  engine::registerScreenAndApplicationValues();
  game::registerComponents();
}

namespace {
// The preferences reach the disk at every scene load, once the old scene has saved on its way
// out, and at quit.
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
  scenes.previousSceneGone.add(&flusher, &PrefsFlusher::Flush);
}

void stopEngineServices() {
  // A cloud commit asked for while quitting answers through the main loop: let it land. Its
  // longest chain, a quit in the first frame, is the sign-in, the open, the read and the
  // commit: four answers of half a second each.
  engine::services::finishPendingAnswers(std::chrono::seconds(5));
  engine::services::shutdown();
  engine::Prefs::save();
  engine::audio::shutdown();
}

}  // namespace app
