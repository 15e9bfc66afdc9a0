#include "engine/services/Services.h"

#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::services {

namespace {
struct Slots {
  LocalAdSettings adSettings;
  LocalGameServicesSettings gameSettings;
  std::unique_ptr<AdSdk> ads;
  std::unique_ptr<GameServicesSdk> games;
  // The engine's clock when the stand-ins run on it; null: the wall clock.
  std::shared_ptr<ManualClock> engineClock;
};
Slots& slots() {
  static Slots s;
  return s;
}
// A fresh process state starts with fresh SDKs (an initialised SDK is part of that state);
// the settings stay, since the executable configures them once from its command line.
ResetOnTest resetSdks([] { shutdown(); });
}  // namespace

AdSdk& ads() {
  auto& s = slots();
  if (!s.ads) {
    auto settings = s.adSettings;
    if (s.engineClock) settings.clock = s.engineClock;
    s.ads = std::make_unique<LocalAdSdk>(settings);
  }
  return *s.ads;
}

GameServicesSdk& gameServices() {
  auto& s = slots();
  if (!s.games) {
    auto settings = s.gameSettings;
    if (s.engineClock) settings.clock = s.engineClock;
    s.games = std::make_unique<LocalGameServices>(settings);
  }
  return *s.games;
}

void runOnEngineClock(World& world) {
  auto clock = std::make_shared<ManualClock>();
  slots().engineClock = clock;
  const double start = Time::unscaledTimeAsDouble();
  world.addSystem(Phase::PlatformEvents, [clock, start] {
    const auto now = std::chrono::duration_cast<SdkClock::Duration>(
        std::chrono::duration<double>(Time::unscaledTimeAsDouble() - start));
    const auto shown = clock->now().time_since_epoch();
    if (now > shown) clock->advance(now - shown);
    settle();
  });
}

void configureAds(LocalAdSettings settings) { slots().adSettings = std::move(settings); }
void configureGameServices(LocalGameServicesSettings settings) {
  slots().gameSettings = std::move(settings);
}

void installAds(std::unique_ptr<AdSdk> sdk) { slots().ads = std::move(sdk); }
void installGameServices(std::unique_ptr<GameServicesSdk> sdk) { slots().games = std::move(sdk); }

LocalAdSdk* localAds() { return dynamic_cast<LocalAdSdk*>(&ads()); }
LocalGameServices* localGameServices() { return dynamic_cast<LocalGameServices*>(&gameServices()); }

std::optional<Overlay> currentOverlay() {
  auto& s = slots();
  if (auto* source = dynamic_cast<OverlaySource*>(s.ads.get()))
    if (auto o = source->currentOverlay()) return o;
  if (auto* source = dynamic_cast<OverlaySource*>(s.games.get()))
    if (auto o = source->currentOverlay()) return o;
  return std::nullopt;
}

void settle() {
  auto& s = slots();
  if (auto* a = dynamic_cast<LocalAdSdk*>(s.ads.get())) a->settle();
  if (auto* g = dynamic_cast<LocalGameServices*>(s.games.get())) g->settle();
}

bool finishPendingAnswers(std::chrono::milliseconds maxWait) {
  auto& s = slots();
  auto* a = dynamic_cast<LocalAdSdk*>(s.ads.get());
  auto* g = dynamic_cast<LocalGameServices*>(s.games.get());
  // No frame moves the engine's clock any more: step it here, by a fixed amount each time.
  constexpr auto kEngineStep = std::chrono::milliseconds(10);
  auto waited = std::chrono::milliseconds(0);
  const auto deadline = std::chrono::steady_clock::now() + maxWait;
  for (;;) {
    settle();
    const int ran = mainThread::drain();
    const bool idle = (!a || a->pendingAnswers() == 0) && (!g || g->pendingAnswers() == 0);
    // An answer that ran may have asked for the next step (a commit after an open).
    if (idle && ran == 0) return true;
    if (s.engineClock) {
      if (waited >= maxWait) return false;
      s.engineClock->advance(kEngineStep);
      waited += kEngineStep;
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (!idle) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void shutdown() {
  auto& s = slots();
  s.ads.reset();
  s.games.reset();
}

void reset() {
  shutdown();
  slots().adSettings = {};
  slots().gameSettings = {};
  slots().engineClock.reset();
}

}  // namespace engine::services
