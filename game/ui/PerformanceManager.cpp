#include "game/ui/PerformanceManager.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"

int PerformanceManager::rowForHeight(int height) {
  for (size_t i = 0; i < kResolutions.size(); ++i)
    if (kResolutions[i].height == height) return static_cast<int>(i);
  return -1;
}

void PerformanceManager::describe(engine::Fields& f) {
  f("res", res);
  f("slider", slider);
}

void PerformanceManager::operations(engine::Operations<PerformanceManager>& ops) {
  ops("ChangeResolution", &PerformanceManager::ChangeResolution);
}

void PerformanceManager::awake() {
  if (engine::GameObject* label = engine::find("ResValue"))
    res = label->getComponent<engine::Text>();
  slider = gameObject().getComponent<engine::Slider>();
}

void PerformanceManager::start() {
  // The slider shows the screen's row without asking for it again: going through the value
  // event here would switch a 1080-high window of any width to 1920 × 1080 full screen the
  // moment the menu opened.
  const int row = rowForHeight(engine::Screen::height());
  if (row >= 0 && slider) slider->setValueWithoutNotify(static_cast<float>(row));
}

void PerformanceManager::lateUpdate() {
  const int row = rowForHeight(engine::Screen::height());
  if (row < 0 || !res) return;
  const char* label = kResolutions[static_cast<size_t>(row)].label;
  if (res->text != label) res->text = label;
}

void PerformanceManager::ChangeResolution(float level) {
  const int row = static_cast<int>(level);  // toward zero: 2.9 is row 2
  if (row < 0 || row >= static_cast<int>(kResolutions.size())) return;
  const Resolution& r = kResolutions[static_cast<size_t>(row)];
  engine::Screen::setResolution(r.width, r.height, true);
}
