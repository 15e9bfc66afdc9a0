// The extra-life panel as the player meets it: shown when the last helicopter is lost, its
// button working only online with ad lives left, the no-network icon while offline.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/game/flow/FlowFixture.h"

using flow_testing::FlowTest;

namespace {

class ExtraLifePanelTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    button = &gm->getLifeUI->addComponent<engine::Button>();
    auto& icon = world.createObject("NoNetworkIcon", &gm->getLifeUI->transform());
    icon.setActive(false);
    gm->noNetworkIcon = &icon;
    gm->lifeAdCount = 3;
  }
  // The last helicopter goes down: the death report reaches the manager.
  void loseTheLastHelicopter() {
    GameManager::lives = 0;
    gm->onHeliDead.add(gm, &GameManager::InitUI);
    gm->onHeliDead.raise();
  }
  bool iconShown() const { return gm->noNetworkIcon->activeSelf(); }

  engine::Button* button = nullptr;
};

TEST_F(ExtraLifePanelTest, OfflineTheButtonIsOffAndTheIconShowsUntilTheNetworkReturns) {
  engine::Application::setOffline(true);
  loseTheLastHelicopter();
  frame();
  EXPECT_TRUE(gm->getLifeUI->activeSelf());
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(iconShown());

  engine::Application::setOffline(false);
  frame();
  EXPECT_FALSE(iconShown());
  EXPECT_TRUE(button->interactable);
}

TEST_F(ExtraLifePanelTest, NoAdLivesLeftKeepsTheButtonOffEvenOnline) {
  loseTheLastHelicopter();
  gm->lifeAdCount = 0;
  frame();
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(iconShown());
}

TEST_F(ExtraLifePanelTest, AnAdLifeRespawnsNextFrameAndHidesThePanel) {
  loseTheLastHelicopter();
  frame();
  // What a watched ad of reward code 0 gives.
  GameManager::lives += 1;
  gm->lifeAdCount -= 1;
  frame();
  EXPECT_TRUE(Heli::i.alive());
  EXPECT_EQ(GameManager::lives, 0);
  EXPECT_FALSE(gm->getLifeUI->activeSelf());
  EXPECT_TRUE(noticeShown(GameManager::kRespawnNotice));
}

TEST_F(ExtraLifePanelTest, TheIconIsLeftAloneWhileAHelicopterFlies) {
  GameManager::lives = 0;
  gm->Respawn(false);
  engine::Application::setOffline(true);
  frame();
  EXPECT_FALSE(iconShown());
  EXPECT_FALSE(button->interactable) << "the button follows the network whatever the lives";
}

}  // namespace
