#pragma once
// The resolution slider and its "Res: …" label over seven resolutions of about 16:9.
#include <array>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class PerformanceManager : public engine::Behaviour {
  ENGINE_COMPONENT(PerformanceManager)

  struct Resolution {
    int width;
    int height;
    const char* label;
  };
  static constexpr std::array<Resolution, 7> kResolutions{{
      {854, 480, "Res: 480p"},
      {1024, 576, "Res: 576p"},
      {1152, 648, "Res: 648p"},
      {1280, 720, "Res: 720p"},
      {1366, 768, "Res: 768p"},
      {1600, 900, "Res: 900p"},
      {1920, 1080, "Res: 1080p"},
  }};
  // The row whose height the screen has, or -1.
  static int rowForHeight(int height);

  engine::Ref<engine::Text> res;
  engine::Ref<engine::Slider> slider;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<PerformanceManager>& ops);
  void awake() override;
  void start() override;
  void lateUpdate() override;

  void ChangeResolution(float level);
};
