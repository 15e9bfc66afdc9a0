#pragma once
// One field by its name path, as scripted play and inspection address it: "fireRate",
// "offset.x", "tint.a", "rotation.y" (Euler degrees), "Spawners.length", "Spawners.0",
// "settings.speed" (a field of a nested struct).
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

using Json = nlohmann::json;
class Component;
class RefResolver;

using Describe = std::function<void(Fields&)>;

class FieldAccess {
 public:
  // Nullopt with a reason when the path names no field.
  static std::optional<Json> get(const Describe& describe, std::string_view path,
                                 std::string& error);
  // Values are written as in scene data; references as {"ref": "/Scene/Path"} (found in the
  // world) unless a resolver is given.
  static bool set(const Describe& describe, std::string_view path, const Json& value,
                  std::string& error, RefResolver* resolver = nullptr);

  static std::optional<Json> get(Component& c, std::string_view path, std::string& error);
  static bool set(Component& c, std::string_view path, const Json& value, std::string& error);
};

}  // namespace engine
