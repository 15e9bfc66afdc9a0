// The stored progress of a level run: the eight keys, their defaults, the two salts and the
// sound setting.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/storage/Config.h"
#include "engine/storage/StoreCipher.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::FlowTest;

namespace {

// Holds the eight static fields of GameManager as one value, so a test can set, compare and print
// a run in one step. The order of the fields is the order of every braced list below: {2, 0, 0,
// 50, 2, 1, 0, 0} means 2 lives, 50 missiles, 2 sheilds, 1 special and zero for the rest.
struct RunState {
  int lives, score, highScore, missiles, sheilds, special, level, player;
  bool operator==(const RunState&) const = default;
};

// The list is filled by position and all fields are int, so two swapped entries would still
// compile; keep it in step with RunState.
RunState statics() {
  return {GameManager::lives,          GameManager::score,        GameManager::highScore,
          GameManager::missilesAmount, GameManager::sheildAmount, GameManager::specialAmount,
          GameManager::currentLevel,   GameManager::currentPlayer};
}

void setStatics(const RunState& s) {
  GameManager::lives = s.lives;
  GameManager::score = s.score;
  GameManager::highScore = s.highScore;
  GameManager::missilesAmount = s.missiles;
  GameManager::sheildAmount = s.sheilds;
  GameManager::specialAmount = s.special;
  GameManager::currentLevel = s.level;
  GameManager::currentPlayer = s.player;
}

// GoogleTest finds this operator through the namespace of RunState and uses it to print both sides
// of a failed EXPECT_EQ.
std::ostream& operator<<(std::ostream& os, const RunState& s) {
  return os << "{lives " << s.lives << ", score " << s.score << ", high " << s.highScore
            << ", missiles " << s.missiles << ", sheilds " << s.sheilds << ", special " << s.special
            << ", level " << s.level << ", player " << s.player << "}";
}

TEST_F(FlowTest, EmptyStoreLoadsTheEightDefaults) {
  // Nine differs from all eight defaults, so a field that Load leaves alone shows up in the
  // comparison.
  setStatics({9, 9, 9, 9, 9, 9, 9, 9});
  gm->Load();
  EXPECT_EQ(statics(), (RunState{2, 0, 0, 50, 2, 1, 0, 0}));
}

TEST_F(FlowTest, SaveThenLoadCarriesTheRunAcrossProcesses) {
  // Each number differs from its default, for example 17 missiles against 50 and 0 sheilds against
  // 2, so a key that got lost and fell back to its default fails the test.
  const RunState run{4, 123456, 7000000, 17, 0, 2, 3, 1};
  setStatics(run);
  gm->Save();
  ASSERT_TRUE(engine::Prefs::save());
  engine::Prefs::closeForTests();  // a new process reads the file again
  // Wipes the run from memory; the non-zero numbers can then come back only through Load.
  setStatics({});
  gm->Load();
  EXPECT_EQ(statics(), run);
}

TEST_F(FlowTest, DisablingTheManagerSavesTheRun) {
  GameManager::lives = 5;
  GameManager::score = 777;
  // No Save call appears in this test: switching the manager off has to be enough to write the
  // run.
  gm->setEnabled(false);
  EXPECT_EQ(engine::EncryptedPrefs::getInt("Lives"), 5);
  EXPECT_EQ(engine::EncryptedPrefs::getInt("Score"), 777);
  EXPECT_TRUE(engine::EncryptedPrefs::hasKey("HighScore"));
  EXPECT_FALSE(engine::EncryptedPrefs::hasKey("SoundOn")) << "saving writes the eight keys only";
}

TEST_F(FlowTest, TheTwoSaltsKeepSeparateEntries) {
  engine::EncryptedPrefs::setInt("Lives", 4);
  progress::useCommonSalt();
  EXPECT_FALSE(engine::EncryptedPrefs::hasKey("Lives"));
  engine::EncryptedPrefs::setInt("Lives", 1);
  // This key exists under the common salt alone, which checks the separation in the other
  // direction as well.
  engine::EncryptedPrefs::setInt("map1beat", 1);

  progress::useSaveSlotSalt();
  EXPECT_FALSE(engine::EncryptedPrefs::hasKey("map1beat"));
  gm->Load();
  EXPECT_EQ(GameManager::lives, 4);

  progress::useCommonSalt();
  EXPECT_EQ(engine::EncryptedPrefs::getInt("Lives"), 1);
  progress::useSaveSlotSalt();  // the manager saves under this salt on the way out
}

TEST_F(FlowTest, LivesThatAreNotANumberLoadAsTwo) {
  // An entry written by another program under the same pair.
  auto cipher = engine::StoreCipher::create(engine::Config::text("store.password"),
                                            engine::Config::text("store.saveSlotSalt"));
  ASSERT_TRUE(cipher);
  // Key and value are both sealed with the pair and written through Prefs, past EncryptedPrefs, so
  // a text stands where a number belongs.
  engine::Prefs::setString(cipher->seal("Lives"), cipher->seal("three"));
  gm->Load();
  EXPECT_EQ(GameManager::lives, 2);
}

struct SoundCase {
  const char* name;
  int stored;  // -1: missing
  // 0 and 1 store a new setting and apply it; the cases with 2 apply what is already stored.
  int toggle;
  bool on;
};

class LevelSoundTest : public FlowTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(LevelSoundTest, AppliesTheStoredSettingWithOnAsTheDefault) {
  const SoundCase& c = GetParam();
  auto& onIcon = world.createObject("AudioOn");
  auto& offIcon = world.createObject("AudioOff");
  gm->audioOnIcon = &onIcon;
  gm->audioOffIcon = &offIcon;
  if (c.stored >= 0) engine::EncryptedPrefs::setInt("SoundOn", c.stored);
  // Starts from the opposite of the expected volume, so a call that changes nothing cannot pass.
  engine::AudioListener::setVolume(c.on ? 0.0f : 1.0f);

  gm->AudioToggle(c.toggle);

  EXPECT_EQ(engine::AudioListener::volume(), c.on ? 1.0f : 0.0f);
  EXPECT_EQ(onIcon.activeSelf(), c.on);
  EXPECT_EQ(offIcon.activeSelf(), !c.on);
  if (c.toggle == 0 || c.toggle == 1) {
    // The fallback of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(engine::EncryptedPrefs::getInt("SoundOn", -1), c.toggle);
  } else if (c.stored < 0) {
    EXPECT_FALSE(engine::EncryptedPrefs::hasKey("SoundOn")) << "applying writes nothing";
  }
}

// FiveIsOn shows that a stored number other than 0 and 1 counts as on. The two Toggle cases start
// from the opposite stored value, so ToggleOff has to turn a 1 into a 0.
INSTANTIATE_TEST_SUITE_P(Sound, LevelSoundTest,
                         ::testing::Values(SoundCase{"MissingIsOn", -1, 2, true},
                                           SoundCase{"StoredOff", 0, 2, false},
                                           SoundCase{"FiveIsOn", 5, 2, true},
                                           SoundCase{"ToggleOff", 1, 0, false},
                                           SoundCase{"ToggleOn", 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
