/*
 * Moves field values between JSON and live objects, in both directions, through the same
 * describe() visit. The reader looks up each visited field by name in its node and checks it
 * before writing the target, so a refused value is reported and the field keeps what it had. Lists
 * and nested structs get a sub-reader that shares the pass, the problem callback and the resolver
 * and extends the display path; finish() then compares the keys taken with the keys present. The
 * writer does the reverse, pointing node_ at a temporary list or object while it descends.
 */
#include "engine/scene/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {
// The words carry their article because callers append them straight after "found ", as in
// "expected a number, found a string".
const char* kindOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// A JSON number a float field can hold; anything past the float range (1e39) is refused
// rather than converted, which would be undefined.
bool fitsFloat(const Json& j) {
  // The type test must come first, since get<double>() throws on a non-number. The comparison is
  // made in double, where 1e39 is still an ordinary finite value.
  return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// Returns -1 for a character that is no hex digit; parseHexColor() relies on the negative value to
// refuse the whole string.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes "#RRGGBB" or "#RRGGBBAA" only. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0;
// the loop stops at i = 3 because 7 < 7 is false, so alpha keeps its preset 1. With nine
// characters the fourth round runs and sets alpha.
std::optional<Color> parseHexColor(const std::string& s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color(parts[0], parts[1], parts[2], parts[3]);
}

// Which shape a reference is written in; empty when it is one of the accepted forms.
std::string referenceShapeProblem(const Json& j) {
  if (j.is_null()) return {};
  const char* expected =
      "expected a reference ({\"ref\": PATH}, {\"prefab\": FILE} or null), found ";
  if (!j.is_object()) return expected + std::string(kindOf(j));
  bool hasRef = j.contains("ref"), hasPrefab = j.contains("prefab");
  // Equal flags mean both keys or neither, so one comparison catches the two cases. After it, a
  // missing "ref" implies that "prefab" is there, which the lookup below needs: operator[] on a
  // const Json must not be given an absent key.
  if (hasRef == hasPrefab) return "a reference needs exactly one of \"ref\" and \"prefab\"";
  const Json& target = hasRef ? j["ref"] : j["prefab"];
  if (!target.is_string())
    return std::string(hasRef ? "\"ref\"" : "\"prefab\"") + " must be a string";
  // The resolver reads "component" as a string without testing it again, so its type has to be
  // settled here.
  for (auto& [key, v] : j.items()) {
    if (key == "ref" || key == "prefab") continue;
    if (key == "component") {
      if (!v.is_string()) return "\"component\" must be a type name";
      continue;
    }
    return "unknown key \"" + key + "\" in a reference";
  }
  return {};
}
}  // namespace

// ---------------------------------------------------------------- reader

JsonFieldReader::JsonFieldReader(const Json& node, Pass pass, FieldProblem problem,
                                 std::string prefix, RefResolver* resolver)
    : node_(node),
      pass_(pass),
      problem_(std::move(problem)),
      prefix_(std::move(prefix)),
      resolver_(resolver) {}

// Finds the data for one field, as a pointer into node_. In an object the key is marked as used
// even if its value later proves to have the wrong type, so a mistyped field is reported once and
// not a second time as unknown. Null means the data is silent on the field, and callers then leave
// the target alone.
const Json* JsonFieldReader::value(std::string_view name) {
  if (node_.is_object()) {
    auto it = node_.find(name);
    if (it == node_.end()) return nullptr;
    used_.insert(std::string(name));
    return &*it;
  }
  if (node_.is_array()) {
    size_t index = 0;
    // In a list the name is a decimal index. The whole name must parse, so "1" is accepted while
    // "1x" and an index at or past the end find nothing.
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (ec != std::errc() || p != name.data() + name.size() || index >= node_.size())
      return nullptr;
    return &node_[index];
  }
  return nullptr;
}

