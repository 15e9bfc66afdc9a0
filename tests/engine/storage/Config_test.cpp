/*
 * Checks how settings are read from JSON by dotted key, what a failed or mistyped read does, and
 * that the shipped settings are complete. `Config` keeps its loaded values in static state, filled
 * by an explicit load or by the first read, so the fixture resets it after each test. Failures do
 * not throw: a read returns the caller's default and leaves a log line, which the tests inspect
 * through the captured log. An empty captured log therefore serves as proof that no checked read
 * fell back.
 */
#include "engine/storage/Config.h"

#include <regex>

#include "engine/scene/AssetPaths.h"
#include "engine/storage/StoreCipher.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::Config;
using engine::LogLevel;

namespace {

class ConfigTest : public StorageTest {
 protected:
  // The static settings are dropped first, while the base fixture's set-up is still in place.
  // Without this, a later test could read values from this test's folder.
  void TearDown() override {
    Config::resetForTests();
    StorageTest::TearDown();
  }
};

TEST_F(ConfigTest, ReadsByDottedKeyWithTypedDefaults) {
  writeFile(dir / "game.json", R"({"store":{"password":"pw","tries":3,"ratio":0.5,"on":true,
                                    "whole":7.0,"half":2.5,"deep":{"er":"x"}}})");
  ASSERT_TRUE(Config::load(dir / "game.json"));
  EXPECT_EQ(Config::text("store.password"), "pw");
  EXPECT_EQ(Config::text("store.deep.er"), "x");
  EXPECT_EQ(Config::integer("store.tries"), 3);
  // A number written as 7.0 counts as whole because it has no fraction, whereas 2.5 below is
  // refused and not rounded. In the other direction, the integer 3 is accepted as a floating-point
  // number.
  EXPECT_EQ(Config::integer("store.whole"), 7);
  EXPECT_EQ(Config::number("store.tries"), 3.0);
  EXPECT_EQ(Config::number("store.ratio"), 0.5);
  EXPECT_TRUE(Config::boolean("store.on"));
  EXPECT_TRUE(Config::has("store.deep"));
  EXPECT_TRUE(engine::log::captured().empty());

  // Missing keys and values of another type give the default, with one warning each.
  EXPECT_EQ(Config::text("store.missing", "d"), "d");
  // Repeats the same failing read on purpose: it must give the default again without adding a
  // second warning.
  EXPECT_EQ(Config::text("store.missing", "d"), "d");
  // The path runs on through a string, which has no members, so it counts as missing and does not
  // fail harder.
  EXPECT_EQ(Config::text("store.password.more", "d"), "d");
  EXPECT_EQ(Config::integer("store.half", -1), -1);
  EXPECT_EQ(Config::text("store.tries", "t"), "t");
  EXPECT_FALSE(Config::boolean("store.password", false));
  EXPECT_EQ(Config::number("store", 4), 4);
  EXPECT_FALSE(Config::has("nothing.at.all"));
  // Seven reads above fell back to a default, but the two of "store.missing" share one warning,
  // which leaves six. `has` adds none, since asking whether a key exists is not a failed read.
  EXPECT_EQ(engine::log::captured().size(), 6u);
  EXPECT_TRUE(logged(LogLevel::Warning,
                     "\"store.half\" is not a whole number in " + (dir / "game.json").string()));
}

TEST_F(ConfigTest, AnUnreadableFileIsNamedAndEveryReadGivesItsDefault) {
  // The text breaks off after the colon, as a half-written file would, so parsing fails although
  // the file can be opened.
  writeFile(dir / "bad.json", "{\"store\": ");
  EXPECT_FALSE(Config::load(dir / "bad.json"));
  EXPECT_TRUE(logged(LogLevel::Error, (dir / "bad.json").string() + " is not valid JSON"));
  EXPECT_EQ(Config::text("store.password", "fallback"), "fallback");

  EXPECT_FALSE(Config::load(dir / "absent.json"));
  EXPECT_TRUE(
      logged(LogLevel::Error, "Cannot read the settings file " + (dir / "absent.json").string()));
}

TEST_F(ConfigTest, SettingsFollowTheAssetsFolder) {
  std::filesystem::create_directories(dir / "config");
  writeFile(dir / "config" / "game.json", R"({"privacyLink":"https://elsewhere"})");
  const std::string before = engine::assetsRootDir();
  engine::setAssetsRoot(dir.string());
  EXPECT_EQ(engine::assetsRoot(), dir);
  // Forgets loaded values so that the next read has to load again, now from the new root.
  Config::resetForTests();
  EXPECT_EQ(Config::text("privacyLink"), "https://elsewhere");  // loaded on first read
  // The assets root is process-wide and later tests find the shipped settings through it. The
  // checks above are non-fatal, so this line is reached even when one of them fails.
  engine::setAssetsRoot(before);
}

// The shipped settings: the store's secrets as every earlier save was written with, and the
// identifiers the services read.
TEST_F(ConfigTest, TheGameSettingsHoldEverythingTheGameLooksUp) {
  ASSERT_TRUE(Config::load(engine::assetsRoot() / "config" / "game.json"));
  // The password and both salts decide how stored names and values are encrypted. Changing any of
  // them makes entries in existing saves unfindable, so they are pinned to exact values, unlike
  // the identifiers below, which only have to be non-empty.
  EXPECT_EQ(Config::text("store.password"), "Tarw5kup");
  EXPECT_EQ(Config::text("store.saveSlotSalt"), "HoldSlot");
  EXPECT_EQ(Config::text("store.commonSalt"), "7opa459ruli");
  // Creating a cipher fails for a salt under eight bytes. The save-slot salt has exactly eight, so
  // it cannot be shortened.
  for (const char* salt : {"store.saveSlotSalt", "store.commonSalt"})
    EXPECT_TRUE(engine::StoreCipher::create(Config::text("store.password"), Config::text(salt)));

  for (const char* id :
       {"ads.bannerID", "ads.interstitialID", "ads.rewardedID", "gameServices.leaderboardID",
        "gameServices.achievements.combo", "gameServices.achievements.streak",
        "gameServices.achievements.ramming", "gameServices.achievements.highScore"})
    EXPECT_FALSE(Config::text(id).empty()) << id;
  EXPECT_TRUE(std::regex_match(Config::text("privacyLink"), std::regex("https://[^ ]+")));

  EXPECT_TRUE(Config::boolean("ads.fill"));
  // Where false is expected, the default passed is true, so a missing key fails the check instead
  // of passing through its default.
  EXPECT_FALSE(Config::boolean("ads.showFailure", true));
  EXPECT_EQ(Config::number("ads.latencySeconds"), 0.5);
  EXPECT_EQ(Config::number("gameServices.latencySeconds"), 0.5);
  EXPECT_FALSE(Config::boolean("gameServices.offline", true));
  EXPECT_TRUE(Config::boolean("gameServices.signedIn"));
  EXPECT_TRUE(Config::boolean("gameServices.savedGames"));
  // Falling back to a default logs a warning, so an empty log shows that each key read above
  // exists with the right type.
  EXPECT_TRUE(engine::log::captured().empty());
}

}  // namespace
