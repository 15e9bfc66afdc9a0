#pragma once
// Scene-wide drawing settings: linear fog, ambient light and the sky the Skybox clear draws.
// Game code sets them directly; scene data sets them with a SceneRenderSettings component.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

struct RenderSettings {
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline float fogStartDistance = 0;
  static inline float fogEndDistance = 300;
  static inline Color ambientLight{0.35f, 0.37f, 0.42f, 1};
  static inline Color skyTopColor{0.23f, 0.42f, 0.72f, 1};
  static inline Color skyHorizonColor{0.66f, 0.78f, 0.90f, 1};
  static inline Color skyGroundColor{0.36f, 0.34f, 0.31f, 1};
  // How far from the camera shadows are drawn; one shadow map covers that much of the view.
  static inline float shadowDistance = 60;

  static void reset();
  // How much of a surface at this distance (depth along the view) shows through the fog:
  // 1 near, 0 fully fogged. Always 1 with fog off.
  static float fogVisibility(float distance);
};

// Applies its values to RenderSettings when it becomes active.
class SceneRenderSettings : public Component {
  ENGINE_COMPONENT(SceneRenderSettings)
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color ambientLight{0.35f, 0.37f, 0.42f, 1};
  Color skyTopColor{0.23f, 0.42f, 0.72f, 1};
  Color skyHorizonColor{0.66f, 0.78f, 0.90f, 1};
  Color skyGroundColor{0.36f, 0.34f, 0.31f, 1};

  void describe(Fields& f) override;
  void engineActivate() override;
};

}  // namespace engine
