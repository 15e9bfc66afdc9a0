// The registry of named virtual axes and how Input::getAxis reads it.
#include "engine/input/VirtualAxis.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"

using namespace engine;

namespace {

// The registry is shared by the whole process, so names left by one test would make registrations
// fail in the next.
class VirtualAxisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::reset();
    // Without this, a message captured earlier could satisfy the log check of a later test.
    log::clearCaptured();
  }
  void TearDown() override { ProcessState::reset(); }
};

TEST_F(VirtualAxisTest, ANameIsRegisteredOnceAndReadThroughGetAxis) {
  VirtualAxis hor("Hor"), again("Hor");
  EXPECT_TRUE(VirtualAxisRegistry::registerAxis(hor));
  // The value is set after registering and still shows up in getAxis, so the registry refers to
  // the axis object itself and keeps no snapshot of its value.
  hor.update(0.25f);
  EXPECT_EQ(Input::getAxis("Hor"), 0.25f);
  EXPECT_FALSE(VirtualAxisRegistry::registerAxis(again));
  EXPECT_TRUE(log::contains("There is already a virtual axis named Hor registered."));
  // The refused axis can still be updated, but nobody reads it by name.
  again.update(-1);
  EXPECT_EQ(Input::getAxis("Hor"), 0.25f) << "the first registration stands";
  EXPECT_FALSE(VirtualAxisRegistry::registerAxis(hor)) << "not even the same object twice";
  EXPECT_EQ(VirtualAxisRegistry::count(), 1u);
}

TEST_F(VirtualAxisTest, RemovingByNameLeavesTheAxisObjectAsItIs) {
  VirtualAxis ver("Ver");
  VirtualAxisRegistry::registerAxis(ver);
  ver.update(0.5f);
  VirtualAxisRegistry::unregisterAxis("Ver");
  VirtualAxisRegistry::unregisterAxis("Ver");  // unknown now: nothing happens
  EXPECT_FALSE(VirtualAxisRegistry::exists("Ver"));
  EXPECT_EQ(ver.value, 0.5f);
  // With the name gone, getAxis falls back to 0, although the axis object still holds 0.5.
  EXPECT_EQ(Input::getAxis("Ver"), 0);
  // A fresh axis may take the name again.
  VirtualAxis fresh("Ver");
  EXPECT_TRUE(VirtualAxisRegistry::registerAxis(fresh));
  EXPECT_EQ(VirtualAxisRegistry::find("Ver"), &fresh);
}

TEST_F(VirtualAxisTest, AnAxisThatDiesLeavesTheRegistry) {
  // Held by pointer so that the test can end its life at a chosen moment, while the copy lives on.
  auto axis = std::make_unique<VirtualAxis>("Hor");
  VirtualAxisRegistry::registerAxis(*axis);
  VirtualAxis copy = *axis;
  EXPECT_FALSE(copy.registered()) << "a copy is a new, unregistered axis";
  // The registry refers to the object, so its destructor has to take the name out; otherwise the
  // next getAxis would read freed memory.
  axis.reset();
  EXPECT_FALSE(VirtualAxisRegistry::exists("Hor"));
  EXPECT_EQ(Input::getAxis("Hor"), 0);
  EXPECT_TRUE(VirtualAxisRegistry::registerAxis(copy));
}

// getAxis asks the registry first and the named buttons second: Fire1 reads 1 from the held key,
// then -0.5 once an axis of that name is registered. getButton does not consult the axis.
TEST_F(VirtualAxisTest, RegisteredAxesComeBeforeNamedButtons) {
  inputEvents::beginFrame();
  inputEvents::keyDown("Space");
  EXPECT_EQ(Input::getAxis("Fire1"), 1);
  VirtualAxis fire("Fire1");
  fire.update(-0.5f);
  VirtualAxisRegistry::registerAxis(fire);
  EXPECT_EQ(Input::getAxis("Fire1"), -0.5f);
  EXPECT_TRUE(Input::getButton("Fire1")) << "the button itself is unchanged";
  inputEvents::keyUp("Space");
}

}  // namespace
