#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldAccess.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StaticFields.h"

namespace app {

using engine::GameObject;
using engine::Json;
using OJson = nlohmann::ordered_json;

namespace {

// The script itself is wrong: reported with its step and exit status 2.
struct ScriptError {
  std::string reason;
};

Json plain(const OJson& o) { return Json::parse(o.dump()); }
OJson ordered(const Json& j) { return OJson::parse(j.dump()); }

const char* const kProperties[] = {"active",   "exists",   "name",  "tag",
                                   "position", "rotation", "screen"};

bool isProperty(std::string_view s) {
  for (auto* p : kProperties)
    if (s == p) return true;
  return false;
}

struct Address {
  enum Kind { EngineValue, Static, Field, Property, Object, Count, CountTag } kind = Static;
  std::string text;
  std::string target;     // "/A/B", "*" or "#Tag"
  std::string component;  // type name
  std::string path;       // field path, or property with its parts
  std::string className;
};

// Values the runner answers itself when no module has registered them.
const char* const kBuiltIns[] = {
    "Time.timeScale",      "Time.time",      "Time.unscaledTime",
    "Time.frameCount",     "Time.deltaTime", "Time.unscaledDeltaTime",
    "Time.fixedDeltaTime", "Scene.name",     "Scene.index",
    "Screen.width",        "Screen.height",  "Application.targetFrameRate",
    "AudioListener.volume"};

bool isBuiltIn(std::string_view s) {
  for (auto* b : kBuiltIns)
    if (s == b) return true;
  return false;
}

Address parseAddress(const std::string& text) {
  Address a;
  a.text = text;
  if (text.empty()) throw ScriptError{"an empty address"};
  if (text.rfind("count:", 0) == 0) {
    a.kind = Address::Count;
    a.component = text.substr(6);
  } else if (text.rfind("count#", 0) == 0) {
    a.kind = Address::CountTag;
    a.target = text.substr(6);
    if (a.target.empty()) throw ScriptError{"\"" + text + "\" names no tag"};
    return a;
  } else if (text[0] == '/' || text[0] == '*' || text[0] == '#') {
    if (size_t colon = text.find(':'); colon != std::string::npos) {
      a.kind = Address::Field;
      a.target = text.substr(0, colon);
      std::string rest = text.substr(colon + 1);
      size_t dot = rest.find('.');
      a.component = rest.substr(0, dot);
      if (dot != std::string::npos) a.path = rest.substr(dot + 1);
    } else {
      // Object names may hold dots; the property is the first part that is one.
      a.kind = Address::Object;
      a.target = text;
      for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1)) {
        std::string candidate = text.substr(dot + 1);
        if (isProperty(candidate.substr(0, candidate.find('.')))) {
          a.kind = Address::Property;
          a.target = text.substr(0, dot);
          a.path = candidate;
          break;
        }
      }
      if (a.target == "*")
        throw ScriptError{"\"" + text + "\": * needs a component (*:Type.field)"};
    }
    if (a.target == "#") throw ScriptError{"\"" + text + "\" names no tag"};
  } else if (engine::StaticFields::findValue(text) || isBuiltIn(text)) {
    a.kind = Address::EngineValue;
    return a;
  } else {
    size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
      throw ScriptError{"\"" + text +
                        "\" is not an address (Class.field, PATH:Component.field, PATH.property, "
                        "count:Component)"};
    a.kind = Address::Static;
    a.className = text.substr(0, dot);
    a.path = text.substr(dot + 1);
    if (!engine::StaticFields::find(a.className))
      throw ScriptError{"\"" + text + "\": no class " + a.className +
                        " is registered for scripted play"};
    return a;
  }
  if (!a.component.empty() || a.kind == Address::Count || a.kind == Address::Field) {
    if (a.component.empty()) throw ScriptError{"\"" + text + "\" names no component"};
    if (!engine::ComponentRegistry::find(a.component))
      throw ScriptError{"\"" + text + "\": unknown component type " + a.component};
  }
  return a;
}

bool isMatcher(const OJson& e) {
  if (!e.is_object() || e.empty()) return false;
  bool any = false;
  for (auto& [k, v] : e.items()) {
    if (k == "near" || k == "min" || k == "max")
      any = true;
    else if (k != "tol")
      return false;
  }
  return any;
}

