// Panels opened and closed by a button: the object-level SetActive action, and SetEnabled for
// a single component.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Offers its own operation called SetActive that counts calls and ignores the flag, so a test can
// tell whether the component or the object-level action answered.
struct Opener : public Behaviour {
  ENGINE_COMPONENT(Opener)
  int opened = 0;
  static void operations(Operations<Opener>& ops) { ops("SetActive", &Opener::SetActive); }
  void SetActive(bool) { ++opened; }
};

class SetActiveActionTest : public uitest::UiTest {};

TEST_F(SetActiveActionTest, SwitchesTheTargetObjectOnAndOff) {
  auto& panel = world.createObject("Panel");
  auto& button = world.createObject("Button").addComponent<Button>();
  // The target is a component, the panel's transform, but the action switches the object that owns
  // it. The flag may come in an array, as here, or bare, as in the second call.
  button.onClick.actions.push_back({Ref<Component>(&panel.transform()), "SetActive", "[false]"});
  button.onClick.invoke();
  EXPECT_FALSE(panel.activeSelf());
  button.onClick.actions[0].args = "true";
  button.onClick.invoke();
  EXPECT_TRUE(panel.activeSelf());
}

// The flag is false, yet the panel stays active: the component's operation replaces the
// object-level one rather than running alongside it.
TEST_F(SetActiveActionTest, AComponentOperationOfThatNameComesFirst) {
  auto& panel = world.createObject("Panel");
  auto& opener = panel.addComponent<Opener>();
  UiAction action{Ref<Component>(&panel.transform()), "SetActive", "[false]"};
  action.invoke();
  EXPECT_EQ(opener.opened, 1);
  EXPECT_TRUE(panel.activeSelf());
}

TEST_F(SetActiveActionTest, AnArgumentThatIsNoFlagIsLoggedAndChangesNothing) {
  auto& panel = world.createObject("Panel");
  UiAction action{Ref<Component>(&panel.transform()), "SetActive", "[\"soon\"]"};
  action.invoke();
  EXPECT_TRUE(panel.activeSelf());
  bool logged = false;
  // SetUp clears the captured log, so a match here was logged during this test.
  for (const auto& line : log::captured())
    logged |=
        line.level == LogLevel::Error && line.text.find("needs true or false") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(SetActiveActionTest, SetEnabledSwitchesOnlyTheTargetComponent) {
  auto& panel = world.createObject("Panel");
  auto& opener = panel.addComponent<Opener>();
  // Disabled first, so that enabling it is a visible change.
  opener.setEnabled(false);
  UiAction action{Ref<Component>(&opener), "SetEnabled", "[true]"};
  action.invoke();
  EXPECT_TRUE(opener.enabled());
  EXPECT_TRUE(panel.activeSelf());
  action.args = "[\"later\"]";
  action.invoke();
  EXPECT_TRUE(opener.enabled()) << "a non-flag argument changes nothing";
}

}  // namespace
