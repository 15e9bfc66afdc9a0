// Frames per second of a 1280 x 720 offscreen frame: 500 lit, fogged meshes of mixed
// primitives on a ground plane, one directional light with shadows, plus the UI pass.
// Under Mesa's software renderer this is the figure CI machines get.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Platform.h"
#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

void BM_RenderLitFoggedShadowedScene(benchmark::State& state) {
  auto platform = Platform::createHeadless(1280, 720, Graphics::Offscreen);
  if (!platform->hasGraphics()) {
    state.SkipWithError("no offscreen OpenGL context");
    return;
  }
  World world;
  platform->attach(world);
  auto& camObject = world.createObject("Camera");
  camObject.tag = "MainCamera";
  camObject.addComponent<Camera>().farClipPlane = 400;
  camObject.transform().setPosition({0, 25, -40});
  camObject.transform().setEulerAngles({30, 0, 0});
  auto& sun = world.createObject("Sun").addComponent<Light>();
  sun.lightType = LightType::Directional;
  sun.shadows = LightShadows::Hard;
  sun.transform().setEulerAngles({50, -30, 0});
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 40;
  RenderSettings::fogEndDistance = 140;

  auto& ground = world.createObject("Ground").addComponent<MeshRenderer>();
  ground.setMesh("plane");
  ground.transform().setLocalScale({30, 1, 30});
  const char* meshes[] = {"box", "sphere", "cylinder", "capsule", "cone"};
  std::shared_ptr<Material> materials[5];
  for (int i = 0; i < 5; ++i) {
    materials[i] = std::make_shared<Material>();
    materials[i]->setColor({0.3f + 0.15f * i, 0.8f - 0.1f * i, 0.4f, 1});
  }
  for (int i = 0; i < 500; ++i) {
    auto& o = world.createObject("Prop");
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(meshes[i % 5]);
    r.setSharedMaterial(materials[(i / 5) % 5]);
    o.transform().setPosition({(i % 25) * 4.0f - 48, 1, (i / 25) * 5.0f - 10});
    o.transform().setEulerAngles({0, i * 17.0f, 0});
  }
  float t = 0;
  for (auto _ : state) {
    // A slowly turning camera keeps the shadow fit and culling honest.
    t += 1 / 60.0f;
    camObject.transform().setEulerAngles({30, std::sin(t) * 10, 0});
    world.frame(1 / 60.0f);
    platform->present();  // finishes the frame's GL work
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  world.quit();
}
BENCHMARK(BM_RenderLitFoggedShadowedScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

