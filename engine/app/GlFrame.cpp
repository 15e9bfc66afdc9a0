#include "engine/app/GlFrame.h"

#include <malloc.h>

#include "engine/app/Platform.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ImageFile.h"

namespace engine {

namespace {
// The screenshot writer of the most recent graphics platform; it lapses with that platform.
std::weak_ptr<GlFrame*> currentWriter;
}  // namespace

GlFrame::~GlFrame() {
  detach();
  if (writerToken_ && currentWriter.lock() == writerToken_) setScreenshotWriter({});
}

bool GlFrame::init(std::string& error) {
  // A software GL driver frees and reallocates megabytes of per-frame scene memory; left to
  // its defaults, the C allocator hands that back to the kernel every frame and then takes
  // page faults to get it again, which costs more than drawing. Keep it in the process.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  renderer_ = std::make_unique<gl::GlRenderer>();
  if (!renderer_->init(error)) {
    renderer_.reset();
    return false;
  }
  writerToken_ = std::make_shared<GlFrame*>(this);
  currentWriter = writerToken_;
  setScreenshotWriter(
      [token = std::weak_ptr<GlFrame*>(writerToken_)](const std::string& file, std::string& error) {
        auto t = token.lock();
        if (!t) {
          error = "the renderer has gone";
          return false;
        }
        return (*t)->screenshot(file, &error);
      });
  return true;
}

void GlFrame::attach(World& world) {
  if (attachedTo(world)) return;
  detach();
  if (!renderer_) return;
  world_ = &world;
  auto token = std::make_shared<int>(0);
  token_ = token;
  renderedFrame_ = -1;
  composed_ = false;
  system_ = world.addSystem(Phase::Render, [this, token] { renderWorld(); });
}

void GlFrame::detach() {
  // A world that has already gone took its systems with it.
  if (!token_.expired() && World::current() == world_) world_->removeSystem(system_);
  world_ = nullptr;
  system_ = -1;
  token_.reset();
}

void GlFrame::renderWorld() {
  if (!renderer_) return;
  renderedFrame_ = Time::frameCount();
  composed_ = false;
  renderer_->renderWorld(Screen::width(), Screen::height());
}

void GlFrame::composeUi() {
  if (!renderer_) return;
  if (token_.expired() || renderedFrame_ != Time::frameCount()) renderWorld();
  if (composed_) return;
  composed_ = true;
  renderer_->renderUi(Screen::width(), Screen::height());
}

bool GlFrame::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  return renderer_ && renderer_->readPixels(rgba, width, height);
}

bool GlFrame::screenshot(const std::string& pngPath, std::string* errorOut) {
  std::string error;
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  composeUi();
  bool ok = readPixels(pixels, w, h);
  if (!ok)
    error = "the frame could not be read back";
  else
    ok = writePng(pngPath, pixels, w, h, error);
  if (!ok) {
    if (errorOut)
      *errorOut = error;
    else
      log::error("Screenshot " + pngPath + " failed: " + error);
    return false;
  }
  if (!errorOut) log::info("Screenshot written to " + pngPath);
  return true;
}

}  // namespace engine
