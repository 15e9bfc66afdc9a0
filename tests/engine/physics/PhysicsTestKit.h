#pragma once
// Small builders for physics tests: objects with colliders and bodies, a behaviour that
// records every trigger callback as "enter Self<Other" / "stay Self<Other", and stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

inline std::vector<std::string>* recordTo = nullptr;

class Recorder : public Behaviour {
  ENGINE_COMPONENT(Recorder)
  // Runs after the record; lets a case act from inside a callback.
  std::function<void(Recorder&, Collider&, bool enter)> react;
  void onTriggerEnter(Collider& other) override { record("enter", other, true); }
  void onTriggerStay(Collider& other) override { record("stay", other, false); }

 private:
  void record(const char* what, Collider& other, bool enter) {
    if (recordTo) recordTo->push_back(std::string(what) + " " + name() + "<" + other.name());
    if (react) react(*this, other, enter);
  }
};

enum class Body { None, Kinematic, Dynamic };

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() { recordTo = &log; }
  ~PhysicsFixture() override { recordTo = nullptr; }

  GameObject& object(const std::string& name, const vec3& pos, Body body,
                     Transform* parent = nullptr) {
    GameObject& o = world.createObject(name, parent);
    o.transform().setPosition(pos);
    if (body != Body::None) {
      auto& rb = o.addComponent<Rigidbody>();
      rb.setIsKinematic(body == Body::Kinematic);
      rb.setUseGravity(false);
    }
    return o;
  }
  SphereCollider& sphere(GameObject& o, float radius, bool trigger) {
    auto& c = o.addComponent<SphereCollider>();
    c.setRadius(radius);
    c.setIsTrigger(trigger);
    return c;
  }
  BoxCollider& box(GameObject& o, const vec3& size, bool trigger) {
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setIsTrigger(trigger);
    return c;
  }
  // A recording object with a sphere collider.
  GameObject& ball(const std::string& name, const vec3& pos, Body body, bool trigger,
                   float radius = 0.5f) {
    GameObject& o = object(name, pos, body);
    sphere(o, radius, trigger);
    o.addComponent<Recorder>();
    return o;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.frame(Time::fixedDeltaTime());
  }
  // The callbacks of one frame (one fixed step), sorted.
  std::vector<std::string> stepLog() {
    log.clear();
    step();
    std::vector<std::string> out = log;
    std::sort(out.begin(), out.end());
    return out;
  }

  World world;
  std::vector<std::string> log;
};

}  // namespace physics_test
