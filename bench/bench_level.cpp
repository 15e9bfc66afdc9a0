// Frame cost of a level's sleeping enemy units: each one is switched off again on every frame
// while it sleeps, so the per-frame cost scales with the units a level holds. Compared with a
// world of the same objects without the activation component.
#include <benchmark/benchmark.h>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "game/enemy/LinearMove.h"
#include "game/enemy/Turret.h"
#include "game/enemy/UnitOnScreen.h"

namespace {

void buildUnits(engine::World& world, int count, bool withActivation) {
  for (int k = 0; k < count; ++k) {
    auto& obj = world.createUnborn("Unit");
    obj.addComponent<Turret>();
    obj.addComponent<LinearMove>();
    if (withActivation) obj.addComponent<UnitOnScreen>();
    world.bringToLife(obj);
  }
}

void runFrames(benchmark::State& state, bool withActivation) {
  engine::ProcessState::reset();
  engine::World world;
  buildUnits(world, static_cast<int>(state.range(0)), withActivation);
  for (int k = 0; k < 3; ++k) world.frame(1.0f / 60);  // past the first frames
  for (auto _ : state) world.frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SleepingUnitsFrame(benchmark::State& state) { runFrames(state, true); }
void BM_PlainUnitsFrame(benchmark::State& state) { runFrames(state, false); }

BENCHMARK(BM_SleepingUnitsFrame)->Arg(100)->Arg(1000);
BENCHMARK(BM_PlainUnitsFrame)->Arg(100)->Arg(1000);

}  // namespace
