// The render components as scene data writes them: enum names, inline and file materials,
// prefab overrides of a material, and the asset loaders.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/SceneTestKit.h"

namespace {

using namespace engine;

// Adds the render component types to the scene fixture and clears the RenderSettings statics
// around each test. The base SetUp runs before the additions and the base TearDown after the
// cleanup, so the order mirrors itself.
class RenderSceneData : public scenetest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    registerRenderComponents();
    // RenderSettings is process-wide state that a loaded SceneRenderSettings component writes to.
    // Resetting on both sides keeps the fog of one test out of the next, even when tests from
    // other files run in the same process.
    RenderSettings::reset();
  }
  void TearDown() override {
    RenderSettings::reset();
    SceneFixture::TearDown();
  }
};

TEST_F(RenderSceneData, ComponentsReadTheirFieldsByName) {
  // The Flash object below names this file by path, so it must be on disk before the scene loads.
  write("materials/Glow.json", R"({"shader": "additive", "_TintColor": [1, 0.5, 0, 1]})");
  loadScene(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "clearFlags": "SolidColor",
      "backgroundColor": [0, 0, 0], "cullingMask": 0, "rect": [0, 0.1, 1, 0.8], "fieldOfView": 40}]},
    {"name": "Sun", "components": [{"type": "Light", "lightType": "Directional", "shadows": "Hard",
      "intensity": 1.2, "cookie": "textures/clouds.png", "cookieOffset": [0.25, 0]}]},
    {"name": "Rock", "components": [{"type": "MeshRenderer", "mesh": "sphere", "castShadows": false,
      "inlineMaterial": {"shader": "unlit", "_Color": [1, 0, 0]}}]},
    {"name": "Flash", "components": [{"type": "MeshRenderer", "mesh": "quad", "material": "materials/Glow.json"}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "looping": false, "duration": 1.5, "shape": "Sphere",
      "simulationSpace": "World", "bursts": [{"time": 0, "count": 30}, {"time": 0.5, "count": 5, "cycles": 2}]}]},
    {"name": "Popup", "components": [{"type": "TextMesh", "text": "+250", "anchor": "UpperLeft", "characterSize": 0.5}]},
    {"name": "Look", "components": [{"type": "SceneRenderSettings", "fog": true, "fogStartDistance": 100,
      "fogEndDistance": 170, "fogColor": [0.5, 0.6, 0.7]}]}
  ]})");
  // A fatal check, because the component pointers below are mostly dereferenced without a null
  // check of their own.
  ASSERT_TRUE(report_.ok()) << issues();

  auto* cam = component<Camera>("/Cam");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->cullingMask, 0);
  EXPECT_EQ(cam->rect, vec4(0, 0.1f, 1, 0.8f));
  // The scene tags this object MainCamera, and Camera::main() must return this very component, not
  // a copy.
  EXPECT_EQ(Camera::main(), cam);

  auto* sun = component<Light>("/Sun");
  EXPECT_EQ(sun->lightType, LightType::Directional);
  EXPECT_EQ(sun->shadows, LightShadows::Hard);
  EXPECT_EQ(sun->cookieOffset, vec2(0.25f, 0));

  auto* rock = component<MeshRenderer>("/Rock");
  // The test writes no mesh file, so "sphere" has to resolve from the name alone. The fatal check
  // guards the dereference that follows.
  ASSERT_TRUE(rock->mesh());
  EXPECT_EQ(rock->mesh()->name, "sphere");
  EXPECT_FALSE(rock->castShadows);
  EXPECT_EQ(rock->sharedMaterial()->shader, ShaderKind::Unlit);
  // The scene gives three numbers, [1, 0, 0], and the missing alpha becomes 1.
  EXPECT_EQ(rock->sharedMaterial()->color(), Color(1, 0, 0, 1));

  auto* flash = component<MeshRenderer>("/Flash");
  EXPECT_EQ(flash->sharedMaterial()->shader, ShaderKind::Additive);
  // The colour is stored under the key the file used, so it is read back by that name and not
  // through color().
  EXPECT_EQ(flash->sharedMaterial()->getColor("_TintColor"), Color(1, 0.5f, 0, 1));

  auto* sparks = component<ParticleSystem>("/Sparks");
  EXPECT_EQ(sparks->shape, EmitShape::Sphere);
  EXPECT_EQ(sparks->simulationSpace, SimulationSpace::World);
  // Fatal, because the checks below index both bursts.
  ASSERT_EQ(sparks->bursts.size(), 2u);
  EXPECT_EQ(sparks->bursts[1].cycles, 2);
  EXPECT_EQ(sparks->bursts[0].count, 30);

  EXPECT_EQ(component<TextMesh>("/Popup")->anchor, TextAnchor::UpperLeft);
  // The Look component copies its fields into the statics as the scene comes up, so the result is
  // read from RenderSettings and not from the component.
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogEndDistance, 170);
}

