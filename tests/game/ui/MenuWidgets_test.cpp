// The helicopter choice pages and the level buttons' screenshots.
#include <gtest/gtest.h>

#include "engine/storage/EncryptedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/LevelScreenshot.h"
#include "game/ui/PlayerSelectButton.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::TempStore;

namespace {

class MenuWidgetsTest : public ::testing::Test {
 protected:
  MenuWidgetsTest() {
    for (const char* name : {"PreviewA", "PreviewB"}) {
      previews.push_back(engine::World::createTemplate(name));
      helicopters->PlayerDummyPrefabs.emplace_back(previews.back().get());
      helicopters->PlayerPrefabs.emplace_back(previews.back().get());
    }
  }
  PlayerSelectButton& page(int index, bool active = true) {
    auto& obj = world.createUnborn("Page" + std::to_string(index));
    obj.setActive(active);
    auto& button = obj.addComponent<engine::Button>();
    button.interactable = false;
    auto& p = obj.addComponent<PlayerSelectButton>();
    p.playerSelectionSO = helicopters;
    p.playerIndex = index;
    p.playerPreviewParent = &world.createObject("Stand" + std::to_string(index)).transform();
    world.bringToLife(obj);
    return p;
  }

  TempStore store;
  engine::World world;
  std::vector<std::unique_ptr<engine::GameObject>> previews;
  std::shared_ptr<PlayerSelectionSO> helicopters = std::make_shared<PlayerSelectionSO>();
};

TEST_F(MenuWidgetsTest, EnabledPageShowsItsPreviewAndChoosesItsHelicopter) {
  PlayerSelectButton& second = page(1);
  ASSERT_TRUE(second.loadedPreview.alive());
  EXPECT_EQ(second.loadedPreview->name, "PreviewB(Clone)");
  EXPECT_EQ(second.loadedPreview->transform().parent(), second.playerPreviewParent.get());
  EXPECT_TRUE(second.gameObject().getComponent<engine::Button>()->interactable);
  EXPECT_EQ(GameManager::currentPlayer, 1);
  EXPECT_EQ(engine::EncryptedPrefs::getInt("CurrentPlayer", -1), 1);
}

TEST_F(MenuWidgetsTest, LastPageEnabledWinsAndDisablingRemovesOnlyThePreview) {
  PlayerSelectButton& second = page(1);
  PlayerSelectButton& first = page(0);
  EXPECT_EQ(GameManager::currentPlayer, 0);

  engine::Ref<engine::GameObject> preview = first.loadedPreview;
  first.gameObject().setActive(false);
  world.frame(1.0f / 60);
  EXPECT_FALSE(preview.alive());
  EXPECT_TRUE(second.loadedPreview.alive());
  EXPECT_EQ(GameManager::currentPlayer, 0) << "hiding a page chooses nothing";

  first.gameObject().setActive(true);
  EXPECT_TRUE(first.loadedPreview.alive()) << "a page shown again builds a new preview";
}

TEST_F(MenuWidgetsTest, InactivePageDoesNothingUntilShown) {
  PlayerSelectButton& hidden = page(1, false);
  EXPECT_FALSE(hidden.loadedPreview.alive());
  EXPECT_EQ(GameManager::currentPlayer, 0);
  EXPECT_FALSE(engine::EncryptedPrefs::hasKey("CurrentPlayer"));
}

TEST_F(MenuWidgetsTest, OnlyTheSelectedLevelButtonShowsItsScreenshot) {
  auto& events = world.createObject("EventSystem").addComponent<engine::EventSystem>();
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
  events.setSelectedGameObject(world.find("Level2"));
  EXPECT_FALSE(first.enabled());
  EXPECT_TRUE(second.enabled());
}

}  // namespace
