#pragma once
// Problems found while loading scene data. Each names the file, the object path and the
// field, so whoever edits the data can go straight to it.
#include <string>
#include <vector>

namespace engine {

struct LoadIssue {
  std::string file;        // under assets/, e.g. "scenes/Game.scene.json"
  std::string objectPath;  // "/Root/Child", empty when the problem is the file itself
  std::string field;       // "Turret.Spawners[1]", empty when not about a field
  std::string message;
  // "file: /Root/Child: Turret.fireRate: expected a number"
  std::string text() const;
  bool operator==(const LoadIssue&) const = default;
};

class LoadReport {
 public:
  // The same problem reached twice (a prefab used by several instances) is kept once.
  void add(LoadIssue issue);
  void add(std::string file, std::string objectPath, std::string field, std::string message);
  void append(const LoadReport& other);
  bool ok() const { return issues_.empty(); }
  const std::vector<LoadIssue>& issues() const { return issues_; }
  // Writes every issue to the engine log as an error.
  void log() const;
  // True when some issue's text contains the given fragment (tests).
  bool mentions(const std::string& fragment) const;

 private:
  std::vector<LoadIssue> issues_;
};

}  // namespace engine
