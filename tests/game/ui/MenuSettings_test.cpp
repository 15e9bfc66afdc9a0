// The menu's settings: the volume sliders with their store and mixer levels, the silent-position
// watchers, the resolution slider, and the small widgets beside them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/Screen.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonAlphaShape.h"
#include "game/ui/MixLevels.h"
#include "game/ui/MobileButtonsDelay.h"
#include "game/ui/PerformanceManager.h"
#include "game/ui/Privacy.h"
#include "game/ui/SilentSliderWatchers.h"
#include "game/ui/UIReturnFocusOnClick.h"
#include "tests/game/flow/FlowFixture.h"

using engine::Prefs;
using flow_testing::TempStore;

namespace {

constexpr float kFrame = 1.0f / 60;

// Every call builds a new mixer with no levels carried over, which the restart test relies on. SFX
// and Music each have their own volume parameter below Master.
std::shared_ptr<engine::AudioMixer> gameMixer() {
  std::string error;
  auto mixer = engine::AudioMixer::fromJson(nlohmann::json::parse(R"({
    "groups": [{"name": "Master"}, {"name": "SFX", "parent": "Master"},
               {"name": "Music", "parent": "Master"}],
    "parameters": {"sfxVol": {"group": "SFX", "property": "volume"},
                   "musicVol": {"group": "Music", "property": "volume"}},
    "snapshots": [{"name": "Normal"}]})"),
                                            "mixer.json", error);
  EXPECT_TRUE(mixer) << error;
  return mixer;
}

// Event actions name their target operation by a string, so Click has to be registered under that
// name to be reachable from a button.
struct ClickCounter : engine::Behaviour {
  ENGINE_COMPONENT(ClickCounter)
  int clicks = 0;
  static void operations(engine::Operations<ClickCounter>& ops) {
    ops("Click", &ClickCounter::Click);
  }
  void Click() { ++clicks; }
};

class VolumeTest : public ::testing::Test {
 protected:
  // The range is set before the value, so the value is set within -8 to 0. It is set without
  // notifying, as a scene's own value is not a change made by the player.
  engine::Slider& slider(const char* name, float value) {
    auto& s = world.createObject(name).addComponent<engine::Slider>();
    s.setMinValue(-8);
    s.setMaxValue(0);
    s.setValueWithoutNotify(value);
    return s;
  }
  // The settings panel as the menu has it: both sliders bound to the mixer's levels.
  MixLevels& settings(float sfxScene = 0, float musicScene = 0) {
    sfx = &slider("AudioSlider", sfxScene);
    music = &slider("MusicSlider", musicScene);
    // Created unborn so that the mixer is in place before the component comes to life. Both
    // sliders exist by then as well.
    auto& o = world.createUnborn("Settings");
    auto& levels = o.addComponent<MixLevels>();
    levels.masterMixer = mixer;
    world.bringToLife(o);
    sfx->onValueChanged.actions.push_back({engine::Ref<engine::Component>(&levels), "SetSfxLvl"});
    music->onValueChanged.actions.push_back(
        {engine::Ref<engine::Component>(&levels), "SetMusicLvl"});
    // After this frame the sliders stand where the stored values put them, so callers can check
    // them at once.
    world.frame(kFrame);
    return levels;
  }
  float db(const char* parameter) const {
    float v = 0;
    EXPECT_TRUE(mixer->getFloat(parameter, v));
    return v;
  }

  // Declared before the world, so it is built first and destroyed last; components never outlive
  // the store.
  TempStore store;
  engine::World world;
  std::shared_ptr<engine::AudioMixer> mixer = gameMixer();
  engine::Slider* sfx = nullptr;
  engine::Slider* music = nullptr;
};

// Levels are the slider's value times three: -7 gives -21 dB and -2.5 gives -7.5 dB. The lowest
// position breaks the rule, with -50 dB in place of -24.
TEST_F(VolumeTest, EachSliderStepIsThreeDecibelsAndTheSilentPositionIsFarBelow) {
  settings();
  struct Case {
    float slider, db;
  };
  for (const Case& c : {Case{-7, -21}, Case{-8, -50}, Case{-1, -3}, Case{-2.5f, -7.5f}}) {
    sfx->setValue(c.slider);
    music->setValue(c.slider);
    EXPECT_FLOAT_EQ(db("sfxVol"), c.db) << c.slider;
    EXPECT_FLOAT_EQ(db("musicVol"), c.db) << c.slider;
    // The fallback 99 lies outside the slider's range, so a value that was never stored cannot
    // pass for a stored one.
    EXPECT_FLOAT_EQ(Prefs::getFloat("AudioSlider", 99), c.slider);
    EXPECT_FLOAT_EQ(Prefs::getFloat("MusicSlider", 99), c.slider);
  }
  // What the player hears: the sound-effects group's gain follows the decibels.
  sfx->setValue(-7);
  const int group = mixer->findGroup("SFX");
  // Decibels turn into gain as 10^(dB/20), so -21 dB is a gain of about 0.089.
  EXPECT_NEAR(mixer->mixGain(group), std::pow(10.0f, -21.0f / 20), 1e-4f);
}