bool closeNumbers(double a, double b, double tol) { return std::abs(a - b) <= tol; }

// Plain values compare exactly, except that numbers allow for float rounding.
bool equalValues(const Json& actual, const Json& expected) {
  if (actual.is_number() && expected.is_number()) {
    double a = actual.get<double>(), b = expected.get<double>();
    return closeNumbers(a, b, 1e-6 * std::max({1.0, std::abs(a), std::abs(b)}));
  }
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i)
      if (!equalValues(actual[i], expected[i])) return false;
    return true;
  }
  return actual == expected;
}

bool nearValues(const Json& actual, const Json& expected, double tol) {
  if (actual.is_number() && expected.is_number())
    return closeNumbers(actual.get<double>(), expected.get<double>(), tol);
  if (actual.is_array() && expected.is_array() && actual.size() == expected.size()) {
    for (size_t i = 0; i < actual.size(); ++i)
      if (!nearValues(actual[i], expected[i], tol)) return false;
    return true;
  }
  return false;
}

void checkMatcher(const OJson& e) {
  if (!isMatcher(e)) return;
  for (auto& [k, v] : e.items()) {
    if (k == "near" && v.is_string()) {
      parseAddress(v.get<std::string>());  // near another address's value
      continue;
    }
    if (k == "near" && !(v.is_number() || v.is_array()))
      throw ScriptError{"\"near\" takes a number, a list of numbers or an address"};
    if ((k == "min" || k == "max" || k == "tol") && !v.is_number())
      throw ScriptError{"\"" + k + "\" takes a number"};
  }
}

bool matches(const Json& actual, const OJson& expected) {
  if (!isMatcher(expected)) return equalValues(actual, plain(expected));
  if (expected.contains("near")) {
    double tol = expected.contains("tol") ? expected["tol"].get<double>() : 1e-3;
    if (!nearValues(actual, plain(expected["near"]), tol)) return false;
  }
  if (expected.contains("min") &&
      !(actual.is_number() && actual.get<double>() >= expected["min"].get<double>()))
    return false;
  if (expected.contains("max") &&
      !(actual.is_number() && actual.get<double>() <= expected["max"].get<double>()))
    return false;
  return true;
}

// A text or a non-empty list of texts; empty when v is neither.
std::vector<std::string> textsOf(const OJson& v) {
  std::vector<std::string> out;
  if (v.is_string()) out.push_back(v.get<std::string>());
  if (v.is_array())
    for (auto& x : v) {
      if (!x.is_string()) return {};
      out.push_back(x.get<std::string>());
    }
  return out;
}

std::optional<engine::vec3> readVec3(const Json& v) {
  if (!v.is_array() || v.size() != 3) return std::nullopt;
  for (auto& x : v)
    if (!x.is_number()) return std::nullopt;
  return engine::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

}  // namespace

// ---------------------------------------------------------------- steps

