#pragma once
// An OpenGL 3.3 core context without a window (CI, headless screenshots). Tries Mesa's
// surfaceless platform, then an EGL device, then the default display with a small pbuffer.
#include <string>

namespace engine::gl {

class EglOffscreen {
 public:
  EglOffscreen() = default;
  ~EglOffscreen();
  EglOffscreen(const EglOffscreen&) = delete;

  // Creates the context and makes it current; false with the reasons of every attempt.
  bool create(std::string& error);
  bool makeCurrent();
  // Which attempt worked ("surfaceless", "device", "default display").
  const std::string& how() const { return how_; }

 private:
  bool tryDisplay(void* display, const char* name, std::string& error);
  void release();
  void* display_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;
  std::string how_;
};

}  // namespace engine::gl
