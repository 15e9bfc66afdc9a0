#pragma once
// What the three HUD ammunition counters share: each frame the text on its own object shows
// the weapon's count, or "max" at the weapon's cap, white from 1 up and red at 0.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

template <class Counter, int Cap>
class AmmoCounter : public engine::Behaviour {
 public:
  static constexpr int kCap = Cap;

  void awake() override { text = gameObject().template getComponent<engine::Text>(); }

  void update() override {
    if (!text) return;
    const int value = Counter::count;
    // Rebuilt only when the count changes, so a steady HUD allocates nothing.
    if (!shown_ || value != shownValue_) {
      text->text = value >= Cap ? std::string("max") : std::to_string(value);
      shownValue_ = value;
      shown_ = true;
    }
    // A negative count keeps the colour it had.
    if (value >= 1)
      text->color = engine::Color::white();
    else if (value == 0)
      text->color = engine::Color(1, 0, 0, 1);
  }

 private:
  engine::Ref<engine::Text> text;
  int shownValue_ = 0;
  bool shown_ = false;
};
