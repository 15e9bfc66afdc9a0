// The named-scene campaign: the map selection's unlock table, the flags and scores kept under the
// common salt, the end screens' ways out and their counters, and the launch-site rocket.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/enemy/UnitOnScreen.h"
#include "game/flow/CampaignProgress.h"
#include "game/flow/ExitToMenu.h"
#include "game/flow/GameCompletionManager.h"
#include "game/flow/GameOverManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/HighScore.h"
#include "game/flow/LaunchCountdown.h"
#include "game/flow/LevelFinishedManager.h"
#include "game/flow/LoadEnding.h"
#include "game/flow/OneSittingCounter.h"
#include "game/flow/Progress.h"
#include "game/flow/ReplayCounter.h"
#include "game/flow/RocketLaunch.h"
#include "game/flow/ScoreManager.h"
#include "game/flow/WinManager.h"
#include "tests/game/flow/FlowFixture.h"

using engine::EncryptedPrefs;
using flow_testing::TempStore;

namespace {

// Drives the campaign's flow components by hand in a bare world and checks the flags, scores,
// counters and scene changes they leave behind. The usual path is to prepare the store and the
// statics, create the component, run a frame so it can start, call its handler and then read the
// result. Progress lives in a temporary store and is read under the salt selected at that moment,
// so switching the salt changes which entries are visible. Counters and scores such as
// GameManager::score, ReplayCounter::replay and WinManager::exit are statics that outlive a test's
// world, so tests set those they depend on. The derived fixtures add the objects their components
// look for.
class CampaignTest : public ::testing::Test {
 protected:
  // Selects the campaign's salt before a test writes anything; a flag stored under another salt
  // would not be seen by the components.
  void SetUp() override {
    engine::log::clearCaptured();
    progress::useCommonSalt();
  }
  void inScene(const char* name) { world.activeScene().name = name; }
  void frame() { world.frame(1.0f / 60); }
  // Tests pass the returned collider straight to onTriggerEnter, so no physics step or overlap is
  // involved and the tag decides the outcome.
  engine::Collider& visitor(const char* tag) {
    auto& o = world.createObject("Visitor");
    o.tag = tag;
    return o.addComponent<engine::BoxCollider>();
  }

  // Members are destroyed in reverse order, so the world goes first and its components still have
  // the temporary store while they are torn down.
  TempStore store;
  engine::World world;
};

// ---- the map selection ---------------------------------------------------------------------

class MapSelection : public CampaignTest {
 protected:
  // Map one gets no button here because no earlier map guards it. The names must match, since the
  // manager is given no references and has to find these objects itself.
  void SetUp() override {
    CampaignTest::SetUp();
    for (const char* name : {"map2", "map3", "map4"}) {
      auto& b = world.createObject(name);
      b.addComponent<engine::Button>();
      b.addComponent<engine::Text>().text = name;
    }
    world.createObject("continued").addComponent<engine::Text>();
  }
  GameCompletionManager& open() {
    auto& m = world.createObject("GameCompletionManager").addComponent<GameCompletionManager>();
    frame();
    return m;
  }
  // Returns the button's state and also checks that the label agrees with it: white when open,
  // half grey when locked.
  bool unlocked(const char* name) {
    auto& b = *world.find(name);
    const bool on = b.getComponent<engine::Button>()->enabled();
    const engine::Color c = b.getComponent<engine::Text>()->color;
    EXPECT_EQ(c, on ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1)) << name;
    return on;
  }
  // Looks at the text component's enabled state, not at whether the object is active.
  bool continued() { return world.find("continued")->getComponent<engine::Text>()->enabled(); }
};

TEST_F(MapSelection, EachMapOpensOnceTheOneBeforeIsBeaten) {
  struct Case {
    int flags[4];
    bool open2, open3, open4, done;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, false, false, false, false},
      {{1, 0, 0, 0}, true, false, false, false},
      {{1, 1, 0, 0}, true, true, false, false},
      {{1, 1, 1, 0}, true, true, true, false},
      {{1, 1, 1, 1}, true, true, true, true},
      // A flag opens only the map after it, whatever came before.
      {{0, 0, 1, 0}, false, false, true, false},
  };
  // The buttons survive from case to case while the manager is made anew. Going from all maps
  // beaten to {0, 0, 1, 0} therefore also proves that open maps are locked again.
  for (const Case& c : cases) {
    for (int map = 1; map <= 4; ++map)
      EncryptedPrefs::setInt(campaign::flagKey(map), c.flags[map - 1]);
    GameCompletionManager& m = open();
    SCOPED_TRACE(testing::Message() << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3]);
    EXPECT_EQ(unlocked("map2"), c.open2);
    EXPECT_EQ(unlocked("map3"), c.open3);
    EXPECT_EQ(unlocked("map4"), c.open4);
    EXPECT_EQ(continued(), c.done);
    EXPECT_EQ(GameCompletionManager::map3won, c.flags[2]);
    // The frame lets the destruction take effect, so the next case starts without the old manager.
    engine::destroy(m.gameObject());
    frame();
  }
}

