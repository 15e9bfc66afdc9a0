/*
 * Runs the prefs command in process on a test folder and checks its exit status and both output
 * streams. Status 0 is success, 1 an entry or file that could not be read as asked, and 2 wrong
 * use. The prefs helper makes the runs, while gameReads and direct calls to Prefs and
 * EncryptedPrefs look at the same prefs.json from the game's side. Those stores are static, so
 * gameReads closes and reopens them before it reads.
 */
#include "app/PrefsCommand.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/Config.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::EncryptedPrefs;
using engine::Prefs;

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class PrefsCommandTest : public StorageTest {
 protected:
  // Runs `rotorlance prefs ARGS... --data-dir <test folder>`.
  Outcome prefs(std::vector<std::string> args, bool withDataDir = true) {
    // Both inserts come before the pointers are taken, since inserting can move the strings argv
    // points to.
    args.insert(args.begin(), {"rotorlance", "prefs"});
    if (withDataDir) args.insert(args.end(), {"--data-dir", dir.string()});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    std::ostringstream out, err;
    int status = runPrefsCommand(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
  }

  // What the game itself reads after the command, as a new run would.
  int gameReads(const char* salt, const char* key, int def) {
    Prefs::closeForTests();
    Prefs::open(dir / "prefs.json");
    EncryptedPrefs::initialize("Tarw5kup", salt);
    // Callers pass a def that differs from the value they expect, so a missing entry cannot look
    // like a stored one.
    return EncryptedPrefs::getInt(key, def);
  }
};

TEST_F(PrefsCommandTest, SetThenGetGoesThroughTheGamesOwnStore) {
  Outcome set = prefs({"set", "Lives", "5"});
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(gameReads("HoldSlot", "Lives", 2), 5);

  Outcome get = prefs({"get", "Lives"});
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out, "5\n");

  // A leading dash does not make -3 an option: it is stored as the value.
  EXPECT_EQ(prefs({"set", "Lives", "-3"}).status, 0);
  EXPECT_EQ(prefs({"get", "Lives", "--type", "int"}).out, "-3\n");

  EXPECT_EQ(prefs({"set", "MissilesfillAmount", "0.25", "--type", "float"}).status, 0);
  EXPECT_EQ(prefs({"get", "MissilesfillAmount"}).out, "0.25\n");
}

TEST_F(PrefsCommandTest, TheSaltChoosesTheEntries) {
  ASSERT_EQ(prefs({"set", "map1beat", "1", "--salt", "common"}).status, 0);
  EXPECT_EQ(gameReads("7opa459ruli", "map1beat", 0), 1);

  Outcome missing = prefs({"get", "map1beat"});  // save-slot by default
  // The entry exists only under the common salt, so the default salt misses it. Standard output
  // stays empty, and the status alone tells a missing entry from a stored one.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(prefs({"get", "map1beat", "--salt", "common"}).out, "1\n");
}

TEST_F(PrefsCommandTest, PlainKeysAreApartFromEncryptedOnes) {
  ASSERT_EQ(prefs({"set", "HighScore", "100", "--plain"}).status, 0);
  ASSERT_EQ(prefs({"set", "HighScore", "5000"}).status, 0);
  ASSERT_EQ(prefs({"set", "AudioSlider", "0.5", "--plain", "--type", "float"}).status, 0);
  // One key holds 100 plain and 5000 encrypted, and neither write has replaced the other.
  EXPECT_EQ(prefs({"get", "HighScore", "--plain"}).out, "100\n");
  EXPECT_EQ(prefs({"get", "HighScore"}).out, "5000\n");
  EXPECT_EQ(prefs({"get", "AudioSlider", "--plain"}).out, "0.5\n");
  // Plain entries keep their type: AudioSlider was stored as a float, so asking for an int is a
  // miss and not 0.5 cut down to 0.
  EXPECT_EQ(prefs({"get", "AudioSlider", "--plain", "--type", "int"}).status, 1);
  EXPECT_EQ(prefs({"get", "Nothing", "--plain"}).status, 1);
}

TEST_F(PrefsCommandTest, ListShowsPlainKeysAndTheEntriesOfTheChosenSalt) {
  ASSERT_EQ(prefs({"set", "Lives", "2"}).status, 0);
  ASSERT_EQ(prefs({"set", "SheildFillAmount", "0.75", "--type", "float"}).status, 0);
  ASSERT_EQ(prefs({"set", "Heli", "900", "--salt", "common"}).status, 0);
  ASSERT_EQ(prefs({"set", "Heli2", "800", "--salt", "common"}).status, 0);
  ASSERT_EQ(prefs({"set", "level1finished", "1", "--plain"}).status, 0);

  Outcome list = prefs({"list"});
  EXPECT_EQ(list.status, 0) << list.err;
  // Plain entries come first and show their type. Entries of the chosen salt follow, and those of
  // the other salt are only counted: Heli and Heli2 make the 2.
  EXPECT_EQ(list.out,
            "plain level1finished (int) = 1\n"
            "save-slot Lives = 2\n"
            "save-slot SheildFillAmount = 0.75\n"
            "2 encrypted entries under the common salt (list them with --salt common)\n")
      << list.out;

  Outcome common = prefs({"list", "--salt", "common"});
  EXPECT_NE(common.out.find("common Heli = 900\n"), std::string::npos) << common.out;
  EXPECT_NE(common.out.find("common Heli2 = 800\n"), std::string::npos) << common.out;
  // From the common side, Lives and SheildFillAmount are the two that are only counted.
  EXPECT_NE(common.out.find("2 encrypted entries under the save-slot salt"), std::string::npos);
}

