/*
 * Checks which folder the game's data goes to: an explicitly chosen one first, then an absolute
 * `XDG_DATA_HOME`, then `.local/share` under `HOME`. The result follows the environment at each
 * call, so the test can change variables between calls, with scoped guards that restore them.
 */
#include "engine/storage/DataDir.h"

#include "tests/engine/storage/StorageFixture.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied into a string because the pointer from `getenv` may not survive the
  // `setenv` below. A null `value` unsets the variable, which differs from setting it to empty.
  // Only the pointer to `name` is kept, so it must outlive the guard.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

using DataDirTest = StorageTest;

TEST_F(DataDirTest, FollowsTheBaseDirectoryRulesAndCreatesTheFolder) {
  ScopedEnv home("HOME", (dir / "home").c_str());
  // An empty path clears the chosen folder; otherwise it would win over the variables set below.
  engine::setDataDir({});
  {
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(engine::dataDir(), dir / "xdg" / "rotorlance");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "rotorlance"));
  }
  for (const char* ignored : {"", "relative/path"}) {
    ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(engine::dataDir(), dir / "home" / ".local" / "share" / "rotorlance") << ignored;
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(engine::dataDir(), dir / "home" / ".local" / "share" / "rotorlance");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "home" / ".local" / "share" / "rotorlance"));

  engine::setDataDir(dir / "chosen");  // --data-dir wins over the environment
  EXPECT_EQ(engine::dataDir(), dir / "chosen");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "chosen"));
}

}  // namespace