TEST_F(MapSelection, DamagedFlagsReadAsTheSceneDefaults) {
  // A flag may be 0 or 1, and anything else falls back to the manager's field for that map. So -1
  // reads as 0 and keeps map two locked, while 7 reads as the 1 set below and opens map three.
  EncryptedPrefs::setInt("map1beat", -1);
  EncryptedPrefs::setInt("map2beat", 7);
  EncryptedPrefs::setInt("map3beat", 2147483647);
  auto& m = world.createObject("GameCompletionManager").addComponent<GameCompletionManager>();
  // Must come before the first frame, when the manager reads the flags and their defaults.
  m.map2value = 1;
  frame();
  EXPECT_EQ(GameCompletionManager::map1won, 0);
  EXPECT_EQ(GameCompletionManager::map2won, 1) << "the default, not the stored 7";
  EXPECT_EQ(GameCompletionManager::map3won, 0);
  EXPECT_FALSE(unlocked("map2"));
  EXPECT_TRUE(unlocked("map3"));
}

TEST_F(MapSelection, FlagsOfTheSaveSlotAreNotTheCampaigns) {
  // Writes the same key under the other salt. The manager must not find it, so map two stays
  // locked.
  progress::useSaveSlotSalt();
  EncryptedPrefs::setInt("map1beat", 1);
  open();  // switches to the common salt when created
  EXPECT_EQ(GameCompletionManager::map1won, 0);
  EXPECT_FALSE(unlocked("map2"));
}

// ---- the map-end trigger -------------------------------------------------------------------

class MapEnd : public CampaignTest {
 protected:
  LevelFinishedManager& trigger() {
    auto& t = world.createObject("MapEnd").addComponent<LevelFinishedManager>();
    frame();
    return t;
  }
  // The default of -9 is neither of the valid values, so a flag that was never written can be told
  // from a stored 0.
  int flag(int map) { return EncryptedPrefs::getInt(campaign::flagKey(map), -9); }
};

TEST_F(MapEnd, TheHelicopterMarksTheMapOfItsSceneAndNothingElseDoes) {
  const char* scenes[] = {"Heli", "Heli2", "Heli3", "Heli4"};
  for (int map = 1; map <= 4; ++map) {
    inScene(scenes[map - 1]);
    LevelFinishedManager& t = trigger();
    t.onTriggerEnter(visitor("Enemy"));
    // From the second round on, this also shows that beating the earlier maps has not marked this
    // one.
    EXPECT_EQ(flag(map), -9) << "only the player counts";
    t.onTriggerEnter(visitor("Player"));
    EXPECT_EQ(flag(map), 1);
    if (map < 4) {
      EXPECT_EQ(flag(map + 1), -9) << scenes[map - 1];
    }
  }
  inScene("Main");
  // Clears the flags set in the loop; otherwise the four checks below would find them and say
  // nothing about a scene outside the campaign.
  EncryptedPrefs::deleteAll();
  progress::useCommonSalt();
  trigger().onTriggerEnter(visitor("Player"));
  for (int map = 1; map <= 4; ++map) EXPECT_EQ(flag(map), -9);
}

TEST_F(MapEnd, OnceMapFourIsBeatenEveryFinishLineMarksAllFour) {
  // Has to be stored before the trigger starts, because map4won is already expected to be 1 before
  // any contact.
  EncryptedPrefs::setInt("map4beat", 1);
  inScene("Heli2");
  LevelFinishedManager& t = trigger();
  EXPECT_EQ(LevelFinishedManager::map4won, 1);
  t.onTriggerEnter(visitor("Player"));
  for (int map = 1; map <= 4; ++map) EXPECT_EQ(flag(map), 1) << map;
}

