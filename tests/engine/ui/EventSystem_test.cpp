// The event system: exact event order for taps and drags, bubbling, several fingers at once,
// and the current selection.
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::EventRecorder;
using uitest::journal;
using uitest::Journal;

namespace {

// A recorder that also notes its frame step.
struct Updater : public EventRecorder {
  ENGINE_COMPONENT(Updater)
  void update() override { journal().push_back(label + ".update"); }
};

// Presses only: drags pass it by.
struct PressOnly : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
  // Its entries carry a fixed "I." because it has no label as the recorders do; the test that uses
  // it has a single such object.
  ENGINE_COMPONENT(PressOnly)
  void onPointerDown(PointerEventData&) override { journal().push_back("I.down"); }
  void onPointerUp(PointerEventData&) override { journal().push_back("I.up"); }
  void onPointerClick(PointerEventData&) override { journal().push_back("I.click"); }
};

// Drags only: presses pass it by.
struct DragOnly : public Behaviour,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
  // The fixed "P." prefix keeps its entries apart from those of PressOnly in the shared journal.
  ENGINE_COMPONENT(DragOnly)
  void onBeginDrag(PointerEventData&) override { journal().push_back("P.beginDrag"); }
  void onDrag(PointerEventData&) override { journal().push_back("P.drag"); }
  void onEndDrag(PointerEventData&) override { journal().push_back("P.endDrag"); }
};

class PointerEvents : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    events = &eventSystem();
    root = &canvas();
  }
  EventSystem* events = nullptr;
  GameObject* root = nullptr;
};

// Adds nothing to the fixture; it gives the selection tests a suite name of their own.
class Selection : public PointerEvents {};

// A finger has no position before it touches or after it lifts, so enter and exit belong to the
// tap itself. The default pointer of tap() is number 1.
TEST_F(PointerEvents, AFingerTapEntersPressesReleasesClicksAndLeaves) {
  auto& target = imageBox("Target", *root, {100, 100}, {100, 100});
  recorder(target, "T");
  tap({150, 150});
  EXPECT_EQ(journal(), (Journal{"T.enter", "T.down", "T.up", "T.click", "T.exit"}));
  EXPECT_EQ(events->pointer(1), nullptr) << "a lifted finger is forgotten";
}

TEST_F(PointerEvents, TheMouseHoversBeforeItPressesAndStaysOverAfterwards) {
  auto& target = imageBox("Target", *root, {100, 100}, {100, 100});
  recorder(target, "T");
  step([] { move(0, {50, 50}); });
  step([] { move(0, {150, 150}); });
  EXPECT_EQ(journal(), (Journal{"T.enter"}));
  // Pointer 0 is the mouse. It is already over the target, so the press brings no second enter,
  // and the exit waits for the move to (300, 300).
  tap({150, 150}, 0);
  step([] { move(0, {300, 300}); });
  EXPECT_EQ(journal(), (Journal{"T.enter", "T.down", "T.up", "T.click", "T.exit"}));
}

TEST_F(PointerEvents, EventsArriveBeforeTheFramesUpdate) {
  auto& target = imageBox("Target", *root, {100, 100}, {100, 100});
  target.addComponent<Updater>().label = "T";
  // Runs one frame and clears the journal, so that what follows comes from the tap's frame alone.
  step();
  journal().clear();
  tap({150, 150});
  EXPECT_EQ(journal(), (Journal{"T.enter", "T.down", "T.up", "T.click", "T.exit", "T.update"}));
}

// The tap lands on the icon, which has no handler, and inner is a box without an image. Press and
// click therefore climb from the icon to inner and stop there, while enter and exit go on to
// outer.
TEST_F(PointerEvents, PressAndClickBubbleToTheNearestAncestorThatHandlesThem) {
  auto& outer = imageBox("Outer", *root, {0, 0}, {400, 400});
  auto& inner = box("Inner", outer, {0, 0}, {300, 300});
  auto& icon = imageBox("Icon", inner, {100, 100}, {50, 50});
  recorder(outer, "O");
  recorder(inner, "I");
  tap({120, 120});
  // Enter and exit visit every object on the path; press, release and click only the nearest
  // handler.
  EXPECT_EQ(journal(),
            (Journal{"I.enter", "O.enter", "I.down", "I.up", "I.click", "I.exit", "O.exit"}));
  journal().clear();
  // Released somewhere else: no click.
  step([] { down(2, {120, 120}); });
  // (350, 350) is outside inner, which ends at 300, but inside outer, which ends at 400. So inner
  // is left at once and outer only when the finger lifts. The jump is also long enough to begin a
  // drag before the release is handled.
  step([] { up(2, {350, 350}); });
  EXPECT_EQ(journal(), (Journal{"I.enter", "O.enter", "I.down", "I.exit", "I.beginDrag", "I.drag",
                                "I.up", "I.endDrag", "O.exit"}));
  (void)icon;
}

