#pragma once
// Makes the navigation agent on its object chase the object tagged "Player".
#include "engine/core/World.h"
#include "engine/physics/NavMeshAgent.h"

class EnemyMovement : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyMovement)

  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::NavMeshAgent> nav;

  void describe(engine::Fields& f) override;
  void awake() override;
  void update() override;

 private:
  float nextLook_ = 0;
};
