/*
 * Reads or writes one field of a described object by a dotted path such as "items.2.offset.x". The
 * object's describe function offers its fields to a PathVisitor, which acts on the one that
 * matches the first path part and ignores the others. Whole fields go through the JSON reader and
 * writer, so they follow the same rules as scene data; single vector, colour and angle parts are
 * handled here. For lists and nested objects a new visitor takes the remaining parts, and its
 * result or error is handed back up.
 */
#include "engine/scene/FieldAccess.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/JsonFields.h"

namespace engine {

namespace {

// References set from a script name objects of the running world by their scene path.
class WorldResolver final : public RefResolver {
 public:
  // Works on the current world, so without one a path finds nothing and is reported as missing.
  std::string resolve(const Json& spec, RefField& field) override {
    if (!spec.contains("ref")) return "only {\"ref\": PATH} can be set here";
    World* w = World::current();
    std::string path = spec["ref"].get<std::string>();
    GameObject* target = w ? w->findByPath(path) : nullptr;
    if (!target) return "no object at \"" + path + "\"";
    Object* obj =
        spec.contains("component")
            ? static_cast<Object*>(target->getComponent(spec["component"].get<std::string>()))
            : field.adapt(*target);
    // Covers both a component that is not there and one that the field refuses.
    if (!obj || !field.set(obj)) return "\"" + path + "\" has no " + std::string(field.typeName());
    return {};
  }
};

// Returns views into path, so its text must outlive the visitor. "a.b" gives two parts, and an
// empty path gives one empty part, never an empty list.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> out;
  while (true) {
    size_t dot = path.find('.');
    out.push_back(path.substr(0, dot));
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return out;
}

// Position of a one-letter part in names, or -1: "z" in "xyz" gives 2, "xy" gives -1.
int partIndex(std::string_view part, const char* names, int count) {
  if (part.size() != 1) return -1;
  for (int i = 0; i < count; ++i)
    if (part[0] == names[i]) return i;
  return -1;
}

// One visitor handles one level of the path. A null in_ means read, with the result in out;
// otherwise in_ is written to the field. error stays empty on success.
class PathVisitor final : public Fields {
 public:
  PathVisitor(std::vector<std::string_view> parts, const Json* in, RefResolver* resolver)
      : parts_(std::move(parts)), in_(in), resolver_(resolver) {}

  bool found() const { return found_; }
  Json out;
  std::string error;

