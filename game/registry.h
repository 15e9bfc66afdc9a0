#pragma once

namespace game {
// Registers every game component type with the engine's registry, so scene data can name them.
void registerComponents();
}  // namespace game
