/*
 * Keeps the fixed table of named buttons and lends out a view of it.
 */
#include "engine/input/Bindings.h"

namespace engine {

namespace {
constexpr ButtonBinding kBindings[] = {
    {"Fire1", {"Left Ctrl", "Space"}, 0},
};
}  // namespace

std::span<const ButtonBinding> buttonBindings() { return kBindings; }

}  // namespace engine
