/*
 * Keeps the helicopter's health and turns contacts into damage, effects and death. awake() finds
 * the bar, the overlay and the neighbouring components; onEnable() and start() fill the health and
 * set the thresholds. onTriggerEnter() sorts contacts by tag: projectiles go through
 * ApplyDamage(), and at zero health OnDeath() leaves a falling wreck, while the ground or a fatal
 * ramming leads to OnDeadExplode(), which destroys the object. onDestroy() then reports the loss
 * to the level and the action buttons. Two small behaviours at the end set a light and move a
 * floor marker.
 */
#include "game/player/Heli.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Config.h"
#include "game/camera/ExplodeShake.h"
#include "game/enemy/HitFlash.h"
#include "game/enemy/PlayerDamageMultiplier.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerActionButton.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/ToggleShooting.h"
#include "game/projectiles/ProjectileBase.h"
#include "game/services/GPGManager.h"

namespace {
using engine::Color;

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kOpaqueRed{1, 0, 0, 1};

void play(const engine::Ref<engine::ParticleSystem>& p) {
  if (p) p->play();
}
void stop(const engine::Ref<engine::ParticleSystem>& p) {
  if (p) p->stop();
}

engine::GameObject* mainCamera() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? &camera->gameObject() : nullptr;
}
}  // namespace

void Heli::describe(engine::Fields& f) {
  f("HeliParticles", HeliParticles);
  f("m_CurrentHealth", m_CurrentHealth);
  f("m_MaxHealth", m_MaxHealth);
  f("healthSlider", healthSlider);
  f("m_ZeroHealthColor", m_ZeroHealthColor);
  f("m_FullHealthColor", m_FullHealthColor);
  f("screenFlashColor", screenFlashColor);
  f("flashSpeed", flashSpeed);
  f("m_ExplosionPrefab", m_ExplosionPrefab);
  f("deadSpinSpeed", deadSpinSpeed);
  f("dead", dead);
  f("damageImage", damageImage);
  f("m_FillImage", m_FillImage);
  f("half", half);
  f("fifth", fifth);
  f("damaged", damaged);
}

void Heli::operations(engine::Operations<Heli>& ops) {
  ops("SetHealthUI", &Heli::SetHealthUI);
  ops("OnDeadExplode", &Heli::OnDeadExplode);
}

// The bar's maximum takes precedence over the field. onEnable() copies the field into the bar, so
// the two agree until something else changes the bar.
float Heli::MaxHealth() const { return healthSlider ? healthSlider->maxValue() : m_MaxHealth; }

void Heli::awake() {
  i = this;
  if (engine::GameObject* bar = engine::find("PlayerHealthSlider")) {
    healthSlider = bar->getComponent<engine::Slider>();
    m_FillImage = bar->getComponentInChildren<engine::Image>();
  }
  if (engine::GameObject* overlay = engine::find("DamageImage"))
    damageImage = overlay->getComponent<engine::Image>();

  engine::GameObject& self = gameObject();
  shooting = self.getComponent<ToggleShooting>();
  hitflash = self.getComponent<HitFlash>();
  rb = self.getComponent<engine::Rigidbody>();
  // The list is read by position: entry 0 becomes playSmoke, entry 1 playFire, and so on, so
  // reordering HeliParticles swaps the effects. A shorter list leaves the remaining slots
  // untouched.
  engine::Ref<engine::ParticleSystem>* slots[ParticleCount] = {
      &playSmoke, &playFire, &flash, &deathFire, &ps, &shellsR, &shellsL};
  for (size_t n = 0; n < ParticleCount && n < HeliParticles.size(); ++n)
    *slots[n] = HeliParticles[n];
  if (engine::GameObject* camera = mainCamera()) explShake = camera->getComponent<ExplodeShake>();
  rammingAchievement_ = engine::Config::text("gameServices.achievements.ramming");
}

void Heli::onEnable() {
  // Must come before MaxHealth() is read, which returns the bar's maximum; otherwise health would
  // be filled to the bar's earlier range.
  if (healthSlider) healthSlider->setMaxValue(m_MaxHealth);
  m_CurrentHealth = MaxHealth();
  invoke("SetHealthUI", 0.5f);
}

