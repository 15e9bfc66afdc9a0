// The helicopter choice pages and the level buttons' screenshots.
#include <gtest/gtest.h>

#include "engine/storage/EncryptedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/ChosenHeliPage.h"
#include "game/ui/LevelScreenshot.h"
#include "game/ui/PlayerSelectButton.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::TempStore;

namespace {

// Builds helicopter choice pages and level buttons in a small world and checks what showing,
// choosing and hiding them changes. The fixture's page() wires one PlayerSelectButton to shared
// preview templates, and the tests then drive it by activating objects, calling Updated() and
// stepping frames. Showing a page may only build its preview, while Updated() changes
// GameManager::currentPlayer and the stored "CurrentPlayer" key. The last test drives
// LevelScreenshot through the event system's selection instead.
class MenuWidgetsTest : public ::testing::Test {
 protected:
  MenuWidgetsTest() {
    // Both lists get the same template at the same index, so page 1 must produce
    // "PreviewB(Clone)".
    for (const char* name : {"PreviewA", "PreviewB"}) {
      previews.push_back(engine::World::createTemplate(name));
      helicopters->PlayerDummyPrefabs.emplace_back(previews.back().get());
      helicopters->PlayerPrefabs.emplace_back(previews.back().get());
    }
  }
  // Components are added and wired while the object is still unborn, so its first activation
  // already finds every field set. With a parent the page stays unborn, and the caller must bring
  // the root to life.
  PlayerSelectButton& page(int index, bool active = true, engine::GameObject* parent = nullptr) {
    auto& obj =
        world.createUnborn("Page" + std::to_string(index), parent ? &parent->transform() : nullptr);
    obj.setActive(active);
    auto& button = obj.addComponent<engine::Button>();
    // Starts off so that a true value seen later must come from the page's own code.
    button.interactable = false;
    auto& p = obj.addComponent<PlayerSelectButton>();
    p.playerSelectionSO = helicopters;
    p.playerIndex = index;
    p.playerPreviewParent = &world.createObject("Stand" + std::to_string(index)).transform();
    p.selectedMark = &world.createObject("Selected" + std::to_string(index));
    p.chooseHint = &world.createObject("Choose" + std::to_string(index));
    if (!parent) world.bringToLife(obj);
    return p;
  }

