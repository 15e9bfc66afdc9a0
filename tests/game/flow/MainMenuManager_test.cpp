// The main menu's start-up seeding, wiping, sound setting and level selection.
#include "game/flow/MainMenuManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::TempStore;

namespace {

// Exercises the main menu against a temporary store: default seeding, wiping, the sound setting,
// the level selection and the backdrop. Bringing the menu to life seeds the store, after which a
// test changes the store or the static selection and calls the menu method in question. Results
// are read from three places that can differ, namely the raw preferences, the encrypted entries
// and the statics of GameManager. Values a test wants to start from are therefore written after
// the menu is created, except where the seeding itself is under test.
class MenuTest : public ::testing::Test {
 protected:
  // The menu scene's objects: levels templates and the manager, created as a scene load would.
  MainMenuManager& createMenu(int levels = 5) {
    auto list = std::make_shared<LevelSelectionSO>();
    for (int l = 0; l < levels; ++l) {
      templates.push_back(engine::World::createTemplate("Level" + std::to_string(l)));
      list->levelPrefabs.emplace_back(templates.back().get());
    }
    // Created unborn so that the list and icons are in place before the component's first
    // callbacks run.
    auto& obj = world.createUnborn("MainMenuManager");
    auto& menu = obj.addComponent<MainMenuManager>();
    menu.levelSelectionSO = list;
    // lvlCount is the last valid index, so five levels give 4 and index 5 means coming soon.
    menu.lvlCount = levels - 1;
    auto& contentObject = world.createObject("ComingSoon");
    contentObject.setActive(false);
    menu.content = &contentObject;
    menu.audioOnIcon = &world.createObject("AudioOn");
    menu.audioOffIcon = &world.createObject("AudioOff");
    world.bringToLife(obj);
    return menu;
  }

  // Lists the entries readable under the salt now in use, while Prefs::keys() counts whatever is
  // stored. Sorting makes the comparison independent of storage order.
  static std::vector<std::string> readableKeys() {
    std::vector<std::string> keys;
    for (const auto& e : engine::EncryptedPrefs::entries()) keys.push_back(e.key);
    std::sort(keys.begin(), keys.end());
    return keys;
  }