TEST_F(MapEnd, AFreshStoreIsNotACampaignBeatenAlready) {
  inScene("Heli");
  LevelFinishedManager& t = trigger();
  // A missing flag must read as 0. Read as beaten, the first finish line of a new game would mark
  // all four maps.
  EXPECT_EQ(LevelFinishedManager::map4won, 0);
  t.onTriggerEnter(visitor("Player"));
  EXPECT_EQ(flag(1), 1);
  EXPECT_EQ(flag(2), -9);
}

TEST_F(MapEnd, FlagsReachTheFileAtOnceAndOnlyUnderTheCommonSalt) {
  inScene("Heli");
  LevelFinishedManager& t = trigger();
  // The trigger has already started, so it passes only if it selects the common salt itself at the
  // moment of contact.
  progress::useSaveSlotSalt();  // whatever else switched the pair meanwhile
  t.onTriggerEnter(visitor("Player"));
  // Selects the other salt again to show that the key was not written there.
  progress::useSaveSlotSalt();
  EXPECT_FALSE(EncryptedPrefs::hasKey("map1beat"));

  // A process killed now loses what was not flushed: read the file as the next start would.
  engine::Prefs::closeForTests();
  EncryptedPrefs::resetForTests();
  // The last salt selected was the save slot's, so the common one is needed again to read the flag
  // back from the file.
  progress::useCommonSalt();
  EXPECT_EQ(flag(1), 1);
}

// ---- the per-map score label ---------------------------------------------------------------

class MapScore : public CampaignTest {
 protected:
  // Leaves the first frame to the caller, so fields such as map4HS can still be set before the
  // label starts.
  ScoreManager& label(const char* name = "ScoreCount") {
    auto& o = world.createObject(name);
    o.addComponent<engine::Text>();
    auto& s = o.addComponent<ScoreManager>();
    return s;
  }
  std::string shown(ScoreManager& s) { return s.gameObject().getComponent<engine::Text>()->text; }
};

TEST_F(MapScore, CarriesThePreviousMapsScoreAndAddsWhatIsEarnedHere) {
  // Scores are stored under scene names, so what Heli2 carries on from is the entry "Heli".
  EncryptedPrefs::setInt("Heli", 1200);
  inScene("Heli2");
  // Present before the label's first frame, so it becomes the baseline and adds nothing: the label
  // shows 1200, not 41200.
  GameManager::score = 40000;  // the level run's own total, loaded from its store
  ScoreManager& s = label();
  frame();
  EXPECT_EQ(s.score, 1200);
  EXPECT_EQ(shown(s), "SCORE: 1200");
  GameManager::score += 300;
  frame();
  EXPECT_EQ(shown(s), "SCORE: 1500");
  // The total falls from 40300 to 100. The label treats the fall as a restart from 0 and adds 100,
  // giving 1600, instead of subtracting 40200.
  GameManager::score = 100;  // the life reward took the run's score back to 0 and more came
  frame();
  EXPECT_EQ(s.score, 1600);
}

