/*
 * Plays a JSON script against the world and writes a JSON report of its checks, dumps and outcome.
 * run() validates the header and the steps first, then seeds the random numbers, loads the scene
 * and runs the steps in order through the table in stepKinds(). Steps name things by address:
 * parseAddress turns the text into an Address, and State::get and State::set look it up in the
 * live world at each use. A mistake in the script is thrown as ScriptError and ends the run, while
 * a failed expectation is recorded and the remaining steps still run.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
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

// Game text need not be UTF-8; what the report cannot hold is shown as U+FFFD, never thrown.
constexpr auto kReplaceBadText = nlohmann::json::error_handler_t::replace;
std::string textOf(const Json& j) { return j.dump(-1, ' ', false, kReplaceBadText); }
std::string textOf(const OJson& j) { return j.dump(-1, ' ', false, kReplaceBadText); }
// Converts by writing text and parsing it again. Bad UTF-8 has become U+FFFD by then, so the parse
// accepts it, and a non-finite number comes back as null.
Json plain(const OJson& o) { return Json::parse(textOf(o)); }
OJson ordered(const Json& j) { return OJson::parse(textOf(j)); }

// ---------------------------------------------------------------- numbers

// Numbers become engine types only when they fit: a conversion out of range is undefined.
constexpr int64_t kMostFramesPerStep = 10'000'000;  // 46 hours at 60 frames a second
// Also keeps dt away from zero, which framesFor divides by.
constexpr double kShortestFrame = 1e-4;
constexpr double kLongestFrame = 1.0 / 3.0;  // the engine's largest frame time
constexpr int64_t kLargestScreen = 16384;

std::optional<float> asFloat(const OJson& v) {
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  // Tested before the cast: 1e39 is finite as a double but beyond the largest float, about 3.4e38,
  // so it gives nullopt.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

// A whole number in [lowest, highest] (highest not negative), or none.
std::optional<int64_t> asWhole(const OJson& v, int64_t lowest, int64_t highest) {
  int64_t n = 0;
  // The parser stores whole numbers without a minus sign as unsigned. Comparing them unsigned
  // keeps 18446744073709551615 from becoming -1 in the cast and passing as a small number.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(highest)) return std::nullopt;
    n = static_cast<int64_t>(v.get<uint64_t>());
  } else if (v.is_number_integer()) {
    n = v.get<int64_t>();
  } else {
    // A number written with a fraction ends here too, so 5.0 is not taken for 5.
    return std::nullopt;
  }
  if (n < lowest || n > highest) return std::nullopt;
  return n;
}

// Frames that `seconds` of play take at dt, or none when that is not a number of frames the
// runner will run in one step.
std::optional<int64_t> framesFor(const OJson& seconds, double dt) {
  if (!seconds.is_number()) return std::nullopt;
  double s = seconds.get<double>();
  if (!std::isfinite(s) || s < 0) return std::nullopt;
  // Rounds up so that the asked time has passed, but forgives a ten-thousandth of a frame of
  // division error. At 1/60 s a frame, 0.1 s gives 6 frames, and 0.11 s (6.6 frames) gives 7.
  double frames = std::ceil(s / dt - 1e-4);
  if (frames > static_cast<double>(kMostFramesPerStep)) return std::nullopt;
  return std::max<int64_t>(0, static_cast<int64_t>(frames));
}

std::string tooManyFrames(const char* what) {
  return std::string("\"") + what + "\" takes a number of seconds, at most " +
         std::to_string(kMostFramesPerStep) + " frames";
}

// One element that is not a number in the float range voids the whole vector.
std::optional<engine::vec3> readVec3(const Json& v) {
  if (!v.is_array() || v.size() != 3) return std::nullopt;
  engine::vec3 out;
  for (int i = 0; i < 3; ++i) {
    auto f = asFloat(ordered(v[static_cast<size_t>(i)]));
    if (!f) return std::nullopt;
    out[i] = *f;
  }
  return out;
}

// ---------------------------------------------------------------- addresses

const char* const kProperties[] = {"active",   "exists",   "name",  "tag",
                                   "position", "rotation", "screen"};

bool isProperty(std::string_view s) {
  for (auto* p : kProperties)
    if (s == p) return true;
  return false;
}

// A parsed address; kind decides which members are filled. Static uses className and path, Field
// uses target, component and path, Count uses component, and CountTag keeps the tag in target
// without its '#'. EngineValue needs just text, which otherwise serves the error messages.
struct Address {
  enum Kind { EngineValue, Static, Field, Property, Object, Count, CountTag } kind = Static;
  std::string text;
  std::string target;     // "/A/B", "*" or "#Tag"
  std::string component;  // type name
  std::string path;       // field path, or property with its parts
  std::string className;
};

// Checks the form of the address and the registered names, so an unknown component type or static
// class throws at once. Objects, tags and field names are not looked up here, since they can come
// and go during play.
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
    // The first colon ends the target: "/A/B:Mover.speed.x" gives target "/A/B", component "Mover"
    // and path "speed.x". Without a dot the path stays empty, which get() reads as the whole
    // component.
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
      // For "/Boss v1.2.position.x" the first dot leaves "2.position.x", whose first part is no
      // property. The second leaves "position.x", so the target is "/Boss v1.2" and the path
      // "position.x".
      for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1)) {
        std::string candidate = text.substr(dot + 1);
        if (isProperty(candidate.substr(0, candidate.find('.')))) {
          a.kind = Address::Property;
          a.target = text.substr(0, dot);
          a.path = candidate;
          break;
        }
      }
      // Tested after the loop so that "*.active" is refused as well: findTarget resolves * by
      // component, and neither form has one.
      if (a.target == "*")
        throw ScriptError{"\"" + text + "\": * needs a component (*:Type.field)"};
    }
    if (a.target == "#") throw ScriptError{"\"" + text + "\" names no tag"};
  } else if (engine::StaticFields::findValue(text)) {
    // Engine values (Time.*, Scene.*, Screen.*, ...) belong to their modules.
    a.kind = Address::EngineValue;
    // Engine values are tried before static classes, so one wins over a class address spelled the
    // same way.
    return a;
  } else {
    size_t dot = text.find('.');
    // Refuses a missing, leading or trailing dot: "Score", ".best" and "Score." all fail,
    // "Score.best" goes on.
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
  // "count:" and "/A:" get here with an empty component and are refused. Object and Property
  // addresses leave it empty by design and pass.
  if (!a.component.empty() || a.kind == Address::Count || a.kind == Address::Field) {
    if (a.component.empty()) throw ScriptError{"\"" + text + "\" names no component"};
    if (!engine::ComponentRegistry::find(a.component))
      throw ScriptError{"\"" + text + "\": unknown component type " + a.component};
  }
  return a;
}

// ---------------------------------------------------------------- expectations

bool isMatcher(const OJson& e) {
  // An object is a matcher when its keys are all near, min, max or tol and at least one is not
  // tol. {"min": 0, "x": 1} and {"tol": 0.1} are therefore plain values, compared whole.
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
    // The allowance grows with the larger magnitude and does not fall below 1e-6. 1000 against
    // 1000.0005 passes, because the limit there is about 0.001.
    return closeNumbers(a, b, 1e-6 * std::max({1.0, std::abs(a), std::abs(b)}));
  }
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i)
      if (!equalValues(actual[i], expected[i])) return false;
    return true;
  }
  // Objects are compared exactly, so numbers nested in one get no rounding allowance.
  return actual == expected;
}

// The tolerance applies to each element, not to a distance: [1, 2] is near [1.05, 2.05] with tol
// 0.1. A null, as read from an absent object, is near nothing.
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

// Guarantees that min, max and tol are numbers, so matches() can read them without testing again.
// A plain expected value returns at once.
void checkMatcher(const OJson& e) {
  if (!isMatcher(e)) return;
  for (auto& [k, v] : e.items()) {
    if (k == "near" && v.is_string()) {
      // Parsed just for its errors, so a misspelt address fails before the first frame.
      parseAddress(v.get<std::string>());  // near another address's value
      continue;
    }
    if (k == "near" && !(v.is_number() || v.is_array()))
      throw ScriptError{"\"near\" takes a number, a list of numbers or an address"};
    if ((k == "min" || k == "max" || k == "tol") && !v.is_number())
      throw ScriptError{"\"" + k + "\" takes a number"};
  }
}

// All the bounds given must hold together. A "near" that is an address has to be replaced by its
// value first, which State::resolved does. For min and max, an actual value that is not a number
// fails.
bool matches(const Json& actual, const OJson& expected) {
  if (!isMatcher(expected)) return equalValues(actual, plain(expected));
  if (expected.contains("near")) {
    // tol widens "near" alone; min and max are compared exactly.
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
      // One element that is not text voids the whole list, so callers can treat an empty result as
      // wrong input.
      if (!x.is_string()) return {};
      out.push_back(x.get<std::string>());
    }
  return out;
}

// values tells whether the right-hand sides are expectations: true for until and expect, false for
// set, whose values are written as they stand.
void checkAddressesAndValues(const char* kind, const OJson& v, bool values) {
  if (!v.is_object() || v.empty())
    throw ScriptError{std::string("\"") + kind + "\" takes an object of address: value"};
  for (auto& [addr, e] : v.items()) {
    parseAddress(addr);
    if (values) checkMatcher(e);
  }
}

// A point on screen as a step gives it: [x, y] or a UI object's path.
void checkPoint(const OJson& where) {
  // A path is accepted unresolved, since its object may not exist until the step runs;
  // State::point looks it up then.
  if (where.is_string()) return;
  if (where.is_array() && where.size() == 2 && asFloat(where[0]) && asFloat(where[1])) return;
  throw ScriptError{"a point is [x, y] or an object path"};
}

}  // namespace

// ---------------------------------------------------------------- one run

struct ScriptRunner::State {
  // Holds what one run changes. run() makes a new State each time, so counters, checks and
  // failures do not carry over between runs.
  State(engine::World& w, engine::SceneManager& s, InputSink& in)
      : world(w), scenes(s), input(in) {}

  // One kind of step: the key that names it, the keys that may stand beside it, the check
  // made before the first frame (so a wrong script fails at once) and what it does.
  struct StepKind {
    std::string_view name;
    std::vector<std::string_view> extras;
    std::function<void(const OJson& step, const OJson& value, double dt)> check;
    std::function<void(State&, const OJson& step, const OJson& value)> run;
  };
  static const std::vector<StepKind>& stepKinds();
  static const StepKind& kindOf(const OJson& step);

  engine::World& world;
  engine::SceneManager& scenes;
  InputSink& input;
  // The header's dt replaces this before the steps are checked, so a step's check and its run work
  // out the same number of frames.
  float dt = 1.0f / 60.0f;
  int64_t frames = 0;
  // Once set, no more frames run, but the steps that follow still do, so expectations after a quit
  // are still checked.
  bool quit = false;
  bool failed = false;
  // Counted from 1 while steps are checked or run; 0 stands for the header, the scene load and the
  // end.
  int step = 0;
  // The latest point of any pointer, whatever its id; an "up" without a point lifts here.
  engine::vec2 lastPointer{0};
  OJson checks = OJson::array();
  OJson dumps = OJson::array();
  std::string firstFailure;

  void frame() {
    if (quit) return;
    world.frame(dt);
    ++frames;
    // Read after the frame has been counted, so the quitting frame is part of the total.
    if (world.quitRequested()) quit = true;
  }
  // A quit ends the loop early, so fewer than n frames may run.
  void runFrames(int64_t n) {
    for (; n > 0 && !quit; --n) frame();
  }

  // ---- addresses ----
  GameObject* findTarget(const Address& a) {
    // Takes the first match in the world's object order. The component is known to be set, as
    // parseAddress refuses a bare *.
    if (a.target == "*") {
      for (auto& o : world.objects())
        if (o && !o->destroyPending() && o->getComponent(a.component)) return o.get();
      return nullptr;
    }
    // The target is not empty for the kinds looked up here, since parseAddress makes them start
    // with '/', '*' or '#'.
    if (a.target[0] == '#') return world.findWithTag(a.target.substr(1));
    return world.findByPath(a.target);
  }

  // Where the object shows on screen: a UI element's centre, anything else as the main camera
  // sees its position; null when it is not in front of a camera.
  std::optional<engine::vec2> onScreen(GameObject& o) {
    if (auto centre = engine::StaticFields::uiCentre(o)) return centre;
    // A UI element without a centre ends as null here rather than falling through to the camera,
    // which is meant for objects placed in the scene.
    if (o.getComponent("RectTransform")) return std::nullopt;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::vec3 p = camera->worldToScreenPoint(o.transform().position());
    if (p.z <= 0) return std::nullopt;
    return engine::vec2(p);
  }

  Json objectProperty(GameObject& o, const std::string& path) {
    // Splits at the first dot: "position.x" gives "position" and "x". Whatever follows stays in
    // one piece, so "position.x.y" is refused as an unknown part.
    std::string prop = path.substr(0, path.find('.'));
    std::string part = path.find('.') == std::string::npos ? "" : path.substr(path.find('.') + 1);
    if (prop == "screen") {
      auto p = onScreen(o);
      // Returned before the part is looked at, so "screen.x" of an object out of view is null and
      // an "until" can go on waiting for it.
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
      // The distance from the world origin. It can be read but not set.
      if (part == "length" && prop == "position") return engine::floatToJson(glm::length(v));
      throw ScriptError{prop + " has no part \"" + part + "\""};
    }
    if (!part.empty()) throw ScriptError{prop + " has no parts"};
    if (prop == "active") return o.activeSelf();
    // Just an object that was found gets here; get() itself answers false for an absent one.
    if (prop == "exists") return true;
    if (prop == "name") return o.name;
    // "tag" is the one name left, because parseAddress admits no property outside kProperties.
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
    // The transform is left out of the list, as its position and rotation are already shown above.
    for (auto& c : o.components())
      if (c.get() != &o.transform()) comps.push_back(std::string(c->typeName()));
    s["components"] = comps;
    Json children = Json::array();
    for (auto* c : o.transform().children()) children.push_back(c->gameObject().name);
    s["children"] = children;
    return s;
  }

  // Reads the value as it is now and caches nothing. An absent object or component gives null, so
  // a step can wait for it to appear, whereas a field path that cannot be read throws and ends the
  // run.
  Json get(const Address& a) {
    std::string error;
    switch (a.kind) {
      case Address::EngineValue:
        // The pointer is not tested, since parseAddress picks this kind only after findValue has
        // found the text.
        return engine::StaticFields::findValue(a.text)->get();
      case Address::Static: {
        auto value =
            engine::FieldAccess::get(*engine::StaticFields::find(a.className), a.path, error);
        if (!value) throw ScriptError{"\"" + a.text + "\": " + error};
        return *value;
      }
      case Address::Count: {
        // Counts objects, not components: one object with two of the type adds 1. Objects waiting
        // to be destroyed are left out, here and in the tag count.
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
        // Handled ahead of the field access, since this state is read through the component's own
        // method; set() does the same.
        if (a.path == "enabled") return c->enabled();
        auto value = engine::FieldAccess::get(*c, a.path, error);
        if (!value) throw ScriptError{"\"" + a.text + "\": " + error};
        return *value;
      }
      case Address::Property: {
        GameObject* o = findTarget(a);
        // "exists" is the one property with an answer for an absent object; the others read as
        // null.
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

  // Stricter than get(): an absent object or component throws, because there is nothing to write
  // to.
  void set(const Address& a, const Json& value) {
    std::string error;
    switch (a.kind) {
      case Address::EngineValue: {
        auto* v = engine::StaticFields::findValue(a.text);
        // A value without a setter is read-only. A setter that returns false has refused the
        // value, and both cases end the run.
        if (!v->set) throw ScriptError{a.text + " cannot be set"};
        if (!v->set(value)) throw ScriptError{a.text + " does not take " + textOf(value)};
        return;
      }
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
      // Counts and whole objects can be read but not written.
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
      // Starts from the current vector so that writing one part keeps the others: setting
      // position.y to 5 on (1, 2, 3) stores (1, 5, 3).
      engine::vec3 v = prop == "position" ? o.transform().position() : o.transform().eulerAngles();
      if (part.empty()) {
        auto read = readVec3(value);
        if (!read) throw ScriptError{a.text + " takes [x, y, z] within the float range"};
        v = *read;
      } else {
        // A part other than x, y or z gives -1 and ends in the same message as a bad number. That
        // covers "position.length", which can only be read.
        int i = part == "x" ? 0 : part == "y" ? 1 : part == "z" ? 2 : -1;
        auto f = asFloat(ordered(value));
        if (i < 0 || !f) throw ScriptError{a.text + " takes a number within the float range"};
        v[i] = *f;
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
    // Changes a copy, so the report still shows the expectation as the script wrote it.
    OJson out = expected;
    out["near"] = ordered(get(parseAddress(expected["near"].get<std::string>())));
    return out;
  }

  // ---- points on screen ----
  engine::vec2 point(const OJson& where, const OJson* offset) {
    engine::vec2 p;
    if (where.is_array()) {
      // Throws unless both elements fit a float, which is what allows the optionals below to be
      // dereferenced.
      checkPoint(where);
      p = {*asFloat(where[0]), *asFloat(where[1])};
    } else if (where.is_string()) {
      std::string path = where.get<std::string>();
      Address a;
      // The parser's own message is replaced, since it would suggest address forms that make no
      // sense as a point.
      try {
        a = parseAddress(path);
      } catch (const ScriptError&) {
        throw ScriptError{"\"" + path + "\" is not an object path"};
      }
      // A Field address is allowed because "*:Type" needs its component to find an object. The
      // object is pointed at, not the field.
      if (a.kind != Address::Object && a.kind != Address::Field)
        throw ScriptError{"\"" + path + "\" is not an object path"};
      GameObject* o = findTarget(a);
      if (!o) throw ScriptError{"no object " + path + " to point at"};
      auto centre = engine::StaticFields::uiCentre(*o);
      // No camera fallback here, unlike the "screen" property: a path can point at UI elements
      // alone.
      if (!centre) throw ScriptError{path + " is not a UI element on screen"};
      p = *centre;
    } else {
      throw ScriptError{"a point is [x, y] or an object path"};
    }
    if (offset) {
      if (!offset->is_array() || offset->size() != 2 || !asFloat((*offset)[0]) ||
          !asFloat((*offset)[1]))
        throw ScriptError{"\"offset\" takes [dx, dy]"};
      // Added to the resolved point: a centre of (400, 300) with offset [10, -5] gives (410, 295).
      p += engine::vec2(*asFloat((*offset)[0]), *asFloat((*offset)[1]));
    }
    return p;
  }

  // ---- results ----
  void record(OJson entry, bool passed) {
    // entry must already hold "kind", "expected" and "actual", which the failure text reads;
    // "address" is optional, as log checks have none. Every failure goes into checks, but only the
    // first is kept as text for err.
    entry["passed"] = passed;
    if (!passed && !failed) {
      failed = true;
      firstFailure = "step " + std::to_string(step) + ": " + entry["kind"].get<std::string>() +
                     (entry.contains("address") ? " " + entry["address"].get<std::string>() : "") +
                     ": expected " + textOf(entry["expected"]) + ", got " + textOf(entry["actual"]);
    }
    // Moved last, since the failure text above still reads from entry.
    checks.push_back(std::move(entry));
  }
};

// ---------------------------------------------------------------- the steps

const std::vector<ScriptRunner::State::StepKind>& ScriptRunner::State::stepKinds() {
  auto noCheck = [](const OJson&, const OJson&, double) {};
  // Built once and shared by all runs, so the lambdas receive the State instead of capturing it.
  // "comment" has to stay the last entry, because kindOf finds it with back().
  static const std::vector<StepKind> kinds = {
      {"frames",
       {},
       [](const OJson&, const OJson& v, double) {
         if (!asWhole(v, 0, kMostFramesPerStep))
           throw ScriptError{"\"frames\" takes a whole number of frames, at most " +
                             std::to_string(kMostFramesPerStep)};
       },
       [](State& s, const OJson&, const OJson& v) { s.runFrames(v.get<int64_t>()); }},

      {"seconds",
       {},
       [](const OJson&, const OJson& v, double dt) {
         // The limit in seconds follows from dt: with frames of 0.1 s, ten million frames are a
         // million seconds.
         if (!framesFor(v, dt)) throw ScriptError{tooManyFrames("seconds")};
       },
       [](State& s, const OJson&, const OJson& v) { s.runFrames(*framesFor(v, s.dt)); }},

      {"set",
       {},
       [](const OJson&, const OJson& v, double) { checkAddressesAndValues("set", v, false); },
       [](State& s, const OJson&, const OJson& v) {
         // Applied in the order the script lists them. If one throws, those before it stay
         // applied.
         for (auto& [addr, value] : v.items()) s.set(parseAddress(addr), plain(value));
       }},

      {"call",
       {"args"},
       [](const OJson& step, const OJson& v, double) {
         if (!v.is_string()) throw ScriptError{"\"call\" takes PATH:Component.Operation"};
         Address a = parseAddress(v.get<std::string>());
         // An operation is a single name, so "/A:Gun.fire" passes while "/A:Gun.magazine.load" is
         // refused for its second dot.
         if (a.kind != Address::Field || a.path.empty() || a.path.find('.') != std::string::npos)
           throw ScriptError{"\"call\" takes PATH:Component.Operation"};
         // Not tested for null, since parseAddress has already refused an unregistered component
         // type.
         auto* type = engine::ComponentRegistry::find(a.component);
         if (!type->operation(a.path))
           throw ScriptError{a.component + " has no operation " + a.path};
         if (step.contains("args")) {
           if (!step["args"].is_array()) throw ScriptError{"\"args\" takes a list"};
           if (auto problem = type->argumentProblem(a.path, plain(step["args"])))
             throw ScriptError{a.component + "." + a.path + ": " + *problem};
         }
       },
       [](State& s, const OJson& step, const OJson& v) {
         Address a = parseAddress(v.get<std::string>());
         GameObject* o = s.findTarget(a);
         engine::Component* c = o ? o->getComponent(a.component) : nullptr;
         // Looked up when the step runs, because an earlier step may have created the object. An
         // absent one is an error here, unlike in get().
         if (!c) throw ScriptError{"no " + a.component + " at " + a.target + " to call"};
         Json args = step.contains("args") ? plain(step["args"]) : Json::array();
         (*c->type().operation(a.path))(*c, args);
       }},

      {"pointer",
       {},
       [](const OJson&, const OJson& v, double) {
         if (!v.is_object())
           throw ScriptError{"\"pointer\" takes {\"down\"|\"move\"|\"up\": POINT}"};
         int actions = 0;
         for (auto& [k, x] : v.items()) {
           if (k == "down" || k == "move" || k == "up")
             ++actions;
           else if (k != "offset" && k != "id")
             throw ScriptError{"\"" + k + "\" does not belong in a pointer step"};
         }
         // The run below relies on this: whatever is neither down nor move it treats as up.
         if (actions != 1) throw ScriptError{"a pointer step does one of down, move and up"};
         if (v.contains("id") && !asWhole(v["id"], 0, std::numeric_limits<int>::max()))
           throw ScriptError{"\"id\" takes a pointer number"};
         for (const char* k : {"down", "move"})
           if (v.contains(k)) checkPoint(v[k]);
         // A boolean "up" carries no point to check; the pointer then lifts at lastPointer.
         if (v.contains("up") && !v["up"].is_boolean()) checkPoint(v["up"]);
       },
       [](State& s, const OJson&, const OJson& v) {
         int id = v.contains("id") ? v["id"].get<int>() : 0;
         const OJson* offset = v.contains("offset") ? &v["offset"] : nullptr;
         if (v.contains("down")) {
           s.lastPointer = s.point(v["down"], offset);
           // No frame runs in a pointer step, so several of them in a row, with different ids for
           // example, can fall into the same frame.
           s.input.pointerDown(id, s.lastPointer);
         } else if (v.contains("move")) {
           s.lastPointer = s.point(v["move"], offset);
           s.input.pointerMove(id, s.lastPointer);
         } else {
           if (!v["up"].is_boolean()) s.lastPointer = s.point(v["up"], offset);
           s.input.pointerUp(id, s.lastPointer);
         }
       }},

      {"tap",
       {"offset"},
       [](const OJson&, const OJson& v, double) {
         if (!(v.is_string() || v.is_array())) throw ScriptError{"\"tap\" takes PATH or [x, y]"};
         checkPoint(v);
       },
       [](State& s, const OJson& step, const OJson& v) {
         // A finger lands in one frame and lifts in the next, as on a real screen.
         engine::vec2 p = s.point(v, step.contains("offset") ? &step["offset"] : nullptr);
         s.lastPointer = p;
         // A tap uses pointer 0 and adds two frames to the count, unless the game quits first.
         s.input.pointerDown(0, p);
         s.frame();
         s.input.pointerUp(0, p);
         s.frame();
       }},

      {"button",
       {},
       [](const OJson&, const OJson& v, double) {
         if (!v.is_object() || v.empty()) throw ScriptError{"\"button\" takes {NAME: true|false}"};
         for (auto& [k, x] : v.items())
           if (!x.is_boolean()) throw ScriptError{"button " + k + " takes true or false"};
       },
       [](State& s, const OJson&, const OJson& v) {
         for (auto& [button, held] : v.items()) s.input.setButton(button, held.get<bool>());
       }},

      {"until",
       {"maxSeconds"},
       [](const OJson& step, const OJson& v, double dt) {
         checkAddressesAndValues("until", v, true);
         // Zero is refused as well, although framesFor would accept it.
         if (step.contains("maxSeconds") &&
             !(step["maxSeconds"].is_number() && step["maxSeconds"].get<double>() > 0 &&
               framesFor(step["maxSeconds"], dt)))
           throw ScriptError{tooManyFrames("maxSeconds")};
       },
       [](State& s, const OJson& step, const OJson& v) {
         // The default wait of 10 seconds is 600 frames at 1/60 s a frame.
         const int64_t maxFrames =
             *framesFor(step.contains("maxSeconds") ? step["maxSeconds"] : OJson(10.0), s.dt);
         // Parsed once, in the order of v.items(), since holds() may run after each of many
         // frames. The index k walks this list in step with the items.
         std::vector<Address> addresses;
         for (auto& [addr, e] : v.items()) addresses.push_back(parseAddress(addr));
         int64_t waited = 0;
         auto holds = [&] {
           size_t k = 0;
           for (auto& [addr, expected] : v.items())
             if (!matches(s.get(addresses[k++]), s.resolved(expected))) return false;
           return true;
         };
         // Tested before the first frame, so a condition that already holds costs no frames. All
         // the addresses have to match at the same moment.
         bool held = holds();
         while (!held && waited < maxFrames && !s.quit) {
           s.frame();
           ++waited;
           held = holds();
         }
         size_t k = 0;
         // The addresses share one verdict, because the step asks for all of them together. After
         // a timeout, compare expected with actual in each entry to see which one held it back.
         for (auto& [addr, expected] : v.items()) {
           // Read again after the loop; no frame has run since the last test, so this is the state
           // that was judged.
           Json actual = s.get(addresses[k++]);
           OJson entry = {{"step", s.step},       {"kind", "until"},           {"address", addr},
                          {"expected", expected}, {"actual", ordered(actual)}, {"frames", waited}};
           s.record(std::move(entry), held);
         }
       }},

      {"expect",
       {},
       [](const OJson&, const OJson& v, double) { checkAddressesAndValues("expect", v, true); },
       [](State& s, const OJson&, const OJson& v) {
         // Looks at the world as it is, without running a frame. Each address gets its own
         // verdict, and a failed one does not keep the rest from being checked.
         for (auto& [addr, expected] : v.items()) {
           Json actual = s.get(parseAddress(addr));
           OJson entry = {{"step", s.step},
                          {"kind", "expect"},
                          {"address", addr},
                          {"expected", expected},
                          {"actual", ordered(actual)}};
           s.record(std::move(entry), matches(actual, s.resolved(expected)));
         }
       }},

      {"expectLog",
       {},
       [](const OJson&, const OJson& v, double) {
         if (textsOf(v).empty())
           throw ScriptError{"\"expectLog\" takes a log line or a list of them"};
       },
       [](State& s, const OJson&, const OJson& v) {
         for (auto& line : textsOf(v)) {
           // Searches what has been captured since run() cleared the log, so lines from loading
           // the scene count too.
           bool found = engine::log::contains(line);
           OJson entry = {
               {"step", s.step}, {"kind", "expectLog"}, {"expected", line}, {"actual", found}};
           s.record(std::move(entry), found);
         }
       }},

      {"dump",
       {},
       [](const OJson&, const OJson& v, double) {
         auto addresses = textsOf(v);
         if (addresses.empty()) throw ScriptError{"\"dump\" takes an address or a list of them"};
         // The result is dropped; the call is there to throw on a bad address before play starts.
         for (auto& a : addresses) parseAddress(a);
       },
       [](State& s, const OJson&, const OJson& v) {
         // Dumps do not affect the outcome: an absent object is reported as null and the run can
         // still pass.
         for (auto& addr : textsOf(v))
           s.dumps.push_back({{"step", s.step},
                              {"address", addr},
                              {"value", ordered(s.get(parseAddress(addr)))}});
       }},

      // A note for the reader of the script; it does nothing.
      {"comment", {}, noCheck, [](State&, const OJson&, const OJson&) {}},
  };
  return kinds;
}

const ScriptRunner::State::StepKind& ScriptRunner::State::kindOf(const OJson& step) {
  if (!step.is_object()) throw ScriptError{"a step is a JSON object"};
  const StepKind* kind = nullptr;
  for (auto& k : stepKinds())
    if (step.contains(k.name) && k.name != "comment") {
      // The names of all kinds are tried, so {"tap": "/Play", "frames": 5} is refused instead of
      // one of the two being silently dropped.
      if (kind)
        throw ScriptError{"a step does one thing; this one has \"" + std::string(kind->name) +
                          "\" and \"" + std::string(k.name) + "\""};
      kind = &k;
    }
  // A step may carry a "comment" beside what it does, or be only one.
  if (!kind && step.contains("comment") && step.size() == 1) kind = &stepKinds().back();
  if (!kind) {
    std::string keys;
    // "comment" is left out of the message, as it is not what made the step unknown.
    for (auto& [k, v] : step.items())
      if (k != "comment") keys += (keys.empty() ? "" : ", ") + k;
    throw ScriptError{"unknown step (" + keys + ")"};
  }
  // Extra keys belong to their kind: "maxSeconds" is accepted beside "until" but refused beside
  // "tap".
  for (auto& [k, v] : step.items()) {
    if (k == kind->name || k == "comment") continue;
    if (std::find(kind->extras.begin(), kind->extras.end(), k) != kind->extras.end()) continue;
    throw ScriptError{"\"" + k + "\" does not belong in a " + std::string(kind->name) + " step"};
  }
  return *kind;
}

ScriptRunner::ScriptRunner(engine::World& world, engine::SceneManager& scenes, InputSink& input)
    : world_(world), scenes_(scenes), input_(input) {}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::runFile(const std::string& path, const ScriptOverrides& overrides,
                          std::ostream& out, std::ostream& err) {
  // Opened as binary so the script's bytes reach the parser unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // No State exists yet, so this report is put together by hand and lacks the frames, checks and
    // dumps that finish() adds.
    report_ = OJson::object();
    report_["script"] = path;
    report_["passed"] = false;
    report_["error"] = {{"step", 0}, {"reason", "the script cannot be read"}};
    out << report_.dump(2, ' ', false, kReplaceBadText) << "\n";
    err << path << ": the script cannot be read\n";
    return ScriptWrong;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return run(text.str(), path, overrides, out, err);
}

namespace {
// A build-list index written as text on the command line ("--scene 2").
std::optional<int64_t> indexText(const std::string& text) {
  // Nullopt means the text is a name: "Level2" gives nullopt and "2" gives 2. A digit string too
  // long for int64_t gives the largest value instead, so the range check refuses it as an index
  // rather than looking it up as a name.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  int64_t n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size())
    return std::numeric_limits<int64_t>::max();  // all digits, too many of them
  return n;
}
}  // namespace

int ScriptRunner::run(const std::string& text, const std::string& name,
                      const ScriptOverrides& overrides, std::ostream& out, std::ostream& err) {
  State s(world_, scenes_, input_);
  report_ = OJson::object();
  report_["script"] = name;
  // Cleared ahead of the scene load, so expectLog cannot match a line left by an earlier run.
  engine::log::clearCaptured();

  // Every return of run() passes through here, so the report is printed once, with whatever was
  // recorded up to then. The status is handed back so callers can return the call itself.
  auto finish = [&](int status) {
    report_["frames"] = s.frames;
    if (s.quit) report_["quit"] = true;
    report_["passed"] = status == Passed;
    report_["checks"] = s.checks;
    report_["dumps"] = s.dumps;
    out << report_.dump(2, ' ', false, kReplaceBadText) << "\n";
    return status;
  };
  // The step number comes from s.step, which therefore has to be kept up to date before anything
  // can throw.
  auto wrong = [&](const std::string& reason) {
    report_["error"] = {{"step", s.step}, {"reason", reason}};
    err << name << ": step " << s.step << ": " << reason << "\n";
    return finish(ScriptWrong);
  };

  // Runs ahead of the parser, so a text refused for its nesting is never parsed.
  if (auto problem = engine::jsonNestingProblem(text))
    return wrong("the script is refused: " + *problem);
  OJson script;
  try {
    script = OJson::parse(text);
  } catch (const OJson::exception& e) {
    return wrong(std::string("the script is not JSON: ") + e.what());
  }

  try {
    // ---- header ----
    if (!script.is_object()) throw ScriptError{"a script is a JSON object with \"steps\""};
    // An unknown key is an error, so a misspelt "sede" cannot quietly leave the seed at 0.
    for (auto& [k, v] : script.items())
      if (k != "scene" && k != "seed" && k != "dt" && k != "screen" && k != "steps" &&
          k != "comment")
        throw ScriptError{"unknown key \"" + k + "\""};
    if (!script.contains("steps") || !script["steps"].is_array())
      throw ScriptError{"a script needs a list of \"steps\""};
    if (script.contains("dt")) {
      const OJson& dt = script["dt"];
      if (!dt.is_number() || !(dt.get<double>() >= kShortestFrame) ||
          !(dt.get<double>() <= kLongestFrame))
        throw ScriptError{"\"dt\" takes a frame time in seconds, from 0.0001 to 1/3"};
      // Has to be set before the steps are checked, since their checks turn seconds into frames
      // with it.
      s.dt = dt.get<float>();
    }
    uint64_t seed = 0;
    if (script.contains("seed")) {
      // Negative numbers and numbers with a fraction fail this test: -1 and 1.0 are both refused.
      if (!script["seed"].is_number_unsigned()) throw ScriptError{"\"seed\" takes a whole number"};
      seed = script["seed"].get<uint64_t>();
    }
    // The command line wins over the script; with neither, the seed is 0.
    if (overrides.seed) seed = *overrides.seed;
    std::optional<engine::vec2> screen;
    if (script.contains("screen")) {
      const OJson& sc = script["screen"];
      std::optional<int64_t> w, h;
      if (sc.is_array() && sc.size() == 2) {
        w = asWhole(sc[0], 1, kLargestScreen);
        h = asWhole(sc[1], 1, kLargestScreen);
      }
      // Both stay empty when "screen" is not a list of two, so this one test covers a wrong shape
      // and a wrong size.
      if (!w || !h)
        throw ScriptError{"\"screen\" takes [width, height] in pixels, each from 1 to " +
                          std::to_string(kLargestScreen)};
      screen = engine::vec2(static_cast<float>(*w), static_cast<float>(*h));
    }
    int sceneIndex = 0;
    std::optional<OJson> sceneSpec;
    if (script.contains("scene")) sceneSpec = script["scene"];
    if (overrides.scene) {
      const std::string& o = *overrides.scene;
      // An override of digits becomes a JSON number and any other text a string, so it passes
      // through the same checks as a scene named in the script.
      auto index = indexText(o);
      sceneSpec = index ? OJson(*index) : OJson(o);
    }
    if (sceneSpec) {
      std::optional<int64_t> index;
      if (sceneSpec->is_number_integer())
        index = asWhole(*sceneSpec, 0, scenes_.sceneCount() - 1);
      else if (sceneSpec->is_string())
        index = scenes_.buildIndexOf(sceneSpec->get<std::string>());
      else
        throw ScriptError{"\"scene\" takes a build-list name or index"};
      // Covers names as well: a negative answer from buildIndexOf is refused here.
      if (!index || *index < 0 || *index >= scenes_.sceneCount())
        throw ScriptError{"scene " + textOf(*sceneSpec) + " is not in the build list"};
      sceneIndex = static_cast<int>(*index);
    }
    const OJson& steps = script["steps"];
    // Checks the whole list before the seed, the screen or the scene is touched, so a mistake in
    // the last step is reported without playing the ones before it.
    for (size_t i = 0; i < steps.size(); ++i) {
      s.step = static_cast<int>(i + 1);
      const OJson& step = steps[i];
      const State::StepKind& kind = State::kindOf(step);
      kind.check(step, step.contains(kind.name) ? step[std::string(kind.name)] : OJson(), s.dt);
    }
    // Errors while seeding, sizing the screen or loading the scene belong to no step.
    s.step = 0;

    report_["seed"] = seed;
    report_["dt"] = engine::floatToJson(s.dt);
    // Seeded before the scene loads, so random numbers drawn while loading follow the seed too.
    engine::Random::seed(seed);
    if (screen) {
      // Set before the load, so the scene's objects meet this size from the start. It goes through
      // the same set() as a "set" step, so a refused value ends the run.
      s.set(parseAddress("Screen.width"), static_cast<int>(screen->x));
      s.set(parseAddress("Screen.height"), static_cast<int>(screen->y));
    }
    if (!scenes_.loadSceneNow(sceneIndex))
      throw ScriptError{"scene " + std::to_string(sceneIndex) + " could not be loaded"};
    report_["scene"] = world_.activeScene().name;

    // ---- steps ----
    for (size_t i = 0; i < steps.size(); ++i) {
      s.step = static_cast<int>(i + 1);
      const OJson& step = steps[i];
      // The check has passed, but running can still throw for what is known only now, such as a
      // missing object or a field that does not take the value.
      const State::StepKind& kind = State::kindOf(step);
      kind.run(s, step, step.contains(kind.name) ? step[std::string(kind.name)] : OJson());
    }
  } catch (const ScriptError& e) {
    // Checks and dumps recorded before the error are still reported, but the status is ScriptWrong
    // even if an expectation had already failed.
    return wrong(e.reason);
  }
  s.step = 0;
  // Looked at after the last step, so the report holds all the failures while err names the first.
  if (s.failed) {
    err << name << ": " << s.firstFailure << "\n";
    return finish(Failed);
  }
  return finish(Passed);
}

}  // namespace app
