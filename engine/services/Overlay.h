#pragma once
// The full-screen layer a platform SDK puts over the game (an ad, its achievements screen).
// The stand-ins expose it so that the window can draw it and headless runs can inspect it.
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

struct Overlay {
  std::string title;
  std::vector<std::string> lines;
  // Until the overlay closes by itself; never negative.
  float secondsRemaining = 0;
  float totalSeconds = 0;
};

// An SDK that can put an overlay up.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  // Main loop only.
  virtual std::optional<Overlay> currentOverlay() const = 0;
};

}  // namespace engine::services