  TempStore store;
  engine::World world;
  std::vector<std::unique_ptr<engine::GameObject>> templates;
};

TEST_F(MenuTest, FirstLaunchSeedsExactlyNineKeys) {
  // Also drops the salt chosen by TempStore, so the menu has to select the save-slot salt itself.
  engine::EncryptedPrefs::resetForTests();  // nothing has touched the store yet
  createMenu();
  EXPECT_EQ(engine::Prefs::keys().size(), 9u) << "nothing else is written";
  // Nine raw keys and nine readable names together leave no room for an entry written under
  // another salt.
  EXPECT_EQ(readableKeys(),
            (std::vector<std::string>{"CurrentLevel", "CurrentPlayer", "Lives", "Menu", "Missiles",
                                      "Score", "Sheilds", "SoundOn", "Special"}))
      << "all of them under the save-slot salt";
  const std::pair<const char*, int> seeded[] = {
      {"Lives", 2},        {"Score", 0},         {"Missiles", 50}, {"Sheilds", 2}, {"Special", 1},
      {"CurrentLevel", 0}, {"CurrentPlayer", 0}, {"SoundOn", 1},   {"Menu", 0}};
  // The fallback of -1 is none of the seeded values, so an absent key cannot pass as a seeded 0.
  for (const auto& [key, value] : seeded)
    EXPECT_EQ(engine::EncryptedPrefs::getInt(key, -1), value) << key;
}

// Presence decides, not value: a stored 0 for the lives counts as an existing entry and must not
// turn back into 2, while the absent missile count is still filled in.
TEST_F(MenuTest, SeedingNeverChangesAnExistingEntry) {
  engine::EncryptedPrefs::setInt("Lives", 0);
  engine::EncryptedPrefs::setInt("Menu", 3);
  createMenu();
  EXPECT_EQ(engine::EncryptedPrefs::getInt("Lives", -1), 0);
  EXPECT_EQ(engine::EncryptedPrefs::getInt("Menu", -1), 3);
  EXPECT_EQ(engine::EncryptedPrefs::getInt("Missiles", -1), 50);
}

TEST_F(MenuTest, ClearSavesWipesEverySaltAndThePlainKeysAndChangesNoStatic) {
  MainMenuManager& menu = createMenu();
  GameManager::lives = 4;
  // Together with the seeded keys this gives three kinds of entry: save-slot salt, common salt and
  // plain. A wipe limited to the current salt would leave the others behind.
  progress::useCommonSalt();
  engine::EncryptedPrefs::setInt("map1beat", 1);
  // Back to the salt the menu works under before the wipe is called.
  progress::useSaveSlotSalt();
  engine::Prefs::setFloat("AudioSlider", -3);
  engine::Prefs::setFloat("MusicSlider", -8);

  menu.ClearSaves();

  EXPECT_TRUE(engine::Prefs::keys().empty());
  // The wipe touches storage only; the running value stays until something loads it again.
  EXPECT_EQ(GameManager::lives, 4);
  menu.SaveDefault();
  EXPECT_EQ(engine::Prefs::keys().size(), 9u) << "the next seeding starts over";
}

// AudioToggle(2) applies the stored setting without writing it, while 0 stores the setting and
// applies it. A missing key counts as off and any of the tested non-zero values as on.
TEST_F(MenuTest, MissingSoundSettingIsOffInTheMenuAndStoredFiveIsOn) {
  MainMenuManager& menu = createMenu();
  // Creating the menu seeded SoundOn with 1, so the key has to be wiped to get the missing case.
  menu.ClearSaves();
  // Starting from full volume makes the switch to 0 visible.
  engine::AudioListener::setVolume(1);
  menu.AudioToggle(2);
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  EXPECT_FALSE(menu.audioOnIcon->activeSelf());
  EXPECT_TRUE(menu.audioOffIcon->activeSelf());
  EXPECT_FALSE(engine::EncryptedPrefs::hasKey("SoundOn"));

  engine::EncryptedPrefs::setInt("SoundOn", 5);
  menu.AudioToggle(2);
  EXPECT_EQ(engine::AudioListener::volume(), 1);
  EXPECT_TRUE(menu.audioOnIcon->activeSelf());

  menu.AudioToggle(0);
  EXPECT_EQ(engine::EncryptedPrefs::getInt("SoundOn", -1), 0);
  EXPECT_EQ(engine::AudioListener::volume(), 0);
}

struct SelectCase {
  const char* name;
  int from;
  int step;
  int to;
  bool comingSoon;
};

class SelectLevelTest : public MenuTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectLevelTest, StepsWithinTheListAndOnePastIt) {
  const SelectCase& c = GetParam();
  MainMenuManager& menu = createMenu(5);
  // Set after createMenu(), so nothing the menu does while starting can replace the starting point
  // of the case.
  GameManager::currentLevel = c.from;
  menu.SelectLevel(c.step);
  // SelectLevel() moves the index and stores it; ComingSoon() then matches the content to the new
  // index, so the two are called in this order.
  menu.ComingSoon();
  EXPECT_EQ(GameManager::currentLevel, c.to);
  EXPECT_EQ(engine::EncryptedPrefs::getInt("CurrentLevel", -1), c.to);
  EXPECT_EQ(menu.content->activeSelf(), c.comingSoon);
}

