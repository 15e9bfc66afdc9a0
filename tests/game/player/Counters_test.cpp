// The HUD's ammunition counters: the number or "max", white from 1 up, red at 0.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Text.h"
#include "game/player/MissileCounter.h"
#include "game/player/SheildCounter.h"
#include "game/player/SpecialCounter.h"
#include "tests/game/player/ArmsFixture.h"

namespace {

using arms_testing::ArmsTest;

// Selects which of the three counter components a case adds and which static count it sets.
enum class Which { Missiles, Special, Shield };

// One row of the table: the count to set, then the text and the colour expected after one frame.
struct CounterCase {
  const char* name;
  Which which;
  int count;
  const char* text;
  engine::Color color;
};

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};
// Neither white nor red, so a label whose colour was left alone can be recognised.
const engine::Color kBefore{0.2f, 0.4f, 0.6f, 1};

using CounterFollowTest = ArmsTest;

class CounterTest : public ArmsTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, ShowsItsCount) {
  const CounterCase& c = GetParam();
  // The object stays unborn until its Text, the starting colour and the count are in place, so the
  // counter finds all of them when it starts.
  auto& o = world.createUnborn("Counter");
  auto& text = o.addComponent<engine::Text>();
  text.color = kBefore;
  switch (c.which) {
    case Which::Missiles:
      o.addComponent<MissileCounter>();
      // The count is a static of the counter class and not of this object, so each case sets its
      // own number.
      MissileCounter::count = c.count;
      break;
    case Which::Special:
      o.addComponent<SpecialCounter>();
      SpecialCounter::count = c.count;
      break;
    case Which::Shield:
      o.addComponent<SheildCounter>();
      SheildCounter::count = c.count;
      break;
  }
  world.bringToLife(o);
  frame();
  EXPECT_EQ(text.text, c.text);
  EXPECT_EQ(text.color, c.color);
}

// The values sit on the limits: 49 missiles are shown as a number and 50 or more as "max", while
// special and shield reach "max" at 2. A count of -1 is neither 0 nor at least 1, so the number is
// shown and the colour stays.
INSTANTIATE_TEST_SUITE_P(
    Counts, CounterTest,
    ::testing::Values(CounterCase{"Missiles49", Which::Missiles, 49, "49", kWhite},
                      CounterCase{"Missiles50", Which::Missiles, 50, "max", kWhite},
                      CounterCase{"Missiles64", Which::Missiles, 64, "max", kWhite},
                      CounterCase{"MissilesZero", Which::Missiles, 0, "0", kRed},
                      CounterCase{"Special1", Which::Special, 1, "1", kWhite},
                      CounterCase{"Special2", Which::Special, 2, "max", kWhite},
                      CounterCase{"SpecialZero", Which::Special, 0, "0", kRed},
                      CounterCase{"Shield1", Which::Shield, 1, "1", kWhite},
                      CounterCase{"Shield2", Which::Shield, 2, "max", kWhite},
                      CounterCase{"ShieldNegativeKeepsItsColour", Which::Shield, -1, "-1",
                                  kBefore}),
    [](const auto& info) { return std::string(info.param.name); });

// One label goes through 1, 0 and 2, which shows that text and colour are worked out again after
// the start.
TEST_F(CounterFollowTest, FollowsLaterChanges) {
  auto& o = world.createUnborn("Counter");
  auto& text = o.addComponent<engine::Text>();
  o.addComponent<SpecialCounter>();
  world.bringToLife(o);
  SpecialCounter::count = 1;
  frame();
  EXPECT_EQ(text.text, "1");
  SpecialCounter::count = 0;
  frame();
  EXPECT_EQ(text.text, "0");
  EXPECT_EQ(text.color, kRed);
  // Goes from red straight to the maximum, so the colour has to be set back to white together with
  // the "max" text.
  SpecialCounter::count = 2;
  frame();
  EXPECT_EQ(text.text, "max");
  EXPECT_EQ(text.color, kWhite);
}

}  // namespace
