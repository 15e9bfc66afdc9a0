#include "game/player/SheildHit.h"

#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/enemy/HitFlash.h"
#include "game/player/Heli.h"
#include "game/player/PlayerSheild.h"

void SheildHit::describe(engine::Fields& f) {
  f("useTextMessage", useTextMessage);
  f("textPrefab", textPrefab);
  f("damageFlash", damageFlash, engine::Required{});
}

// Taken when the bubble first wakes rather than at its first frame: a contact may reach a
// freshly raised bubble in the physics step before that frame.
void SheildHit::awake() {
  hitFlash = gameObject().getComponentInParent<HitFlash>();
  sheild = gameObject().getComponentInParent<PlayerSheild>();
}

void SheildHit::onTriggerEnter(engine::Collider& other) {
  // Each test stands on its own; only an enemy contact without the text ends the handling.
  if (!other.compareTag("Powerup") && hitFlash) hitFlash->hitColor = {0.1f, 0.025f, 0, 1};
  if (other.compareTag("Explosion") && hitFlash) hitFlash->emission = 1;
  if (other.compareTag("Bullet")) {
    if (hitFlash) hitFlash->emission = 1;
    engine::destroy(other.gameObject());
  }
  if (other.compareTag("Enemy")) {
    if (sheild) sheild->sheildTime -= kEnemyCost;
    if (damageFlash) {
      damageFlash->stop();
      damageFlash->play();
    }
    if (!useTextMessage) return;
    showOverload();
  }
  if ((other.gameObject().name == "BOSS" || other.compareTag("Plane")) && Heli::i)
    Heli::i->OnDeadExplode();
  if (other.compareTag("Ground") && sheild) sheild->sheildTime -= kGroundCost;
}

void SheildHit::showOverload() {
  if (!textPrefab) return;
  engine::GameObject& shown =
      engine::instantiate(*textPrefab, transform().position(), textPrefab->transform().rotation());
  if (auto* text = shown.getComponentInChildren<engine::TextMesh>()) {
    text->text = "OVERLOAD!";
    text->color = engine::Color(1, 0, 0, 1);
    text->fontSize = 100;
  }
}
