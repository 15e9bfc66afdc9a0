/*
 * Holds the scene-wide drawing settings as static state and computes fog from them. A
 * SceneRenderSettings component copies its fields over that state when it activates, so the last
 * one to activate wins.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
ResetOnTest resetRenderSettings([] { RenderSettings::reset(); });
}

// These values repeat the initialisers in the header; change both together.
void RenderSettings::reset() {
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1};
  fogStartDistance = 0;
  fogEndDistance = 300;
  ambientLight = {0.35f, 0.37f, 0.42f, 1};
  skyTopColor = {0.23f, 0.42f, 0.72f, 1};
  skyHorizonColor = {0.66f, 0.78f, 0.90f, 1};
  skyGroundColor = {0.36f, 0.34f, 0.31f, 1};
  shadowDistance = 60;
}

float RenderSettings::fogVisibility(float distance) {
  if (!fog) return 1;
  // An empty or reversed range becomes a hard edge at the end distance, which also avoids dividing
  // by zero.
  if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 0.0f : 1.0f;
  // With fog from 0 to 300, a distance of 75 gives 225 / 300 = 0.75.
  return std::clamp((fogEndDistance - distance) / (fogEndDistance - fogStartDistance), 0.0f, 1.0f);
}

void SceneRenderSettings::describe(Fields& f) {
  f("fog", fog);
  f("fogColor", fogColor);
  f("fogStartDistance", fogStartDistance);
  f("fogEndDistance", fogEndDistance);
  f("ambientLight", ambientLight);
  f("skyTopColor", skyTopColor);
  f("skyHorizonColor", skyHorizonColor);
  f("skyGroundColor", skyGroundColor);
}

// shadowDistance is not part of the component and keeps its current value.
void SceneRenderSettings::engineActivate() {
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::skyTopColor = skyTopColor;
  RenderSettings::skyHorizonColor = skyHorizonColor;
  RenderSettings::skyGroundColor = skyGroundColor;
}

}  // namespace engine