void Heli::start() {
  for (PlayerActionButton* button : engine::World::get().findObjectsOfType<PlayerActionButton>())
    button->onHeliSpawn.raise();
  dead = false;
  m_CurrentHealth = MaxHealth();
  if (damageImage) damageImage->color = kClear;
  stop(playSmoke);
  stop(playFire);
  stop(deathFire);
  // Fixed from here on, whatever later happens to the bar.
  half = 0.5f * MaxHealth();
  // With a maximum of 200, smoke starts at 100 and fire at this threshold of 50, a quarter.
  fifth = 0.25f * MaxHealth();
}

void Heli::SetHealthUI() {
  if (healthSlider) healthSlider->setValue(m_CurrentHealth);
  // The share of health left picks the colour: 50 of 200 lies a quarter of the way from the
  // zero-health colour to the full one.
  if (m_FillImage)
    m_FillImage->color =
        Color::lerp(m_ZeroHealthColor, m_FullHealthColor, m_CurrentHealth / MaxHealth());
}

void Heli::update() {
  SetHealthUI();
  // A health pickup clears the smoke and the fire.
  if (m_CurrentHealth > half) stop(playSmoke);
  if (m_CurrentHealth > fifth) stop(playFire);
  if (m_CurrentHealth > MaxHealth()) m_CurrentHealth = MaxHealth();

  const float dt = engine::Time::deltaTime();
  // The early return skips the overlay fade, so the tint OnDeath() gave the screen stays. The spin
  // rate grows by 100 for every second of falling.
  if (dead) {
    damaged = false;
    deadSpinSpeed += 100 * dt;
    transform().rotate(engine::math::kUp, deadSpinSpeed * dt, engine::Space::Self);
    return;
  }
  // A hit since the last update shows the full flash colour for one frame. After that, each frame
  // removes a flashSpeed * dt share of what is left, so the fade slows as it nears clear.
  if (damageImage) {
    if (damaged)
      damageImage->color = screenFlashColor;
    else
      damageImage->color = Color::lerp(damageImage->color, kClear, flashSpeed * dt);
  }
  damaged = false;
}

void Heli::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& toucher = other.gameObject();
  if (other.compareTag("Explosion")) {
    if (hitflash) hitflash->emission = 1;
    ApplyDamage(other);
  } else if (other.compareTag("Bullet") || other.compareTag("Drone")) {
    if (hitflash) hitflash->emission = 1;
    // A shot without the damage contract costs nothing and is left alone.
    if (!toucher.getComponent<ProjectileBase>()) return;
    ApplyDamage(other);
    // Bullets and drones are used up by the hit. An "Explosion" takes the same damage path but is
    // not destroyed here.
    engine::destroy(toucher);
  } else if (other.compareTag("Enemy")) {
    auto* ramming = toucher.getComponent<PlayerDamageMultiplier>();
    if (!ramming) return;
    if (hitflash) hitflash->emission = 1;
    // Ramming costs a share of the maximum, not a fixed amount: a dmgMult of 0.25 with a maximum
    // of 200 takes 50.
    m_CurrentHealth -= ramming->dmgMult * MaxHealth();
    SetHealthUI();
    if (GPGManager::i) GPGManager::i->IncrementAchievement(rammingAchievement_);
    // A fatal ramming explodes at once, without the falling wreck that a fatal shot leaves.
    if (m_CurrentHealth <= 0) OnDeadExplode();
  } else if (other.compareTag("Ground")) {
    // This also finishes a helicopter that was shot down: OnDeath() lets it fall, and the ground
    // ends it.
    OnDeadExplode();
  } else if (other.compareTag("Finish")) {
    // From here nothing touches the helicopter until it is replaced.
    if (auto* own = gameObject().getComponent<engine::Collider>()) own->setEnabled(false);
    if (FloorIndicatorBehaviour::i) FloorIndicatorBehaviour::i->gameObject().setActive(false);
  }
}