namespace {

const char* const kStepKinds[] = {"frames", "seconds", "set",    "call",      "pointer", "tap",
                                  "button", "until",   "expect", "expectLog", "dump"};

std::string stepKind(const OJson& step) {
  if (!step.is_object()) throw ScriptError{"a step is a JSON object"};
  std::string kind;
  for (auto& k : kStepKinds)
    if (step.contains(k)) {
      if (!kind.empty())
        throw ScriptError{"a step does one thing; this one has \"" + kind + "\" and \"" + k + "\""};
      kind = k;
    }
  // A step may carry a "comment" beside what it does, or be only one.
  if (kind.empty() && step.contains("comment")) {
    if (step.size() > 1) {
      std::string keys;
      for (auto& [k, v] : step.items())
        if (k != "comment") keys += (keys.empty() ? "" : ", ") + k;
      throw ScriptError{"unknown step (" + keys + ")"};
    }
    return "comment";
  }
  if (kind.empty()) {
    std::string keys;
    for (auto& [k, v] : step.items()) keys += (keys.empty() ? "" : ", ") + k;
    throw ScriptError{"unknown step (" + keys + ")"};
  }
  for (auto& [k, v] : step.items()) {
    if (k == kind || k == "comment") continue;
    if ((kind == "call" && k == "args") || (kind == "until" && k == "maxSeconds") ||
        (kind == "tap" && k == "offset"))
      continue;
    throw ScriptError{"\"" + k + "\" does not belong in a " + kind + " step"};
  }
  return kind;
}

// Everything that can be checked before the run starts, so a wrong script fails at once.
void checkStep(const OJson& step) {
  std::string kind = stepKind(step);
  const OJson& v = step[kind];
  if (kind == "frames" && !(v.is_number_integer() && v.get<int64_t>() >= 0))
    throw ScriptError{"\"frames\" takes a whole number of frames"};
  if (kind == "seconds" && !(v.is_number() && v.get<double>() >= 0))
    throw ScriptError{"\"seconds\" takes a number of seconds"};
  if (kind == "set" || kind == "expect" || kind == "until") {
    if (!v.is_object() || v.empty())
      throw ScriptError{"\"" + kind + "\" takes an object of address: value"};
    for (auto& [addr, e] : v.items()) {
      parseAddress(addr);
      if (kind != "set") checkMatcher(e);
    }
  }
  if (kind == "until" && step.contains("maxSeconds") &&
      !(step["maxSeconds"].is_number() && step["maxSeconds"].get<double>() > 0))
    throw ScriptError{"\"maxSeconds\" takes a number of seconds"};
  if (kind == "call") {
    if (!v.is_string()) throw ScriptError{"\"call\" takes PATH:Component.Operation"};
    Address a = parseAddress(v.get<std::string>());
    if (a.kind != Address::Field || a.path.empty() || a.path.find('.') != std::string::npos)
      throw ScriptError{"\"call\" takes PATH:Component.Operation"};
    auto* type = engine::ComponentRegistry::find(a.component);
    if (!type->operation(a.path)) throw ScriptError{a.component + " has no operation " + a.path};
    if (step.contains("args") && !step["args"].is_array())
      throw ScriptError{"\"args\" takes a list"};
  }
  if (kind == "pointer") {
    if (!v.is_object()) throw ScriptError{"\"pointer\" takes {\"down\"|\"move\"|\"up\": POINT}"};
    int actions = 0;
    for (auto& [k, x] : v.items()) {
      if (k == "down" || k == "move" || k == "up")
        ++actions;
      else if (k != "offset" && k != "id")
        throw ScriptError{"\"" + k + "\" does not belong in a pointer step"};
    }
    if (actions != 1) throw ScriptError{"a pointer step does one of down, move and up"};
    if (v.contains("id") && !v["id"].is_number_integer())
      throw ScriptError{"\"id\" takes a pointer number"};
  }
  if (kind == "tap" && !(v.is_string() || v.is_array()))
    throw ScriptError{"\"tap\" takes PATH or [x, y]"};
  if (kind == "button") {
    if (!v.is_object() || v.empty()) throw ScriptError{"\"button\" takes {NAME: true|false}"};
    for (auto& [k, x] : v.items())
      if (!x.is_boolean()) throw ScriptError{"button " + k + " takes true or false"};
  }
  if (kind == "expectLog" && textsOf(v).empty())
    throw ScriptError{"\"expectLog\" takes a log line or a list of them"};
  if (kind == "dump") {
    auto addresses = textsOf(v);
    if (addresses.empty()) throw ScriptError{"\"dump\" takes an address or a list of them"};
    for (auto& a : addresses) parseAddress(a);
  }
}

}  // namespace

// ---------------------------------------------------------------- one run

struct ScriptRunner::State {
  State(engine::World& w, engine::SceneManager& s, InputSink& in)
      : world(w), scenes(s), input(in) {}

  engine::World& world;
  engine::SceneManager& scenes;
  InputSink& input;
  float dt = 1.0f / 60.0f;
  int64_t frames = 0;
  bool quit = false;
  bool failed = false;
  int step = 0;
  engine::vec2 lastPointer{0};
  // Engine values nobody registered yet keep their state here.
  int screenWidth = 1280, screenHeight = 720, targetFrameRate = -1;
  float listenerVolume = 1;
  OJson checks = OJson::array();
  OJson dumps = OJson::array();
  std::string firstFailure;

  void frame() {
    if (quit) return;
    world.frame(dt);
    ++frames;
    if (world.quitRequested()) quit = true;
  }

