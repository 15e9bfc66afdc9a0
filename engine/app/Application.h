#pragma once
// Application-wide services: quit, frame rate, focus, links and network reachability.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class Application {
 public:
  // Frames per second the frame loop paces to; 0 or less runs unpaced. 60 until set.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);

  // Asks the current world to quit at the end of this frame.
  static void quit();
  static bool isFocused();

  // Opens an http or https link with the desktop's opener. Anything else is refused (logged),
  // and so is a link with whitespace or control characters. The opener runs from an argument
  // vector, never through a shell. False when refused or when the opener could not start.
  static bool openURL(std::string_view url);
  // The opener's command; the link is appended as its last argument. {"xdg-open"} until set.
  static void setUrlOpener(std::vector<std::string> command);

  // Whether the internet looks reachable. Checked on a background thread and cached for a few
  // seconds; the first call waits briefly for the first answer. NotReachable while offline
  // (setOffline, or a run started with --offline).
  static NetworkReachability internetReachability();
  static void setOffline(bool offline);
  static bool offline();
  // With a host, a check is a TCP connection to host:port (short timeout); without one it is
  // whether the system has a default network route, which sends nothing anywhere.
  static void setReachabilityProbe(std::string host, int port);

  // ---- platform side ----
  static void platformSetFocused(bool focused);
};

}  // namespace engine
