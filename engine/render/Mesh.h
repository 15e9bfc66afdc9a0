#pragma once
// Triangle meshes: the built-in primitives every model is assembled from, and simple OBJ files.
// Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/UniqueId.h"

namespace engine {

struct MeshVertex {
  vec3 position{0};
  vec3 normal{0, 1, 0};
  vec2 uv{0};
};

class Mesh {
 public:
  // A copy is a new mesh (its own id); assigning over a mesh counts as a change of it.

  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  vec3 boundsMin() const { return boundsMin_; }
  vec3 boundsMax() const { return boundsMax_; }
  vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
  float boundsRadius() const { return glm::length(boundsMax_ - boundsMin_) * 0.5f; }
  void recalculateBounds();
  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  // Call after editing vertices or indices so the GPU copy is refreshed.
  void markChanged();

  uint64_t id() const { return id_.value(); }
  uint64_t version() const { return version_.value(); }

  // "box" (1 x 1 x 1), "sphere" (diameter 1), "cylinder" and "capsule" (height 2, diameter 1,
  // along y), "cone" (height 1, base diameter 1, apex up), "plane" (10 x 10 in x/z, facing up),
  // "quad" (1 x 1 in x/y, facing -z). Shared, never to be edited; null for another name.
  static std::shared_ptr<const Mesh> primitive(std::string_view name);
  static Mesh makeBox();
  static Mesh makeSphere(int segments = 16, int rings = 10);
  static Mesh makeCylinder(int segments = 16);
  static Mesh makeCapsule(int segments = 16, int rings = 4);
  static Mesh makeCone(int segments = 16);
  static Mesh makePlane(int cells = 10);
  static Mesh makeQuad();

  // Wavefront OBJ text (v, vt, vn, f with polygons fanned). Files are right-handed, so x is
  // mirrored into this left-handed world. Empty optional with a message on bad data.
  static std::optional<Mesh> parseObj(std::string_view text, std::string& error);

 private:
  vec3 boundsMin_{0};
  vec3 boundsMax_{0};
  UniqueId<Mesh> id_;
  ChangeCount version_;
};

// A primitive name or an OBJ file under assets/ ("meshes/rock.obj"). Files are loaded once and
// shared; null with a logged error naming the file when it cannot be read.
std::shared_ptr<const Mesh> loadMesh(const std::string& nameOrPath);

}  // namespace engine
