#pragma once
// The Bullet world behind the current engine World. Internal to engine/physics: game code
// goes through Collider, Rigidbody and Physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
class World;
}  // namespace engine

namespace engine::physics {

inline btVector3 toBt(const vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion toBt(const quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline vec3 toGlm(const btVector3& v) { return vec3(v.x(), v.y(), v.z()); }
inline quat toGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }

// Broadphase categories. A pair is only looked at when each side's category is in the other's
// mask: triggers meet everything that is not static like them, solid statics and kinematics
// only meet what can push them or report with them, and queries see every category.
enum Category : int {
  kStaticSolid = 1 << 0,
  kStaticTrigger = 1 << 1,
  kKinematicSolid = 1 << 2,
  kKinematicTrigger = 1 << 3,
  kDynamic = 1 << 4,
  kQuery = 1 << 5,
  kAllCategories = (1 << 5) - 1,
};
int categoryMask(int category);

// btCollisionObject::getUserIndex() tells what the user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderSlot;

struct BodySlot {
  Rigidbody* rb = nullptr;
  int id = 0;  // user index 2 of every object of this body: pairs within one body never meet
  std::unique_ptr<btRigidBody> body;  // dynamic bodies only
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderSlot*> attached;  // every collider that moves with this body
  std::vector<ColliderSlot*> solids;    // the compound's children, in child order
  uint64_t writtenVersion = 0;          // Transform version after our last write-back
  size_t index = 0;
  bool dirty = true;
};

struct ColliderSlot {
  Collider* collider = nullptr;
  uint64_t serial = 0;
  BodySlot* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  // Null for a solid collider of a dynamic body (a child of the body's compound instead).
  std::unique_ptr<btCollisionObject> object;
  vec3 scale{1};
  const Transform* parent = nullptr;  // at the last build: a new parent may mean a new body
  uint64_t syncedVersion = 0;
  size_t index = 0;
  bool dirty = true;
  bool isStatic = true;
};

class PhysicsWorld {
 public:
  // The physics world of the current engine World, or null when it has no collider yet.
  static PhysicsWorld* current();
  // The same, made on first use. It goes away when its last collider and body leave.
  static PhysicsWorld& acquire();

  PhysicsWorld(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  // A body setting changed; rebuildColliders when its colliders change kind (kinematic,
  // collision detection).
  void bodyChanged(Rigidbody& rb, bool rebuildColliders);
  void applyBodySettings(BodySlot& b);

  // One fixed step: structure, transform sync, Bullet, write-back, trigger callbacks.
  void step(float dt);
  void flush();
  void syncTransforms();

  std::optional<RaycastHit> raycast(const vec3& origin, const vec3& direction, float maxDistance,
                                    int layerMask);
  void overlapSphere(const vec3& center, float radius, int layerMask, std::vector<Collider*>& out);
  void setGravity(const vec3& g);

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  size_t colliderCount() const { return slots_.size(); }
  // Collider slot behind a Bullet object and a compound child index (-1 when not a compound).
  static ColliderSlot* slotOf(const btCollisionObject* obj, int childIndex);

 private:
  PhysicsWorld();
  struct Pair {
    ColliderSlot* a;
    ColliderSlot* b;
    uint64_t sa, sb;  // serials, sa < sb: the pair's identity across steps
    bool enter;
  };

  void markDirty(ColliderSlot* s);
  void markDirty(BodySlot* b);
  void buildCollider(ColliderSlot& s);
  void dropColliderObject(ColliderSlot& s);
  void detachFromBody(ColliderSlot& s);
  void buildBody(BodySlot& b);
  void dropBody(BodySlot& b);
  BodySlot* resolveBody(const Collider& c) const;
  void writeBack();
  void collectPairs();
  void dispatchTriggers();
  void forgetPairs(ColliderSlot* s);
  void releaseIfUnused();

  World* owner_ = nullptr;
  int systemId_ = 0;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btSphereShape> querySphere_;
  std::unique_ptr<btCollisionObject> queryObject_;

  std::vector<std::unique_ptr<ColliderSlot>> slots_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<ColliderSlot*> dirtySlots_;
  std::vector<BodySlot*> dirtyBodies_;
  std::vector<ColliderSlot*> wokenStatics_;  // statics moved since the last step
  int nextBodyId_ = 1;

  std::vector<Pair> pairs_;    // overlapping at the last step, sorted by (sa, sb)
  std::vector<Pair> scratch_;  // this step's, before they become pairs_
  bool stepping_ = false;
  bool dispatching_ = false;
  bool pairsHaveHoles_ = false;
  bool releasePending_ = false;
};

}  // namespace engine::physics
