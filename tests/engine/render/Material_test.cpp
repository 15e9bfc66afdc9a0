// A renderer's own material is a copy; the shared material is shared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/AssetPaths.h"

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
 protected:
  World world;
  MeshRenderer& a = world.createObject("A").addComponent<MeshRenderer>();
  MeshRenderer& b = world.createObject("B").addComponent<MeshRenderer>();
};

TEST_F(MaterialTest, OwnMaterialIsACopyThatLeavesOthersAlone) {
  auto shared = std::make_shared<Material>();
  shared->setColor({0, 1, 0, 1});
  a.setSharedMaterial(shared);
  b.setSharedMaterial(shared);
  // The first call to material() makes the copy and puts it in the renderer in place of the shared
  // one.
  const auto& own = a.material();
  EXPECT_NE(own.get(), shared.get());
  EXPECT_EQ(own->color(), Color(0, 1, 0, 1));
  own->setColor("_Color", {1, 0, 0, 1});
  // Recolouring the copy must reach neither the shared material nor the other renderer that still
  // uses it.
  EXPECT_EQ(shared->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(b.sharedMaterial()->color(), Color(0, 1, 0, 1));
  // Asking again gives the same copy, and the renderer now draws with it.
  EXPECT_EQ(a.material().get(), own.get());
  EXPECT_EQ(a.sharedMaterial().get(), own.get());
}

TEST_F(MaterialTest, SharedMaterialChangesEveryRendererUsingIt) {
  auto shared = std::make_shared<Material>();
  a.setSharedMaterial(shared);
  b.setSharedMaterial(shared);
  // sharedMaterial() gives out the common object without copying it, so this write is seen through
  // b too.
  a.sharedMaterial()->setColor("_EmissionColor", {1, 1, 0, 1});
  EXPECT_EQ(b.sharedMaterial()->getColor("_EmissionColor"), Color(1, 1, 0, 1));
}

TEST_F(MaterialTest, CopiesOfAnObjectShareUntilOneAsksForItsOwn) {
  // Instantiating copies the object but not its material: both renderers point to the same one
  // until material() is called on the clone.
  GameObject& clone = world.instantiate(a.gameObject());
  auto* c = clone.getComponent<MeshRenderer>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->sharedMaterial().get(), a.sharedMaterial().get());
  c->material()->setColor({0, 0, 1, 1});
  EXPECT_NE(a.sharedMaterial()->color(), Color(0, 0, 1, 1));
}

TEST_F(MaterialTest, NamedColourPropertiesHaveDefaultsAndKeepOthers) {
  Material m;
  EXPECT_EQ(m.getColor("_Color"), Color::white());
  EXPECT_EQ(m.getColor("_EmissionColor"), Color::black());
  EXPECT_EQ(m.getColor("_TintColor"), Color::white());
  // Some names have a default colour without being set; this one has none and is reported as
  // absent until it is given a value.
  EXPECT_FALSE(m.hasColor("_RimColor"));
  m.setColor("_RimColor", {0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(m.getColor("_RimColor"), Color(0.1f, 0.2f, 0.3f, 1));
  Material copy = m;
  // A copy gets an id of its own, so the two can be told apart although their properties are
  // equal.
  EXPECT_NE(copy.id(), m.id());
  EXPECT_EQ(copy.getColor("_RimColor"), Color(0.1f, 0.2f, 0.3f, 1));
}

TEST(MaterialFile, ParsesKeysAndNamesTheBadOne) {
  std::string error;
  auto m =
      parseMaterial(R"({"shader": "additive", "_Color": [1, 0.5, 0], "_TintColor": [1, 1, 1, 0.25],
                             "texture": "textures/spark.png", "textureOffset": [0.5, 0]})",
                    error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->shader, ShaderKind::Additive);
  // Three numbers are enough for a colour, and alpha then becomes 1. The tint gives four and keeps
  // its 0.25.
  EXPECT_EQ(m->color(), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(m->tint().a, 0.25f);
  EXPECT_EQ(m->texturePath, "textures/spark.png");
  EXPECT_EQ(m->mainTextureOffset, vec2(0.5f, 0));

  // Each broken text is paired with a word the error has to contain, so that whoever wrote the
  // data can find the entry. An unknown key such as "colour" is refused, not ignored, and so is a
  // top level that is not an object.
  struct Bad {
    const char* json;
    const char* mentions;
  } cases[] = {{R"({"shader": "glossy"})", "shader"},  {R"({"_Color": [1, 2]})", "_Color"},
               {R"({"_Color": "red"})", "_Color"},     {R"({"textureScale": [1]})", "textureScale"},
               {R"({"colour": [1, 1, 1]})", "colour"}, {R"([1, 2, 3])", "object"}};
  for (const Bad& c : cases) {
    // Text left from the previous case could otherwise satisfy this one.
    error.clear();
    EXPECT_FALSE(parseMaterial(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(MaterialFile, LoadsOnceFromTheAssetsFolderAndReportsMissingFiles) {
  auto dir = std::filesystem::temp_directory_path() / "rotorlance-material-test";
  std::filesystem::create_directories(dir / "materials");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is loaded.
  std::ofstream(dir / "materials" / "Red.json") << R"({"shader": "unlit", "_Color": [1, 0, 0]})";
  // The assets root is shared by the whole process, so the old one is kept here and put back
  // before the folder is deleted.
  std::string oldRoot = assetsRootDir();
  setAssetsRoot(dir.string());
  auto m = loadMaterial("materials/Red.json");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader, ShaderKind::Unlit);
  // The same pointer means the second request is answered with the material already loaded, so
  // every user of this path shares one object.
  EXPECT_EQ(loadMaterial("materials/Red.json").get(), m.get());
  log::clearCaptured();
  EXPECT_FALSE(loadMaterial("materials/Missing.json"));
  EXPECT_TRUE(log::contains("Material \"materials/Missing.json\" could not be read"));
  setAssetsRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

}  // namespace
