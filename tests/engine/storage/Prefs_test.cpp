/*
 * Runs the static Prefs store against real files in the fixture's temporary folder. Setters change
 * memory, save() writes the JSON file, closeForTests() drops the memory, and the next access loads
 * the file again; restart() chains the save and the close. Because the store is shared by the
 * whole process, what a test leaves in memory matters until it is closed. The later tests feed it
 * damaged, unreadable and read-only files, and finally kill a child process in the middle of its
 * saves.
 */
#include "engine/storage/Prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/ProcessState.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::LogLevel;
using engine::Prefs;

namespace {

using PrefsTest = StorageTest;

TEST_F(PrefsTest, ValuesSurviveASaveAndANewRunInTheFileFormat) {
  EXPECT_EQ(Prefs::file(), prefsFile());  // the default file of the data folder
  Prefs::setInt("HighScore", 1200);
  Prefs::setInt("score4", -7);
  Prefs::setFloat("AudioSlider", 0.1f);
  Prefs::setFloat("MusicSlider", 1.0f / 3.0f);
  Prefs::setString("name", "H\xc3\xa9lico \"quoted\"");
  restart();

  // Comparing parsed values ignores key order and spacing, but not number text: 0.33333334 is the
  // short form of 1.0f / 3.0f, and the widened double 0.3333333432674408 would not be equal to it.
  nlohmann::json root = nlohmann::json::parse(readFile(prefsFile()));
  EXPECT_EQ(root, nlohmann::json::parse(R"({"format":1,
      "int":{"HighScore":1200,"score4":-7},
      "float":{"AudioSlider":0.1,"MusicSlider":0.33333334},
      "string":{"name":"H\u00e9lico \"quoted\""}})"));
  // Floats are written as their shortest text, not as the widened double.
  EXPECT_NE(readFile(prefsFile()).find("0.1,"), std::string::npos);

  EXPECT_EQ(Prefs::getInt("HighScore"), 1200);
  EXPECT_EQ(Prefs::getInt("score4"), -7);
  EXPECT_EQ(Prefs::getFloat("AudioSlider"), 0.1f);
  EXPECT_EQ(Prefs::getFloat("MusicSlider"), 1.0f / 3.0f);
  EXPECT_EQ(Prefs::getString("name"), "H\xc3\xa9lico \"quoted\"");
  // The keys come back in one sorted list across the three types, with upper case before lower
  // case, and not section by section as in the file.
  EXPECT_EQ(Prefs::keys(), (std::vector<std::string>{"AudioSlider", "HighScore", "MusicSlider",
                                                     "name", "score4"}));
}

TEST_F(PrefsTest, FloatsKeepEveryBitThroughTheFile) {
  // The edges of float: 1e-45f rounds to the smallest subnormal, 16777217 has no float of its own
  // and rounds to 16777216, nextafter gives the neighbour of 1, and 1e-38f lies below the smallest
  // normal value.
  const float values[] = {0.1f,       1e-45f,      std::numeric_limits<float>::max(),
                          -0.0f,      16777217.0f, std::nextafter(1.0f, 2.0f),
                          3.4028e38f, 1e-38f};
  // Appended rather than "f" + to_string(i), on which g++ 12 warns falsely (-Wrestrict).
  auto key = [](size_t i) { return std::string("f").append(std::to_string(i)); };
  for (size_t i = 0; i < std::size(values); ++i) Prefs::setFloat(key(i), values[i]);
  restart();
  for (size_t i = 0; i < std::size(values); ++i) {
    // The default 99 is none of the stored values, so a lost key cannot pass for a value that was
    // read.
    float read = Prefs::getFloat(key(i), 99);
    // -0.0f == 0.0f is true, so the comparison below would miss a lost minus sign.
    EXPECT_EQ(std::signbit(read), std::signbit(values[i])) << i;
    EXPECT_EQ(read, values[i]) << i;
  }
}

TEST_F(PrefsTest, WritesStayInMemoryUntilSaved) {
  Prefs::setInt("Lives", 3);
  EXPECT_FALSE(std::filesystem::exists(prefsFile()));
  // Closing drops the memory without saving. The hasKey() call after it loads from disk, where
  // there is no file yet.
  Prefs::closeForTests();
  EXPECT_FALSE(Prefs::hasKey("Lives"));

  Prefs::setInt("Lives", 3);
  ASSERT_TRUE(Prefs::save());
  Prefs::setInt("Lives", 4);
  Prefs::closeForTests();
  // The 4 was set after the save and went with the memory; the file still holds 3.
  EXPECT_EQ(Prefs::getInt("Lives"), 3);
}

TEST_F(PrefsTest, OneValuePerKeyAndTheDefaultForAnotherType) {
  Prefs::setInt("k", 5);
  // A lookup by another type gives the caller's default. The stored 5 is not converted to 5.0f or
  // "5".
  EXPECT_EQ(Prefs::getFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::getString("k", "d"), "d");
  EXPECT_EQ(Prefs::typeOf("k"), Prefs::Type::Int);

  Prefs::setFloat("k", 1.5f);  // replaces the int
  EXPECT_EQ(Prefs::getInt("k", -1), -1);
  EXPECT_EQ(Prefs::getFloat("k"), 1.5f);
  // The types share one set of names: had the float been added beside the int, there would be two
  // entries here.
  EXPECT_EQ(Prefs::keys().size(), 1u);

  EXPECT_EQ(Prefs::getInt("missing"), 0);
  EXPECT_EQ(Prefs::getInt("missing", 9), 9);
  EXPECT_FALSE(Prefs::typeOf("missing"));

  Prefs::setString("s", "x");
  Prefs::deleteKey("k");
  EXPECT_FALSE(Prefs::hasKey("k"));
  EXPECT_TRUE(Prefs::hasKey("s"));
  // deleteAll() changes memory like any other write. It is the save inside restart() that carries
  // the wipe to disk.
  Prefs::deleteAll();
  EXPECT_TRUE(Prefs::keys().empty());
  restart();
  EXPECT_TRUE(Prefs::keys().empty());  // the wipe reached the file
}

TEST_F(PrefsTest, RefusesWhatTheFileCouldNotHoldFaithfully) {
  // JSON has no number for NaN or infinity, so such a value could not be read back.
  EXPECT_FALSE(Prefs::setFloat("nan", std::nanf("")));
  EXPECT_FALSE(Prefs::setFloat("inf", std::numeric_limits<float>::infinity()));
  // The bytes FF and FE occur nowhere in UTF-8, and JSON text has to be valid UTF-8.
  EXPECT_FALSE(Prefs::setString("bad", "\xff\xfe"));
  // C0 AF spells "/" in two bytes where one is enough, a form that UTF-8 forbids. A check of the
  // bit patterns alone would let it through.
  EXPECT_FALSE(Prefs::setString("overlong", "\xc0\xaf"));
  // Keys are checked like values: 80 is a continuation byte with no lead byte before it.
  EXPECT_FALSE(Prefs::setInt("\x80key", 1));
  EXPECT_TRUE(Prefs::keys().empty());
  EXPECT_TRUE(logged(LogLevel::Error, "not stored"));
  // What was refused never spoils the file for what was accepted.
  Prefs::setInt("ok", 1);
  restart();
  EXPECT_EQ(Prefs::getInt("ok"), 1);
}

// One row for either of the two parameterized suites below. For PrefsCorruptFile, content is the
// whole file; for PrefsBadEntry it is one section that gets spliced into a good file. The name
// becomes part of the test's name, so within a suite it must be unique and made of letters, digits
// or underscores. The reason is matched as a part of the logged line, not as the whole of it.
struct CorruptCase {
  const char* name;
  std::string content;
  const char* reason;
};

// Finds the copies that the store sets aside. rfind(prefix, 0) == 0 means "starts with"; whatever
// follows the prefix is not checked, so callers take the path from here instead of building it.
std::vector<std::filesystem::path> keptAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
      aside.push_back(entry.path());
  return aside;
}

