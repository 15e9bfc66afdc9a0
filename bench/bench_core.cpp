// Frame dispatch and instantiate costs of the engine core.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"

namespace {

using namespace engine;

class Spin : public Behaviour {
  ENGINE_COMPONENT(Spin)
  float angle = 0;
  void update() override { angle += 1.5f; }
};

class Part : public Behaviour {
  ENGINE_COMPONENT(Part)
  Ref<GameObject> next;
  float health = 10;
  void describe(Fields& f) override {
    f("next", next);
    f("health", health);
  }
};

// 10,000 behaviours that only update: the cost of one frame's dispatch.
void frameDispatch(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.createObject("Spinner").addComponent<Spin>();
  world.frame(1 / 60.0f);  // start calls out of the way
  for (auto _ : state) world.frame(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(frameDispatch)->Arg(10000)->Unit(benchmark::kMillisecond);

// A 10-object template (root and nine children, each with a reference to a sibling),
// copied 1,000 times per iteration.
void instantiatePrefab(benchmark::State& state) {
  World world;
  auto root = World::createTemplate("Drone");
  std::vector<std::unique_ptr<GameObject>> parts;
  Part& first = root->addComponent<Part>();
  GameObject* previous = root.get();
  for (int i = 0; i < 9; ++i) {
    auto child = World::createTemplate("Part" + std::to_string(i));
    child->transform().setParent(&root->transform(), false);
    child->addComponent<Part>().next = Ref<GameObject>(previous);
    previous = child.get();
    parts.push_back(std::move(child));
  }
  first.next = Ref<GameObject>(previous);
  const int copies = static_cast<int>(state.range(0));
  std::vector<GameObject*> made;
  made.reserve(copies);
  for (auto _ : state) {
    for (int i = 0; i < copies; ++i) made.push_back(&world.instantiate(*root));
    state.PauseTiming();
    for (auto* m : made) world.destroy(*m);
    made.clear();
    world.frame(1 / 60.0f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * copies);
  while (!parts.empty()) parts.pop_back();
}
BENCHMARK(instantiatePrefab)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