// With the prefix "Turret", the field "Spawners" shows as "Turret.Spawners". The sub-reader for
// that list has this as its prefix and a list as its node, so its element "1" shows as
// "Turret.Spawners[1]".
std::string JsonFieldReader::display(std::string_view name) const {
  if (node_.is_array()) return prefix_ + "[" + std::string(name) + "]";
  if (prefix_.empty()) return std::string(name);
  return prefix_ + "." + std::string(name);
}

void JsonFieldReader::problem(std::string_view name, const std::string& message) {
  // The references pass walks the same data again: its shape problems were reported already.
  if (problem_) problem_(display(name), message);
}

// Must run after describe(): until then no field has been marked and every key not passed to
// allow() would be reported. List nodes are skipped because value() marks nothing for them.
void JsonFieldReader::finish() {
  if (pass_ != Pass::Values || !node_.is_object()) return;
  for (auto& [key, v] : node_.items())
    if (!used_.count(key)) problem(key, "unknown field");
}

// The plain readers share this pattern: a missing key or the references pass returns early, and a
// value of the wrong kind is reported without touching v, so the default set in code survives.
void JsonFieldReader::boolean(std::string_view name, bool& v) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  if (j->is_boolean())
    v = j->get<bool>();
  else
    problem(name, std::string("expected true or false, found ") + kindOf(*j));
}

void JsonFieldReader::integer(std::string_view name, int& v) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  if (j->is_number_integer() || j->is_number_unsigned()) {
    // Each storage kind is compared in its own type. An unsigned value above the int64 range would
    // turn negative if read as int64_t and could slip past the limit; 3000000000 is refused in
    // either form.
    if (j->is_number_unsigned() ? j->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                : (j->get<int64_t>() > std::numeric_limits<int>::max() ||
                                   j->get<int64_t>() < std::numeric_limits<int>::min())) {
      problem(name, "the number is out of range");
      return;
    }
    v = static_cast<int>(j->get<int64_t>());
  } else if (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>() &&
             std::abs(j->get<double>()) < 2147483647.0) {
    // A whole number written with a decimal point is accepted, so 3.0 gives 3, while 2.5 falls
    // through to the message about a fraction.
    v = static_cast<int>(j->get<double>());
  } else {
    problem(name, std::string("expected a whole number, found ") +
                      (j->is_number() ? "a fraction" : kindOf(*j)));
  }
}

void JsonFieldReader::number(std::string_view name, float& v) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  if (fitsFloat(*j))
    v = j->get<float>();
  else if (j->is_number())
    problem(name, "the number " + j->dump() + " is beyond the float range");
  else
    problem(name, std::string("expected a number, found ") + kindOf(*j));
}

void JsonFieldReader::text(std::string_view name, std::string& v) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  if (j->is_string())
    v = j->get<std::string>();
  else
    problem(name, std::string("expected a string, found ") + kindOf(*j));
}

template <class V>
bool JsonFieldReader::readFloats(std::string_view name, const Json& j, V& out, int n,
                                 const char* what) {
  // All or nothing: length, element types and float range are checked before the first write, so
  // out is never left half filled. Returns true only when out was written, which rotation() needs
  // to know. The ok flag in the loop conditions keeps the element checks from running on something
  // that is not a list of n entries.
  bool ok = j.is_array() && static_cast<int>(j.size()) == n;
  for (int i = 0; ok && i < n; ++i) ok = j[i].is_number();
  for (int i = 0; ok && i < n; ++i)
    if (!fitsFloat(j[i])) {
      problem(name, "the number " + j[i].dump() + " is beyond the float range");
      return false;
    }
  if (!ok) {
    problem(name, std::string("expected ") + what + ", found " +
                      (j.is_array() ? "a list of " + std::to_string(j.size()) + " values"
                                    : std::string(kindOf(j))));
    return false;
  }
  for (int i = 0; i < n; ++i) out[i] = j[i].get<float>();
  return true;
}

void JsonFieldReader::vector2(std::string_view name, vec2& v) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  readFloats(name, *j, v, 2, "[x, y]");
}