// A file that was read and is not the format at all.
class PrefsCorruptFile : public StorageTest, public ::testing::WithParamInterface<CorruptCase> {};

// Here the bad file is moved: it vanishes from its own path and turns up under the other name with
// the same bytes. Compare PrefsBadEntry, where the original stays in place.
TEST_P(PrefsCorruptFile, IsKeptAsideAndTheGameStartsEmpty) {
  const CorruptCase& c = GetParam();
  writeFile(prefsFile(), c.content);

  EXPECT_FALSE(Prefs::open(prefsFile()));
  EXPECT_TRUE(Prefs::keys().empty());
  EXPECT_FALSE(std::filesystem::exists(prefsFile()));

  auto aside = keptAside(dir);
  // Fatal on a mismatch, because aside[0] is used below.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0]), c.content);  // nothing of the bad file is lost

  // One line has to tell the whole story: the file, where it went and why. The count relies on the
  // fixture having cleared the captured log.
  ASSERT_EQ(engine::log::captured().size(), 1u);
  const auto& line = engine::log::captured()[0];
  EXPECT_EQ(line.level, LogLevel::Error);
  EXPECT_NE(line.text.find(prefsFile().string()), std::string::npos) << line.text;
  EXPECT_NE(line.text.find(aside[0].string()), std::string::npos) << line.text;
  EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;

  // The game goes on and saves a good file beside the kept one.
  Prefs::setInt("Lives", 2);
  // This saves to the path that the move left free; the checks below show that the kept file is
  // not replaced by it.
  restart();
  EXPECT_EQ(Prefs::getInt("Lives"), 2);
  EXPECT_EQ(readFile(aside[0]), c.content);
  EXPECT_TRUE(std::filesystem::exists(aside[0]));
}

