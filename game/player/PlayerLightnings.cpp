#include "game/player/PlayerLightnings.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/player/Lightnings.h"

namespace {
// The emitter's own look; its particle effect is a renderer too, but is played, not switched.
engine::Renderer* lookOf(engine::GameObject& emitter) {
  for (auto* r : emitter.getComponents<engine::Renderer>())
    if (!dynamic_cast<engine::ParticleSystem*>(r)) return r;
  return nullptr;
}
}  // namespace

void PlayerLightnings::describe(engine::Fields& f) {
  f("lightnings", lightnings);
  f("time", time);
  f("buzzing", buzzing);
}

void PlayerLightnings::onEnable() {
  time = kAuraSeconds;
  switchEmitters(true);
}

void PlayerLightnings::onDisable() { switchEmitters(false); }

void PlayerLightnings::update() {
  time -= engine::Time::deltaTime();
  if (time <= 0) setEnabled(false);
}

void PlayerLightnings::switchEmitters(bool on) {
  for (auto& emitter : lightnings) {
    if (!emitter) continue;
    // The burst plays when the aura goes off too.
    if (auto* effect = emitter->getComponentInChildren<engine::ParticleSystem>(true))
      effect->play();
    if (auto* look = lookOf(*emitter)) look->setEnabled(on);
    if (auto* beams = emitter->getComponent<Lightnings>()) beams->setEnabled(on);
  }
  if (buzzing) {
    if (on)
      buzzing->play();
    else
      buzzing->stop();
  }
}