void Heli::ApplyDamage(engine::Collider& other) {
  auto* projectile = other.gameObject().getComponent<ProjectileBase>();
  if (!projectile) return;
  damaged = true;
  m_CurrentHealth -= projectile->Damage;
  SetHealthUI();
  const float h = m_CurrentHealth;
  // The checks are independent, so one heavy hit can start several effects. With a maximum of 200,
  // falling from 120 to 45 plays smoke, fire and the flash, as 45 lies between 41.7 and 50.
  if (h <= half) play(playSmoke);
  if (h <= fifth) play(playFire);
  // Between about 20.8 % and 25 % of the maximum.
  if (h <= fifth && h >= fifth / 1.2f) play(flash);
  // Every hit on the falling wreck comes here too.
  if (h <= 0) OnDeath();
}

void Heli::OnDeath() {
  dead = true;
  if (auto* aura = gameObject().getComponent<PlayerLightnings>()) aura->setEnabled(false);
  if (damageImage)
    damageImage->color = Color::lerp(damageImage->color, kOpaqueRed, engine::Time::deltaTime());
  if (shooting) shooting->ToggleComponents(false);
  if (rb) {
    // The physics takes over and the wreck falls.
    rb->setIsKinematic(false);
    rb->setDetectCollisions(true);
  }
  stop(shellsR);
  stop(shellsL);
  play(deathFire);
  // OnDeath() can run again for the same wreck, so both effects are tested before they are
  // destroyed.
  if (flash) engine::destroy(*flash);
  if (ps) engine::destroy(*ps);
  if (hitflash) hitflash->hitColor = Color{0, 0, 0, 1};
  immortal = 0;
}

void Heli::OnDeadExplode() {
  m_CurrentHealth = 0;
  if (healthSlider) healthSlider->setValue(0);
  // Takes effect at the end of the frame; the steps below still read the position.
  engine::destroy(gameObject());
  if (explShake) {
    // Switching it off first makes the enabling count even when the shake is already on.
    explShake->setEnabled(false);
    explShake->setEnabled(true);
  }
  const engine::vec3 here = transform().position();
  if (!m_ExplosionPrefab.empty() && m_ExplosionPrefab[0])
    m_ExplosionParticles = &engine::instantiate(*m_ExplosionPrefab[0]);
  if (m_ExplosionPrefab.size() > 1 && m_ExplosionPrefab[1])
    engine::instantiate(*m_ExplosionPrefab[1], here, engine::math::euler(-90, 0, 0));
  // The first prefab is created without a position and moved here, while the second was created on
  // the spot.
  if (m_ExplosionParticles) m_ExplosionParticles->transform().setPosition(here);
  if (damageImage) damageImage->color = Color{1, 0, 0, 0.75f};
}

void Heli::onDestroy() {
  engine::World& world = engine::World::get();
  // Scene unloads and the application's quit are no deaths.
  if (!world.activeScene().isLoaded || world.isQuitting()) return;
  if (GameManager::i) {
    // Listeners run before the count goes up, so they still see the number of deaths without this
    // one.
    GameManager::i->onHeliDead.raise();
    GameManager::i->deaths += 1;
  }
  for (PlayerActionButton* button : world.findObjectsOfType<PlayerActionButton>())
    button->onHeliDead.raise();
}

void HeliLightToggle::start() {
  // Without a sun the template's own setting stands.
  if (!engine::find("Sun")) return;
  auto* light = gameObject().getComponent<engine::Light>();
  auto* level = engine::World::get().findObjectOfType<LevelManager>();
  // The level's setting decides; with no LevelManager in the scene the light stays as it is.
  if (light && level) light->setEnabled(level->heliSpotLightOn);
}

void FloorIndicatorBehaviour::update() {
  engine::Transform& t = transform();
  if (Heli::i) {
    const engine::vec3 heli = Heli::i->transform().position();
    // The marker keeps a fixed height and trails by 60 on z: a helicopter at (10, 5, 100) puts it
    // at (10, -25, 40).
    t.setPosition({heli.x, -25, heli.z - 60});
    return;
  }
  engine::GameObject* camera = mainCamera();
  // With no helicopter the marker slides towards the camera's x and keeps its z. Without a camera
  // its own x is the target, so only the height can change.
  const float cameraX = camera ? camera->transform().position().x : t.position().x;
  // A fixed distance per frame, whatever the frame rate.
  t.setPosition(engine::math::moveTowards(t.position(), {cameraX, -25, t.position().z},
                                          100 * engine::Time::fixedDeltaTime()));
}