  // ---- addresses ----
  GameObject* findTarget(const Address& a) {
    if (a.target == "*") {
      for (auto& o : world.objects())
        if (o && !o->destroyPending() && o->getComponent(a.component)) return o.get();
      return nullptr;
    }
    if (a.target[0] == '#') return world.findWithTag(a.target.substr(1));
    return world.findByPath(a.target);
  }

  Json builtIn(const std::string& name) {
    using engine::Time;
    if (name == "Time.timeScale") return engine::floatToJson(Time::timeScale());
    if (name == "Time.time") return engine::floatToJson(Time::time());
    if (name == "Time.unscaledTime") return engine::floatToJson(Time::unscaledTime());
    if (name == "Time.frameCount") return Time::frameCount();
    if (name == "Time.deltaTime") return engine::floatToJson(Time::deltaTime());
    if (name == "Time.unscaledDeltaTime") return engine::floatToJson(Time::unscaledDeltaTime());
    if (name == "Time.fixedDeltaTime") return engine::floatToJson(Time::fixedDeltaTime());
    if (name == "Scene.name") return world.activeScene().name;
    if (name == "Scene.index") return world.activeScene().buildIndex;
    if (name == "Screen.width") return screenWidth;
    if (name == "Screen.height") return screenHeight;
    if (name == "Application.targetFrameRate") return targetFrameRate;
    if (name == "AudioListener.volume") return engine::floatToJson(listenerVolume);
    throw ScriptError{"\"" + name + "\" is not a value"};
  }

  void setBuiltIn(const std::string& name, const Json& v) {
    using engine::Time;
    auto number = [&]() {
      if (!v.is_number()) throw ScriptError{name + " takes a number"};
      return v.get<double>();
    };
    if (name == "Time.timeScale") return Time::setTimeScale(static_cast<float>(number()));
    if (name == "Time.fixedDeltaTime") {
      if (number() <= 0) throw ScriptError{name + " must be above 0"};
      return Time::setFixedDeltaTime(static_cast<float>(number()));
    }
    if (name == "Screen.width") return void(screenWidth = static_cast<int>(number()));
    if (name == "Screen.height") return void(screenHeight = static_cast<int>(number()));
    if (name == "Application.targetFrameRate")
      return void(targetFrameRate = static_cast<int>(number()));
    if (name == "AudioListener.volume") return void(listenerVolume = static_cast<float>(number()));
    throw ScriptError{name + " cannot be set"};
  }

  // Where the object shows on screen: a UI element's centre, anything else as the main camera
  // sees its position; null when it is not in front of a camera.
  std::optional<engine::vec2> onScreen(GameObject& o) {
    if (auto centre = engine::StaticFields::uiCentre(o)) return centre;
    if (o.getComponent("RectTransform")) return std::nullopt;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::vec3 p = camera->worldToScreenPoint(o.transform().position());
    if (p.z <= 0) return std::nullopt;
    return engine::vec2(p);
  }

  Json objectProperty(GameObject& o, const std::string& path) {
    std::string prop = path.substr(0, path.find('.'));
    std::string part = path.find('.') == std::string::npos ? "" : path.substr(path.find('.') + 1);
    if (prop == "screen") {
      auto p = onScreen(o);
      if (!p) return nullptr;
      if (part.empty()) return engine::vectorToJson(&p->x, 2);
      if (part == "x") return engine::floatToJson(p->x);
      if (part == "y") return engine::floatToJson(p->y);
      throw ScriptError{"screen has no part \"" + part + "\""};
    }
    if (prop == "position" || prop == "rotation") {
      engine::vec3 v = prop == "position" ? o.transform().position() : o.transform().eulerAngles();
      if (part.empty()) return engine::vectorToJson(&v.x, 3);
      if (part == "x") return engine::floatToJson(v.x);
      if (part == "y") return engine::floatToJson(v.y);
      if (part == "z") return engine::floatToJson(v.z);
      if (part == "length" && prop == "position") return engine::floatToJson(glm::length(v));
      throw ScriptError{prop + " has no part \"" + part + "\""};
    }
    if (!part.empty()) throw ScriptError{prop + " has no parts"};
    if (prop == "active") return o.activeSelf();
    if (prop == "exists") return true;
    if (prop == "name") return o.name;
    return o.tag;
  }

