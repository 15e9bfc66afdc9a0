#pragma once
// The game-services stand-in's storage: small text files under one folder, each replaced
// atomically so that a crash never leaves a torn file. With
// no folder, the files live in memory. Used from the stand-in's worker thread only.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine::services {

class CloudFiles {
 public:
  // Empty: in memory. Removes the temporary files that killed writes left in the folder.
  explicit CloudFiles(std::filesystem::path folder);

  struct ReadResult {
    enum Kind { Missing, Ok, Failed } kind = Missing;
    std::string text;   // Ok
    std::string error;  // Failed
  };
  ReadResult read(const std::string& name) const;
  // An error text, or none on success.
  std::optional<std::string> write(const std::string& name, const std::string& text);
  // Moves the file to a new name beside it; an error text, or none on success.
  std::optional<std::string> rename(const std::string& from, const std::string& to);
  // Where a file is (for messages); a memory file is shown as "memory:NAME".
  std::string describe(const std::string& name) const;

  // A file name for any text: letters, digits, '-' and '_' stay, everything else is %XX.
  static std::string encodeName(const std::string& text);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::string> memory_;
};

}  // namespace engine::services
