// The desktop window: SDL2 with an OpenGL 3.3 core context. Mouse and touch become pointers
// (mouse id 0, fingers 1 and up), keys go by their SDL names, and y is flipped so the origin is
// the bottom-left corner like the rest of the screen-space code.
#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/GlFrame.h"
#include "engine/app/Platform.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"

namespace engine {
namespace {

// Window and focus changes take effect while pumpEvents polls them, but input is queued as
// closures and runs later, in the world's platform-events phase. Those closures, the world's
// system and the Screen backend hold this pointer, so they have to be unhooked before the object
// goes.
class SdlPlatform final : public Platform {
 public:
  // Also cleans up after an open() that failed halfway, hence the null checks. Order matters: the
  // callbacks go first, then the renderer while its context still exists, then the context, its
  // window and finally SDL's video.
  ~SdlPlatform() override {
    detachInput();
    Screen::setBackend({});
    frame_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open(const WindowOptions& o) {
    // A touch must not also arrive as a mouse click, nor a click as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log::warning(std::string("No window: ") + SDL_GetError());
      return false;
    }
    // Set only after a successful start, so the destructor's quit balances SDL's count of
    // subsystem users.
    videoStarted_ = true;
    // SDL reads these attributes while creating the window and the context, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer has its own depth buffer
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.width, o.height, flags);
    if (!window_) {
      log::warning(std::string("No window: ") + SDL_GetError());
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      log::warning(std::string("No OpenGL 3.3 core context for the window: ") + SDL_GetError());
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    // Held in a local until init succeeds; on failure it is destroyed on return, while the context
    // is still there. init needs the context current, so it follows SDL_GL_MakeCurrent.
    auto frame = std::make_unique<GlFrame>();
    std::string error;
    if (!frame->init(error)) {
      log::warning("The window's OpenGL is unusable: " + error);
      return false;
    }
    frame_ = std::move(frame);
    // syncSize passes this flag on to Screen, so it is set first.
    fullscreen_ = o.fullscreen;
    syncSize();
    Screen::setBackend({[this](int w, int h, bool fs) { setResolution(w, h, fs); },
                        [this](bool visible) { setCursorWanted(visible); }});
    // Unset, empty or "0" leaves pointer logging off; other values turn it on.
    const char* debug = std::getenv("ROTORLANCE_DEBUG_INPUT");
    debugInput_ = debug && *debug && std::string(debug) != "0";
    log::info("Window " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
              " opened: " + frame_->renderer().description());
    if (World* w = World::current()) attach(*w);
    return true;
  }

  void attach(World& world) override {
    // Skips only when both the renderer and the input system are hooked into this very world.
    if (frame_->attachedTo(world) && !inputToken_.expired()) return;
    frame_->attach(world);
    // Must run before inputWorld_ and inputSystem_ are overwritten, as it needs the old values to
    // remove the old system.
    detachInput();
    // The system's closure keeps the token alive after this method returns. When the world drops
    // the system, inputToken_ expires, which tells a gone world from a new one at the same
    // address.
    auto token = std::make_shared<int>(0);
    inputToken_ = token;
    inputWorld_ = &world;
    inputSystem_ = world.addSystem(Phase::PlatformEvents, [this, token] { deliverInput(); });
  }

  bool pumpEvents() override {
    // Picks up a world that was created or replaced since the last pump.
    if (World* w = World::current(); w && !frame_->attachedTo(*w)) attach(*w);
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          // Polling goes on after a quit, so the events behind it are still handled before false
          // is returned.
          keepRunning = false;
          if (World* w = World::current()) w->requestQuit();
          break;
        case SDL_WINDOWEVENT:
          window(e.window);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // Mouse events that SDL derives from a touch are dropped, or one finger would arrive
          // both as pointer 0 and under its own id.
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          // Right is button 1 and middle is button 2; they bypass the pointers. The left button
          // acts as pointer 0, and further buttons are ignored.
          if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
            int button = e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            bool held = e.type == SDL_MOUSEBUTTONDOWN;
            pending_.push_back([button, held] { inputEvents::mouseButton(button, held); });
            break;
          }
          if (e.button.button != SDL_BUTTON_LEFT) break;
          pointer(e.type == SDL_MOUSEBUTTONDOWN ? 'd' : 'u', 0, mousePoint(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          mouseMoved();
          pointer('m', 0, mousePoint(e.motion.x, e.motion.y));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          // SDL gives finger positions as fractions from the top-left corner. On a 1280 x 720
          // screen (0.25, 0.25) becomes (320, 540).
          vec2 p{e.tfinger.x * Screen::width(), (1 - e.tfinger.y) * Screen::height()};
          int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
          pointer(e.type == SDL_FINGERDOWN ? 'd' : e.type == SDL_FINGERUP ? 'u' : 'm', id, p);
          break;
        }
        case SDL_KEYDOWN:
          // Auto-repeat is filtered out, so holding a key queues one keyDown.
          if (!e.key.repeat) queueKey(true, SDL_GetKeyName(e.key.keysym.sym));
          break;
        case SDL_KEYUP:
          queueKey(false, SDL_GetKeyName(e.key.keysym.sym));
          break;
        default:
          break;
      }
    }
    // Runs on every pump, events or not, because a resting mouse sends none.
    hideIdleCursor();
    return keepRunning;
  }

