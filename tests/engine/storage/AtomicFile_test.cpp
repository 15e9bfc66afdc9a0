// Replacing a file: what is planted beside it is never followed, a write that fails leaves the
// old file whole and nothing behind, and temporary files of killed saves are cleared.
#include "engine/storage/AtomicFile.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/storage/StorageFixture.h"

namespace fs = std::filesystem;

namespace {

using AtomicFileTest = StorageTest;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

pid_t deadProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(AtomicFileTest, ALinkPlantedUnderATemporaryNameIsNeverFollowed) {
  const fs::path file = dir / "prefs.json";
  const fs::path victim = dir / "victim";
  writeFile(victim, "precious");
  // The names a save would once have used, every one a link to the victim.
  for (const std::string suffix : {"", "-0", "-aaaaaaaaaa"})
    fs::create_symlink(victim, dir / ("prefs.json.tmp-" + std::to_string(getpid()) + suffix));

  ASSERT_EQ(engine::replaceFileAtomically(file, "new content"), std::nullopt);
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(readFile(file), "new content");
}

// Under a file-size limit the write fails (it does not kill the process): the old file stays
// whole and no temporary file is left. Run in a child, whose limit ends with it.
TEST_F(AtomicFileTest, AWriteThatFailsLeavesTheOldFileWholeAndNothingBehind) {
  const fs::path file = dir / "prefs.json";
  writeFile(file, "old");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    auto failure = engine::replaceFileAtomically(file, std::string(64 * 1024, 'x'));
    _exit(failure && failure->find("File too large") != std::string::npos ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the save was killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported";
  EXPECT_EQ(readFile(file), "old");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"prefs.json"});
}

TEST_F(AtomicFileTest, TemporaryFilesOfSavesThatWereKilledAreRemoved) {
  const std::string dead = std::to_string(deadProcess());
  const std::string alive = std::to_string(getpid());
  for (const std::string& name : std::vector<std::string>{
           "prefs.json.tmp-" + dead, "prefs.json.tmp-" + dead + "-k2j3h4g5f6",
           "account.json.tmp-" + dead, "prefs.json.tmp-" + alive + "-inprogress", "prefs.json",
           "prefs.json.corrupt-20270101T000000Z", "notes.tmp-later"})
    writeFile(dir / name, "x");
  EXPECT_EQ(engine::removeStaleTemporaryFiles(dir), 3);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"notes.tmp-later", "prefs.json",
                                                    "prefs.json.corrupt-20270101T000000Z",
                                                    "prefs.json.tmp-" + alive + "-inprogress"}));
}

}  // namespace