TEST_F(VolumeTest, TheSilentTestAndTheStoreReadTheSliderNotTheArgument) {
  MixLevels& levels = settings(-8);
  // Had the argument been used, -3 would be stored and the level would not be the silent one. The
  // slider's -8 decides both.
  levels.SetSfxLvl(-3);
  EXPECT_FLOAT_EQ(db("sfxVol"), -50) << "the slider stands at -8";
  EXPECT_FLOAT_EQ(Prefs::getFloat("AudioSlider", 99), -8);
}

TEST_F(VolumeTest, StoredValuesComeBackAfterARestart) {
  MixLevels& first = settings();
  sfx->setValue(-5);
  music->setValue(-8);
  // Written out before the store is closed below, since the second half must find the values in
  // the file and not in memory.
  ASSERT_TRUE(Prefs::save());
  // The process ends: the menu goes, the store is read from its file again, the mixer is new.
  for (engine::Component* c :
       {static_cast<engine::Component*>(&first), static_cast<engine::Component*>(sfx),
        static_cast<engine::Component*>(music)})
    engine::destroy(c->gameObject());
  // Lets the destruction take effect before settings() creates new sliders with the same names.
  world.frame(kFrame);
  Prefs::closeForTests();
  mixer = gameMixer();

  // The new sliders start at 0 and the mixer is new, so -5 and -8 can only come from the store.
  // The levels follow by the usual rule: -15 dB and the silent -50.
  settings();
  EXPECT_FLOAT_EQ(sfx->value(), -5);
  EXPECT_FLOAT_EQ(music->value(), -8);
  EXPECT_FLOAT_EQ(db("sfxVol"), -15);
  EXPECT_FLOAT_EQ(db("musicVol"), -50);
}

// Two kinds of unusable value are covered: text in place of a number, and 12, which is above the
// slider's maximum of 0. The scene's -2 and -3 stay, and the stored entries are left as they were.
TEST_F(VolumeTest, AStoredValueThatIsNoNumberOrOffTheSliderKeepsTheScenesValue) {
  Prefs::setString("AudioSlider", "loud");
  Prefs::setFloat("MusicSlider", 12);
  settings(-2, -3);
  EXPECT_FLOAT_EQ(sfx->value(), -2);
  EXPECT_FLOAT_EQ(music->value(), -3);
  EXPECT_EQ(Prefs::typeOf("AudioSlider"), Prefs::Type::String) << "nothing rewritten";
  EXPECT_FLOAT_EQ(Prefs::getFloat("MusicSlider"), 12);
  EXPECT_TRUE(
      engine::log::contains("Stored AudioSlider is not a number; the slider keeps its place"));
  EXPECT_TRUE(
      engine::log::contains("Stored MusicSlider is off the slider; the slider keeps its place"));
}

TEST_F(VolumeTest, MissingValuesLeaveTheSlidersAsTheSceneSetThem) {
  settings(-4, -6);
  EXPECT_FLOAT_EQ(sfx->value(), -4);
  EXPECT_FLOAT_EQ(music->value(), -6);
  // Opening the panel must not store the scene's value by itself; the key appears only after a
  // change.
  EXPECT_FALSE(Prefs::hasKey("AudioSlider"));
}

