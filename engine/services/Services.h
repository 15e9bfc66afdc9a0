#pragma once
// The process's platform SDKs. On the desktop they are the local stand-ins, built on first
// use from the settings given beforehand. Main loop only.
#include <chrono>
#include <memory>
#include <optional>

#include "engine/services/AdSdk.h"
#include "engine/services/GameServicesSdk.h"
#include "engine/services/LocalAdSdk.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/Overlay.h"

namespace engine {
class World;
}

namespace engine::services {

AdSdk& ads();
GameServicesSdk& gameServices();

// Settings for the stand-in built at the next first use; an SDK already built keeps its own.
void configureAds(LocalAdSettings settings);
void configureGameServices(LocalGameServicesSettings settings);
// Runs the stand-ins built from now on by the world's unscaled clock instead of the wall
// clock: each frame moves their clock to the frame's time and hands over every answer that
// fell due, before the frame's delivered callbacks. A run then gives the same answers in the
// same frames on every machine (headless runs, scripted play).
void runOnEngineClock(World& world);
// Puts another SDK in place (tests with a fake); null goes back to the stand-in.
void installAds(std::unique_ptr<AdSdk> sdk);
void installGameServices(std::unique_ptr<GameServicesSdk> sdk);

// The stand-ins when they are the SDKs in use (built on first use), else null.
LocalAdSdk* localAds();
LocalGameServices* localGameServices();

// What the platform has over the game, if anything: an ad first, then a services screen.
std::optional<Overlay> currentOverlay();

// Blocks until every answer due now has been handed to the main loop (tests; shutdown).
void settle();
// Hands over answers for up to maxWait of the stand-ins' time (the wall clock, or the engine's
// clock stepped on by itself once the frames have stopped), running them as they come, until
// none is outstanding. For the way out of the game: a cloud commit asked for at quit still
// needs its answers to run. True when nothing is left.
bool finishPendingAnswers(std::chrono::milliseconds maxWait);
// Destroys the SDKs (their answer threads are joined); the next use builds new ones from the
// configured settings. The process state reset runs this.
void shutdown();
// shutdown(), default settings and the wall clock.
void reset();

}  // namespace engine::services