  float frameSeconds() override { return pacer_.wait(); }

  void present() override {
    // Draws the world pass first if the Render phase has not done so for this frame.
    frame_->composeUi();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    frame_->renderer().blitToDefault(w, h);
    SDL_GL_SwapWindow(window_);
  }

  bool screenshot(const std::string& pngPath) override { return frame_->screenshot(pngPath); }
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    return frame_->readPixels(rgba, width, height);
  }
  bool hasGraphics() const override { return true; }
  bool isHeadless() const override { return false; }
  std::string backendName() const override { return "sdl-gl"; }

  bool videoStarted_ = false;

 private:
  vec2 mousePoint(int x, int y) const {
    // Window coordinates may differ from drawable pixels on high-density screens.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // With a 640 x 360 window over 1280 x 720 pixels both factors are 2, so (100, 50) becomes
    // (200, 620) after the flip. The floor of 1 prevents a division by zero.
    float sx = static_cast<float>(Screen::width()) / std::max(ww, 1);
    float sy = static_cast<float>(Screen::height()) / std::max(wh, 1);
    return {x * sx, Screen::height() - y * sy};
  }

  // Turns SDL's arbitrary finger ids into small stable ones. With fingers 1 and 2 down, lifting
  // the first frees 1 for the next touch, while the second stays 2. The lifting event itself still
  // gets the old id, since the entry is erased after the lookup.
  int fingerId(SDL_FingerID finger, bool lifting) {
    auto it = fingers_.find(finger);
    int id;
    if (it != fingers_.end()) {
      id = it->second;
    } else {
      // The lowest id no finger down holds now.
      id = 1;
      auto taken = [&](int candidate) {
        for (auto& [f, used] : fingers_)
          if (used == candidate) return true;
        return false;
      };
      while (taken(id)) ++id;
      fingers_[finger] = id;
    }
    if (lifting) fingers_.erase(finger);
    return id;
  }

  void detachInput() {
    // inputWorld_ is dereferenced only while the token lives and that world is current; otherwise
    // the pointer may dangle.
    if (!inputToken_.expired() && World::current() == inputWorld_)
      inputWorld_->removeSystem(inputSystem_);
    inputToken_.reset();
  }

  // Input waits for the frame's platform-events phase, so it lands after the input module's
  // per-frame reset whatever else runs there.
  void deliverInput() {
    inputEvents::beginFrame();
    // Swapping first means that input queued by a handler lands in pending_ for the next delivery
    // instead of growing the vector being walked. Both vectors keep their capacity for reuse.
    delivering_.swap(pending_);
    for (auto& e : delivering_) e();
    delivering_.clear();
  }

  void queueKey(bool down, const char* name) {
    // Copied because SDL may reuse the name's buffer on the next call, long before the closure
    // runs.
    std::string key(name);
    pending_.push_back([down, key] { down ? inputEvents::keyDown(key) : inputEvents::keyUp(key); });
  }

  // Takes 'd' for down, 'u' for up and 'm' for move. Logging happens here, when the event is
  // queued, and leaves out moves, which would flood the log.
  void pointer(char what, int id, vec2 p) {
    if (what == 'd') pending_.push_back([id, p] { inputEvents::pointerDown(id, p); });
    if (what == 'u') pending_.push_back([id, p] { inputEvents::pointerUp(id, p); });
    if (what == 'm') pending_.push_back([id, p] { inputEvents::pointerMove(id, p); });
    if (debugInput_ && what != 'm') {
      char line[96];
      std::snprintf(line, sizeof line, "Pointer %d %s at (%.0f, %.0f)", id,
                    what == 'd' ? "down" : "up", p.x, p.y);
      log::info(line);
    }
  }

  void window(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_FOCUS_LOST: {
        bool focused = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // A repeated focus event changes nothing and is not passed to the world.
        if (focused == Application::isFocused()) break;
        Application::platformSetFocused(focused);
        if (World* world = World::current()) world->applicationFocus(focused);
        break;
      }
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        syncSize();
        break;
      default:
        break;
    }
  }

  void syncSize() {
    int w = 0, h = 0;
    // Asks for pixels rather than window units, since Screen sizes are drawable sizes.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::platformSetSize(w, h, fullscreen_);
  }

  // Full screen changes the display's mode to exactly the size asked for; a size the display
  // has no mode for is refused and the current mode kept. The GL context lives on through
  // both, so nothing has to be reloaded.
  void setResolution(int w, int h, bool fullscreen) {
    if (!fullscreen) {
      // Full screen is left first, because a full-screen window takes its size from the display
      // mode.
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, w, h);
      fullscreen_ = false;
      syncSize();
      return;
    }
    const std::string asked = std::to_string(w) + "x" + std::to_string(h);
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Pixel format and refresh rate are left open. SDL may answer with a larger mode, so a request
    // for 1000 x 700 that yields 1280 x 720 fails the exact comparison below.
    SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, w, h, 0, nullptr};
    SDL_DisplayMode mode{};
    if (display < 0 || !SDL_GetClosestDisplayMode(display, &want, &mode) || mode.w != w ||
        mode.h != h) {
      log::warning("The display has no " + asked + " mode; staying at " +
                   std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
      return;
    }
    // The mode is chosen before the switch, since SDL applies the window's stored mode on entering
    // full screen.
    if (SDL_SetWindowDisplayMode(window_, &mode) != 0 ||
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
      log::warning("The display refused " + asked + " full screen: " + SDL_GetError());
      return;
    }
    fullscreen_ = true;
    syncSize();
    log::info("Full screen at " + asked);
  }

  // Touch screens hide the cursor for good; a desktop player still aims the mouse at the
  // menus, so a hidden cursor shows while the mouse moves and hides again once it rests.
  void setCursorWanted(bool visible) {
    // cursorWanted_ is the game's choice and cursorShown_ is what is on display now; they differ
    // while a hidden cursor is shown for a moving mouse.
    cursorWanted_ = visible;
    cursorShown_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
  void mouseMoved() {
    // Updated on every motion, even with the cursor already shown, so continued movement restarts
    // the rest period.
    lastMotionTicks_ = SDL_GetTicks64();
    if (cursorWanted_ || cursorShown_) return;
    cursorShown_ = true;
    SDL_ShowCursor(SDL_ENABLE);
  }
  void hideIdleCursor() {
    if (cursorWanted_ || !cursorShown_) return;
    // After a last motion at 5000 ms the cursor hides on the first pump at 7000 ms or later.
    if (SDL_GetTicks64() - lastMotionTicks_ < kCursorRestMs) return;
    cursorShown_ = false;
    SDL_ShowCursor(SDL_DISABLE);
  }
  static constexpr Uint64 kCursorRestMs = 2000;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlFrame> frame_;
  std::map<SDL_FingerID, int> fingers_;
  std::vector<std::function<void()>> pending_, delivering_;
  World* inputWorld_ = nullptr;
  std::weak_ptr<int> inputToken_;
  int inputSystem_ = -1;
  FramePacer pacer_;
  bool fullscreen_ = false;
  bool debugInput_ = false;
  bool cursorWanted_ = true;
  bool cursorShown_ = true;
  Uint64 lastMotionTicks_ = 0;
};

}  // namespace

std::unique_ptr<Platform> Platform::createWindowed(const WindowOptions& options) {
  auto p = std::make_unique<SdlPlatform>();
  // The destructor undoes whatever open() had managed to create.
  if (!p->open(options)) return nullptr;
  return p;
}

}  // namespace engine