// The rows go from text that does not parse, through a wrong root and a wrong "format" (the text
// "1" is not the number 1), to a section of the wrong kind. DeeplyNested opens 100000 brackets and
// closes none, so it is malformed too, yet the reason expected is the depth: the limit of 64 has
// to strike before the parser reaches the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsCorruptFile,
    ::testing::Values(
        CorruptCase{"Empty", "", "not valid JSON"},
        CorruptCase{"Torn", R"({"format":1,"int":{"Lives":)", "not valid JSON"},
        CorruptCase{"Binary", "\x01\x02\xff", "not valid JSON"},
        CorruptCase{"Array", "[1,2]", "not a JSON object"},
        CorruptCase{"NoFormat", R"({"int":{}})", "\"format\" is not 1"},
        CorruptCase{"FutureFormat", R"({"format":2})", "\"format\" is not 1"},
        CorruptCase{"TextFormat", R"({"format":"1"})", "\"format\" is not 1"},
        CorruptCase{"SectionNotObject", R"({"format":1,"int":[]})", "\"int\" is not an object"},
        CorruptCase{"DeeplyNested",
                    "{\"format\":1,\"string\":{\"k\":" + std::string(100000, '[') + "}}",
                    "nests deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

// A good file with one entry the store cannot take: the player keeps everything else.
class PrefsBadEntry : public StorageTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsBadEntry, IsDroppedAndLoggedAndEveryOtherEntryIsKept) {
  const CorruptCase& c = GetParam();
  // Splices the row in as a further section; TextAmongFloats, for example, gives
  // {"format":1,"int":{"Kept":1200},"float":{"Lives":"2"}}.
  const std::string content = std::string(R"({"format":1,"int":{"Kept":1200},)") + c.content + "}";
  writeFile(prefsFile(), content);

  // False means "not everything was loaded", not "nothing was loaded": Kept is readable straight
  // after it.
  EXPECT_FALSE(Prefs::open(prefsFile()));
  EXPECT_EQ(Prefs::keys(), std::vector<std::string>{"Kept"});
  EXPECT_EQ(Prefs::getInt("Kept"), 1200);
  EXPECT_TRUE(logged(LogLevel::Error, c.reason)) << c.reason;
  EXPECT_TRUE(logged(LogLevel::Error, "that entry is dropped"));
  auto aside = keptAside(dir);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0]), content) << "the file as it was is kept";
  EXPECT_EQ(readFile(prefsFile()), content) << "nothing is written before the next save";

  // No setter has run since the load, yet this save has to write the file anew. If it were skipped
  // as unchanged, the next open would meet the bad entry again, return false and set another copy
  // aside.
  restart();
  EXPECT_TRUE(Prefs::open(prefsFile())) << "the next run reads a clean file";
  EXPECT_EQ(Prefs::keys(), std::vector<std::string>{"Kept"});
  EXPECT_EQ(keptAside(dir).size(), 1u);
}