  void boolean(std::string_view n, bool& v) override {
    if (take(n)) leaf(n, [&](Fields& f) { f.boolean(n, v); });
  }
  void integer(std::string_view n, int& v) override {
    if (take(n)) leaf(n, [&](Fields& f) { f.integer(n, v); });
  }
  void number(std::string_view n, float& v) override {
    if (take(n)) leaf(n, [&](Fields& f) { f.number(n, v); });
  }
  void text(std::string_view n, std::string& v) override {
    if (take(n)) leaf(n, [&](Fields& f) { f.text(n, v); });
  }
  void enumeration(std::string_view n, int& v, const char* const* names, int count) override {
    if (take(n)) leaf(n, [&](Fields& f) { f.enumeration(n, v, names, count); });
  }
  void asset(std::string_view n, AssetField& a) override {
    if (take(n)) leaf(n, [&](Fields& f) { f.asset(n, a); });
  }
  void reference(std::string_view n, RefField& r, bool required) override {
    if (take(n)) leaf(n, [&](Fields& f) { f.reference(n, r, required); });
  }
  void vector2(std::string_view n, vec2& v) override {
    if (take(n)) parts(n, &v.x, 2, "xy", [&](Fields& f) { f.vector2(n, v); });
  }
  void vector3(std::string_view n, vec3& v) override {
    if (take(n)) parts(n, &v.x, 3, "xyz", [&](Fields& f) { f.vector3(n, v); });
  }
  void vector4(std::string_view n, vec4& v) override {
    if (take(n)) parts(n, &v.x, 4, "xyzw", [&](Fields& f) { f.vector4(n, v); });
  }
  void color(std::string_view n, Color& v) override {
    if (!take(n)) return;
    // Parts are edited in a copy, which goes back only when parts() says that one was written; a
    // whole colour is written by the visit itself.
    float c[4] = {v.r, v.g, v.b, v.a};
    if (parts(
            n, c, 4, "rgba", [&](Fields& f) { f.color(n, v); }, false))
      v = Color(c[0], c[1], c[2], c[3]);
  }
  void rotation(std::string_view n, quat& v) override {
    if (!take(n)) return;
    // Angle parts have no storage in the quaternion, so setting "rotation.y" converts to Euler
    // angles, replaces y and converts back with the other two as they were computed.
    vec3 e = math::eulerAngles(v);
    if (parts(
            n, &e.x, 3, "xyz", [&](Fields& f) { f.rotation(n, v); }, false))
      v = math::euler(e);
  }
  void list(std::string_view n, ListField& l) override {
    if (!take(n)) return;
    if (rest() == 0) {
      leaf(n, [&](Fields& f) { f.list(n, l); });
      return;
    }
    std::string_view next = parts_[pos_ + 1];
    if (next == "length") {
      if (rest() > 1) return fail("length has no parts");
      if (in_) return fail("the length of a list cannot be set");
      out = l.size();
      return;
    }
    size_t index = 0;
    // The whole part must be a number: "2x", "-1" and an empty part are refused.
    auto [p, ec] = std::from_chars(next.data(), next.data() + next.size(), index);
    if (ec != std::errc() || p != next.data() + next.size())
      return fail("a list takes an index or length, not \"" + std::string(next) + "\"");
    if (index >= l.size())
      return fail("index " + std::to_string(index) + " is past the end (length " +
                  std::to_string(l.size()) + ")");
    // The inner visitor still has the index as its first part, so element() has to offer item 2
    // under the name "2" to be matched.
    descend([&](Fields& f) { l.element(index, f); });
  }
  void nested(std::string_view n, void* obj, void (*describe)(void*, Fields&)) override {
    if (!take(n)) return;
    if (rest() == 0) {
      leaf(n, [&](Fields& f) { f.nested(n, obj, describe); });
      return;
    }
    descend([&](Fields& f) { describe(obj, f); });
  }

 private:
  // Parts left after the current one: 2 for "a.b.c", 0 when the path ends at this field.
  size_t rest() const { return parts_.size() - pos_ - 1; }
  bool take(std::string_view name) {
    // The first field of that name wins; once found_ is set, the rest of describe() passes by
    // without effect.
    if (found_ || parts_.empty() || parts_[pos_] != name) return false;
    found_ = true;
    return true;
  }
  void fail(std::string why) { error = std::move(why); }

  // Reads or writes the whole field through the scene-data reader and writer.
  template <class F>
  void leaf(std::string_view name, F&& visit) {
    // Fields that end here, such as numbers and text, have nothing to descend into.
    if (rest() > 0)
      return fail(std::string(name) + " has no part \"" + std::string(parts_[pos_ + 1]) + "\"");
    if (!in_) {
      JsonFieldWriter w;
      visit(w);
      // The writer puts the field into an object under its name; just the value is wanted.
      out = w.result().begin().value();
      return;
    }
    // The reader looks fields up by name, so the bare value is wrapped in an object with this one
    // field.
    Json wrapped = Json::object();
    wrapped[std::string(name)] = *in_;
    auto problem = [this](const std::string&, const std::string& m) {
      // Keeps the first problem, the later ones being likely to follow from it.
      if (error.empty()) error = m;
    };
    JsonFieldReader values(wrapped, JsonFieldReader::Pass::Values, problem);
    visit(values);
    // A value that was refused must not go on to the reference pass.
    if (!error.empty()) return;
    WorldResolver world;
    // A resolver from the caller replaces the lookup in the running world.
    JsonFieldReader refs(wrapped, JsonFieldReader::Pass::References, problem, {},
                         resolver_ ? resolver_ : &world);
    visit(refs);
  }

