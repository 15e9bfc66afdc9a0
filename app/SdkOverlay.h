#pragma once
namespace engine {
class World;
}

namespace app {
// Draws the platform SDKs' full-screen layer (an ad with its countdown, the achievements or
// leaderboard screen) over everything else, in the window and in screenshots.
void installSdkOverlay(engine::World& world);
}  // namespace app
