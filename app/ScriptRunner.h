#pragma once
// Scripted play: a JSON file of steps run headless at a fixed frame time, checked by
// expectations and reported as JSON (docs/scripted-play.md).
#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class World;
class SceneManager;
}  // namespace engine

namespace app {

// Where scripted pointer and button input goes (headless: queued for the next frame).
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void pointerDown(int id, engine::vec2 position) = 0;
  virtual void pointerMove(int id, engine::vec2 position) = 0;
  virtual void pointerUp(int id, engine::vec2 position) = 0;
  virtual void setButton(std::string name, bool held) = 0;
};

// Command-line values that win over the script's own.
struct ScriptOverrides {
  std::optional<std::string> scene;
  std::optional<uint64_t> seed;
};

class ScriptRunner {
 public:
  enum Status { Passed = 0, Failed = 1, ScriptWrong = 2 };

  ScriptRunner(engine::World& world, engine::SceneManager& scenes, InputSink& input);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;

  // Runs the script; the report goes to out, failures and script problems to err.
  int runFile(const std::string& path, const ScriptOverrides& overrides, std::ostream& out,
              std::ostream& err);
  int run(const std::string& text, const std::string& name, const ScriptOverrides& overrides,
          std::ostream& out, std::ostream& err);
  const nlohmann::ordered_json& report() const { return report_; }

 private:
  struct State;
  engine::World& world_;
  engine::SceneManager& scenes_;
  InputSink& input_;
  nlohmann::ordered_json report_;
};

}  // namespace app