void JsonFieldReader::vector3(std::string_view name, vec3& v) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  readFloats(name, *j, v, 3, "[x, y, z]");
}

void JsonFieldReader::vector4(std::string_view name, vec4& v) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  readFloats(name, *j, v, 4, "[x, y, z, w]");
}

void JsonFieldReader::rotation(std::string_view name, quat& v) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  // The angles go into a local first, so the quaternion is replaced only when all three numbers
  // are good.
  vec3 e;
  if (readFloats(name, *j, e, 3, "Euler degrees [x, y, z]")) v = math::euler(e);
}

void JsonFieldReader::color(std::string_view name, Color& v) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  // A string is always judged as a hex colour and returns here, so a bad one gets the message that
  // quotes it rather than the general one at the end.
  if (j->is_string()) {
    if (auto c = parseHexColor(j->get<std::string>()))
      v = *c;
    else
      problem(name,
              "expected \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + j->get<std::string>() + "\"");
    return;
  }
  if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
    // Filled with ones, so a three-number list leaves alpha at 1: [1, 0.5, 0] becomes (1, 0.5, 0,
    // 1). List values are not limited to 0..1; they only have to fit a float.
    vec4 c(1);
    bool ok = true;
    for (size_t i = 0; i < j->size(); ++i) ok = ok && fitsFloat((*j)[i]);
    if (ok) {
      for (size_t i = 0; i < j->size(); ++i) c[static_cast<int>(i)] = (*j)[i].get<float>();
      v = Color(c.x, c.y, c.z, c.w);
      return;
    }
  }
  problem(name, std::string("expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\", found ") +
                    kindOf(*j));
}

// Works in both passes, unlike the plain fields. The values pass checks the shape and reports it;
// the references pass does the pointing and skips a badly shaped value silently, because it was
// reported the first time.
void JsonFieldReader::reference(std::string_view name, RefField& r, bool) {
  const Json* j = value(name);
  if (!j) return;
  std::string shape = referenceShapeProblem(*j);
  if (pass_ == Pass::Values) {
    if (!shape.empty()) problem(name, shape);
    return;
  }
  if (!shape.empty()) return;
  // An explicit null clears the field, whereas a missing key returned above and leaves the current
  // target, such as one set by a prefab.
  if (j->is_null()) {
    r.set(nullptr);
    return;
  }
  // Without a resolver the reader can still check shapes, but a reference that is not null cannot
  // be followed and is reported.
  if (!resolver_) {
    problem(name, "references cannot be used here");
    return;
  }
  std::string error = resolver_->resolve(*j, r);
  if (!error.empty()) problem(name, error);
}

void JsonFieldReader::asset(std::string_view name, AssetField& a) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  // Null clears the asset; a missing key leaves it as it is.
  if (j->is_null()) {
    a.set(nullptr);
    return;
  }
  const Json* path = j;
  // Both spellings end in one path string. An object counts as the long form only when "asset" is
  // its single key; any other object fails the string test below.
  if (j->is_object() && j->size() == 1 && j->contains("asset")) path = &(*j)["asset"];
  if (!path->is_string()) {
    problem(name,
            std::string("expected an asset file (\"sounds/x.wav\" or {\"asset\": FILE}), found ") +
                kindOf(*j));
    return;
  }
  std::string error;
  auto loaded = AssetRegistry::load(a.type(), path->get<std::string>(), error);
  // The result and the message are handled separately: an asset that loads together with a message
  // is both assigned and reported.
  if (loaded) a.set(std::move(loaded));
  if (!error.empty()) problem(name, error);
}

