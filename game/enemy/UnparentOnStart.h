#pragma once
// Makes its object the top of its own hierarchy before the first frame, keeping its world
// pose. A level template is one object, but the level rig it carries must be a root while it
// travels: the camera follower finds the rig's Scroll on the root of its hierarchy, and the
// terrain and enemies beside it in the template must stay where they are.
#include "engine/core/World.h"

class UnparentOnStart : public engine::Behaviour {
  ENGINE_COMPONENT(UnparentOnStart)

  void start() override { transform().setParent(nullptr, true); }
};
