// Layer names and masks built from them.
#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// Checks lookups between layer names and numbers, the bit masks made from names, and the loading
// of names from a JSON file. The name table outlives a single test, so the destructor resets it;
// otherwise names loaded by one test would show up in the next. The loading test writes its text
// to a temporary file and hands over the path.
class Layers : public ::testing::Test {
 protected:
  ~Layers() override { LayerMask::resetNames(); }
  std::string writeFile(const std::string& text) {
    std::string path = ::testing::TempDir() + "layers_test.json";
    // The unnamed stream is destroyed at the semicolon, so the text is flushed and the file closed
    // before the path is returned.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(Layers, EngineAndGameNamesBothResolve) {
  struct Case {
    const char* name;
    int layer;
  };
  for (Case c :
       {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2}, Case{"Water", 4},
        Case{"UI", 5}, Case{"Player", 8}, Case{"Enemy", 9}, Case{"Ground", 10},
        Case{"Projectile", 11}, Case{"Pickup", 12}, Case{"Trigger", 13}, Case{"Minimap", 14},
        Case{"", -1}, Case{"player", -1}, Case{"Nowhere", -1}}) {
    EXPECT_EQ(LayerMask::nameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) {
      EXPECT_EQ(LayerMask::layerToName(c.layer), c.name);
    }
  }
  // Layer 3 has no name, and -1 and 32 lie outside 0 to 31; each gives an empty string.
  EXPECT_EQ(LayerMask::layerToName(3), "");
  EXPECT_EQ(LayerMask::layerToName(-1), "");
  EXPECT_EQ(LayerMask::layerToName(32), "");
}

TEST_F(Layers, MasksFromNames) {
  EXPECT_EQ(LayerMask::getMask({"Default"}), 1);
  EXPECT_EQ(LayerMask::getMask({"Player", "Enemy"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::getMask({"Enemy", "Enemy", "Nowhere"}), 1 << 9);
  // Unnamed layers are not found by the empty name.
  EXPECT_EQ(LayerMask::getMask({""}), 0);
  EXPECT_EQ(LayerMask::getMask(std::vector<std::string>{"Water", "UI"}), (1 << 4) | (1 << 5));
  EXPECT_EQ(LayerMask::kDefaultRaycastLayers, ~(1 << 2));
  LayerMask m = LayerMask::getMask({"Ground"});
  EXPECT_TRUE(m.contains(10));
  EXPECT_FALSE(m.contains(0));
  EXPECT_FALSE(m.contains(40));
}

TEST_F(Layers, NamesFileOverridesAndBadFilesChangeNothing) {
  // The file is laid over the existing names: 8 turns from Player into Hero, so Player stops
  // resolving, while Default, absent from the file, stays at 0.
  ASSERT_TRUE(LayerMask::loadNames(writeFile(R"({"layers": {"20": "Boss", "8": "Hero"}})")));
  EXPECT_EQ(LayerMask::nameToLayer("Boss"), 20);
  EXPECT_EQ(LayerMask::nameToLayer("Hero"), 8);
  EXPECT_EQ(LayerMask::nameToLayer("Player"), -1);
  EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);

  // In turn: a layer past 31, a key that is no number, a name that is no string, an array in place
  // of the object, and text that is not JSON. Boss staying at 20 shows that the earlier load
  // survives each failure.
  for (const char* bad : {R"({"layers": {"32": "Off"}})", R"({"layers": {"x": "Off"}})",
                          R"({"layers": {"7": 3}})", R"({"layers": ["A"]})", "not json"}) {
    log::clearCaptured();
    EXPECT_FALSE(LayerMask::loadNames(writeFile(bad))) << bad;
    EXPECT_FALSE(log::captured().empty()) << bad;
    EXPECT_EQ(LayerMask::nameToLayer("Boss"), 20) << bad;
    EXPECT_EQ(LayerMask::nameToLayer("Off"), -1) << bad;
  }
  EXPECT_FALSE(LayerMask::loadNames(::testing::TempDir() + "no-such-layers.json"));

  ProcessState::reset();
  EXPECT_EQ(LayerMask::nameToLayer("Player"), 8);
  EXPECT_EQ(LayerMask::nameToLayer("Boss"), -1);
}

}  // namespace
}  // namespace engine
