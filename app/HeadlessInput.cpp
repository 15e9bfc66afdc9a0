/*
 * Keeps input calls as closures and replays them, in the order they were queued, during the
 * world's platform-events phase.
 */
#include "app/HeadlessInput.h"

#include "engine/core/World.h"
#include "engine/input/InputEvents.h"

namespace app {

HeadlessInput::HeadlessInput(engine::World& world) : world_(world) {
  systemId_ = world_.addSystem(engine::Phase::PlatformEvents, [this] { deliver(); });
}

HeadlessInput::~HeadlessInput() {
  // Another world, or none, may be current by now; world_ is then left untouched.
  if (engine::World::current() == &world_) world_.removeSystem(systemId_);
}

void HeadlessInput::pointerDown(int id, engine::vec2 p) {
  queue_.push_back([id, p] { engine::inputEvents::pointerDown(id, p); });
}
void HeadlessInput::pointerMove(int id, engine::vec2 p) {
  queue_.push_back([id, p] { engine::inputEvents::pointerMove(id, p); });
}
void HeadlessInput::pointerUp(int id, engine::vec2 p) {
  queue_.push_back([id, p] { engine::inputEvents::pointerUp(id, p); });
}
void HeadlessInput::setButton(std::string name, bool held) {
  queue_.push_back([name = std::move(name), held] { engine::inputEvents::setButton(name, held); });
}

void HeadlessInput::deliver() {
  engine::inputEvents::beginFrame();
  // Emptied before the closures run, so an event queued during delivery waits for the next frame
  // instead of growing the vector being iterated.
  auto events = std::move(queue_);
  queue_.clear();
  for (auto& e : events) e();
}

}  // namespace app