// Two instances override nothing and a third overrides a single key of the inline material. The
// first two must share one material object, while the third needs its own, or its blue would show
// on the others too.
TEST_F(RenderSceneData, PrefabCopiesShareTheirMaterialUnlessTheSceneOverridesIt) {
  write("prefabs/Rock.prefab.json",
        R"({"name": "Rock", "components": [{"type": "MeshRenderer", "mesh": "box",
    "inlineMaterial": {"shader": "lit", "_Color": [0.5, 0.5, 0.5]}}]})");
  loadScene(R"({"objects": [
    {"prefab": "prefabs/Rock.prefab.json", "name": "Plain"},
    {"prefab": "prefabs/Rock.prefab.json", "name": "AlsoPlain"},
    {"prefab": "prefabs/Rock.prefab.json", "name": "Blue",
     "components": [{"type": "MeshRenderer", "inlineMaterial": {"_Color": [0, 0, 1]}}]}
  ]})");
  ASSERT_TRUE(report_.ok()) << issues();
  auto* plain = component<MeshRenderer>("/Plain");
  auto* alsoPlain = component<MeshRenderer>("/AlsoPlain");
  auto* blue = component<MeshRenderer>("/Blue");
  ASSERT_TRUE(plain && alsoPlain && blue);
  // Compares addresses, not values: two equal but separate materials would fail here.
  EXPECT_EQ(plain->sharedMaterial().get(), alsoPlain->sharedMaterial().get());
  // Still the prefab's grey after Blue was built from the same file, so the override did not write
  // into the shared material.
  EXPECT_EQ(plain->sharedMaterial()->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(blue->sharedMaterial()->color(), Color(0, 0, 1, 1));
  EXPECT_EQ(blue->sharedMaterial()->shader, ShaderKind::Lit);  // keys not overridden stay
}

// Calls the registry directly, without a scene, to check the loaders for materials, meshes and
// textures, and what they leave in the error text.
TEST_F(RenderSceneData, AssetFieldsLoadThroughTheRegisteredLoaders) {
  write("materials/Red.json", R"({"_Color": [1, 0, 0]})");
  // A colour given as a string makes the whole load fail, and the error must name the offending
  // key.
  write("materials/Broken.json", R"({"_Color": "red"})");
  // Three corners and one face. Face indices in an OBJ file count from 1, and the single triangle
  // yields three mesh indices.
  write("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  std::string error;
  auto red = AssetRegistry::load<Material>("materials/Red.json", error);
  ASSERT_TRUE(red) << error;
  EXPECT_EQ(red->color(), Color(1, 0, 0, 1));
  EXPECT_FALSE(AssetRegistry::load<Material>("materials/Broken.json", error));
  EXPECT_NE(error.find("_Color"), std::string::npos) << error;
  auto tri = AssetRegistry::load<Mesh>("meshes/tri.obj", error);
  ASSERT_TRUE(tri) << error;
  EXPECT_EQ(tri->indices.size(), 3u);
  // The text about Broken.json is still in here. Without clearing it, the check for a non-empty
  // error would pass even if the texture loader said nothing.
  error.clear();
  EXPECT_FALSE(AssetRegistry::load<Texture>("textures/missing.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
