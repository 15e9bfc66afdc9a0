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

namespace engine::services {

AdSdk& ads();
GameServicesSdk& gameServices();

// Settings for the stand-in built at the next first use; an SDK already built keeps its own.
void configureAds(LocalAdSettings settings);
void configureGameServices(LocalGameServicesSettings settings);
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
// Hands over answers for up to maxWait of wall-clock time, running them as they come, until
// none is outstanding. For the way out of the game: a cloud commit asked for at quit still
// needs its answers to run. True when nothing is left.
bool finishPendingAnswers(std::chrono::milliseconds maxWait);
// Destroys the SDKs (their answer threads are joined); the next use builds new ones from the
// configured settings. The process state reset runs this.
void shutdown();
// shutdown() and default settings.
void reset();

}  // namespace engine::services
