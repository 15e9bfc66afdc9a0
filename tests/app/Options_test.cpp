/*
 * Checks the command-line parser by what it returns: nullopt lets the run go on with the filled
 * Options, 0 means help was printed, and 2 means the arguments were refused. The parse helper
 * turns a list of strings into an argv for the real parser. A fresh Options goes into each call,
 * so no value is left over from another case.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<int> parse(std::vector<std::string> args, app::Options& out) {
  // The program name goes in before any pointer is taken, because argv points into the strings of
  // args and a later insert could move them.
  args.insert(args.begin(), "rotorlance");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::parseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(Options, ReadsTheCommandLine) {
  app::Options o;
  EXPECT_EQ(parse({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/d",
                   "--scene", "Heli", "--screenshot", "shot.png", "--at-frame", "30", "--offline"},
                  o),
            std::nullopt);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.scene, "Heli");
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.screenshotFrame, 30);
  EXPECT_TRUE(o.offline);
  EXPECT_FALSE(o.validate);

  app::Options defaults;
  EXPECT_EQ(parse({}, defaults), std::nullopt);
  EXPECT_FALSE(defaults.frames);
  EXPECT_FALSE(defaults.seed);  // absent, so a script's own seed holds
}

TEST(Options, RefusesWhatItCannotRunWithAPlainMessage) {
  // "--at-frame 5" is refused when it stands alone; the test above passes the same option beside
  // --screenshot.
  const std::vector<std::vector<std::string>> bad = {{"--frames", "-3"},
                                                     {"--at-frame", "5"},
                                                     {"--script", "/no/such/script.json"},
                                                     {"--bogus"},
                                                     {"--seed", "many"}};
  for (auto& args : bad) {
    app::Options o;
    EXPECT_EQ(parse(args, o), 2) << args[0];
  }
  // Values the parser would take and turn into something else; each names itself.
  const std::vector<std::pair<std::vector<std::string>, std::string>> named = {
      {{"--data-dir", ""}, "rotorlance: --data-dir needs a folder\n"},
      {{"--seed", "-1"}, "rotorlance: --seed takes a whole number from 0 to "},
      {{"--seed", "18446744073709551616"}, "rotorlance: --seed takes a whole number"},
      {{"--frames", "99999999999999999999"}, "rotorlance: --frames takes a whole number"},
      {{"--frames", "1e3"}, "rotorlance: --frames takes a whole number"},
      {{"--screenshot", "s.png", "--at-frame", "0"}, "rotorlance: --at-frame takes a frame"},
      {{"--scene", "99999999999"}, "rotorlance: --scene 99999999999 is not in the build list\n"},
  };
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold.
  for (auto& [args, message] : named) {
    app::Options o;
    testing::internal::CaptureStderr();
    EXPECT_EQ(parse(args, o), 2) << args[0] << " " << args[1];
    // rfind from position 0 can match only at the start, so the message is a prefix and the upper
    // limit after "from 0 to " is left open.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind(message, 0), 0u) << message;
  }
  app::Options o;
  testing::internal::CaptureStdout();
  EXPECT_EQ(parse({"--help"}, o), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("--validate"), std::string::npos);
}

}  // namespace