void JsonFieldReader::list(std::string_view name, ListField& l) {
  const Json* j = value(name);
  if (!j) return;
  if (!j->is_array()) {
    if (pass_ == Pass::Values) problem(name, std::string("expected a list, found ") + kindOf(*j));
    return;
  }
  // Values set the length; the references pass only fills what is there.
  if (pass_ == Pass::Values) l.resize(j->size());
  // The sub-reader's node is the array itself, so value() treats the names it is asked for as
  // indices.
  JsonFieldReader elements(*j, pass_, problem_, display(name), resolver_);
  // The two lengths can differ in the references pass. If a prefab entry lists three items and an
  // instance entry then lists one, the values pass leaves one; when the prefab entry's references
  // are read, only index 0 is visited, and the others have no element to go to.
  size_t n = std::min(l.size(), j->size());
  for (size_t i = 0; i < n; ++i) l.element(i, elements);
}

void JsonFieldReader::nested(std::string_view name, void* obj, void (*describe)(void*, Fields&)) {
  const Json* j = value(name);
  if (!j) return;
  if (!j->is_object()) {
    if (pass_ == Pass::Values)
      problem(name, std::string("expected an object, found ") + kindOf(*j));
    return;
  }
  // The inner reader keeps its own set of used keys, so its finish() reports a stray key of the
  // nested struct under the full dotted path. The function pointer gets obj as void*, so the two
  // must belong to the same type.
  JsonFieldReader inner(*j, pass_, problem_, display(name), resolver_);
  describe(obj, inner);
  inner.finish();
}

// Accepts a value's name or its index. With a table of three names, 2 is accepted and 3 is out of
// range; without a table there is no range to check against. A number with a decimal point is
// refused, even a whole one that integer() would take.
void JsonFieldReader::enumeration(std::string_view name, int& v, const char* const* names,
                                  int count) {
  const Json* j = value(name);
  if (!j || pass_ != Pass::Values) return;
  if (j->is_string()) {
    std::string s = j->get<std::string>();
    for (int i = 0; names && i < count; ++i)
      if (names[i] && s == names[i]) {
        v = i;
        return;
      }
    std::string known;
    for (int i = 0; names && i < count; ++i) known += (i ? ", " : "") + std::string(names[i]);
    problem(name,
            "\"" + s + "\" is not one of its values" + (known.empty() ? "" : " (" + known + ")"));
    return;
  }
  if (j->is_number_integer()) {
    int64_t n = j->get<int64_t>();
    if (names && count > 0 && (n < 0 || n >= count)) {
      problem(name, "value " + std::to_string(n) + " is out of range");
      return;
    }
    v = static_cast<int>(n);
    return;
  }
  problem(name, std::string("expected a value name or number, found ") + kindOf(*j));
}

// ---------------------------------------------------------------- writer

Json floatToJson(float v) {
  // JSON has no notation for infinity or NaN, so those become null.
  if (!std::isfinite(v)) return nullptr;
  char buf[32];
  // Goes through the shortest text for the float rather than widening it: 0.1f widened to double
  // would print as 0.10000000149011612, but to_chars gives "0.1", which strtod reads as the double
  // 0.1. to_chars adds no terminator, and strtod needs one.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return static_cast<double>(v);
  *end = '\0';
  double d = std::strtod(buf, nullptr);
  // Whole values are stored as integers, so 5.0f is dumped as 5 and not 5.0. The limit keeps the
  // cast far inside the int64_t range; larger values stay doubles.
  if (d == std::floor(d) && std::abs(d) < 1e15) return static_cast<int64_t>(d);
  return d;
}

// Reads n floats in a row from v. The vector writers pass the address of x, which relies on the
// components lying next to each other.
Json vectorToJson(const float* v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(floatToJson(v[i]));
  return a;
}

std::string objectPath(const GameObject& obj) {
  std::string path;
  // Walks from the object up to its root and inserts each name in front: "/Leaf", then
  // "/Child/Leaf", then "/Root/Child/Leaf". Siblings with equal names therefore share one path.
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    path.insert(0, "/" + t->gameObject().name);
  return path;
}

