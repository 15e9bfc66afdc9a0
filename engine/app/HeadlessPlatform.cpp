// Headless platform: the Screen has the given size, nothing reaches a display. With offscreen
// graphics the frames are rendered for real (screenshots in CI); without, nothing is drawn.
#include <memory>

#include "engine/app/GlFrame.h"
#include "engine/app/Platform.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/gl/EglOffscreen.h"

namespace engine {
namespace {

class HeadlessPlatform final : public Platform {
 public:
  // 0 x 0 keeps the Screen's size as it is (a shot taken in the middle of a run).
  HeadlessPlatform(int w, int h) {
    if (w > 0 && h > 0) Screen::platformSetSize(w, h, false);
  }
  ~HeadlessPlatform() override {
    frame_.reset();
    context_.reset();
  }

  bool startGraphics() {
    auto ctx = std::make_unique<gl::EglOffscreen>();
    std::string error;
    if (!ctx->create(error)) {
      log::warning("No offscreen OpenGL context (" + error + "): running without graphics");
      return false;
    }
    auto frame = std::make_unique<GlFrame>();
    if (!frame->init(error)) {
      log::warning("Offscreen OpenGL unusable (" + error + "): running without graphics");
      return false;
    }
    log::info("Offscreen rendering (" + ctx->how() + "): " + frame->renderer().description());
    context_ = std::move(ctx);
    frame_ = std::move(frame);
    return true;
  }

  void attach(World& world) override {
    if (frame_) frame_->attach(world);
  }
  bool pumpEvents() override { return true; }
  float frameSeconds() override { return 1.0f / 60.0f; }
  void present() override {
    if (!frame_) return;
    frame_->composeUi();
    // No swap paces the driver here: finishing keeps every frame's cost inside that frame.
    glFinish();
  }
  bool screenshot(const std::string& pngPath) override {
    if (!frame_) {
      log::error("Screenshot " + pngPath + " failed: running without graphics");
      return false;
    }
    return frame_->screenshot(pngPath);
  }
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    return frame_ && frame_->readPixels(rgba, width, height);
  }
  bool hasGraphics() const override { return frame_ != nullptr; }
  bool isHeadless() const override { return true; }
  std::string backendName() const override { return frame_ ? "egl-offscreen" : "null"; }

 private:
  std::unique_ptr<gl::EglOffscreen> context_;
  std::unique_ptr<GlFrame> frame_;
};

}  // namespace

std::unique_ptr<Platform> Platform::createHeadless(int width, int height, Graphics graphics) {
  auto p = std::make_unique<HeadlessPlatform>(width, height);
  if (graphics == Graphics::Offscreen) p->startGraphics();
  return p;
}

}  // namespace engine
