#pragma once
// A behaviour that writes every hook it receives into a shared journal, so tests can assert
// the exact order of the lifecycle.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace testing_support {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder)
  std::string label = "R";
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onFixed, onDestroyed;

  void note(const char* hook) { journal().push_back(label + "." + hook); }
  void awake() override {
    note("awake");
    if (onAwake) onAwake(*this);
  }
  void onEnable() override { note("onEnable"); }
  void start() override {
    note("start");
    if (onStart) onStart(*this);
  }
  void update() override {
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void lateUpdate() override { note("lateUpdate"); }
  void fixedUpdate() override {
    note("fixedUpdate");
    if (onFixed) onFixed(*this);
  }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override {
    note("onDestroy");
    if (onDestroyed) onDestroyed(*this);
  }
  void onApplicationQuit() override { note("quit"); }
  void describe(engine::Fields& f) override { f("label", label); }
};

// A new live object carrying a recorder that is labelled before it wakes.
inline Recorder& spawnRecorded(engine::World& w, std::string name, std::string label,
                               engine::Transform* parent = nullptr) {
  auto& o = w.createUnborn(std::move(name), parent);
  auto r = std::make_unique<Recorder>();
  r->label = std::move(label);
  auto& ref = static_cast<Recorder&>(o.attach(std::move(r)));
  w.bringToLife(o);
  return ref;
}

}  // namespace testing_support
