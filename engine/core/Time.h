#pragma once
#include <cstdint>

namespace engine {

// The engine clock. The frame loop advances it; game code only reads it (and sets the
// time scale). Inside fixedUpdate, deltaTime() is the fixed step.
class Time {
 public:
  static float deltaTime() { return s.inFixed ? s.fixedDeltaTime : s.deltaTime; }
  static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
  static float fixedDeltaTime() { return s.fixedDeltaTime; }
  static void setFixedDeltaTime(float dt) { s.fixedDeltaTime = dt; }
  static float timeScale() { return s.timeScale; }
  static void setTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
  // Scaled seconds since start (inside fixedUpdate: the fixed clock).
  static float time() { return static_cast<float>(s.inFixed ? s.fixedTime : s.time); }
  static double timeAsDouble() { return s.time; }
  static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
  static double unscaledTimeAsDouble() { return s.unscaledTime; }
  static float fixedTime() { return static_cast<float>(s.fixedTime); }
  static int64_t frameCount() { return s.frameCount; }
  static float maximumDeltaTime() { return s.maximumDeltaTime; }
  static bool inFixedTimeStep() { return s.inFixed; }
  static void reset();

 private:
  friend class World;
  struct State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inFixed = false;
  };
  static State s;
};

}  // namespace engine
