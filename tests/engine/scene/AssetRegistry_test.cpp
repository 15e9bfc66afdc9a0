/*
 * Checks how the registry caches assets by path, reports failures and reads JSON data files. A
 * load goes to the loader registered for the asked type, and its result is remembered, failures
 * included. Data files may name prefabs that name the data file back, so object identity is
 * compared as well as content.
 */
#include "engine/scene/AssetRegistry.h"

#include <gtest/gtest.h>

#include "SceneTestKit.h"

namespace scenetest {
namespace {

using AssetRegistryTest = SceneFixture;

struct Clip {
  std::string name;
};

TEST_F(AssetRegistryTest, LoadsOncePerPathAndRemembersWhereFrom) {
  // Counts loader runs, which is how the test tells a cached answer from a fresh load.
  int calls = 0;
  AssetRegistry::addLoader<Clip>([&](const std::string& path, std::string& error) {
    ++calls;
    if (path == "sounds/missing.wav") {
      error = "no such sound";
      return std::shared_ptr<Clip>();
    }
    return std::make_shared<Clip>(Clip{path});
  });
  std::string error;
  auto a = AssetRegistry::load<Clip>("sounds/a.wav", error);
  auto again = AssetRegistry::load<Clip>("sounds/a.wav", error);
  EXPECT_EQ(a, again);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(AssetRegistry::pathOf(a.get()), "sounds/a.wav");
  // An address the registry never handed out has an empty path.
  EXPECT_EQ(AssetRegistry::pathOf(&error), "");

  EXPECT_EQ(AssetRegistry::load<Clip>("sounds/missing.wav", error), nullptr);
  // The loader wrote just "no such sound"; the registry puts the quoted path in front.
  EXPECT_EQ(error, "\"sounds/missing.wav\": no such sound");
  error.clear();
  EXPECT_EQ(AssetRegistry::load<Clip>("sounds/missing.wav", error), nullptr);
  EXPECT_EQ(error, "\"sounds/missing.wav\": no such sound");  // a failure is reported each time
  // One run for a.wav and one for missing.wav. The second request for the missing file repeated
  // the error without asking the loader again.
  EXPECT_EQ(calls, 2);

  // A type declared here and given no loader, so the lookup by type has to fail before any file
  // matters.
  struct Unloadable {};
  EXPECT_EQ(AssetRegistry::load<Unloadable>("x.bin", error), nullptr);
  EXPECT_NE(error.find("nothing loads assets of type"), std::string::npos) << error;
}

TEST_F(AssetRegistryTest, DataFilesThatListTemplatesReferringBackShareOneObject) {
  // levels.json lists Level1, whose Probe names levels.json again while it is still being loaded.
  // That inner request must get the object under construction; a fresh load would recurse without
  // end or produce a second list.
  write("data/levels.json", R"({"type": "LevelList", "title": "Campaign",
      "levels": [{"prefab": "prefabs/Level1.prefab.json"}, {"prefab": "prefabs/Level2.prefab.json"}]})");
  write("prefabs/Level1.prefab.json",
        R"({"name": "Level1", "components": [{"type": "Probe", "levels": "data/levels.json"}]})");
  write("prefabs/Level2.prefab.json", R"({"name": "Level2"})");
  std::string error;
  auto levels = AssetRegistry::load<LevelList>("data/levels.json", error);
  ASSERT_TRUE(levels) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(levels->title, "Campaign");
  ASSERT_EQ(levels->levels.size(), 2u);
  GameObject* level1 = PrefabCache::get("prefabs/Level1.prefab.json");
  EXPECT_EQ(levels->levels[0].get(), level1);
  EXPECT_EQ(levels->levels[1].get(), PrefabCache::get("prefabs/Level2.prefab.json"));
  EXPECT_EQ(level1->getComponent<Probe>()->levels, levels);
}

TEST_F(AssetRegistryTest, DataFilesAreCheckedLikeScenes) {
  write("data/untyped.json", R"({"title": "x"})");
  write("data/list.json", R"([1, 2])");
  write("data/scene-ref.json", R"({"type": "LevelList", "levels": [{"ref": "/Somewhere"}]})");
  std::string error;
  EXPECT_FALSE(AssetRegistry::load<LevelList>("data/untyped.json", error));
  // The path appears twice: quoted by the registry and plain from the data file reader. The
  // scene-ref.json message below has it once, since that load yields an object.
  EXPECT_EQ(error, "\"data/untyped.json\": data/untyped.json: the file has no \"type\"");
  EXPECT_FALSE(AssetRegistry::load<LevelList>("data/list.json", error));
  EXPECT_NE(error.find("a data file is a JSON object"), std::string::npos);
  // The comparison below is exact, so the text of the refused loads must be gone first.
  error.clear();
  auto partial = AssetRegistry::load<LevelList>("data/scene-ref.json", error);
  EXPECT_TRUE(partial);  // kept, with the problem reported
  EXPECT_EQ(error,
            "data/scene-ref.json: LevelList.levels[0]: a data file can only refer to templates "
            "({\"prefab\": FILE})");
}

}  // namespace
}  // namespace scenetest