// FloatTooBig uses 1e39, which is an ordinary double but lies beyond the float maximum of about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsBadEntry,
                         ::testing::Values(CorruptCase{"TextAmongFloats",
                                                       R"("float":{"Lives":"2"})",
                                                       "\"float\" entry \"Lives\" is not a number"},
                                           CorruptCase{"NumberAsText", R"("string":{"x":1})",
                                                       "\"string\" entry \"x\" is not text"},
                                           CorruptCase{"FloatTooBig", R"("float":{"x":1e39})",
                                                       "\"float\" entry \"x\" is out of range"},
                                           CorruptCase{"NullFloat", R"("float":{"x":null})",
                                                       "\"float\" entry \"x\" is not a number"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The int section is stricter than intMapFromJson: 3.0 is refused although it is whole. 2147483648
// and -2147483649 are each one step outside the range of int.
TEST_F(PrefsTest, EveryIntegerThatDoesNotFitIsDroppedOnItsOwn) {
  writeFile(prefsFile(), R"({"format":1,"int":{"Lives":3.0,"Score":2147483648,
                             "Low":-2147483649,"Text":"2","Missiles":40,"Both":1},
                             "float":{"Both":2}})");
  EXPECT_FALSE(Prefs::open(prefsFile()));
  // Both stands under "int" and under "float", and neither value is kept, so the result does not
  // depend on which section is read first.
  EXPECT_EQ(Prefs::keys(), std::vector<std::string>{"Missiles"});
  for (const char* why :
       {"\"Lives\" is not an integer", "\"Score\" is out of range", "\"Low\" is out of range",
        "\"Text\" is not an integer", "\"float\" entry \"Both\" repeats a key of another type"})
    EXPECT_TRUE(logged(LogLevel::Error, why)) << why;
}

// A file that could not be read is not known to be bad: it stays where it is, untouched.
TEST_F(PrefsTest, AFileThatCannotBeReadIsNeitherMovedNorOverwritten) {
  // A folder at the file's path makes reading fail for every user, root included, unlike the
  // permission bits of the next test.
  std::filesystem::create_directory(prefsFile());
  EXPECT_FALSE(Prefs::open(prefsFile()));
  EXPECT_TRUE(logged(LogLevel::Error, "cannot be read (it is not a file)"));
  Prefs::setInt("Lives", 2);
  // The failed open has to block later saves too: memory holds Lives alone, and writing that would
  // replace content nobody has seen.
  EXPECT_FALSE(Prefs::save());
  EXPECT_TRUE(std::filesystem::is_directory(prefsFile()));
  EXPECT_TRUE(keptAside(dir).empty());
}