  Json objectSummary(GameObject& o) {
    Json s = Json::object();
    s["name"] = o.name;
    s["tag"] = o.tag;
    s["layer"] = o.layer;
    s["active"] = o.activeSelf();
    engine::vec3 p = o.transform().position(), r = o.transform().eulerAngles();
    s["position"] = engine::vectorToJson(&p.x, 3);
    s["rotation"] = engine::vectorToJson(&r.x, 3);
    Json comps = Json::array();
    for (auto& c : o.components())
      if (c.get() != &o.transform()) comps.push_back(std::string(c->typeName()));
    s["components"] = comps;
    Json children = Json::array();
    for (auto* c : o.transform().children()) children.push_back(c->gameObject().name);
    s["children"] = children;
    return s;
  }

  Json get(const Address& a) {
    std::string error;
    switch (a.kind) {
      case Address::EngineValue:
        if (auto* v = engine::StaticFields::findValue(a.text)) return v->get();
        return builtIn(a.text);
      case Address::Static: {
        auto value =
            engine::FieldAccess::get(*engine::StaticFields::find(a.className), a.path, error);
        if (!value) throw ScriptError{"\"" + a.text + "\": " + error};
        return *value;
      }
      case Address::Count: {
        int n = 0;
        for (auto& o : world.objects())
          if (o && !o->destroyPending() && o->getComponent(a.component)) ++n;
        return n;
      }
      case Address::CountTag: {
        int n = 0;
        for (auto& o : world.objects())
          if (o && !o->destroyPending() && o->tag == a.target) ++n;
        return n;
      }
      case Address::Field: {
        GameObject* o = findTarget(a);
        engine::Component* c = o ? o->getComponent(a.component) : nullptr;
        if (!c) return nullptr;  // absent now; whether that is wrong is the expectation's call
        if (a.path.empty()) return engine::componentToJson(*c);
        if (a.path == "enabled") return c->enabled();
        auto value = engine::FieldAccess::get(*c, a.path, error);
        if (!value) throw ScriptError{"\"" + a.text + "\": " + error};
        return *value;
      }
      case Address::Property: {
        GameObject* o = findTarget(a);
        if (!o) return a.path == "exists" ? Json(false) : Json(nullptr);
        return objectProperty(*o, a.path);
      }
      case Address::Object: {
        GameObject* o = findTarget(a);
        return o ? objectSummary(*o) : Json(nullptr);
      }
    }
    return nullptr;
  }

  void set(const Address& a, const Json& value) {
    std::string error;
    switch (a.kind) {
      case Address::EngineValue:
        if (auto* v = engine::StaticFields::findValue(a.text)) {
          if (!v->set) throw ScriptError{a.text + " cannot be set"};
          if (!v->set(value)) throw ScriptError{a.text + " does not take " + value.dump()};
          return;
        }
        return setBuiltIn(a.text, value);
      case Address::Static:
        if (!engine::FieldAccess::set(*engine::StaticFields::find(a.className), a.path, value,
                                      error))
          throw ScriptError{"\"" + a.text + "\": " + error};
        return;
      case Address::Field: {
        GameObject* o = findTarget(a);
        if (!o) throw ScriptError{"\"" + a.text + "\": no object " + a.target};
        engine::Component* c = o->getComponent(a.component);
        if (!c) throw ScriptError{"\"" + a.text + "\": " + a.target + " has no " + a.component};
        if (a.path.empty()) throw ScriptError{"\"" + a.text + "\" names no field"};
        if (a.path == "enabled") {
          if (!value.is_boolean()) throw ScriptError{"enabled takes true or false"};
          c->setEnabled(value.get<bool>());
          return;
        }
        if (!engine::FieldAccess::set(*c, a.path, value, error))
          throw ScriptError{"\"" + a.text + "\": " + error};
        return;
      }
      case Address::Property: {
        GameObject* o = findTarget(a);
        if (!o) throw ScriptError{"\"" + a.text + "\": no object " + a.target};
        setProperty(*o, a, value);
        return;
      }
      default:
        throw ScriptError{"\"" + a.text + "\" cannot be set"};
    }
  }

