/*
 * Keeps a process-wide list of callbacks that reset runs in the order they were added.
 */
#include "engine/core/ProcessState.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& resetters() {
  // Built on first use, so static initialisers in other files can register before this file's own
  // statics exist.
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

void ProcessState::addResetter(std::function<void()> reset) { resetters().push_back(std::move(reset)); }
void ProcessState::reset() {
  for (auto& r : resetters()) r();
}
}  // namespace engine
