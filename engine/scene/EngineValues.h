#pragma once
// The engine clock's and the active scene's values for scripted play and inspection
// ("Time.timeScale", "Time.frameCount", "Scene.name"). Other modules add their own.
namespace engine {
// Adds them to StaticFields (again after StaticFields::clear()).
void registerClockAndSceneValues();
}  // namespace engine
