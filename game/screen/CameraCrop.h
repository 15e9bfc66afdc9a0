#pragma once
// Crops its camera to a target aspect and moves the inner edge of the bar images so they fill
// the strips left and right (pillarbox) or above and below (letterbox).
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class CameraCrop : public engine::Behaviour {
  ENGINE_COMPONENT(CameraCrop)

  engine::vec2 targetAspect{16, 9};
  // On a screen wider than the target, crop the sides and place the left and right bars.
  bool useVerticalLetterbox = false;
  engine::Ref<engine::RectTransform> LetterboxR;
  engine::Ref<engine::RectTransform> LetterboxL;
  engine::Ref<engine::RectTransform> LetterboxT;
  engine::Ref<engine::RectTransform> LetterboxB;
  engine::Ref<engine::Camera> _camera;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<CameraCrop>& ops);
  void start() override;
  // A desktop window can change shape mid-level: the crop follows it.
  void lateUpdate() override;

  void UpdateCrop();

 private:
  engine::ivec2 croppedFor_{0, 0};
};
