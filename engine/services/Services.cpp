#include "engine/services/Services.h"

#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"

namespace engine::services {

namespace {
struct Slots {
  LocalAdSettings adSettings;
  LocalGameServicesSettings gameSettings;
  std::unique_ptr<AdSdk> ads;
  std::unique_ptr<GameServicesSdk> games;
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
  if (!s.ads) s.ads = std::make_unique<LocalAdSdk>(s.adSettings);
  return *s.ads;
}

GameServicesSdk& gameServices() {
  auto& s = slots();
  if (!s.games) s.games = std::make_unique<LocalGameServices>(s.gameSettings);
  return *s.games;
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
  const auto deadline = std::chrono::steady_clock::now() + maxWait;
  for (;;) {
    settle();
    const int ran = mainThread::drain();
    const bool idle = (!a || a->pendingAnswers() == 0) && (!g || g->pendingAnswers() == 0);
    // An answer that ran may have asked for the next step (a commit after an open).
    if (idle && ran == 0) return true;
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
}

}  // namespace engine::services