  void setProperty(GameObject& o, const Address& a, const Json& value) {
    std::string prop = a.path.substr(0, a.path.find('.'));
    std::string part =
        a.path.find('.') == std::string::npos ? "" : a.path.substr(a.path.find('.') + 1);
    if (prop == "active") {
      if (!value.is_boolean() || !part.empty()) throw ScriptError{a.text + " takes true or false"};
      o.setActive(value.get<bool>());
    } else if (prop == "name" || prop == "tag") {
      if (!value.is_string() || !part.empty()) throw ScriptError{a.text + " takes a string"};
      (prop == "name" ? o.name : o.tag) = value.get<std::string>();
    } else if (prop == "position" || prop == "rotation") {
      engine::vec3 v = prop == "position" ? o.transform().position() : o.transform().eulerAngles();
      if (part.empty()) {
        auto read = readVec3(value);
        if (!read) throw ScriptError{a.text + " takes [x, y, z]"};
        v = *read;
      } else {
        int i = part == "x" ? 0 : part == "y" ? 1 : part == "z" ? 2 : -1;
        if (i < 0 || !value.is_number()) throw ScriptError{a.text + " takes a number"};
        v[i] = value.get<float>();
      }
      if (prop == "position")
        o.transform().setPosition(v);
      else
        o.transform().setRotation(engine::math::euler(v));
    } else {
      throw ScriptError{a.text + " cannot be set"};
    }
  }

  // An expectation "near" another address compares with that address's value now.
  OJson resolved(const OJson& expected) {
    if (!isMatcher(expected) || !expected.contains("near") || !expected["near"].is_string())
      return expected;
    OJson out = expected;
    out["near"] = ordered(get(parseAddress(expected["near"].get<std::string>())));
    return out;
  }

  // ---- points on screen ----
  engine::vec2 point(const OJson& where, const OJson* offset) {
    engine::vec2 p;
    if (where.is_array() && where.size() == 2 && where[0].is_number() && where[1].is_number()) {
      p = {where[0].get<float>(), where[1].get<float>()};
    } else if (where.is_string()) {
      std::string path = where.get<std::string>();
      Address a;
      try {
        a = parseAddress(path);
      } catch (const ScriptError&) {
        throw ScriptError{"\"" + path + "\" is not an object path"};
      }
      if (a.kind != Address::Object && a.kind != Address::Field)
        throw ScriptError{"\"" + path + "\" is not an object path"};
      GameObject* o = findTarget(a);
      if (!o) throw ScriptError{"no object " + path + " to point at"};
      auto centre = engine::StaticFields::uiCentre(*o);
      if (!centre) throw ScriptError{path + " is not a UI element on screen"};
      p = *centre;
    } else {
      throw ScriptError{"a point is [x, y] or an object path"};
    }
    if (offset) {
      if (!offset->is_array() || offset->size() != 2 || !(*offset)[0].is_number() ||
          !(*offset)[1].is_number())
        throw ScriptError{"\"offset\" takes [dx, dy]"};
      p += engine::vec2((*offset)[0].get<float>(), (*offset)[1].get<float>());
    }
    return p;
  }

