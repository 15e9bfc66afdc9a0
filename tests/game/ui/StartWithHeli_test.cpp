// The menu's helicopter model among several: the current helicopter's child shows.
#include "game/ui/StartWithHeli.h"

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"

namespace {

// Checks that StartWithHeli activates the child whose index equals GameManager::currentPlayer.
// Each case pairs a chosen index with the expected active state of three children, and a separate
// test covers hiding, choosing again and showing.
struct StartWithHeliCase {
  int currentPlayer;
  std::vector<bool> shown;
};

class StartWithHeliTest : public ::testing::TestWithParam<StartWithHeliCase> {
 protected:
  // The world member is already constructed when this body runs; each test sets currentPlayer
  // afterwards.
  StartWithHeliTest() { engine::ProcessState::reset(); }
  engine::World world;
};

TEST_P(StartWithHeliTest, ActivatesTheChildOfTheCurrentHelicopterBeforeTheFirstFrame) {
  GameManager::currentPlayer = GetParam().currentPlayer;
  auto& models = world.createUnborn("Models");
  for (const char* name : {"Heli0", "Heli1", "Heli2"})
    world.createUnborn(name, &models.transform()).setActive(false);
  models.addComponent<StartWithHeli>();
  world.bringToLife(models);
  // Coming to life alone must not show a model; the switch belongs to the first frame.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(models.transform().child(i)->gameObject().activeSelf());

  world.frame(1.0f / 60);
  std::vector<bool> shown;
  for (int i = 0; i < 3; ++i)
    shown.push_back(models.transform().child(i)->gameObject().activeSelf());
  EXPECT_EQ(shown, GetParam().shown);
}

// Runs without a parameter, so GetParam() must not be called here.
TEST_F(StartWithHeliTest, ShownAgainItFollowsANewChoice) {
  GameManager::currentPlayer = 0;
  auto& models = world.createObject("Models");
  for (const char* name : {"Heli0", "Heli1"})
    world.createObject(name, &models.transform()).setActive(false);
  models.addComponent<StartWithHeli>();
  world.frame(1.0f / 60);
  models.setActive(false);
  GameManager::currentPlayer = 1;
  // No frame follows, so reactivation itself must hide child 0 and show child 1.
  models.setActive(true);
  EXPECT_FALSE(models.transform().child(0)->gameObject().activeSelf());
  EXPECT_TRUE(models.transform().child(1)->gameObject().activeSelf());
}

// Index 3 is one past the last child, so no model is shown.
INSTANTIATE_TEST_SUITE_P(Choices, StartWithHeliTest,
                         ::testing::Values(StartWithHeliCase{0, {true, false, false}},
                                           StartWithHeliCase{2, {false, false, true}},
                                           StartWithHeliCase{3, {false, false, false}}));

}  // namespace