TEST_F(PointerEvents, EveryEnabledHandlerOnTheObjectReceivesTheEvent) {
  auto& target = imageBox("Target", *root, {0, 0}, {100, 100});
  auto& first = recorder(target, "A");
  auto& second = recorder(target, "B");
  auto& off = recorder(target, "Off");
  // A disabled handler gets nothing at all, not even the enter.
  off.setEnabled(false);
  // A handler switching a later one off keeps that one from being called.
  first.then = [&](EventRecorder&, const std::string& what) {
    if (what == "click") second.setEnabled(false);
  };
  tap({50, 50});
  // B is missing from the click because A's handler has just switched it off, and from the exit
  // because it stays off.
  EXPECT_EQ(journal(), (Journal{"A.enter", "B.enter", "A.down", "B.down", "A.up", "B.up", "A.click",
                                "A.exit"}));
}

TEST_F(PointerEvents, ADragBeginsPastTheThresholdAndFollowsTheFinger) {
  auto& knob = imageBox("Knob", *root, {100, 100}, {50, 50});
  auto& r = recorder(knob, "K");
  step([] { down(1, {120, 120}); });
  // Five pixels from the press, so no drag starts and nothing new is written.
  step([] { move(1, {125, 120}); });  // under the 10-pixel threshold
  EXPECT_EQ(journal(), (Journal{"K.enter", "K.down"}));
  // About 102 pixels from the press. The knob is no longer under the finger, which gives the exit,
  // but it took the press and so goes on receiving the drag.
  step([] { move(1, {220, 100}); });  // leaves the knob as it drags
  step([] { move(1, {230, 90}); });
  EXPECT_EQ(r.lastPosition, vec2(230, 90));
  // The release is at a new position, so it causes a third drag before the up. No click follows,
  // since the finger is not over the knob any more.
  step([] { up(1, {240, 80}); });
  EXPECT_EQ(journal(), (Journal{"K.enter", "K.down", "K.exit", "K.beginDrag", "K.drag", "K.drag",
                                "K.drag", "K.up", "K.endDrag"}));
  EXPECT_EQ(r.lastPosition, vec2(240, 80)) << "the release point is dragged to first";
}

// The item handles the press and its parent the drag, so one finger has two different receivers.
TEST_F(PointerEvents, ADragTakenByAnAncestorCancelsThePressOfItsChild) {
  auto& panel = imageBox("Panel", *root, {0, 0}, {400, 400});
  auto& item = imageBox("Item", panel, {100, 100}, {100, 100});
  item.addComponent<PressOnly>();
  panel.addComponent<DragOnly>();
  step([] { down(1, {150, 150}); });
  // Thirty pixels are past the threshold. The panel takes the drag, and the item gets its release
  // at that moment, before the panel's first drag.
  step([] { move(1, {150, 180}); });
  // The item has been released already, so only the end of the drag is left to deliver. The
  // position has not changed, which is why there is no further drag.
  step([] { up(1, {150, 180}); });
  EXPECT_EQ(journal(), (Journal{"I.down", "P.beginDrag", "I.up", "P.drag", "P.endDrag"}))
      << "no click after the press was taken over";
}

TEST_F(PointerEvents, FingersAreTrackedApartSoOneSteersWhileAnotherFires) {
  auto& stick = imageBox("Stick", *root, {0, 0}, {200, 200});
  auto& fire = imageBox("Fire", *root, {600, 0}, {200, 200});
  auto& s = recorder(stick, "S");
  recorder(fire, "F");
  step([] { down(1, {100, 100}); });
  // Finger 1 moves 40 pixels and starts the stick's drag in the same frame in which finger 2 goes
  // down on the other object.
  step([] {
    move(1, {140, 100});
    down(2, {700, 100});
  });
  step([] {
    move(1, {160, 90});
    up(2, {700, 100});
  });
  // The stick handles both press and drag, so its press was not cancelled as in the test above and
  // still ends in a click.
  step([] { up(1, {160, 90}); });
  EXPECT_EQ(journal(),
            (Journal{"S.enter", "S.down", "S.beginDrag", "S.drag", "F.enter", "F.down", "S.drag",
                     "F.up", "F.click", "F.exit", "S.up", "S.click", "S.endDrag", "S.exit"}))
      << "a drag released over the object that took both press and drag still clicks";
  // Finger 2 was at (700, 100); that position must not show up in the stick's events.
  EXPECT_EQ(s.lastPosition, vec2(160, 90));
}

TEST_F(PointerEvents, NothingIsDeliveredWithoutAnEventSystem) {
  auto& target = imageBox("Target", *root, {0, 0}, {100, 100});
  recorder(target, "T");
  events->setEnabled(false);
  // Input fed while the event system is off is used up by that frame. Enabling it again does not
  // bring the tap back.
  tap({50, 50});
  EXPECT_TRUE(journal().empty());
  events->setEnabled(true);
  step();
  EXPECT_TRUE(journal().empty()) << "events of earlier frames are not replayed";
  tap({50, 50});
  // Five entries make a complete tap: enter, down, up, click and exit.
  EXPECT_EQ(journal().size(), 5u);
}

