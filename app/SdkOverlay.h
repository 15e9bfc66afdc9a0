#pragma once
namespace engine {
class World;
}

namespace app {
// Draws the platform SDKs' full-screen layer (an ad with its countdown, the achievements or
// leaderboard screen) over everything else, in the window and in screenshots. While it is up
// the game is paused and the layer takes the input, as on a phone.
void installSdkOverlay(engine::World& world);
}  // namespace app
