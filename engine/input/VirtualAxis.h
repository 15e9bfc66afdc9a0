#pragma once
// Named virtual axes: objects that on-screen controls own and write, registered by name so that
// Input::getAxis(name) reads them before any hardware axis.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct VirtualAxis {
  std::string name;
  float value = 0;
  // Asks for the axis to be paired with a hardware axis of the same name. Kept as data: no
  // hardware axes exist besides the named buttons, so nothing is paired.
  bool matchWithInputManager = true;

  VirtualAxis() = default;
  explicit VirtualAxis(std::string axisName, bool match = true)
      : name(std::move(axisName)), matchWithInputManager(match) {}
  // A copy is a new, unregistered axis with the same name and value.
  VirtualAxis(const VirtualAxis& o)
      : name(o.name), value(o.value), matchWithInputManager(o.matchWithInputManager) {}
  VirtualAxis& operator=(const VirtualAxis& o);
  // A registered axis leaves the registry when it dies, so the registry never points at freed
  // memory.
  ~VirtualAxis();

  void update(float v) { value = v; }
  bool registered() const;
};

// The registry holds axes it does not own. Each name is registered at most once.
class VirtualAxisRegistry {
 public:
  // False, with an error in the log, when an axis of that name is already registered.
  static bool registerAxis(VirtualAxis& axis);
  // Removes the axis registered under name; an unknown name does nothing. The axis object and
  // its value stay as they are.
  static void unregisterAxis(std::string_view name);
  static bool exists(std::string_view name) { return find(name) != nullptr; }
  static VirtualAxis* find(std::string_view name);
  static size_t count();
  // Forgets every registration (process reset between runs).
  static void clear();

 private:
  friend struct VirtualAxis;
  static void forget(const VirtualAxis& axis);
  static std::vector<VirtualAxis*>& axes();
};

}  // namespace engine
