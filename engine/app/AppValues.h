#pragma once
// The screen's and the application's values for scripted play and inspection
// ("Screen.width", "Screen.height", "Application.targetFrameRate").
namespace engine {
// Adds them to StaticFields (again after StaticFields::clear()).
void registerScreenAndApplicationValues();
}  // namespace engine
