#pragma once
// Field values to and from JSON through the Fields visitor: the reader fills components (and
// data assets) from scene data, the writer turns them back into JSON for dumps and inspection.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Component;

// Turns a reference written in data ({"ref": PATH}, {"prefab": FILE}, with an optional
// "component") into a target for the field.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // Points the field at what spec names; returns the problem, or empty when it worked.
  virtual std::string resolve(const Json& spec, RefField& field) = 0;
};

// Called with the field's display path ("Turret.Spawners[1]") and what is wrong with it.
using FieldProblem = std::function<void(const std::string& field, const std::string& message)>;

// Reads one JSON object into the fields a describe() visits. Loading runs it twice: first for
// plain values (references are only checked for shape, so they may point forward), then,
// once every object exists, for references.
class JsonFieldReader final : public Fields {
 public:
  enum class Pass { Values, References };
  JsonFieldReader(const Json& node, Pass pass, FieldProblem problem, std::string prefix = {},
                  RefResolver* resolver = nullptr);

  // A key of the entry that is not a field ("type", "enabled").
  void allow(std::string_view key) { used_.insert(std::string(key)); }
  // Reports the keys no field took (values pass only): data that would silently do nothing.
  void finish();

  void boolean(std::string_view name, bool& v) override;
  void integer(std::string_view name, int& v) override;
  void number(std::string_view name, float& v) override;
  void text(std::string_view name, std::string& v) override;
  void vector2(std::string_view name, vec2& v) override;
  void vector3(std::string_view name, vec3& v) override;
  void vector4(std::string_view name, vec4& v) override;
  void rotation(std::string_view name, quat& v) override;
  void color(std::string_view name, Color& v) override;
  void reference(std::string_view name, RefField& r, bool required) override;
  void asset(std::string_view name, AssetField& a) override;
  void list(std::string_view name, ListField& l) override;
  void nested(std::string_view name, void* obj, void (*describe)(void*, Fields&)) override;
  void enumeration(std::string_view name, int& v, const char* const* names, int count) override;

 private:
  const Json* value(std::string_view name);  // null when the data does not set this field
  std::string display(std::string_view name) const;
  void problem(std::string_view name, const std::string& message);
  template <class V>
  bool readFloats(std::string_view name, const Json& j, V& out, int n, const char* what);

  const Json& node_;
  Pass pass_;
  FieldProblem problem_;
  std::string prefix_;
  RefResolver* resolver_;
  std::set<std::string, std::less<>> used_;
};

// Writes the fields a describe() visits into a JSON object: references as {"ref": PATH}
// (or {"prefab": FILE} for templates), assets as their file, rotations as Euler degrees.
class JsonFieldWriter final : public Fields {
 public:
  JsonFieldWriter() : out_(Json::object()), node_(&out_) {}
  const Json& result() const { return out_; }

  void boolean(std::string_view name, bool& v) override { put(name, v); }
  void integer(std::string_view name, int& v) override { put(name, v); }
  void number(std::string_view name, float& v) override;
  void text(std::string_view name, std::string& v) override { put(name, v); }
  void vector2(std::string_view name, vec2& v) override;
  void vector3(std::string_view name, vec3& v) override;
  void vector4(std::string_view name, vec4& v) override;
  void rotation(std::string_view name, quat& v) override;
  void color(std::string_view name, Color& v) override;
  void reference(std::string_view name, RefField& r, bool required) override;
  void asset(std::string_view name, AssetField& a) override;
  void list(std::string_view name, ListField& l) override;
  void nested(std::string_view name, void* obj, void (*describe)(void*, Fields&)) override;
  void enumeration(std::string_view name, int& v, const char* const* names, int count) override;

 private:
  void put(std::string_view name, Json v);
  Json out_;
  Json* node_;
};

// The shortest decimal that reads back as the same float, so dumps stay readable and stable.
Json floatToJson(float v);
Json vectorToJson(const float* v, int n);
// "/Root/Child/Leaf" by names.
std::string objectPath(const GameObject& obj);
// A reference target as data: {"ref": PATH[, "component": TYPE]}, {"prefab": FILE}, or null.
Json referenceToJson(Object* target);
// Every field of a component (plus "enabled") as one JSON object.
Json componentToJson(Component& c);

}  // namespace engine
