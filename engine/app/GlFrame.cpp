#include "engine/app/GlFrame.h"

#include <malloc.h>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ImageFile.h"

namespace engine {

GlFrame::~GlFrame() { detach(); }

bool GlFrame::init(std::string& error) {
  // A software GL driver frees and reallocates megabytes of per-frame scene memory; left to
  // its defaults, the C allocator hands that back to the kernel every frame and then takes
  // page faults to get it again, which costs more than drawing. Keep it in the process.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  renderer_ = std::make_unique<gl::GlRenderer>();
  if (renderer_->init(error)) return true;
  renderer_.reset();
  return false;
}

void GlFrame::attach(World& world) {
  detach();
  if (!renderer_) return;
  world_ = &world;
  system_ = world.addSystem(Phase::Render,
                            [this] { renderer_->renderWorld(Screen::width(), Screen::height()); });
}

void GlFrame::detach() {
  // A world that has already gone took its systems with it.
  if (world_ && World::current() == world_ && system_ >= 0) world_->removeSystem(system_);
  world_ = nullptr;
  system_ = -1;
}

void GlFrame::composeUi() {
  if (renderer_) renderer_->renderUi(Screen::width(), Screen::height());
}

bool GlFrame::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  return renderer_ && renderer_->readPixels(rgba, width, height);
}

bool GlFrame::screenshot(const std::string& pngPath) {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!readPixels(pixels, w, h)) {
    log::error("Screenshot " + pngPath + " failed: the frame could not be read back");
    return false;
  }
  std::string error;
  if (!writePng(pngPath, pixels, w, h, error)) {
    log::error("Screenshot " + pngPath + " failed: " + error);
    return false;
  }
  log::info("Screenshot written to " + pngPath);
  return true;
}

}  // namespace engine