TEST_F(PrefsTest, AFileWithoutReadPermissionIsNeitherMovedNorOverwritten) {
  // Root reads the file whatever its mode, so the failure under test would not happen.
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not stop root";
  writeFile(prefsFile(), R"({"format":1,"int":{"Lives":4}})");
  std::filesystem::permissions(prefsFile(), std::filesystem::perms::none);
  EXPECT_FALSE(Prefs::open(prefsFile()));
  EXPECT_TRUE(logged(LogLevel::Error, "cannot be read (Permission denied)"));
  Prefs::setInt("Lives", 2);
  // The folder is still writable, and renaming a new file over this one needs no permission on the
  // file itself. The refusal therefore has to come from the store, not from the system.
  EXPECT_FALSE(Prefs::save());
  // Gives back read access so that readFile() can compare the content.
  std::filesystem::permissions(prefsFile(), std::filesystem::perms::owner_read);
  EXPECT_EQ(readFile(prefsFile()), R"({"format":1,"int":{"Lives":4}})");
  EXPECT_TRUE(keptAside(dir).empty());
}

// The inspector reads what it can and says what it cannot; it moves and writes nothing.
TEST_F(PrefsTest, OpeningToReadOnlyChangesNoFile) {
  for (const char* content : {R"({"format":1,"int":{"Kept":1,"Bad":"x"}})", "{torn"}) {
    SCOPED_TRACE(content);
    writeFile(prefsFile(), content);
    // Without this the second pass could be satisfied by messages from the first.
    engine::log::clearCaptured();
    EXPECT_FALSE(Prefs::open(prefsFile(), Prefs::Access::ReadOnly));
    EXPECT_FALSE(engine::log::captured().empty());
    Prefs::setInt("Other", 1);
    // A read-only store still takes writes in memory, but save() reports failure and leaves the
    // file alone.
    EXPECT_FALSE(Prefs::save());
    EXPECT_EQ(readFile(prefsFile()), content);
    EXPECT_TRUE(keptAside(dir).empty());
    Prefs::closeForTests();
  }
}

TEST_F(PrefsTest, TheGamesFirstUseClearsTemporaryFilesOfKilledSaves) {
  // A child that exits at once yields a process id whose owner is known to be gone, which is what
  // marks the temporary file named after it as stale.
  pid_t child = fork();
  // _exit() leaves without running the rest of the test or its teardown in the child.
  if (child == 0) _exit(0);
  // An ended child keeps its id until it is waited for, so without this it would still count as an
  // existing process.
  waitpid(child, nullptr, 0);
  const auto stale = dir / ("prefs.json.tmp-" + std::to_string(child));
  writeFile(stale, "half a save");
  writeFile(prefsFile(), R"({"format":1,"int":{"Lives":4}})");
  Prefs::open(prefsFile(), Prefs::Access::ReadOnly);
  EXPECT_TRUE(std::filesystem::exists(stale)) << "reading only removes nothing";
  Prefs::closeForTests();
  // This first use opens the default file with normal access, and that is the open that removes
  // the stale file.
  EXPECT_EQ(Prefs::getInt("Lives"), 4);
  EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(PrefsTest, AReadableFileWithLimitValuesLoads) {
  writeFile(prefsFile(), R"({"format":1,"int":{"a":2147483647,"b":-2147483648},
                             "float":{"c":1,"d":-3.4028235e38},"string":{"e":""}})");
  // The largest and smallest int, the lowest float and an empty string are all valid, so the load
  // succeeds and logs nothing.
  EXPECT_TRUE(Prefs::open(prefsFile()));
  EXPECT_EQ(Prefs::getInt("a"), 2147483647);
  EXPECT_EQ(Prefs::getInt("b"), -2147483647 - 1);
  EXPECT_EQ(Prefs::getFloat("c"), 1.0f);  // a whole number is still a float entry
  EXPECT_EQ(Prefs::getFloat("d"), -std::numeric_limits<float>::max());
  EXPECT_EQ(Prefs::typeOf("e"), Prefs::Type::String);
  EXPECT_TRUE(engine::log::captured().empty());
}