  // Runs one step that checkStep() accepted.
  void execute(const OJson& spec) {
    std::string kind = stepKind(spec);
    if (kind == "comment") return;
    const OJson& v = spec[kind];
    if (kind == "frames") {
      for (int64_t n = v.get<int64_t>(); n > 0 && !quit; --n) frame();
    } else if (kind == "seconds") {
      auto n = static_cast<int64_t>(std::ceil(v.get<double>() / dt - 1e-4));
      for (; n > 0 && !quit; --n) frame();
    } else if (kind == "set") {
      for (auto& [addr, value] : v.items()) set(parseAddress(addr), plain(value));
    } else if (kind == "call") {
      Address a = parseAddress(v.get<std::string>());
      GameObject* o = findTarget(a);
      engine::Component* c = o ? o->getComponent(a.component) : nullptr;
      if (!c) throw ScriptError{"no " + a.component + " at " + a.target + " to call"};
      Json args = spec.contains("args") ? plain(spec["args"]) : Json::array();
      (*c->type().operation(a.path))(*c, args);
    } else if (kind == "pointer") {
      int id = v.contains("id") ? v["id"].get<int>() : 0;
      const OJson* offset = v.contains("offset") ? &v["offset"] : nullptr;
      if (v.contains("down")) {
        lastPointer = point(v["down"], offset);
        input.pointerDown(id, lastPointer);
      } else if (v.contains("move")) {
        lastPointer = point(v["move"], offset);
        input.pointerMove(id, lastPointer);
      } else {
        if (!v["up"].is_boolean()) lastPointer = point(v["up"], offset);
        input.pointerUp(id, lastPointer);
      }
    } else if (kind == "tap") {
      // A finger lands in one frame and lifts in the next, as on a real screen.
      engine::vec2 p = point(v, spec.contains("offset") ? &spec["offset"] : nullptr);
      lastPointer = p;
      input.pointerDown(0, p);
      frame();
      input.pointerUp(0, p);
      frame();
    } else if (kind == "button") {
      for (auto& [button, held] : v.items()) input.setButton(button, held.get<bool>());
    } else if (kind == "expect") {
      for (auto& [addr, expected] : v.items()) {
        Json actual = get(parseAddress(addr));
        OJson entry = {{"step", step},
                       {"kind", "expect"},
                       {"address", addr},
                       {"expected", expected},
                       {"actual", ordered(actual)}};
        record(std::move(entry), matches(actual, resolved(expected)));
      }
    } else if (kind == "until") {
      double maxSeconds = spec.contains("maxSeconds") ? spec["maxSeconds"].get<double>() : 10.0;
      auto maxFrames = static_cast<int64_t>(std::ceil(maxSeconds / dt - 1e-4));
      std::vector<Address> addresses;
      for (auto& [addr, e] : v.items()) addresses.push_back(parseAddress(addr));
      int64_t waited = 0;
      auto holds = [&] {
        size_t k = 0;
        for (auto& [addr, expected] : v.items())
          if (!matches(get(addresses[k++]), resolved(expected))) return false;
        return true;
      };
      bool held = holds();
      while (!held && waited < maxFrames && !quit) {
        frame();
        ++waited;
        held = holds();
      }
      size_t k = 0;
      for (auto& [addr, expected] : v.items()) {
        Json actual = get(addresses[k++]);
        OJson entry = {{"step", step},         {"kind", "until"},           {"address", addr},
                       {"expected", expected}, {"actual", ordered(actual)}, {"frames", waited}};
        record(std::move(entry), held);
      }
    } else if (kind == "expectLog") {
      for (auto& line : textsOf(v)) {
        bool found = engine::log::contains(line);
        OJson entry = {
            {"step", step}, {"kind", "expectLog"}, {"expected", line}, {"actual", found}};
        record(std::move(entry), found);
      }
    } else if (kind == "dump") {
      for (auto& addr : textsOf(v))
        dumps.push_back(
            {{"step", step}, {"address", addr}, {"value", ordered(get(parseAddress(addr)))}});
    }
  }

  // ---- results ----
  void record(OJson entry, bool passed) {
    entry["passed"] = passed;
    if (!passed && !failed) {
      failed = true;
      firstFailure = "step " + std::to_string(step) + ": " + entry["kind"].get<std::string>() +
                     (entry.contains("address") ? " " + entry["address"].get<std::string>() : "") +
                     ": expected " + entry["expected"].dump() + ", got " + entry["actual"].dump();
    }
    checks.push_back(std::move(entry));
  }
};

ScriptRunner::ScriptRunner(engine::World& world, engine::SceneManager& scenes, InputSink& input)
    : world_(world), scenes_(scenes), input_(input) {}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::runFile(const std::string& path, const ScriptOverrides& overrides,
                          std::ostream& out, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    report_ = OJson::object();
    report_["script"] = path;
    report_["passed"] = false;
    report_["error"] = {{"step", 0}, {"reason", "the script cannot be read"}};
    out << report_.dump(2) << "\n";
    err << path << ": the script cannot be read\n";
    return ScriptWrong;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return run(text.str(), path, overrides, out, err);
}

