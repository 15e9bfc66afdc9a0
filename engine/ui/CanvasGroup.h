#pragma once
// Settings shared by a whole subtree: fades multiply alpha, and a screen on its way in or out
// can stop taking pointers or stop its controls from reacting.
#include "engine/core/Component.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up to outer groups: this group's values are the subtree's.
  bool ignoreParentGroups = false;

  // The values are read whenever the tree is drawn or hit; only switching the group on or off
  // changes what the layout gathers.
  void engineActivate() override { ui::detail::markDirty(transform()); }
  void engineDeactivate() override { ui::detail::markDirty(transform()); }

  void describe(Fields& f) override {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
  }
};

}  // namespace engine