TEST_F(MapScore, SavingComparesMapsOneToThreeWithTheFieldAndMapFourWithTheStore) {
  // stored is the saved score, field the label's own map2HS or map4HS, and carried the score at
  // the end of the map. In the second row 500 is not above the field's 600, so the stored 100
  // stays; in the last, 500 beats the stored 300.
  struct Case {
    const char* scene;
    int stored, field, carried, expectStored;
  };
  const Case cases[] = {
      {"Heli2", 900, 0, 500, 500},    // the field, not the larger stored score
      {"Heli2", 100, 600, 500, 100},  // not above the field: nothing written
      {"Heli4", 900, 0, 500, 900},    // the best is kept
      {"Heli4", 300, 0, 500, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const int map = campaign::mapOfScene(c.scene);
    EncryptedPrefs::setInt(campaign::sceneOfMap(map), c.stored);
    inScene(c.scene);
    ScoreManager& s = label();
    frame();
    (map == 2 ? s.map2HS : s.map4HS) = c.field;
    // Set after the first frame, because that frame gives score the value carried from the
    // previous map.
    s.score = c.carried;
    // SaveLevelScore does nothing until a stage exit is flagged.
    WinManager::exit = true;
    s.SaveLevelScore();
    EXPECT_EQ(campaign::readScore(map, -1), c.expectStored);
    // The one save is used up even in the rows where the score was too low to be written.
    EXPECT_FALSE(s.ScoreSaveAllowed);
    engine::destroy(s.gameObject());
    frame();
  }
}

TEST_F(MapScore, SavesOnceAndOnlyAfterAStageExit) {
  inScene("Heli");
  ScoreManager& s = label();
  frame();
  s.score = 700;
  // Without an exit the call writes nothing and also keeps the right to save, so the later call
  // still works.
  WinManager::exit = false;
  s.SaveLevelScore();
  EXPECT_FALSE(EncryptedPrefs::hasKey("Heli"));
  EXPECT_TRUE(s.ScoreSaveAllowed);
  WinManager::exit = true;
  s.SaveLevelScore();
  // A higher score after the save must not reach the store; 700 stays.
  s.score = 900;
  s.SaveLevelScore();
  EXPECT_EQ(EncryptedPrefs::getInt("Heli"), 700);
}

TEST_F(MapScore, TheSelectionLabelShowsTheFurthestMapBeaten) {
  EncryptedPrefs::setInt("Heli2", 4321);
  EncryptedPrefs::setInt("Heli4", -50);  // damaged: reads as the label's value
  inScene("Main");
  struct Case {
    int won[4];
    const char* text;
  };
  // With maps one and two beaten, the label takes the score stored for Heli2. Flags with a gap
  // give the plain text with 0. With all four beaten, the stored -50 is rejected and map4HS
  // supplies 77.
  const Case cases[] = {{{1, 1, 0, 0}, "LEVEL 2 SCORE: 4321"},
                        {{1, 0, 1, 0}, "SCORE: 0"},
                        {{1, 1, 1, 1}, "LOCAL HIGHSCORE: 77"}};
  for (const Case& c : cases) {
    // Set by hand, as no GameCompletionManager exists in this test to fill them from the store.
    GameCompletionManager::map1won = c.won[0];
    GameCompletionManager::map2won = c.won[1];
    GameCompletionManager::map3won = c.won[2];
    GameCompletionManager::map4won = c.won[3];
    ScoreManager& s = label("HStext");
    s.map4HS = 77;
    frame();
    EXPECT_EQ(shown(s), c.text);
    engine::destroy(s.gameObject());
    frame();
  }
}

// ---- the end screens -----------------------------------------------------------------------

// Tiny scenes for the loads, in a build list with the campaign's names, in an assets folder of
// their own beside the game's configuration.
class EndScreens : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    const std::filesystem::path folder = store.dir / "assets";
    std::filesystem::create_directories(folder / "scenes");
    // The assets root is about to move to this folder, so the configuration has to be there too.
    std::filesystem::copy(std::filesystem::path(gameAssets) / "config", folder / "config");
    std::vector<std::string> list;
    for (const char* name : {"Menu", "Game", "Main", "Heli", "Heli2", "Ending"}) {
      const std::string file = std::string("scenes/") + name + ".scene.json";
      // An empty object list is enough, since these tests only look at which scene becomes active.
      std::ofstream(folder / file) << R"({"objects": []})";
      list.push_back(file);
    }
    // Must precede the load below, which would otherwise look for Heli in the game's real assets.
    engine::setAssetsRoot(folder.string());
    scenes.setBuildList(list);
    scenes.loadSceneNow("Heli");
  }
  // The root outlives the fixture, so it is put back for tests that load the shipped assets.
  void TearDown() override { engine::setAssetsRoot(gameAssets); }
  template <class Screen>
  Screen& screen(const char* name) {
    auto& o = world.createObject(name);
    auto& s = o.template addComponent<Screen>();
    frame();
    return s;
  }
  // A requested load takes effect at the end of a frame, so the scene name is read only after one
  // has run.
  std::string after(const std::function<void()>& action) {
    action();
    frame();
    return scenes.activeScene().name;
  }

  // Initialised during construction, before SetUp moves the root, so it keeps the real folder.
  const std::string gameAssets = engine::assetsRootDir();
  // Declared in the derived class and bound to the world of the base, so it is destroyed before
  // that world.
  engine::SceneManager scenes{world};
};