TEST_F(PrefsTest, AFailedSaveKeepsTheWritesForTheNextTry) {
  writeFile(dir / "blocker", "a file where a folder should be");
  // The parent of this path is an ordinary file, so nothing can be created below it.
  Prefs::open(dir / "blocker" / "prefs.json");
  Prefs::setInt("Lives", 4);
  EXPECT_FALSE(Prefs::save());
  EXPECT_TRUE(logged(LogLevel::Error,
                     "Could not save preferences to " + (dir / "blocker" / "prefs.json").string()));
  EXPECT_EQ(Prefs::getInt("Lives"), 4);

  std::filesystem::remove(dir / "blocker");
  // The same store tries again with no new setter call, so the failed attempt must not have marked
  // the value as saved. With the blocker gone, the save also has to create the folder.
  EXPECT_TRUE(Prefs::save());
  Prefs::closeForTests();
  Prefs::open(dir / "blocker" / "prefs.json");
  EXPECT_EQ(Prefs::getInt("Lives"), 4);
}

TEST_F(PrefsTest, OpeningAnotherFileSavesTheFirst) {
  Prefs::setInt("a", 1);
  // There is no explicit save() here: switching files writes the pending value to the first one,
  // and the new file starts with its own keys.
  Prefs::open(dir / "other.json");
  EXPECT_FALSE(Prefs::hasKey("a"));
  Prefs::open(prefsFile());
  EXPECT_EQ(Prefs::getInt("a"), 1);
}

TEST_F(PrefsTest, ProcessResetForgetsUnsavedWrites) {
  Prefs::setInt("saved", 1);
  ASSERT_TRUE(Prefs::save());
  Prefs::setInt("unsaved", 1);
  // The reset drops the store's memory without saving, so the lookups below read the file as the
  // save above left it.
  engine::ProcessState::reset();
  EXPECT_TRUE(Prefs::hasKey("saved"));
  EXPECT_FALSE(Prefs::hasKey("unsaved"));
}

// A process killed at any moment of a save leaves the old file or the new one, never a torn
// one: a child saves in a loop, each state self-consistent, until it is killed.
TEST_F(PrefsTest, AKillDuringSavesLeavesAWholeFile) {
  const std::filesystem::path file = prefsFile();
  for (int round = 0; round < 20; ++round) {
    // Removes the last round's file, so that its reappearance below means this round's child has
    // saved.
    std::filesystem::remove(file);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Prefs::open(file);
      // Bounded, so that a parent that fails before its kill leaves no orphan behind.
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      for (int n = 0; std::chrono::steady_clock::now() < deadline; ++n) {
        // The pair is checkable because pad follows from n: n = 100 gives 100 % 97 = 3, so 3 * 131
        // = 393 characters, each 'a' + 22 = 'w'. A file that mixed two saves would break the
        // match.
        Prefs::setInt("n", n);
        // The text grows and shrinks so that a torn write would show at once.
        Prefs::setString("pad", std::string(static_cast<size_t>(n % 97) * 131, 'a' + n % 26));
        Prefs::save();
      }
      // Returning normally would run the fixture's teardown in the child and delete the folder the
      // parent is still using.
      _exit(0);
    }
    // Wait for the first save, then kill at a different moment each round.
    for (int wait = 0; wait < 2000 && !std::filesystem::exists(file); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The delay grows from 2 ms in round 0 to 2000 + 19 * 700 = 15300 microseconds in round 19,
    // which spreads the kills over different points of the save loop.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + round * 700));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Proves that the child died from the signal; had it reached its deadline and exited, the
    // round would have tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(std::filesystem::exists(file)) << "round " << round;
    engine::log::clearCaptured();
    // True requires a complete file without a dropped entry, so a torn file cannot get past this
    // line.
    ASSERT_TRUE(Prefs::open(file)) << "round " << round << ": " << readFile(file).substr(0, 200);
    int n = Prefs::getInt("n", -1);
    ASSERT_GE(n, 0);
    EXPECT_EQ(Prefs::getString("pad"),
              std::string(static_cast<size_t>(n % 97) * 131, 'a' + n % 26));
    // Empties the store before the next fork, since the child inherits the parent's memory.
    Prefs::closeForTests();
  }
}

}  // namespace
