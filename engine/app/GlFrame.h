#pragma once
// The part of a graphics platform shared by the window and the offscreen backend: the renderer
// hooked into a world's Render phase, the UI pass and screenshots.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlRenderer.h"

namespace engine {

class World;

class GlFrame {
 public:
  GlFrame() = default;
  ~GlFrame();
  GlFrame(const GlFrame&) = delete;

  // Needs the context current. False with the reason.
  bool init(std::string& error);
  void attach(World& world);
  void detach();
  // The UI over the finished world pass.
  void composeUi();
  bool screenshot(const std::string& pngPath);
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  gl::GlRenderer& renderer() { return *renderer_; }

 private:
  std::unique_ptr<gl::GlRenderer> renderer_;
  World* world_ = nullptr;
  int system_ = -1;
};

}  // namespace engine
