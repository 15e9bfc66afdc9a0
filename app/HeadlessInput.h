#pragma once
// Input for runs without a window: events queued between frames (by scripted play) reach the
// input module in the next frame's platform-events phase, right after its per-frame reset,
// the way a window's events would.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class World;
}

namespace app {

class HeadlessInput {
 public:
  explicit HeadlessInput(engine::World& world);
  ~HeadlessInput();
  HeadlessInput(const HeadlessInput&) = delete;

  void pointerDown(int id, engine::vec2 position);
  void pointerMove(int id, engine::vec2 position);
  void pointerUp(int id, engine::vec2 position);
  void setButton(std::string name, bool held);
  bool pending() const { return !queue_.empty(); }

 private:
  void deliver();
  engine::World& world_;
  int systemId_ = 0;
  std::vector<std::function<void()>> queue_;
};

}  // namespace app
