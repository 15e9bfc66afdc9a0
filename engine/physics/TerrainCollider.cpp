#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"

namespace engine {

namespace {
// Bullet's height field reads the grid in place; the shape keeps its own copy.
struct GridHolder {
  std::vector<float> grid;
};
class OwnedHeightfield final : private GridHolder, public btHeightfieldTerrainShape {
 public:
  OwnedHeightfield(int n, std::vector<float> g, float lo, float hi)
      : GridHolder{std::move(g)},
        btHeightfieldTerrainShape(n, n, GridHolder::grid.data(), lo, hi, 1, false) {}
};

// A flat grid still needs some thickness for its bounds.
void heightRange(const Terrain& t, float& lo, float& hi) {
  lo = t.minHeight();
  hi = std::max(t.maxHeight(), lo + 1e-3f);
}
}  // namespace

void TerrainCollider::worldPose(vec3& position, quat& rotation) const {
  rotation = math::kIdentity;
  const Terrain* t = gameObject().getComponent<Terrain>();
  position = transform().position();
  if (!t) return;
  float lo, hi;
  heightRange(*t, lo, hi);
  // Bullet centres a height field on the middle of its bounds.
  position += vec3(t->size().x * 0.5f, (lo + hi) * 0.5f, t->size().z * 0.5f);
}

std::unique_ptr<btCollisionShape> TerrainCollider::createShape(const vec3&) const {
  const Terrain* t = gameObject().getComponent<Terrain>();
  if (!t) {
    log::error(gameObject().name + ": TerrainCollider: no Terrain on the same object");
    return nullptr;
  }
  const int n = t->resolution();
  std::vector<float> grid(static_cast<size_t>(n) * n);
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) grid[static_cast<size_t>(iz) * n + ix] = t->heightAt(ix, iz);
  float lo, hi;
  heightRange(*t, lo, hi);
  auto shape = std::make_unique<OwnedHeightfield>(n, std::move(grid), lo, hi);
  const vec2 cell = t->cellSize();
  shape->setLocalScaling(btVector3(cell.x, 1, cell.y));
  return shape;
}

}  // namespace engine
