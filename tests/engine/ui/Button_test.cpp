// Buttons: click actions bound by operation name with arguments, interactability, raising the
// click from code, and the colour tint by state.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A component with bindable operations that writes down each call.
struct Panel : public Behaviour {
  ENGINE_COMPONENT(Panel)
  std::vector<std::string> calls;
  // Ties each text name to a member function. A bound action carries the name as text, and the
  // member's parameter type decides what its JSON arguments are turned into.
  static void operations(Operations<Panel>& ops) {
    ops("Step", &Panel::Step);
    ops("Open", &Panel::Open);
    ops("Show", &Panel::Show);
    ops("Close", &Panel::Close);
  }
  void Step(int by) { calls.push_back("Step " + std::to_string(by)); }
  void Open(std::string link) { calls.push_back("Open " + link); }
  void Show(bool on) { calls.push_back(on ? "Show on" : "Show off"); }
  void Close() { calls.push_back("Close"); }
};

class ButtonTest : public uitest::UiTest {
 protected:
  // The button covers x 100 to 200 and y 100 to 150 on the canvas. The panel sits on an object of
  // its own, so a tap can reach it through the bound actions but not by hitting it.
  void SetUp() override {
    UiTest::SetUp();
    eventSystem();
    root = &canvas();
    object = &imageBox("Button", *root, {100, 100}, {100, 50});
    button = &object->addComponent<Button>();
    panel = &world.createObject("Panel").addComponent<Panel>();
  }
  // Appends an action aimed at the panel unless another target is given. The arguments are stored
  // as plain text and not parsed here, which lets a test bind broken JSON and see what the click
  // makes of it.
  void bind(std::string operation, std::string args, Component* target = nullptr) {
    button->onClick.actions.push_back(
        {Ref<Component>(target ? target : panel), std::move(operation), std::move(args)});
  }
  // The middle of the button: 100 + 100 / 2 = 150 and 100 + 50 / 2 = 125.
  void tapButton() { tap({150, 125}); }

  GameObject* root = nullptr;
  GameObject* object = nullptr;
  Button* button = nullptr;
  Panel* panel = nullptr;
};

TEST_F(ButtonTest, AClickRunsTheBoundOperationsByNameWithTheirArguments) {
  bind("Step", "[-1]");
  bind("Open", R"(["https://example.org/privacy"])");
  bind("Show", "true");  // a single value stands for one argument
  // Empty text means no arguments and is not reported as bad JSON.
  bind("Close", "");
  tapButton();
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Step -1", "Open https://example.org/privacy",
                                                    "Show on", "Close"}));
  tapButton();
  EXPECT_EQ(panel->calls.size(), 8u) << "each click runs them again";
}

// A number from the data that the parameter cannot hold is brought to its nearest end, never
// converted out of range.
TEST_F(ButtonTest, ArgumentsBeyondTheParametersRangeAreClamped) {
  bind("Step", "[1e300]");
  bind("Step", "[-1e300]");
  // The fraction is cut off, not rounded: 2.9 becomes 2.
  bind("Step", "[2.9]");
  tapButton();
  EXPECT_EQ(panel->calls,
            (std::vector<std::string>{"Step 2147483647", "Step -2147483648", "Step 2"}));
  // The two paths differ on purpose of use: a click clamps 1e300 and goes on, while
  // argumentProblem() describes the mismatch, and returns nullopt when the value fits.
  EXPECT_EQ(panel->type().argumentProblem("Step", Json::parse("[1e300]")),
            "argument 1 (1e+300) is out of range");
  EXPECT_EQ(panel->type().argumentProblem("Step", Json::parse("[-7]")), std::nullopt);
}

TEST_F(ButtonTest, ATargetNamedByItsObjectRunsTheFirstComponentWithThatOperation) {
  // The transform has no Step operation, so the call has to look through the other components of
  // the same object and finds the panel there.
  bind("Step", "[2]", &panel->transform());
  tapButton();
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Step 2"}));
}

// The three broken actions fail in different ways: an unknown name, an unclosed bracket and an
// empty target. The good one is bound last, so it runs only if none of them ends the loop.
TEST_F(ButtonTest, BrokenActionsAreLoggedAndSkippedWithoutStoppingTheOthers) {
  bind("Missing", "");
  bind("Step", "[1");
  button->onClick.actions.push_back({Ref<Component>(), "Close", ""});
  bind("Step", "[4]");
  tapButton();
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Step 4"}));
  EXPECT_TRUE(log::contains("UI action: Panel has no operation named \"Missing\""));
  EXPECT_TRUE(log::contains("UI action \"Step\": its arguments are not JSON: [1"));
  EXPECT_TRUE(log::contains("UI action \"Close\" has no target"));
}

