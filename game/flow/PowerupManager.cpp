/*
 * Moves a pickup each frame and, on contact with the player, turns it into one bonus on the
 * GameManager counters or on the helicopter itself. onTriggerEnter fetches the helicopter's parts,
 * checks that it is alive and lets give() decide; a refused pickup stays in place for a later
 * contact. The level-end bonus goes on to endLevel, which starts the landing and settles score and
 * achievement. onDestroy leaves a particle effect behind, whether the pickup was taken or timed
 * out.
 */
#include "game/flow/PowerupManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Config.h"
#include "game/enemy/HitFlash.h"
#include "game/flow/GameManager.h"
#include "game/player/Heli.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ToggleShooting.h"
#include "game/services/GPGManager.h"

namespace {
// Levels finished in a row without a death that unlock the streak achievement.
constexpr int kStreakForAchievement = 5;

}  // namespace

void PowerupManager::describe(engine::Fields& f) {
  f("powerupType", powerupType);
  f("lifetime", lifetime);
  f("hopSpeed", hopSpeed);
  f("liftSpeed", liftSpeed);
  f("addMissiles", addMissiles);
  f("addAirstrike", addAirstrike);
  f("addSheild", addSheild);
  f("rotSpeed", rotSpeed);
  f("particles", particles);
  f("apQuit", apQuit);
  f("hitFlash", hitFlash);
  f("pmov", pmov);
  f("ts", ts);
}

// Runs at start and again on each contact, so a helicopter that was missing or has been replaced
// since the start is found too.
bool PowerupManager::takeHelicopter() {
  if (!Heli::i) return false;
  engine::GameObject& heli = Heli::i->gameObject();
  hitFlash = heli.getComponent<HitFlash>();
  pmov = heli.getComponent<PlayerMovement>();
  ts = heli.getComponent<ToggleShooting>();
  // The engine keeps the earliest of several timed destructions, so a later contact never
  // postpones the end.
  engine::destroy(gameObject(), lifetime);
  return true;
}

void PowerupManager::start() { takeHelicopter(); }

void PowerupManager::update() {
  engine::Transform& t = transform();
  const float dt = engine::Time::deltaTime();
  t.rotate(rotSpeed * dt, engine::Space::Self);
  t.translate({0, liftSpeed * dt, 0}, engine::Space::Self);
  engine::vec3 p = t.position();
  // Below 0 the pickup climbs by liftSpeed; from 0 on, the clock sets the height outright. With
  // hopSpeed 2 it rises from 0 to 2 and sinks back within 4 seconds.
  if (p.y >= 0) {
    // A template without a bob height rests at 0 instead of bobbing by an undefined amount.
    p.y = hopSpeed > 0 ? engine::math::pingPong(engine::Time::time(), hopSpeed) : 0;
    t.setPosition(p);
  }
}

void PowerupManager::onTriggerEnter(engine::Collider& other) {
  takeHelicopter();
  // Both outcomes in give() write to hitFlash, so a helicopter without one gets no bonus.
  if (!hitFlash || !other.compareTag("Player")) return;
  if (!Heli::i || Heli::i->dead) return;
  if (give()) engine::destroy(gameObject());
}

// Relies on onTriggerEnter having checked Heli::i and hitFlash.
bool PowerupManager::give() {
  Heli& heli = *Heli::i;
  auto accept = [this](engine::Color color) {
    hitFlash->hitColor = color;
    hitFlash->emission = 1;
    return true;
  };
  // Sets the colour but leaves emission as it is, and the false result keeps the pickup alive.
  auto refuse = [this](engine::Color color) {
    hitFlash->hitColor = color;
    return false;
  };
  switch (powerupType) {
    case PowerupType::Add10000:
      GameManager::score += 10000;
      return accept({1, 0.1f, 0, 1});
    case PowerupType::Add5k:
      GameManager::score += 5000;
      return accept({1, 0.135f, 0.5f, 1});
    case PowerupType::AddMissiles:
      // The limit decides whether the pickup is taken, not where the count ends: 49 plus the
      // default 20 gives 69, while 50 is refused.
      if (GameManager::missilesAmount >= 50) return refuse({0, 1, 1, 1});
      GameManager::missilesAmount += addMissiles;
      return accept({0, 1, 1, 1});
    case PowerupType::AddAirstrike:
      if (GameManager::specialAmount >= 2) return refuse({1, 0.92156863f, 0.015686275f, 1});
      GameManager::specialAmount += addAirstrike;
      return accept({1, 0.92156863f, 0.015686275f, 1});
    case PowerupType::AddHealth: {
      const float maximum = heli.MaxHealth();
      if (heli.m_CurrentHealth >= maximum) return refuse({0, 1, 0, 1});
      heli.m_CurrentHealth += 0.5f * maximum;
      return accept({0, 1, 0, 1});
    }
    case PowerupType::AddSheild:
      if (GameManager::sheildAmount >= 2) return refuse({1, 0.25f, 0, 1});
      GameManager::sheildAmount += addSheild;
      return accept({1, 0.25f, 0, 1});
    case PowerupType::Electro:
      if (auto* aura = heli.gameObject().getComponent<PlayerLightnings>()) {
        aura->setEnabled(true);
        // A second pickup sets the time back to 10 instead of adding to what is left.
        aura->time = 10;
      }
      return accept({0, 1, 1, 1});
    case PowerupType::EndLevel:
      // Called for the flash alone; its result is not needed because this case returns true
      // itself.
      accept({0, 1, 1, 1});
      endLevel();
      return true;
    case PowerupType::none:
    default:
      // A pickup left at none is refused on each contact and goes when its lifetime ends.
      return refuse({1, 0, 0, 1});
  }
}

void PowerupManager::endLevel() {
  engine::GameObject& heli = Heli::i->gameObject();
  if (auto* aura = heli.getComponent<PlayerLightnings>()) aura->setEnabled(false);
  if (auto* body = heli.getComponent<engine::Collider>()) body->setEnabled(false);
  if (pmov) {
    pmov->joyReset = true;
    pmov->isLanding = true;
    engine::GameObject* helipad = engine::find("Helipad");
    pmov->finish = helipad ? &helipad->transform() : nullptr;
    if (pmov->finish && pmov->finish->childCount() > 0)
      pmov->finish->child(0)->gameObject().setActive(false);
  }
  if (ts) ts->ToggleComponents(false);
  if (GameManager::i) {
    GameManager::i->isLevelComplete = true;
    if (GameManager::i->EndStats) GameManager::i->EndStats->setActive(true);
  }
  // Added before the report, so highScore already holds this level's score when ReportScore runs.
  GameManager::highScore += GameManager::score;
  if (GPGManager::i) GPGManager::i->ReportScore();
  // A level finished with no deaths adds one to the streak. From 5 on, each further level end
  // requests the unlock again.
  if (GameManager::i && GameManager::i->deaths == 0) Heli::immortal += 1;
  if (Heli::immortal >= kStreakForAchievement && GPGManager::i)
    GPGManager::i->UnlockAchievement(engine::Config::text("gameServices.achievements.streak"));
}

void PowerupManager::onDestroy() {
  engine::World& world = engine::World::get();
  // No effect is created while the game quits or the scene unloads, as nothing would be left to
  // own it.
  if (apQuit || world.isQuitting() || !particles || !world.activeScene().isLoaded) return;
  // The effect is an object of its own, so it outlives the pickup and is removed after the
  // particle system's duration.
  engine::GameObject& effect =
      engine::instantiate(particles->gameObject(), transform().position(), engine::math::kIdentity);
  engine::destroy(effect, particles->duration);
}
