#pragma once
// Wires the engine modules together for the executable: component types, loader hooks,
// audio, storage flushes. Each module stands alone; this is the one place they meet.
namespace engine {
class World;
class SceneManager;
}  // namespace engine

namespace app {
// Before the world exists: registers every engine and game component type.
void registerAllComponents();
// Once the world and its scene manager exist.
void startEngineServices(engine::World& world, engine::SceneManager& scenes, bool headless,
                         bool offline);
// Before the world goes away: flushes the preferences and stops the audio device.
void stopEngineServices();
}  // namespace app