TEST_F(EndScreens, EveryWayOutChangesTheCountersAsItShould) {
  // Replay and Retry add one to the replay count, and only the mission-failed Exit clears it.
  // diedTimes returns to 0 on each way out except Next without a retry, where a replay count of 0
  // makes it rise from 2 to 3.
  struct Case {
    const char* name;
    std::function<void()> action;
    int replayBefore, diedBefore;
    int replayAfter, diedAfter;
    const char* scene;
  };
  // The lambdas in the table capture these pointers by reference, because the screens do not exist
  // yet when the table is built. Each round fills them in before calling the action.
  WinManager* win = nullptr;
  GameOverManager* failed = nullptr;
  const Case cases[] = {
      {"Next without a retry", [&] { win->Next(); }, 0, 2, 0, 3, "Heli2"},
      {"Next after a retry", [&] { win->Next(); }, 1, 2, 1, 0, "Heli2"},
      {"Replay", [&] { win->Replay(); }, 1, 2, 2, 0, "Heli"},
      {"stage-clear Exit", [&] { win->Exit(); }, 1, 2, 1, 0, "Main"},
      {"Retry", [&] { failed->Retry(); }, 1, 2, 2, 0, "Heli"},
      {"mission-failed Exit", [&] { failed->Exit(); }, 2, 2, 0, 0, "Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scenes.loadSceneNow("Heli");
    win = &screen<WinManager>("WinCanvas");
    win->NextScene = "Heli2";
    failed = &screen<GameOverManager>("GameOverCanvas");
    // Set right before the action, so nothing done by the load or the screens' first frame can
    // disturb the starting values.
    ReplayCounter::replay = c.replayBefore;
    OneSittingCounter::diedTimes = c.diedBefore;
    EXPECT_EQ(after(c.action), c.scene);
    EXPECT_EQ(ReplayCounter::replay, c.replayAfter);
    EXPECT_EQ(OneSittingCounter::diedTimes, c.diedAfter);
  }
}

TEST_F(EndScreens, ExitLeadsToTheEndingOnlyOnceMapFourIsBeaten) {
  EXPECT_EQ(after([&] { screen<WinManager>("WinCanvas").Exit(); }), "Main");
  scenes.loadSceneNow("Heli");
  // Both end screens follow the same rule, so this half checks it through the mission-failed one.
  EncryptedPrefs::setInt("map4beat", 1);
  EXPECT_EQ(after([&] { screen<GameOverManager>("GameOverCanvas").Exit(); }), "Ending");
  scenes.loadSceneNow("Heli");
  EncryptedPrefs::setInt("map4beat", 3);  // damaged: the screen's own default
  auto& w = screen<WinManager>("WinCanvas");
  // Changed after the screen has started and still honoured, so Exit reads the flag and its
  // default when it is called.
  w.map4value = 1;
  EXPECT_EQ(after([&] { w.Exit(); }), "Ending");
}

TEST_F(EndScreens, ANextSceneOutsideTheBuildListLogsOnceAndGoesToTheMapSelection) {
  auto& w = screen<WinManager>("WinCanvas");
  w.NextScene = "Heli9";
  // Drops lines logged while the scene and screen were set up, so the count covers Next alone.
  engine::log::clearCaptured();
  EXPECT_EQ(after([&] { w.Next(); }), "Main");
  int errors = 0;
  for (const auto& line : engine::log::captured()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST_F(EndScreens, TheStageClearScreenFreezesTheMapAndStopsTimeLater) {
  auto& w = screen<WinManager>("WinCanvas");
  GameManager* gm = &world.createObject("GameManager").addComponent<GameManager>();
  GameManager::i = gm;
  w.Win();
  EXPECT_FALSE(gm->enabled());
  EXPECT_TRUE(w.win);
  // 140 frames at 60 per second are about 2.33 s, just short of the 2.5 s delay; the 20 below
  // bring it to about 2.67 s.
  for (int k = 0; k < 140; ++k) frame();
  EXPECT_EQ(engine::Time::timeScale(), 1) << "2.5 s have not passed yet";
  for (int k = 0; k < 20; ++k) frame();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The static would otherwise go on naming this test's manager after the reload.
  GameManager::i.reset();
  // Replay has to work while time stands still, and it must set the scale back to 1 or the
  // reloaded map would stay frozen.
  EXPECT_EQ(after([&] { w.Replay(); }), "Heli");
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(EndScreens, TheDemoEndTakesOnlyTheHelicopterBackToTheMapSelection) {
  auto& fadeObject = world.createObject("DemoEndFadeImage");
  world.dontDestroyOnLoad(fadeObject);  // to be read after the load
  auto& fade = fadeObject.addComponent<engine::Image>();
  fade.color = engine::Color(0, 0, 0, 0);
  auto& trigger = screen<ExitToMenu>("DemoEnd");
  // The handler is called directly, so the component itself has to ignore contacts while disabled.
  trigger.setEnabled(false);
  trigger.onTriggerEnter(visitor("Player"));
  trigger.setEnabled(true);
  trigger.onTriggerEnter(visitor("Enemy"));
  // Gives a load requested by mistake the chance to happen, so the scene check below means
  // something.
  frame();
  EXPECT_FALSE(trigger.exit);
  EXPECT_EQ(scenes.activeScene().name, "Heli");

  trigger.onTriggerEnter(visitor("Player"));
  EXPECT_TRUE(trigger.exit);
  // One frame of 0.25 s raises the alpha from 0 to 0.25, a rate of 1 per second.
  world.frame(0.25f);  // the load takes effect at the end of this frame
  EXPECT_NEAR(fade.color.a, 0.25f, 1e-4f);
  EXPECT_EQ(scenes.activeScene().name, "Main");
}

TEST_F(EndScreens, TheEndingLoaderLeavesAfterItsDelay) {
  for (int beaten : {0, 1}) {
    scenes.loadSceneNow("Heli");
    EncryptedPrefs::setInt("map4beat", beaten);
    OneSittingCounter::diedTimes = 3;
    world.createObject("LoadEnding").addComponent<LoadEnding>();
    // Checked before any frame: creating the loader is enough to clear the count.
    EXPECT_EQ(OneSittingCounter::diedTimes, 0);
    // 410 frames are about 6.83 s and the further 15 make about 7.08 s, so the two checks stand on
    // either side of the 7 s delay.
    for (int k = 0; k < 410; ++k) frame();
    EXPECT_EQ(scenes.activeScene().name, "Heli") << "7 s have not passed";
    for (int k = 0; k < 15; ++k) frame();
    EXPECT_EQ(scenes.activeScene().name, beaten ? "Ending" : "Main");
  }
}

// ---- the rocket ----------------------------------------------------------------------------

TEST_F(EndScreens, TheRocketSpeedsUpWithoutLimitAndFailsTheMissionAtEachContact) {
  auto& failed = screen<GameOverManager>("GameOverCanvas");
  auto& rocketObject = world.createObject("Rocket");
  auto& rocket = rocketObject.addComponent<RocketLaunch>();
  rocket.RocketSpeed = 5;
  // Two seconds take the speed from 5 to 205, a gain of 100 per second. The distance is then about
  // 5 * 2 + 100 * 2 * 2 / 2 = 210, hence the check for more than 200.
  for (int k = 0; k < 120; ++k) frame();
  EXPECT_NEAR(rocket.RocketSpeed, 205, 0.5f);
  EXPECT_GT(rocketObject.transform().position().z, 200) << "along its own forward axis";

  int opened = 0;
  // Two rounds show that the rocket does not stop after its first hit: once dead is cleared, a new
  // contact fails the mission again.
  for (int contact = 0; contact < 2; ++contact) {
    rocket.onTriggerEnter(visitor("Enemy"));
    EXPECT_FALSE(failed.dead);
    rocket.onTriggerEnter(visitor("BossFight"));
    EXPECT_TRUE(failed.dead);
    opened += failed.isInvoking("StopTime");
    // Removes the pending call, so a StopTime found in the next round can only come from that
    // round's contact.
    failed.cancelInvoke();
    failed.dead = false;
  }
  EXPECT_EQ(opened, 2);
}

TEST_F(CampaignTest, TheMissileLightsAFixedTimeAfterItsUnitWakesUnlessShotDownFirst) {
  world.activeScene().isLoaded = true;
  // The countdown is given no reference to the label, so it has to find it by these names. The
  // warning starts hidden, which makes its appearance observable.
  auto& hud = world.createObject("HUDCanvas");
  auto& notices = world.createObject("Notifications", &hud.transform());
  auto& warning = world.createObject("LaunchWarning", &notices.transform());
  auto& label = warning.addComponent<engine::Text>();
  warning.setActive(false);
  for (bool shotDown : {false, true}) {
    SCOPED_TRACE(shotDown ? "shot down" : "left alone");
    auto& o = world.createObject("LaunchRocket");
    auto& unit = o.addComponent<UnitOnScreen>();
    auto& rocket = o.addComponent<RocketLaunch>();
    rocket.setEnabled(false);
    auto& countdown = o.addComponent<LaunchCountdown>();
    countdown.rocket = &rocket;
    countdown.unit = &unit;
    countdown.delay = 2;
    // 180 frames are 3 s, more than the 2 s delay, so a countdown that ran while its unit was
    // asleep would have fired by now.
    for (int k = 0; k < 180; ++k) frame();
    EXPECT_FALSE(rocket.enabled()) << "asleep, it does not count";
    EXPECT_FALSE(warning.activeSelf());

    // The visible flag is what starts the count; the delay runs from here and not from creation.
    unit.visible = true;
    frame();
    EXPECT_TRUE(warning.activeSelf());
    EXPECT_EQ(label.text, "STOP THE MISSILE! LAUNCH IN 2");
    // The label rounds the remaining time up. After one frame about 1.98 s are left and it shows
    // 2; after 61 frames about 0.98 s are left and it shows 1.
    for (int k = 0; k < 60; ++k) frame();
    EXPECT_EQ(label.text, "STOP THE MISSILE! LAUNCH IN 1");
    if (shotDown) {
      // Destroying the unit before the launch must also take its warning down, or the player would
      // be told to stop a missile that is gone.
      engine::destroy(o);
      frame();
      EXPECT_FALSE(warning.activeSelf());
      continue;
    }
    EXPECT_FALSE(rocket.enabled());
    // Brings the total to 123 frames, about 2.05 s, just past the delay.
    for (int k = 0; k < 62; ++k) frame();
    EXPECT_TRUE(rocket.enabled());
    EXPECT_EQ(label.text, "MISSILE LAUNCHED!");
    engine::destroy(o);
    frame();
    EXPECT_TRUE(warning.activeSelf()) << "a launched missile's warning stays";
    // The launched missile leaves its warning up, so it is hidden by hand before the shot-down
    // round begins.
    warning.setActive(false);
  }
}

// ---- counters and labels -------------------------------------------------------------------

TEST_F(CampaignTest, TheFirstKeeperStaysAndPutsBackWhatItCopied) {
  // The first keeper copies these values when it starts; the changes made after its first frame
  // must not reach its copy.
  ReplayCounter::replay = 2;
  GameManager::score = 800;
  auto& first = world.createObject("Stats").addComponent<GameStats>();
  frame();
  ReplayCounter::replay = 5;
  GameManager::score = 10;
  // A second keeper gives way to the first, so the copies 2 and 800 survive and the newer 5 and 10
  // are never taken over.
  world.createObject("Stats").addComponent<GameStats>();
  frame();
  EXPECT_EQ(world.findObjectsOfType<GameStats>().size(), 1u);
  EXPECT_EQ(GameStats::Instance.get(), &first);
  // Despite its name, this writes the keeper's copies back into the statics, replacing 5 and 10
  // with 2 and 800.
  first.SavePlayer();
  EXPECT_EQ(ReplayCounter::replay, 2);
  EXPECT_EQ(GameManager::score, 800);
}

TEST_F(CampaignTest, TheScoreLabelWritesItsPlainBestOnlyWhenBeaten) {
  // 0 stands for no entry at all, in which case 500 is written. Against a stored 900, 500 is no
  // record and the entry stays.
  for (int stored : {0, 900}) {
    SCOPED_TRACE(stored);
    engine::Prefs::deleteKey("HighScore");
    if (stored) engine::Prefs::setInt("HighScore", stored);
    // Flushes the prepared entry, since closing the store below drops whatever is not yet in the
    // file.
    engine::Prefs::save();
    auto& o = world.createObject("Score");
    o.addComponent<engine::Text>();
    auto& label = o.addComponent<HighScore>();
    label.score = 500;
    frame();
    EXPECT_EQ(o.getComponent<engine::Text>()->text, "Score:500");
    // Disabling the label is the point at which it saves its best.
    label.setEnabled(false);
    engine::Prefs::closeForTests();  // only what was flushed
    EXPECT_EQ(engine::Prefs::getInt("HighScore", -1), stored ? stored : 500);
    EXPECT_FALSE(EncryptedPrefs::hasKey("HighScore")) << "the plain entry is not the encrypted one";
  }
}

}  // namespace
