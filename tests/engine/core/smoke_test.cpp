/*
 * Creates one named object and checks that lookup returns that very object.
 */
#include <gtest/gtest.h>
#include "engine/core/World.h"
TEST(Smoke, Builds) { engine::World w; auto& o = w.createObject("a"); EXPECT_EQ(w.find("a"), &o); }
