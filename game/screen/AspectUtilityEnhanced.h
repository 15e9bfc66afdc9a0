#pragma once
// Fits a camera's viewport to a fixed aspect ratio when it is created and puts an opaque black
// camera behind every other, so what lies outside the viewport is cleared to black. The static
// values give the fitted viewport in screen pixels for code that needs it.
#include "engine/core/World.h"
#include "engine/render/Camera.h"

class AspectUtilityEnhanced : public engine::Behaviour {
  ENGINE_COMPONENT(AspectUtilityEnhanced)

  float _wantedAspectRatio = 16.0f / 9.0f;
  // On a portrait screen, measure the ratio as if it were turned to landscape.
  bool landscapeModeOnly = true;

  static inline bool _landscapeModeOnly = true;
  static inline float wantedAspectRatio = 16.0f / 9.0f;
  static inline engine::Ref<engine::Camera> cam;
  static inline engine::Ref<engine::Camera> backgroundCam;

  void describe(engine::Fields& f) override;
  void awake() override;
  // A desktop window can change shape mid-level: the viewport follows it.
  void lateUpdate() override;

  static void SetCamera();

  // The fitted viewport in pixels of the current screen, truncated toward zero.
  static int screenWidth();
  static int screenHeight();
  static int xOffset();
  static int yOffset();
  static engine::vec4 screenRect();
  // The pointer relative to the viewport's corner.
  static engine::vec3 mousePosition();
  // The pointer held inside the viewport.
  static engine::vec2 guiMousePosition();

  // The screen size the viewport was last fitted to.
  static inline engine::ivec2 fittedFor{0, 0};

 private:
  static engine::vec4 viewport();
};