TEST_F(ButtonTest, NotInteractableButtonsIgnoreTapsButInvokeStillRaisesTheClick) {
  bind("Close", "");
  button->interactable = false;
  tapButton();
  EXPECT_TRUE(panel->calls.empty());
  // invoke() raises the event itself and does not pass through the pointer checks that stopped the
  // tap.
  button->onClick.invoke();
  EXPECT_EQ(panel->calls.size(), 1u);

  button->interactable = true;
  // The group sits on the canvas above the button. The button's own flag is true again by now, so
  // the refusal comes from the parent.
  auto& group = root->addComponent<CanvasGroup>();
  group.interactable = false;
  EXPECT_FALSE(button->isInteractable());
  tapButton();
  EXPECT_EQ(panel->calls.size(), 1u) << "a canvas group can forbid interaction";
  group.interactable = true;
  button->setEnabled(false);
  tapButton();
  EXPECT_EQ(panel->calls.size(), 1u) << "a disabled button takes no click";
  button->setEnabled(true);
  tapButton();
  // One call from invoke() and one from this tap; the taps in between added nothing.
  EXPECT_EQ(panel->calls.size(), 2u);
}

TEST_F(ButtonTest, ListenersAddedInCodeRunAfterTheSceneActions) {
  bind("Close", "");
  // Writes into the panel's own list, so that a single sequence shows the order of scene actions
  // and listeners.
  struct Listener {
    std::vector<std::string>* calls;
    void clicked() { calls->push_back("listener"); }
  } listener{&panel->calls};
  button->onClick.addListener(&listener, &Listener::clicked);
  tapButton();
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Close", "listener"}));
  // The listener is identified by the same pair of object and method that added it.
  button->onClick.removeListener(&listener, &Listener::clicked);
  tapButton();
  // Two entries from the first tap plus Close alone from the second.
  EXPECT_EQ(panel->calls.size(), 3u);
}

TEST_F(ButtonTest, InstantiatedButtonsAimAtTheCopiesOfTheirTargets) {
  auto templ = World::createTemplate("Dialog", std::make_unique<RectTransform>());
  auto& inner = templ->addComponent<Panel>();
  auto& b = templ->addComponent<Button>();
  // This target lies inside the template, so the copy's action must point to the copy's own Panel.
  // The next action aims at a component outside the template and has to keep its target.
  b.onClick.actions.push_back({Ref<Component>(&inner), "Close", ""});
  b.onClick.actions.push_back({Ref<Component>(panel), "Step", "[7]"});
  GameObject& copy = world.instantiate(*templ, &root->transform());
  copy.getComponent<Button>()->onClick.invoke();
  EXPECT_EQ(copy.getComponent<Panel>()->calls, (std::vector<std::string>{"Close"}));
  EXPECT_TRUE(inner.calls.empty());
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Step 7"})) << "outside references are kept";
}

// Walks one button through its states, each with its own colour, so that the tint tells which
// state was chosen.
TEST_F(ButtonTest, TheTintFollowsTheStateAndLeavesTheImageColourAlone) {
  Image& image = *object->getComponent<Image>();
  image.color = Color(0, 1, 0, 1);
  button->colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
  button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  button->colors.selectedColor = Color(0.8f, 0.8f, 0.8f, 1);
  button->colors.disabledColor = Color(0.4f, 0.4f, 0.4f, 0.5f);
  // Feeds the given input, runs a frame and then reads the tint, because a state change shows on
  // the image after a frame has run. An empty function stands for a frame without input.
  auto tintAfter = [&](const std::function<void()>& feed) {
    step(feed);
    return image.tint();
  };
  EXPECT_EQ(tintAfter({}), Color::white());
  EXPECT_EQ(tintAfter([] { move(0, {150, 125}); }), button->colors.highlightedColor);
  EXPECT_EQ(tintAfter([] { down(0, {150, 125}); }), button->colors.pressedColor);
  EXPECT_EQ(tintAfter([] { up(0, {150, 125}); }), button->colors.selectedColor);
  // The pointer has left, but the button is still the selected object, so it goes to the selected
  // colour and not back to white. Pressing on empty space in the next step ends that.
  EXPECT_EQ(tintAfter([] { move(0, {500, 500}); }), button->colors.selectedColor);
  EXPECT_EQ(tintAfter([] { down(0, {500, 500}); }), Color::white()) << "deselected";
  button->interactable = false;
  EXPECT_EQ(tintAfter({}), button->colors.disabledColor);
  button->transition = Transition::None;
  // The button is still not interactable here; with no transition the disabled colour has to be
  // taken off again.
  EXPECT_EQ(tintAfter({}), Color::white());
  button->transition = Transition::ColorTint;
  button->setEnabled(false);
  EXPECT_EQ(tintAfter({}), Color::white()) << "a switched-off button stops tinting";
  EXPECT_EQ(image.color, Color(0, 1, 0, 1));
  // The test never sets targetGraphic, so the image was found by the button itself.
  EXPECT_EQ(button->targetGraphic.get(), &image) << "defaults to the image on its object";
}

}  // namespace
