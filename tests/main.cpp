#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the captured log; the console stays quiet unless asked for.
  engine::log::setConsole(std::getenv("ROTORLANCE_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