TEST_F(PrefsCommandTest, AStoredValueTheGameCannotReadIsShownAndFlagged) {
  Prefs::open(dir / "prefs.json");
  EncryptedPrefs::initialize("Tarw5kup", "HoldSlot");
  EncryptedPrefs::setFloat("Lives", 2.5f);
  ASSERT_TRUE(Prefs::save());

  // Without --type the stored text is printed as it stands. With --type int the same 2.5 is an
  // error that quotes the text and leaves standard output empty.
  EXPECT_EQ(prefs({"get", "Lives"}).out, "2.5\n");
  Outcome asInt = prefs({"get", "Lives", "--type", "int"});
  EXPECT_EQ(asInt.status, 1);
  EXPECT_EQ(asInt.out, "");
  EXPECT_NE(asInt.err.find("\"2.5\""), std::string::npos) << asInt.err;
}

TEST_F(PrefsCommandTest, BadUseAndBadValuesExitWithTwoAndChangeNothing) {
  ASSERT_EQ(prefs({"set", "Lives", "4"}).status, 0);
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // 99999999999 is past 2147483647, the largest 32-bit int, and " 3" shows that leading space is
  // not skipped. The words nan and inf, which C's own float parsing accepts, are refused as well.
  const Case cases[] = {
      {{"set", "Lives", "abc"}, "\"abc\" is not an int"},
      {{"set", "Lives", "2.5"}, "\"2.5\" is not an int"},
      {{"set", "Lives", "99999999999"}, "is not an int"},
      {{"set", "Lives", " 3"}, "is not an int"},
      {{"set", "AudioSlider", "nan", "--type", "float"}, "is not a float"},
      {{"set", "AudioSlider", "inf", "--plain", "--type", "float"}, "is not a float"},
      {{"set", "Lives", "3", "--salt", "other"}, "--salt"},
      {{"set", "Lives", "3", "--type", "text"}, "--type"},
      {{"set", "Lives"}, "VALUE"},
      {{"get"}, "KEY"},
      {{}, "subcommand"},
      {{"remove", "Lives"}, "subcommand"},
  };
  for (const Case& c : cases) {
    Outcome run = prefs(c.args);
    EXPECT_EQ(run.status, 2) << c.args.size();
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(gameReads("HoldSlot", "Lives", 2), 4);
  // gameReads has just reopened the store, so this asks about the file's contents.
  EXPECT_FALSE(Prefs::hasKey("AudioSlider"));
}

// Looking at a save never changes it: the game is the one to set a bad file aside.
TEST_F(PrefsCommandTest, ReadingABadFileMovesNothingAndSaysSo) {
  ASSERT_EQ(prefs({"set", "Lives", "4"}).status, 0);
  auto file = nlohmann::json::parse(readFile(dir / "prefs.json"));
  // 1e39 is above the largest float, about 3.4e38, so the file is valid JSON with one entry that
  // cannot be loaded. The other content, "{torn", is not JSON at all.
  file["float"]["Bad"] = 1e39;
  const std::string withBadEntry = file.dump();
  for (const std::string& content : {withBadEntry, std::string("{torn")}) {
    writeFile(dir / "prefs.json", content);
    for (auto args : {std::vector<std::string>{"list"}, std::vector<std::string>{"get", "Lives"}}) {
      Outcome run = prefs(args);
      EXPECT_EQ(run.status, 1) << args[0];
      EXPECT_NE(run.err.find("could not be read whole"), std::string::npos) << run.err;
      EXPECT_EQ(readFile(dir / "prefs.json"), content);
      // Counting the folder's entries catches a copy or a renamed file, which comparing the
      // contents would miss.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
          << "nothing beside it";
    }
  }
  // The loop ended with the torn text on disk, so the file with one bad entry is put back first.
  writeFile(dir / "prefs.json", withBadEntry);
  EXPECT_EQ(prefs({"get", "Lives"}).out, "4\n") << "what could be read is shown";
}

TEST_F(PrefsCommandTest, AnEmptyDataFolderIsRefused) {
  // The helper's own --data-dir is left out, so the empty one is the only one given.
  Outcome run = prefs({"list", "--data-dir", ""}, false);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "error: --data-dir needs a folder\n");
}

TEST_F(PrefsCommandTest, HelpExitsWithZero) {
  Outcome help = prefs({"--help"}, false);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--salt"), std::string::npos) << help.out;
}

TEST_F(PrefsCommandTest, WithoutDataDirUsesTheGamesDataFolder) {
  ASSERT_EQ(prefs({"set", "Score", "10"}, false).status, 0);  // the fixture's data folder
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
  // This run names the folder with --data-dir and finds what the run without it stored, so both
  // lead to the same file.
  EXPECT_EQ(prefs({"get", "Score"}).out, "10\n");
}

}  // namespace
