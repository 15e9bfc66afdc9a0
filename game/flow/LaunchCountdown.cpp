/*
 * Counts down from delay frame by frame, rewriting the notice once per whole second, and ends by
 * enabling the rocket component a single time. The notice is looked up once in start and then
 * shared by the countdown, the launch message and the cleanup.
 */
#include "game/flow/LaunchCountdown.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/flow/RocketLaunch.h"

void LaunchCountdown::describe(engine::Fields& f) {
  f("delay", delay);
  f("remaining", remaining);
  f("launched", launched);
  f("rocket", rocket);
  f("unit", unit);
  f("noticePath", noticePath);
  f("countdownText", countdownText);
  f("launchedText", launchedText);
}

void LaunchCountdown::start() {
  remaining = delay;
  notice_ = engine::World::get().findByPath(noticePath);
}

void LaunchCountdown::show(const std::string& message) {
  if (!notice_) return;
  notice_->setActive(true);
  if (auto* label = notice_->getComponent<engine::Text>()) label->text = message;
}

void LaunchCountdown::update() {
  if (launched || !rocket) return;
  // Time already counted is kept while the unit is out of sight; with no unit set the countdown
  // runs from the first frame.
  if (unit && (!unit->visible || unit->isDead)) return;
  remaining -= engine::Time::deltaTime();
  if (remaining > 0) {
    // Rounded up, so 5.2 seconds left reads 6 and the last number shown is 1, not 0.
    const int seconds = static_cast<int>(std::ceil(remaining));
    if (seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      show(countdownText + std::to_string(seconds));
    }
    return;
  }
  launched = true;
  rocket->setEnabled(true);
  show(launchedText);
}

void LaunchCountdown::onDestroy() {
  // Shot down in time: the warning goes with the rocket.
  if (!launched && notice_ && engine::World::get().activeScene().isLoaded)
    notice_->setActive(false);
}