TEST_F(PointerEvents, EventsFedAfterTheUiRanInThePhaseArriveNextFrame) {
  auto& target = imageBox("Target", *root, {0, 0}, {100, 100});
  recorder(target, "T");
  // A platform pump that joins the phase after the UI did.
  bool fed = false;
  // Systems added to the same phase later run later, so in the first frame the UI has done its
  // work before this pump queues the tap.
  world.addSystem(Phase::PlatformEvents, [&] {
    inputEvents::beginFrame();
    // Feeds the tap once, so the five entries seen after the second frame come from the first
    // frame's input.
    if (fed) return;
    fed = true;
    down(1, {50, 50});
    up(1, {50, 50});
  });
  world.frame(1.0f / 60);
  EXPECT_TRUE(journal().empty());
  // beginFrame() is called in this frame too; the tap queued in the frame before has to reach the
  // UI all the same.
  world.frame(1.0f / 60);
  EXPECT_EQ(journal().size(), 5u) << "not lost at the next frame's start";
}

TEST_F(PointerEvents, ADeactivatedPressGetsNoRelease) {
  auto& target = imageBox("Target", *root, {0, 0}, {100, 100});
  recorder(target, "T");
  step([] { down(1, {50, 50}); });
  // Switched off between press and release: the target then gets no up, no click and no exit.
  target.setActive(false);
  step([] { up(1, {50, 50}); });
  EXPECT_EQ(journal(), (Journal{"T.enter", "T.down"}));
}

TEST_F(Selection, TappingAButtonSelectsItAndEmptySpaceClearsTheSelection) {
  auto& play = imageBox("Play", *root, {0, 0}, {100, 100});
  auto& quit = imageBox("Quit", *root, {200, 0}, {100, 100});
  play.addComponent<Button>();
  quit.addComponent<Button>();
  recorder(play, "P");
  recorder(quit, "Q");
  tap({50, 50});
  // The selection outlives the tap: the finger has left the button, but the button stays current
  // until another press changes it.
  EXPECT_EQ(events->currentSelectedGameObject(), &play);
  journal().clear();
  tap({250, 50});
  EXPECT_EQ(events->currentSelectedGameObject(), &quit);
  // The old selection hears of it before the new one, and both before the press goes on.
  EXPECT_EQ(journal(),
            (Journal{"P.deselect", "Q.enter", "Q.select", "Q.down", "Q.up", "Q.click", "Q.exit"}));
  journal().clear();
  // Nothing lies at this point, so the press has no receiver and its one effect is to deselect
  // Quit.
  tap({500, 500});
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(journal(), (Journal{"Q.deselect"}));
}

TEST_F(Selection, ANonInteractableButtonTakesNoSelectionButStillClearsIt) {
  auto& play = imageBox("Play", *root, {0, 0}, {100, 100});
  auto& locked = imageBox("Locked", *root, {200, 0}, {100, 100});
  play.addComponent<Button>();
  locked.addComponent<Button>().interactable = false;
  tap({50, 50});
  // Pressing the locked button takes the selection away from Play without passing it on, so the
  // result is null and not Play.
  tap({250, 50});
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(Selection, SelectingFromCodeSendsDeselectThenSelect) {
  auto& retry = imageBox("Retry", *root, {0, 0}, {100, 100});
  auto& exit = imageBox("Exit", *root, {200, 0}, {100, 100});
  recorder(retry, "R");
  auto& e = recorder(exit, "E");
  // select() is called on the button alone and finds the current event system by itself.
  retry.addComponent<Button>().select();
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &retry);
  events->setSelectedGameObject(&exit);
  // Without the check for an unchanged selection, the journal would show another deselect and
  // select of the same object.
  events->setSelectedGameObject(&exit);  // already selected: nothing
  EXPECT_EQ(journal(), (Journal{"R.select", "R.deselect", "E.select"}));
  // Selecting again from inside a selection handler is refused.
  e.then = [&](EventRecorder&, const std::string& what) {
    if (what == "deselect") events->setSelectedGameObject(&exit);
  };
  // Moving to Retry sends Exit its deselect, and that handler tries to select Exit again. The
  // inner call is logged and refused, so the outer one finishes with Retry selected.
  events->setSelectedGameObject(&retry);
  EXPECT_EQ(events->currentSelectedGameObject(), &retry);
  EXPECT_TRUE(log::contains("Attempting to select Exit while already selecting an object."));
}

TEST_F(Selection, ADestroyedSelectionReadsAsNone) {
  auto& level = imageBox("Level", *root, {0, 0}, {100, 100});
  events->setSelectedGameObject(&level);
  world.destroy(level);
  step();
  // Nothing here clears the selection by hand, yet the result has to be null and not a pointer to
  // the destroyed object.
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

}  // namespace
