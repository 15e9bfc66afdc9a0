#pragma once
// A fresh data folder per test, so no test reads another's preferences or the player's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/storage/Prefs.h"

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/rotorlance-storage-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    engine::Prefs::closeForTests();
    engine::EncryptedPrefs::resetForTests();
    engine::setDataDir(dir);
    engine::log::clearCaptured();
  }
  void TearDown() override {
    engine::Prefs::closeForTests();
    engine::EncryptedPrefs::resetForTests();
    engine::setDataDir({});
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path prefsFile() const { return dir / "prefs.json"; }

  // Saves, forgets everything in memory and opens the file again, as a new run of the game.
  void restart() {
    ASSERT_TRUE(engine::Prefs::save());
    engine::Prefs::closeForTests();
  }

  static std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  bool logged(engine::LogLevel level, const std::string& part) const {
    for (const auto& line : engine::log::captured())
      if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
};
