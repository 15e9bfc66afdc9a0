/*
 * Publishes clock and scene values as named getters, with setters for the two clock settings that
 * may change. Setters validate first and return false without touching the clock when a value is
 * refused; getters read the live state on each call.
 */
#include "engine/scene/EngineValues.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/StaticFields.h"

namespace engine {

namespace {
// A finite number in [lowest, highest], or none: what a float setting can take.
std::optional<float> number(const Json& v, double lowest, double highest) {
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  // The range is tested as a double, before narrowing: 1e39 is finite here but has no float value.
  if (!std::isfinite(d) || d < lowest || d > highest) return std::nullopt;
  return static_cast<float>(d);
}

// Registers a getter with no setter; the function pointer is captured by value, so it outlives
// this call.
void readOnly(const char* address, float (*get)()) {
  StaticFields::addValue(address, [get] { return floatToJson(get()); });
}
}  // namespace

void registerClockAndSceneValues() {
  constexpr double kLargest = std::numeric_limits<float>::max();
  StaticFields::addValue(
      "Time.timeScale", [] { return floatToJson(Time::timeScale()); },
      [=](const Json& v) {
        // 0 is accepted, which stops scaled time; negative scales are refused.
        auto scale = number(v, 0, kLargest);
        if (scale) Time::setTimeScale(*scale);
        return scale.has_value();
      });
  StaticFields::addValue(
      "Time.fixedDeltaTime", [] { return floatToJson(Time::fixedDeltaTime()); },
      [](const Json& v) {
        // Above 0, and no longer than the longest frame the engine runs.
        auto step = number(v, 1e-6, Time::maximumDeltaTime());
        if (step) Time::setFixedDeltaTime(*step);
        return step.has_value();
      });
  readOnly("Time.time", &Time::time);
  readOnly("Time.unscaledTime", &Time::unscaledTime);
  readOnly("Time.deltaTime", &Time::deltaTime);
  readOnly("Time.unscaledDeltaTime", &Time::unscaledDeltaTime);
  StaticFields::addValue("Time.frameCount", [] { return Json(Time::frameCount()); });
  StaticFields::addValue("Scene.name", [] {
    World* w = World::current();
    // The world is looked up at read time, so registering before one exists is fine and reads give
    // null until then.
    return w ? Json(w->activeScene().name) : Json(nullptr);
  });
  StaticFields::addValue("Scene.index", [] {
    World* w = World::current();
    return w ? Json(w->activeScene().buildIndex) : Json(nullptr);
  });
}

}  // namespace engine