int ScriptRunner::run(const std::string& text, const std::string& name,
                      const ScriptOverrides& overrides, std::ostream& out, std::ostream& err) {
  State s(world_, scenes_, input_);
  report_ = OJson::object();
  report_["script"] = name;
  engine::log::clearCaptured();

  auto finish = [&](int status) {
    report_["frames"] = s.frames;
    if (s.quit) report_["quit"] = true;
    report_["passed"] = status == Passed;
    report_["checks"] = s.checks;
    report_["dumps"] = s.dumps;
    out << report_.dump(2) << "\n";
    return status;
  };
  auto wrong = [&](const std::string& reason) {
    report_["error"] = {{"step", s.step}, {"reason", reason}};
    err << name << ": step " << s.step << ": " << reason << "\n";
    return finish(ScriptWrong);
  };

  OJson script;
  try {
    script = OJson::parse(text);
  } catch (const OJson::exception& e) {
    return wrong(std::string("the script is not JSON: ") + e.what());
  }

  try {
    // ---- header ----
    if (!script.is_object()) throw ScriptError{"a script is a JSON object with \"steps\""};
    for (auto& [k, v] : script.items())
      if (k != "scene" && k != "seed" && k != "dt" && k != "screen" && k != "steps" &&
          k != "comment")
        throw ScriptError{"unknown key \"" + k + "\""};
    if (!script.contains("steps") || !script["steps"].is_array())
      throw ScriptError{"a script needs a list of \"steps\""};
    if (script.contains("dt")) {
      if (!script["dt"].is_number() || script["dt"].get<double>() <= 0)
        throw ScriptError{"\"dt\" takes a frame time in seconds"};
      s.dt = script["dt"].get<float>();
    }
    uint64_t seed = 0;
    if (script.contains("seed")) {
      if (!script["seed"].is_number_unsigned()) throw ScriptError{"\"seed\" takes a whole number"};
      seed = script["seed"].get<uint64_t>();
    }
    if (overrides.seed) seed = *overrides.seed;
    std::optional<engine::vec2> screen;
    if (script.contains("screen")) {
      const OJson& sc = script["screen"];
      if (!sc.is_array() || sc.size() != 2 || !sc[0].is_number_integer() ||
          !sc[1].is_number_integer() || sc[0].get<int>() <= 0 || sc[1].get<int>() <= 0)
        throw ScriptError{"\"screen\" takes [width, height] in pixels"};
      screen = engine::vec2(sc[0].get<int>(), sc[1].get<int>());
    }
    int sceneIndex = 0;
    std::optional<OJson> sceneSpec;
    if (script.contains("scene")) sceneSpec = script["scene"];
    if (overrides.scene) {
      const std::string& o = *overrides.scene;
      bool digits = !o.empty() && o.find_first_not_of("0123456789") == std::string::npos;
      sceneSpec = digits ? OJson(std::stoi(o)) : OJson(o);
    }
    if (sceneSpec) {
      if (sceneSpec->is_number_integer())
        sceneIndex = sceneSpec->get<int>();
      else if (sceneSpec->is_string())
        sceneIndex = scenes_.buildIndexOf(sceneSpec->get<std::string>());
      else
        throw ScriptError{"\"scene\" takes a build-list name or index"};
      if (sceneIndex < 0 || sceneIndex >= scenes_.sceneCount())
        throw ScriptError{"scene " + sceneSpec->dump() + " is not in the build list"};
    }
    const OJson& steps = script["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
      s.step = static_cast<int>(i + 1);
      checkStep(steps[i]);
    }
    s.step = 0;

    report_["seed"] = seed;
    report_["dt"] = engine::floatToJson(s.dt);
    engine::Random::seed(seed);
    if (screen) {
      Json w = static_cast<int>(screen->x), h = static_cast<int>(screen->y);
      Address aw = parseAddress("Screen.width"), ah = parseAddress("Screen.height");
      s.set(aw, w);
      s.set(ah, h);
    }
    if (!scenes_.loadSceneNow(sceneIndex))
      throw ScriptError{"scene " + std::to_string(sceneIndex) + " could not be loaded"};
    report_["scene"] = world_.activeScene().name;

    // ---- steps ----
    for (size_t i = 0; i < steps.size(); ++i) {
      s.step = static_cast<int>(i + 1);
      s.execute(steps[i]);
    }
  } catch (const ScriptError& e) {
    return wrong(e.reason);
  }
  s.step = 0;
  if (s.failed) {
    err << name << ": " << s.firstFailure << "\n";
    return finish(Failed);
  }
  return finish(Passed);
}

}  // namespace app