// The click repeats on each frame instead of once on arrival, so five silent frames give 5. At
// -7.5 the slider is close but not silent and adds nothing; three silent music frames then bring
// the sum to 8.
TEST_F(VolumeTest, WatchersRaiseTheirButtonsClickOnEveryFrameAtTheSilentPosition) {
  settings(-8, -2);
  auto& sink = world.createObject("Icons").addComponent<ClickCounter>();
  // A generic lambda, because the two watchers are unrelated types here. Both icons click the same
  // counter, so the sums below include either one.
  auto watched = [&](auto* watcher) -> engine::Button& {
    auto& b = watcher->gameObject().template addComponent<engine::Button>();
    b.interactable = false;  // raised all the same
    b.onClick.actions.push_back({engine::Ref<engine::Component>(&sink), "Click"});
    return b;
  };
  auto& sfxIcon = world.createObject("SfxIcon");
  watched(&sfxIcon.addComponent<AudioTouchButtonsPersistance>());
  auto& musicIcon = world.createObject("MusicIcon");
  watched(&musicIcon.addComponent<MusicTouchButtonsPersistance>());
  for (int n = 0; n < 5; ++n) world.frame(kFrame);
  EXPECT_EQ(sink.clicks, 5) << "the sound-effects slider is silent, the music one is not";
  sfx->setValue(-7.5f);
  for (int n = 0; n < 5; ++n) world.frame(kFrame);
  EXPECT_EQ(sink.clicks, 5);
  music->setValue(-8);
  for (int n = 0; n < 3; ++n) world.frame(kFrame);
  EXPECT_EQ(sink.clicks, 8);
}

class ResolutionTest : public ::testing::Test {
 protected:
  ResolutionTest() { engine::ProcessState::reset(); }
  // The screen's mode belongs to the process, so a test that switched it would otherwise affect
  // later ones.
  ~ResolutionTest() override { engine::Screen::setResolution(1280, 720, false); }
  PerformanceManager& resolutionSlider(int screenW, int screenH, float sceneValue) {
    engine::Screen::setResolution(screenW, screenH, false);
    label = &world.createObject("ResValue").addComponent<engine::Text>();
    // A marker text: if it is still there after the first frame, the manager has not written the
    // label.
    label->text = "Res: ?";
    auto& o = world.createUnborn("ResolutionSlider");
    slider = &o.addComponent<engine::Slider>();
    slider->setMaxValue(6);
    slider->setWholeNumbers(true);
    slider->setValueWithoutNotify(sceneValue);
    auto& manager = o.addComponent<PerformanceManager>();
    slider->onValueChanged.actions.push_back(
        {engine::Ref<engine::Component>(&manager), "ChangeResolution"});
    world.bringToLife(o);
    world.frame(kFrame);
    return manager;
  }
  engine::World world;
  engine::Text* label = nullptr;
  engine::Slider* slider = nullptr;
};

// The height alone picks the row, for example 720 gives row 3 and 900 gives row 5. A height of
// 1440 has no row, so both the scene's slider value 2 and the marker label stay. None of the
// matching cases expects 2, so a slider that failed to move would be noticed.
TEST_F(ResolutionTest, SliderAndLabelFollowTheScreensHeightWhenItIsInTheTable) {
  struct Case {
    int w, h;
    float slider;
    const char* label;
  };
  const Case cases[] = {
      {854, 480, 0, "Res: 480p"},  {1280, 720, 3, "Res: 720p"}, {1366, 768, 4, "Res: 768p"},
      {1600, 900, 5, "Res: 900p"}, {2560, 1440, 2, "Res: ?"},  // not in the table
  };
  for (const Case& c : cases) {
    resolutionSlider(c.w, c.h, 2);
    EXPECT_EQ(slider->value(), c.slider) << c.h;
    EXPECT_EQ(label->text, c.label) << c.h;
    // Each round creates objects with the same names, so the old ones must be gone before the next
    // round starts.
    engine::destroy(label->gameObject());
    engine::destroy(slider->gameObject());
    world.frame(kFrame);
  }
}

// Moving the slider to row 6 must not go through ChangeResolution, which would switch to full
// screen as the next test shows. The width of 2400 and the windowed mode prove that it did not.
TEST_F(ResolutionTest, AWideScreenOfTheTablesHeightIsShownWithoutBeingChanged) {
  resolutionSlider(2400, 1080, 3);
  EXPECT_EQ(slider->value(), 6);
  EXPECT_EQ(label->text, "Res: 1080p");
  EXPECT_EQ(engine::Screen::width(), 2400) << "opening the menu switches no display mode";
  EXPECT_FALSE(engine::Screen::fullScreen());
}