// Five templates give the indexes 0 to 4, and 5 is the coming-soon place. A step inside the list
// is plain addition, 4 + 1 = 5, but from 5 or beyond the step is ignored and the selection returns
// to 4, so 12 + 1 also ends at 4. Below the list, 0 - 1 is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Selection, SelectLevelTest,
    ::testing::Values(SelectCase{"Forward", 1, 1, 2, false},
                      SelectCase{"PastTheLastIsComingSoon", 4, 1, 5, true},
                      SelectCase{"FromComingSoonForwardReturnsToTheLast", 5, 1, 4, false},
                      SelectCase{"FromComingSoonBackReturnsToTheLast", 5, -1, 4, false},
                      SelectCase{"FromBeyondAnyListReturnsToTheLast", 12, 1, 4, false},
                      SelectCase{"BelowTheFirstStaysAtTheFirst", 0, -1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, SceneLoadedReadsTheSelectionAndBuildsTheBackdropOfTheLastStyle) {
  std::vector<std::unique_ptr<engine::GameObject>> backdrops;
  const char* styles[] = {"Desert", "Mountains", "Wasteland", "Jungle", "Military", "Urban"};
  MainMenuManager& menu = createMenu(5);
  // The position in the list is the stored style number, so the order of the names matters: 3
  // picks Jungle.
  for (const char* style : styles) {
    backdrops.push_back(engine::World::createTemplate(style));
    menu.environments.emplace_back(backdrops.back().get());
  }
  // A wrong value on purpose: the load has to work it out again from the five templates as 4.
  menu.lvlCount = 0;
  // Style 9 has no backdrop and falls back to index 0, Desert. The stored level 5 is not clamped
  // here, unlike in the level run, because the menu uses it for the coming-soon state.
  for (auto [stored, built] : {std::pair{3, "Jungle"}, std::pair{9, "Desert"}}) {
    engine::EncryptedPrefs::setInt("Menu", stored);
    engine::EncryptedPrefs::setInt("CurrentLevel", 5);
    engine::EncryptedPrefs::setInt("CurrentPlayer", 1);
    menu.OnLevelFinishedLoading(world.activeScene());
    EXPECT_NE(world.find(std::string(built) + "(Clone)"), nullptr) << "stored style " << stored;
    EXPECT_EQ(GameManager::currentLevel, 5) << "the coming-soon state is kept";
    EXPECT_EQ(GameManager::currentPlayer, 1);
    EXPECT_EQ(menu.lvlCount, 4);
  }
}

TEST_F(MenuTest, NoNetworkIconShowsWhileOffline) {
  // With a listener answering the probe, the icon depends on setOffline() alone and not on the
  // network of the machine.
  flow_testing::LoopbackInternet internet;
  MainMenuManager& menu = createMenu();
  auto& icon = world.createObject("NoNetworkIcon");
  menu.noNetworkIcon = &icon;
  engine::Application::setOffline(true);
  world.frame(1.0f / 60);
  EXPECT_TRUE(icon.activeSelf());
  engine::Application::setOffline(false);
  world.frame(1.0f / 60);
  EXPECT_FALSE(icon.activeSelf());
}

TEST_F(MenuTest, TheMenuOpensOnTheComingSoonContentAfterTheLastLevel) {
  // With a single template index 0 is the last level, so a stored 1 is already one past the list.
  // The second pass then checks that the content is hidden again.
  MainMenuManager& menu = createMenu(1);
  for (auto [stored, shown] : {std::pair{1, true}, std::pair{0, false}}) {
    engine::EncryptedPrefs::setInt("CurrentLevel", stored);
    menu.OnLevelFinishedLoading(world.activeScene());
    EXPECT_EQ(menu.content->activeSelf(), shown) << "stored level " << stored;
  }
}

TEST_F(MenuTest, ComingSoonHidesAgainOnceBackInTheList) {
  MainMenuManager& menu = createMenu(5);
  GameManager::currentLevel = 4;
  menu.SelectLevel(1);
  menu.ComingSoon();
  EXPECT_TRUE(menu.content->activeSelf());
  // Any step from the coming-soon place leads back to the last level, here 5 to 4, so the content
  // has to go.
  menu.SelectLevel(-1);
  menu.ComingSoon();
  EXPECT_FALSE(menu.content->activeSelf());
}

}  // namespace
