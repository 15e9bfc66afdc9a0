/*
 * Holds the single clock state and puts it back to its defaults.
 */
#include "engine/core/Time.h"

namespace engine {
Time::State Time::s{};
void Time::reset() { s = State{}; }
}  // namespace engine
