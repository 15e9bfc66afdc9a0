/*
 * Counts chained kills through the component's own enabled state. Enabling it books one kill,
 * refills the time window and adds the bonus to the score; update then shows the multiplier and
 * runs the window down. When the window is spent, ResetCombo clears the chain and disables the
 * component until the next kill.
 */
#include "game/enemy/Combo.h"

#include "engine/core/Time.h"
#include "engine/storage/Config.h"
#include "game/flow/GameManager.h"
#include "game/services/GPGManager.h"

struct ComboStatics {
  static void reset() {
    Combo::i.reset();
    Combo::Countdown = 0;
  }
};

namespace {
engine::ResetOnTest resetComboStatics([] { ComboStatics::reset(); });

// "+250", "x3". Built by appending: g++ 12 warns falsely (-Wrestrict) on "+" + to_string(n).
std::string labelled(int n, char sign) {
  std::string s(1, sign);
  s += std::to_string(n);
  return s;
}
}  // namespace

void Combo::describe(engine::Fields& f) {
  f("backgroundGraphic", backgroundGraphic);
  f("ComboMultiplier", ComboMultiplier);
}

// The bonus is for one kill, not the whole chain: kills 2, 3 and 4 pay 250 each, 750 together.
int Combo::Bonus(int m) {
  if (m < 2) return 0;
  if (m < 5) return 250;
  if (m < 10) return 500;
  if (m < 15) return 1000;
  if (m < 20) return 2000;
  if (m < 30) return 5000;
  return 10000;
}

void Combo::awake() {
  i = this;
  combo = gameObject().getComponent<engine::Text>();
  if (transform().childCount() > 0)
    text = transform().child(0)->gameObject().getComponent<engine::Text>();
  achievementId_ = engine::Config::text("gameServices.achievements.combo");
}

// One kill counted.
void Combo::onEnable() {
  // Refills the window to its full length; time left over from the previous kill is not added.
  Countdown = ComboTimer;
  const int m = ++ComboMultiplier;
  if (m == 1) return;
  const int bonus = Bonus(m);
  GameManager::score += bonus;
  if (text) {
    text->text = labelled(bonus, '+');
    // Longer chains show it already.
    if (m <= 4) text->setEnabled(true);
  }
  if (m >= kAchievementChain && GPGManager::i) GPGManager::i->UnlockAchievement(achievementId_);
  if (ComboMultiplier > 1 && backgroundGraphic) backgroundGraphic->setActive(true);
}

// This also runs in the middle of each kill step, just before onEnable counts, so it must leave
// ComboMultiplier alone or no chain could grow.
void Combo::onDisable() {
  if (backgroundGraphic) backgroundGraphic->setActive(false);
}

// The enable step at creation counted a chain of one; this leaves the combo idle.
void Combo::start() { ResetCombo(); }

void Combo::update() {
  if (combo) {
    if (ComboMultiplier > 1) {
      combo->setEnabled(true);
      // Rebuilds the string only when the number changes; the initial -1 matches no chain, so the
      // first one is written.
      if (shownMultiplier_ != ComboMultiplier) {
        shownMultiplier_ = ComboMultiplier;
        combo->text = labelled(ComboMultiplier, 'x');
      }
    } else {
      combo->setEnabled(false);
    }
  }
  // The frame that takes Countdown to zero or below keeps the chain; the reset comes with the next
  // update.
  if (Countdown > 0)
    Countdown -= engine::Time::deltaTime();
  else
    ResetCombo();
}

void Combo::ResetCombo() {
  setEnabled(false);
  // The next enable then counts a chain of one, which pays nothing.
  ComboMultiplier = 0;
  if (combo) combo->setEnabled(false);
  if (text) text->setEnabled(false);
}