  // Declared first, so it is constructed before the world and destroyed after it.
  TempStore store;
  engine::World world;
  // Owns the templates; the lists in helicopters are filled from raw pointers to them.
  std::vector<std::unique_ptr<engine::GameObject>> previews;
  std::shared_ptr<PlayerSelectionSO> helicopters = std::make_shared<PlayerSelectionSO>();
};

TEST_F(MenuWidgetsTest, AShownPageShowsItsPreviewAndWhetherItsHelicopterIsTheChosenOne) {
  PlayerSelectButton& second = page(1);
  ASSERT_TRUE(second.loadedPreview.alive());
  EXPECT_EQ(second.loadedPreview->name, "PreviewB(Clone)");
  EXPECT_EQ(second.loadedPreview->transform().parent(), second.playerPreviewParent.get());
  EXPECT_EQ(GameManager::currentPlayer, 0) << "showing a page chooses nothing";
  EXPECT_FALSE(engine::EncryptedPrefs::hasKey("CurrentPlayer"));
  EXPECT_FALSE(second.selectedMark->activeSelf());
  EXPECT_TRUE(second.chooseHint->activeSelf());

  second.Updated();
  EXPECT_EQ(GameManager::currentPlayer, 1);
  EXPECT_EQ(engine::EncryptedPrefs::getInt("CurrentPlayer", -1), 1);
  EXPECT_TRUE(second.gameObject().getComponent<engine::Button>()->interactable);
  EXPECT_TRUE(second.selectedMark->activeSelf());
  EXPECT_FALSE(second.chooseHint->activeSelf());
}

TEST_F(MenuWidgetsTest, LeafingThroughThePagesKeepsTheChoiceAndHidingRemovesOnlyThePreview) {
  PlayerSelectButton& first = page(0);
  first.Updated();
  PlayerSelectButton& second = page(1);
  EXPECT_EQ(GameManager::currentPlayer, 0);
  EXPECT_TRUE(first.selectedMark->activeSelf());

  // A separate handle to the old preview, so its removal can be checked apart from whatever the
  // page's own field holds later.
  engine::Ref<engine::GameObject> preview = second.loadedPreview;
  second.gameObject().setActive(false);
  // The preview is only required to be gone once a frame has run.
  world.frame(1.0f / 60);
  EXPECT_FALSE(preview.alive());
  EXPECT_TRUE(first.loadedPreview.alive());
  EXPECT_EQ(GameManager::currentPlayer, 0);

  second.gameObject().setActive(true);
  EXPECT_TRUE(second.loadedPreview.alive()) << "a page shown again builds a new preview";
}

TEST_F(MenuWidgetsTest, TheChoiceOpensOnThePageOfTheChosenHelicopter) {
  auto& pages = world.createUnborn("Pages");
  // Kept inactive through bringToLife, so the pages first open inside the loop, after
  // currentPlayer has been set.
  pages.setActive(false);
  std::vector<PlayerSelectButton*> all;
  for (int i = 0; i < 2; ++i) all.push_back(&page(i, i == 0, &pages));
  pages.addComponent<ChosenHeliPage>();
  world.bringToLife(pages);
  struct Case {
    int chosen;
    std::vector<bool> shown;
  } cases[] = {{1, {false, true}}, {0, {true, false}}, {7, {true, false}}};
  for (const Case& c : cases) {
    GameManager::currentPlayer = c.chosen;
    pages.setActive(true);
    std::vector<bool> shown;
    for (auto* p : all) shown.push_back(p->gameObject().activeSelf());
    EXPECT_EQ(shown, c.shown) << "chosen " << c.chosen;
    int previews = 0;
    for (auto* p : all) previews += p->loadedPreview.alive() ? 1 : 0;
    EXPECT_EQ(previews, 1) << "only the page shown builds a preview";
    pages.setActive(false);
    // Runs a frame after hiding so the old preview is gone before the next case counts live ones.
    world.frame(1.0f / 60);
  }
}

// The page is inactive before it comes to life, so neither a preview nor a stored choice may
// appear.
TEST_F(MenuWidgetsTest, InactivePageDoesNothingUntilShown) {
  PlayerSelectButton& hidden = page(1, false);
  EXPECT_FALSE(hidden.loadedPreview.alive());
  EXPECT_EQ(GameManager::currentPlayer, 0);
  EXPECT_FALSE(engine::EncryptedPrefs::hasKey("CurrentPlayer"));
}

TEST_F(MenuWidgetsTest, OnlyTheSelectedLevelButtonShowsItsScreenshot) {
  auto& events = world.createObject("EventSystem").addComponent<engine::EventSystem>();
  // The image starts disabled, so only selection can turn it on. The returned reference stays
  // valid after the lambda because the world holds the object.
  auto levelButton = [&](const char* name) -> engine::Image& {
    auto& shotObject = world.createObject(std::string(name) + "Shot");
    auto& shot = shotObject.addComponent<engine::Image>();
    shot.setEnabled(false);
    auto& button = world.createObject(name);
    button.addComponent<engine::Button>();
    button.addComponent<LevelScreenshot>().screenshot = &shot;
    return shot;
  };
  engine::Image& first = levelButton("Level1");
  engine::Image& second = levelButton("Level2");

  events.setSelectedGameObject(world.find("Level1"));
  EXPECT_TRUE(first.enabled());
  EXPECT_FALSE(second.enabled());
  // No frame runs between selecting and checking, so both images must switch within the call
  // itself.
  events.setSelectedGameObject(world.find("Level2"));
  EXPECT_FALSE(first.enabled());
  EXPECT_TRUE(second.enabled());
}

}  // namespace