Json referenceToJson(Object* target) {
  // A missing or dead target is written as null before anything else on it is used.
  if (!target || !target->isAlive()) return nullptr;
  GameObject* go = dynamic_cast<GameObject*>(target);
  Component* c = go ? nullptr : dynamic_cast<Component*>(target);
  if (c) go = &c->gameObject();
  if (!go) return nullptr;
  Json out = Json::object();
  std::string prefab = go->isTemplate() ? PrefabCache::pathOf(go) : std::string();
  if (!prefab.empty())
    out["prefab"] = prefab;
  else
    out["ref"] = objectPath(*go);
  // The object's own transform is written as a reference to the object alone; other components add
  // their type name so that the right one is found again.
  if (c && c != &go->transform()) out["component"] = std::string(c->typeName());
  return out;
}

// Inside a list the name is dropped and position counts, so elements must be written in order.
// Inside an object a repeated name replaces the earlier value.
void JsonFieldWriter::put(std::string_view name, Json v) {
  if (node_->is_array())
    node_->push_back(std::move(v));
  else
    (*node_)[std::string(name)] = std::move(v);
}

void JsonFieldWriter::number(std::string_view name, float& v) { put(name, floatToJson(v)); }
void JsonFieldWriter::vector2(std::string_view name, vec2& v) { put(name, vectorToJson(&v.x, 2)); }
void JsonFieldWriter::vector3(std::string_view name, vec3& v) { put(name, vectorToJson(&v.x, 3)); }
void JsonFieldWriter::vector4(std::string_view name, vec4& v) { put(name, vectorToJson(&v.x, 4)); }
// Written as Euler degrees, the form that the reader's rotation() takes.
void JsonFieldWriter::rotation(std::string_view name, quat& v) {
  vec3 e = math::eulerAngles(v);
  put(name, vectorToJson(&e.x, 3));
}
void JsonFieldWriter::color(std::string_view name, Color& v) {
  float c[4] = {v.r, v.g, v.b, v.a};
  put(name, vectorToJson(c, 4));
}
void JsonFieldWriter::reference(std::string_view name, RefField& r, bool) {
  // alive() is asked first, so a field whose target is gone is written as null.
  put(name, r.alive() ? referenceToJson(r.get()) : Json(nullptr));
}
void JsonFieldWriter::asset(std::string_view name, AssetField& a) {
  auto p = a.get();
  if (!p) {
    put(name, nullptr);
    return;
  }
  std::string path = AssetRegistry::pathOf(p.get());
  // An asset with no known file gets a fixed text in place of a path, which tells it apart from an
  // empty field, written as null.
  put(name, path.empty() ? Json("(made in code)") : Json(path));
}
void JsonFieldWriter::list(std::string_view name, ListField& l) {
  Json* outer = node_;
  Json items = Json::array();
  // Redirects put() into the local list while the elements write themselves. node_ must be
  // restored before the final put(), or the list would be added to itself instead of to its
  // parent. Each call keeps its own outer pointer, so lists and structs can nest.
  node_ = &items;
  for (size_t i = 0; i < l.size(); ++i) l.element(i, *this);
  node_ = outer;
  put(name, std::move(items));
}
void JsonFieldWriter::nested(std::string_view name, void* obj, void (*describe)(void*, Fields&)) {
  Json* outer = node_;
  Json inner = Json::object();
  // The same redirection as in list(), with an object in place of the array.
  node_ = &inner;
  describe(obj, *this);
  node_ = outer;
  put(name, std::move(inner));
}
void JsonFieldWriter::enumeration(std::string_view name, int& v, const char* const* names,
                                  int count) {
  // A value outside the table, or one without a name, is written as its number so that it is not
  // lost.
  if (names && v >= 0 && v < count && names[v])
    put(name, names[v]);
  else
    put(name, v);
}

Json componentToJson(Component& c) {
  JsonFieldWriter w;
  c.describe(w);
  Json out = w.result();
  // Set after the fields, so "enabled" is the component's own state even if a field has that name.
  out["enabled"] = c.enabled();
  return out;
}

}  // namespace engine