  // Vectors, colours and Euler angles: the whole value, one part, or (vectors) the length.
  // True when one part was written.
  template <class F>
  bool parts(std::string_view name, float* v, int count, const char* names, F&& whole,
             bool lengthAllowed = true) {
    if (rest() == 0) {
      leaf(name, whole);
      return false;  // the whole value went through the field itself
    }
    if (rest() > 1) {
      fail(std::string(parts_[pos_ + 1]) + " has no parts");
      return false;
    }
    std::string_view part = parts_[pos_ + 1];
    if (lengthAllowed && part == "length") {
      if (in_) {
        fail("the length of a vector cannot be set");
        return false;
      }
      float sum = 0;
      for (int i = 0; i < count; ++i) sum += v[i] * v[i];
      out = floatToJson(std::sqrt(sum));
      return false;
    }
    int i = partIndex(part, names, count);
    // Also catches "length" for colours and rotations, which do not allow it and so report it as
    // an unknown part.
    if (i < 0) {
      fail(std::string(name) + " has no part \"" + std::string(part) + "\"");
      return false;
    }
    if (!in_) {
      out = floatToJson(v[i]);
      return false;
    }
    // Written as a negated comparison so that NaN, which fails every comparison, is refused
    // together with values too large for a float.
    if (!in_->is_number() || !(std::abs(in_->get<double>()) <= std::numeric_limits<float>::max())) {
      fail(in_->is_number() ? "the number " + in_->dump() + " is beyond the float range"
                            : "expected a number");
      return false;
    }
    // For vectors v points into the field itself, so this is the final write; for colours and
    // rotations it changes the caller's copy.
    v[i] = in_->get<float>();
    return true;  // colours and rotations convert their parts back
  }

  template <class F>
  void descend(F&& visit) {
    PathVisitor inner(std::vector<std::string_view>(parts_.begin() + pos_ + 1, parts_.end()), in_,
                      resolver_);
    visit(inner);
    // A more exact error from deeper down is kept; this one is for a name that nothing at the next
    // level matched.
    if (!inner.found_ && inner.error.empty())
      inner.error = "no field \"" + std::string(parts_[pos_ + 1]) + "\"";
    out = std::move(inner.out);
    error = std::move(inner.error);
  }

  std::vector<std::string_view> parts_;
  size_t pos_ = 0;
  const Json* in_;
  RefResolver* resolver_;
  bool found_ = false;
};

}  // namespace

std::optional<Json> FieldAccess::get(const Describe& describe, std::string_view path,
                                     std::string& error) {
  PathVisitor v(split(path), nullptr, nullptr);
  describe(v);
  // False only if the first part matched no field; failures further down the path arrive in
  // v.error instead.
  if (!v.found()) {
    error = "no field \"" + std::string(split(path)[0]) + "\"";
    return std::nullopt;
  }
  if (!v.error.empty()) {
    error = v.error;
    return std::nullopt;
  }
  // An engaged optional may still hold a JSON null, so test the optional, not the value, for
  // success.
  return std::move(v.out);
}

bool FieldAccess::set(const Describe& describe, std::string_view path, const Json& value,
                      std::string& error, RefResolver* resolver) {
  PathVisitor v(split(path), &value, resolver);
  describe(v);
  if (!v.found()) {
    error = "no field \"" + std::string(split(path)[0]) + "\"";
    return false;
  }
  // Assigned on success too, which clears any text the caller's string held before.
  error = v.error;
  return error.empty();
}

std::optional<Json> FieldAccess::get(Component& c, std::string_view path, std::string& error) {
  return get([&c](Fields& f) { c.describe(f); }, path, error);
}

bool FieldAccess::set(Component& c, std::string_view path, const Json& value, std::string& error) {
  return set([&c](Fields& f) { c.describe(f); }, path, value, error);
}

}  // namespace engine