TEST_F(ResolutionTest, ChangeResolutionTruncatesToARowAndIgnoresOthers) {
  PerformanceManager& manager = resolutionSlider(1280, 720, 3);
  // 2.9 is cut to row 2, which is 1152 by 648; rounding would have chosen row 3 with its height of
  // 720.
  manager.ChangeResolution(2.9f);
  EXPECT_EQ(engine::Screen::width(), 1152);
  EXPECT_EQ(engine::Screen::height(), 648);
  EXPECT_TRUE(engine::Screen::fullScreen());
  // The last row is 6, so 7 is the first value past the end. Values outside the table leave the
  // mode as it was.
  for (float off : {7.0f, -1.0f, 100.0f}) {
    manager.ChangeResolution(off);
    EXPECT_EQ(engine::Screen::height(), 648) << off;
  }
  // This goes through the bound event and not a direct call, so the resolution changes at once,
  // while the label is checked after the next frame.
  slider->setValue(6);  // the player drags the slider
  EXPECT_EQ(engine::Screen::height(), 1080);
  world.frame(kFrame);
  EXPECT_EQ(label->text, "Res: 1080p");
}

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() { engine::ProcessState::reset(); }
  engine::World world;
};

// The first 300 frames would be five seconds of running time, but the time scale of 0 stops them
// from counting. Afterwards 115 frames make about 1.92 s and 125 make about 2.08 s, so the image
// must appear between those two.
TEST_F(WidgetTest, DelayedTouchImageShowsAfterItsDelayOfGameTime) {
  auto& o = world.createObject("FireButton");
  auto& image = o.addComponent<engine::Image>();
  image.setEnabled(false);
  o.addComponent<MobileButtonsDelay>();
  engine::Time::setTimeScale(0);
  for (int n = 0; n < 300; ++n) world.frame(kFrame);
  EXPECT_FALSE(image.enabled()) << "stopped time holds it";
  engine::Time::setTimeScale(1);
  for (int n = 0; n < 115; ++n) world.frame(kFrame);
  EXPECT_FALSE(image.enabled());
  for (int n = 0; n < 10; ++n) world.frame(kFrame);
  EXPECT_TRUE(image.enabled());
}

TEST_F(WidgetTest, AlphaShapedButtonSetsItsImagesHitThreshold) {
  auto& o = world.createObject("RoundButton");
  auto& image = o.addComponent<engine::Image>();
  // The threshold is set after the component is added and still reaches the image, because it is
  // applied by the first frame.
  o.addComponent<ButtonAlphaShape>().AlphaThreshold = 0.4f;
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(image.alphaHitTestMinimumThreshold, 0.4f);
}

TEST_F(WidgetTest, SelectionKeeperGivesTheSelectionBackAndHidesTheCursor) {
  auto& events = world.createObject("EventSystem").addComponent<engine::EventSystem>();
  auto& keeper = world.createObject("Keeper").addComponent<UIReturnFocusOnClick>();
  world.frame(kFrame);
  EXPECT_FALSE(engine::Cursor::visible());
  ASSERT_TRUE(keeper.lastselect);
  EXPECT_EQ(events.currentSelectedGameObject(), keeper.lastselect.get())
      << "before anything was chosen, the empty stand-in";

  auto& play = world.createObject("PlayButton");
  events.setSelectedGameObject(&play);
  // The keeper needs this frame to note the button as the last selection before the selection is
  // cleared.
  world.frame(kFrame);
  events.setSelectedGameObject(nullptr);  // a tap on empty space
  world.frame(kFrame);
  EXPECT_EQ(events.currentSelectedGameObject(), &play);
}

TEST_F(WidgetTest, PrivacyButtonOpensTheConfiguredLink) {
  // The process id in the name keeps test runs at the same time from writing to one another's
  // file.
  const auto opened =
      std::filesystem::temp_directory_path() / ("rotorlance-privacy-" + std::to_string(::getpid()));
  std::filesystem::remove(opened);
  // The opener writes down the link it was given instead of starting a browser.
  engine::Application::setUrlOpener({"/bin/sh", "-c", "printf %s \"$0\" > " + opened.string()});
  world.createObject("PrivacyButton").addComponent<Privacy>().OpenURL();
  std::string link;
  // The opener runs as a separate process, so its file may appear late. The loop looks up to 200
  // times, 10 ms apart, and gives up after about two seconds.
  for (int n = 0; n < 200 && link.empty(); ++n) {
    std::ifstream(opened) >> link;
    if (link.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The opener is a setting of the whole process, so the usual command is put back before anything
  // is checked.
  engine::Application::setUrlOpener({"xdg-open"});
  std::filesystem::remove(opened);
  EXPECT_EQ(link, engine::Config::text("privacyLink"));
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // prefix.
  EXPECT_EQ(link.rfind("https://", 0), 0u);
}

}  // namespace
