/*
 * Runs a Bullet world behind the engine's colliders and rigid bodies and turns its contacts into
 * trigger callbacks. Registering or changing a component just queues its slot; flush() later
 * builds the Bullet objects, colliders before bodies. Solid colliders of a non-kinematic body
 * become children of that body's one compound, while the rest get collision objects of their own.
 * A step pushes moved Transforms into Bullet, simulates, writes body poses back and then reports
 * trigger pairs, so callbacks see the new poses. Slots, Bullet objects and pairs refer to each
 * other by raw pointer, so the order of teardown matters throughout.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

namespace {
// At most one exists at a time, and it counts only while the World it was made for is still
// current.
PhysicsWorld* instance = nullptr;
const vec3 kDefaultGravity{0, -9.81f, 0};
// Kept outside the physics world so that gravity set before one exists, or between two, still
// applies to the next.
vec3 gravitySetting = kDefaultGravity;
const ResetOnTest resetGravity([] { Physics::setGravity(kDefaultGravity); });

// Touching counts as overlapping; the slack keeps a collider resting exactly on another from
// flickering in and out between steps.
constexpr btScalar kTouchSlack = 1e-3f;

// Pairs inside one rigid body never meet; the rest follow the category masks.
class PairFilter final : public btOverlapFilterCallback {
 public:
  // Both sides must accept each other's category. User index 2 holds the body id, or 0 for
  // colliders without a body: two objects of body 7 are rejected, while two with 0 are left to the
  // masks alone.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return a->getUserIndex2() == 0 || a->getUserIndex2() != b->getUserIndex2();
  }
};

// The range test comes before the shift, so an object on a layer outside 0..31 matches no mask.
bool layerAllowed(const ColliderSlot& s, int layerMask) {
  int layer = s.collider->gameObject().layer;
  return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

// Destroyed this frame: the object or an ancestor is marked for the end of the frame.
bool goneThisFrame(const GameObject& obj) {
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return true;
  return false;
}

btTransform poseOf(const Collider& c) {
  vec3 p;
  quat r;
  c.worldPose(p, r);
  return btTransform(toBt(r), toBt(p));
}
}  // namespace

// A pair meets only if each category lists the other, so a change to one case needs the matching
// change in the other. Static solids skip static objects and kinematic solids, and static triggers
// skip each other. The kQuery bit is what lets raycasts and overlap tests see an object.
int categoryMask(int category) {
  switch (category) {
    case kStaticSolid:
      return kKinematicTrigger | kDynamic | kQuery;
    case kStaticTrigger:
      return kKinematicSolid | kKinematicTrigger | kDynamic | kQuery;
    case kKinematicSolid:
      return kStaticTrigger | kKinematicTrigger | kDynamic | kQuery;
    case kKinematicTrigger:
      return kAllCategories | kQuery;
    case kDynamic:
      return kStaticSolid | kStaticTrigger | kKinematicSolid | kKinematicTrigger | kDynamic |
             kQuery;
    default:
      return 0;
  }
}

// Removes a slot in O(1); slots keep their index so the moved one is told its new place.
template <class Slot>
void eraseSlot(std::vector<std::unique_ptr<Slot>>& slots, Slot* s) {
  // Removing B from A, B, C, D moves D into place 1 and leaves A, D, C. The slot is freed by
  // pop_back, so s must not be used afterwards.
  const size_t i = s->index;
  if (i + 1 != slots.size()) {
    std::swap(slots[i], slots.back());
    slots[i]->index = i;
  }
  slots.pop_back();
}

// ---------------------------------------------------------------- lifetime

PhysicsWorld* PhysicsWorld::current() {
  // Compares the owner's address without following it, since that World may already be gone.
  World* w = World::current();
  return instance && w && instance->owner_ == w ? instance : nullptr;
}

PhysicsWorld& PhysicsWorld::acquire() {
  if (PhysicsWorld* p = current()) return *p;
  // One left behind by a World that is gone: its registrations are void.
  delete instance;
  instance = new PhysicsWorld();
  return *instance;
}

PhysicsWorld::PhysicsWorld() : owner_(World::current()) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // A moving proxy's box is stretched ahead of it by its own half size, so it leaves the box
  // (and has the trees searched for new neighbours) every few steps instead of every step.
  // This alone took the 2,000-trigger step from 1.5 ms to 0.5 ms.
  broadphase_->setVelocityPrediction(1.0f);
  filter_ = std::make_unique<PairFilter>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  world_->setGravity(toBt(gravitySetting));
  // We update the bounds of what we move; Bullet still updates every active object.
  world_->setForceUpdateAllAabbs(false);
  // One sphere and one object serve every overlapSphere call; they are resized and moved there and
  // are not added to the world.
  querySphere_ = std::make_unique<btSphereShape>(1.0f);
  queryObject_ = std::make_unique<btCollisionObject>();
  queryObject_->setCollisionShape(querySphere_.get());
  if (owner_) {
    // Captures one pointer, so the frame loop's copy of it never allocates.
    systemId_ = owner_->addSystem(Phase::PhysicsStep, [this] { step(Time::fixedDeltaTime()); });
  }
}

PhysicsWorld::~PhysicsWorld() {
  // The owner may be a World that no longer exists, so it is touched only if it is still the
  // current one.
  if (owner_ && owner_ == World::current()) owner_->removeSystem(systemId_);
  // Bullet must let go of the objects before the slots free them. Clearing slot_ keeps components
  // that outlive this world from reaching a freed slot.
  for (auto& s : slots_) {
    if (s->object) world_->removeCollisionObject(s->object.get());
    s->collider->slot_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->body) world_->removeRigidBody(b->body.get());
    b->rb->slot_ = nullptr;
  }
  slots_.clear();
  bodies_.clear();
  if (instance == this) instance = nullptr;
}

// May delete this object, so callers make it their last action.
void PhysicsWorld::releaseIfUnused() {
  if (!slots_.empty() || !bodies_.empty()) return;
  // A callback may remove the last component while step() is still running on this object; step()
  // then does the release at its end.
  if (stepping_) {
    releasePending_ = true;
    return;
  }
  delete this;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& c) {
  // Adding twice is harmless: the existing slot stays. No Bullet object is made here, that waits
  // for the next flush.
  if (c.slot_) return;
  auto s = std::make_unique<ColliderSlot>();
  s->collider = &c;
  s->serial = c.serial();
  s->index = slots_.size();
  c.slot_ = s.get();
  dirtySlots_.push_back(s.get());
  slots_.push_back(std::move(s));
}

// The order matters: pairs hold raw slot pointers, the body's compound points at the shape that is
// dropped next, and the dirty list must not keep a pointer to the freed slot.
void PhysicsWorld::removeCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  forgetPairs(s);
  detachFromBody(*s);
  dropColliderObject(*s);
  std::erase(dirtySlots_, s);
  c.slot_ = nullptr;
  eraseSlot(slots_, s);
  releaseIfUnused();
}

void PhysicsWorld::colliderChanged(Collider& c) {
  if (c.slot_) markDirty(c.slot_);
}

// The flag keeps a slot from being queued twice before the next flush.
void PhysicsWorld::markDirty(ColliderSlot* s) {
  if (s->dirty) return;
  s->dirty = true;
  dirtySlots_.push_back(s);
}

void PhysicsWorld::markDirty(BodySlot* b) {
  if (b->dirty) return;
  b->dirty = true;
  dirtyBodies_.push_back(b);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
  if (rb.slot_) return;
  auto b = std::make_unique<BodySlot>();
  b->rb = &rb;
  // The id marks the body's objects for PairFilter; 0 is kept for colliders that belong to no
  // body.
  b->id = nextBodyId_++;
  if (nextBodyId_ <= 0) nextBodyId_ = 1;
  b->index = bodies_.size();
  rb.slot_ = b.get();
  dirtyBodies_.push_back(b.get());
  bodies_.push_back(std::move(b));
  // Colliders below it that moved with something else (or nothing) now move with it.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true)) colliderChanged(*c);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
  BodySlot* b = rb.slot_;
  if (!b) return;
  dropBody(*b);  // before the shapes its compound points at
  // These colliders are rebuilt at the next flush, where they join a body further up the hierarchy
  // or become static.
  for (ColliderSlot* s : b->attached) {
    s->body = nullptr;
    dropColliderObject(*s);
    markDirty(s);
  }
  b->attached.clear();
  b->solids.clear();
  std::erase(dirtyBodies_, b);
  rb.slot_ = nullptr;
  eraseSlot(bodies_, b);
  releaseIfUnused();
}

// A rebuild is needed for changes that decide which Bullet objects exist or what they collide
// with, such as isKinematic or detectCollisions. Other settings go straight to the live body.
void PhysicsWorld::bodyChanged(Rigidbody& rb, bool rebuildColliders) {
  BodySlot* b = rb.slot_;
  if (!b) return;
  if (rebuildColliders) {
    for (ColliderSlot* s : b->attached) markDirty(s);
    // Queued in its own right, so a body without colliders is rebuilt too.
    markDirty(b);
  } else {
    applyBodySettings(*b);
  }
}

// ---------------------------------------------------------------- structure

BodySlot* PhysicsWorld::resolveBody(const Collider& c) const {
  // Starts at the collider's own object and climbs, so the nearest registered body wins; a
  // Rigidbody without a slot is passed over.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->slot_) return rb->slot_;
  return nullptr;
}

void PhysicsWorld::dropColliderObject(ColliderSlot& s) {
  if (s.object) {
    // step() uses the object of every woken static, so an entry must not outlive its object.
    std::erase(wokenStatics_, &s);
    world_->removeCollisionObject(s.object.get());
    s.object.reset();
  }
  // Last, because the collision object pointed at this shape.
  s.shape.reset();
}

// Triggers and kinematic colliders are in attached but not in solids, so taking them off leaves
// the Bullet body in place.
void PhysicsWorld::detachFromBody(ColliderSlot& s) {
  BodySlot* b = s.body;
  if (!b) return;
  std::erase(b->attached, &s);
  if (std::find(b->solids.begin(), b->solids.end(), &s) != b->solids.end()) {
    // The compound points at this collider's shape: take the body out before the shape dies.
    dropBody(*b);
    std::erase(b->solids, &s);
    markDirty(b);
  }
  s.body = nullptr;
}

// Always starts from nothing: the old object and shape go first, then the collider's current state
// decides between a compound child, a static object and a kinematic one.
void PhysicsWorld::buildCollider(ColliderSlot& s) {
  detachFromBody(s);
  dropColliderObject(s);
  s.dirty = false;
  Collider& c = *s.collider;
  Transform& t = c.transform();
  // Scale, parent and version record what this build was based on; syncTransforms compares against
  // them to find colliders that changed.
  s.scale = t.lossyScale();
  s.parent = t.parent();
  s.syncedVersion = t.version();
  s.shape = c.createShape(s.scale);
  BodySlot* b = resolveBody(c);
  s.body = b;
  // Attached even when the shape turns out null, so a later change to the body still queues this
  // collider.
  if (b) b->attached.push_back(&s);
  if (!s.shape) return;
  const bool trigger = c.isTrigger();
  const bool dynamicSolid = b && !b->rb->isKinematic() && !trigger;
  s.isStatic = !b;
  // A solid on a dynamic body gets no object of its own. The old compound lacks it, so the body is
  // dropped now and rebuilt later in the flush; dropBody saves its velocities.
  if (dynamicSolid) {
    b->solids.push_back(&s);
    dropBody(*b);
    markDirty(b);
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(s.shape.get());
  obj->setUserPointer(&s);
  obj->setUserIndex(kColliderObject);
  obj->setUserIndex2(b ? b->id : 0);
  int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  int category;
  if (s.isStatic) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // Asleep like Bullet's own statics (not re-bounded or re-tested each step unless moved),
    // after one step awake to meet bodies that sleep already.
    obj->setActivationState(ACTIVE_TAG);
    wokenStatics_.push_back(&s);
    category = trigger ? kStaticTrigger : kStaticSolid;
  } else {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Kept awake so its bounds and pairs are updated in every step.
    obj->setActivationState(DISABLE_DEACTIVATION);
    category = trigger ? kKinematicTrigger : kKinematicSolid;
  }
  obj->setCollisionFlags(flags);
  obj->setWorldTransform(poseOf(c));
  int group = category, mask = categoryMask(category);
  // With no group and no mask the object meets nothing, and without the kQuery bit rays and
  // overlap tests skip it too.
  if (b && !b->rb->detectCollisions()) group = mask = 0;
  world_->addCollisionObject(obj.get(), group, mask);
  s.object = std::move(obj);
}

// Stores the velocities in the component so that buildBody can give them to the next Bullet body;
// a rebuild in mid-flight therefore does not stop the object.
void PhysicsWorld::dropBody(BodySlot& b) {
  if (!b.body) return;
  b.rb->velocity_ = toGlm(b.body->getLinearVelocity());
  b.rb->angularVelocity_ = toGlm(b.body->getAngularVelocity());
  world_->removeRigidBody(b.body.get());
  b.body.reset();
  b.compound.reset();
}

void PhysicsWorld::buildBody(BodySlot& b) {
  b.dirty = false;
  dropBody(b);
  Rigidbody& rb = *b.rb;
  // A kinematic body has no btRigidBody; its colliders follow their Transforms as separate
  // kinematic objects.
  if (rb.isKinematic()) return;
  Transform& t = rb.transform();
  const vec3 bodyPos = t.position();
  const quat bodyRot = t.rotation();
  const quat toLocal = glm::inverse(bodyRot);
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  // Children go in the order of solids, because slotOf uses Bullet's child index to look up that
  // list. Whatever changes solids must also drop the body.
  for (ColliderSlot* s : b.solids) {
    vec3 p;
    quat r;
    s->collider->worldPose(p, r);
    // The child's pose in the body's space: with an unrotated body at (10, 0, 0), a collider at
    // (12, 1, 0) sits at (2, 1, 0). Scale is left out, as the shape was already created with it.
    btTransform local(toBt(glm::normalize(toLocal * r)), toBt(toLocal * (p - bodyPos)));
    b.compound->addChildShape(local, s->shape.get());
  }
  // Bullet treats a mass of zero as static, so a dynamic body gets at least a tiny one.
  const btScalar mass = std::max(rb.mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!b.solids.empty()) b.compound->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_startWorldTransform = btTransform(toBt(bodyRot), toBt(bodyPos));
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyObject);
  b.body->setUserIndex2(b.id);
  int group = kDynamic, mask = categoryMask(kDynamic);
  if (!rb.detectCollisions()) group = mask = 0;
  // Adding the body gives it the world's gravity, so applyBodySettings must come after this to
  // switch it off where needed.
  world_->addRigidBody(b.body.get(), group, mask);
  applyBodySettings(b);
  b.body->setLinearVelocity(toBt(rb.velocity_));
  b.body->setAngularVelocity(toBt(rb.angularVelocity_));
  // Marks the current pose as known, so syncTransforms does not take it for a move made by code.
  b.writtenVersion = t.version();
}

void PhysicsWorld::applyBodySettings(BodySlot& b) {
  btRigidBody* body = b.body.get();
  if (!body) return;
  Rigidbody& rb = *b.rb;
  if (rb.useGravity()) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(world_->getGravity());
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  const btScalar mass = std::max(rb.mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  // Without solids there is no volume to work from, and the inertia stays zero.
  if (!b.solids.empty()) b.compound->calculateLocalInertia(mass, inertia);
  body->setMassProps(mass, inertia);
  body->updateInertiaTensor();
  const int c = rb.constraints();
  // A factor of 0 blocks motion on that axis and 1 leaves it free; the angular factors below do
  // the same for rotation.
  body->setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1,
                                  c & FreezePositionZ ? 0 : 1));
  body->setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1,
                                   c & FreezeRotationZ ? 0 : 1));
  body->setDamping(0, 0);  // drag is ours (applied in step)
  // Wakes a sleeping body, which would otherwise not react to the new settings.
  body->activate(true);
}

void PhysicsWorld::flush() {
  // Colliders first: they tell their bodies which compounds need building.
  while (!dirtySlots_.empty()) {
    std::vector<ColliderSlot*> work;
    // Swapped out first, since building may queue more slots; those land in the fresh list and the
    // outer loop picks them up.
    work.swap(dirtySlots_);
    for (ColliderSlot* s : work)
      if (s->dirty) buildCollider(*s);
  }
  if (!dirtyBodies_.empty()) {
    std::vector<BodySlot*> work;
    work.swap(dirtyBodies_);
    for (BodySlot* b : work)
      if (b->dirty) buildBody(*b);
  }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::syncTransforms() {
  flush();
  for (size_t i = 0; i < slots_.size(); ++i) {
    ColliderSlot& s = *slots_[i];
    Transform& t = s.collider->transform();
    if (t.parent() != s.parent) {
      // Moved to another parent: it may belong to another body now, or to none.
      buildCollider(s);
      continue;
    }
    // A slot without a shape also ends here.
    if (!s.object) continue;  // compound children move with their body
    const uint64_t v = t.version();
    if (v == s.syncedVersion) continue;
    s.syncedVersion = v;
    if (t.lossyScale() != s.scale) {
      // A new size: rebuild now so this step already sees it.
      buildCollider(s);
      continue;
    }
    s.object->setWorldTransform(poseOf(*s.collider));
    if (s.isStatic) {
      // Awake for the next step so that pairs with sleeping bodies are tested again.
      world_->updateSingleAabb(s.object.get());
      if (s.object->getActivationState() == ISLAND_SLEEPING) {
        s.object->setActivationState(ACTIVE_TAG);
        wokenStatics_.push_back(&s);
      }
    }
  }
  // The rebuilds above may have queued bodies; they must exist before the loop below compares
  // poses.
  if (!dirtyBodies_.empty()) flush();
  for (auto& bp : bodies_) {
    BodySlot& b = *bp;
    if (!b.body) continue;
    Transform& t = b.rb->transform();
    if (t.version() == b.writtenVersion) continue;
    // Moved by code since our write-back: teleport.
    b.body->setWorldTransform(btTransform(toBt(t.rotation()), toBt(t.position())));
    b.body->activate(true);
    world_->updateSingleAabb(b.body.get());
    b.writtenVersion = t.version();
  }
}

void PhysicsWorld::step(float dt) {
  // Also leaves waiting forces untouched when no time passes.
  if (dt <= 0) return;
  stepping_ = true;
  syncTransforms();
  for (auto& bp : bodies_) {
    BodySlot& b = *bp;
    Rigidbody& rb = *b.rb;
    btRigidBody* body = b.body.get();
    if (!body) {
      // Forces given to a body that Bullet does not simulate are dropped, so they do not pile up
      // and fire once it turns dynamic.
      rb.force_ = rb.torque_ = vec3(0);
      continue;
    }
    if (rb.force_ != vec3(0) || rb.torque_ != vec3(0)) {
      body->applyCentralForce(toBt(rb.force_));
      body->applyTorque(toBt(rb.torque_));
      // Bullet does not move a sleeping body even when a force is applied.
      body->activate(true);
      rb.force_ = rb.torque_ = vec3(0);
    }
    // A drag of 2 with dt = 0.02 keeps 0.96 of the velocity. The clamp at 0 makes a very large
    // drag stop the body instead of reversing it.
    if (rb.drag() > 0)
      body->setLinearVelocity(body->getLinearVelocity() * std::max(0.0f, 1 - rb.drag() * dt));
    if (rb.angularDrag() > 0)
      body->setAngularVelocity(body->getAngularVelocity() *
                               std::max(0.0f, 1 - rb.angularDrag() * dt));
  }
  // Zero substeps makes Bullet advance once by exactly dt, without its own accumulator or
  // interpolation.
  world_->stepSimulation(dt, 0);
  for (ColliderSlot* s : wokenStatics_) s->object->setActivationState(ISLAND_SLEEPING);
  wokenStatics_.clear();
  // Comes before the callbacks, so they read the poses this step produced.
  writeBack();
  collectPairs();
  dispatchTriggers();
  stepping_ = false;
  if (releasePending_) {
    releasePending_ = false;
    releaseIfUnused();
  }
}

void PhysicsWorld::writeBack() {
  for (auto& bp : bodies_) {
    BodySlot& b = *bp;
    // Sleeping bodies have not moved, and skipping them leaves their Transform versions unchanged.
    if (!b.body || !b.body->isActive()) continue;
    const btTransform& w = b.body->getWorldTransform();
    Transform& t = b.rb->transform();
    t.setPositionAndRotation(toGlm(w.getOrigin()), glm::normalize(toGlm(w.getRotation())));
    // Taken after our own write, so the next sync does not mistake it for a teleport.
    b.writtenVersion = t.version();
  }
}

// Maps a Bullet object back to a collider. Plain objects ignore the child index; for a body's
// compound it picks the entry in solids, and an index outside that list gives null.
ColliderSlot* PhysicsWorld::slotOf(const btCollisionObject* obj, int childIndex) {
  if (obj->getUserIndex() == kColliderObject)
    return static_cast<ColliderSlot*>(obj->getUserPointer());
  if (obj->getUserIndex() == kBodyObject) {
    auto* b = static_cast<BodySlot*>(obj->getUserPointer());
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->solids.size())
      return b->solids[childIndex];
  }
  return nullptr;
}

// Rebuilds the list of touching trigger pairs from Bullet's contact manifolds and compares it with
// the last step's list to tell enter from stay.
void PhysicsWorld::collectPairs() {
  scratch_.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    const bool triggerA = a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const bool triggerB = b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (!triggerA && !triggerB) continue;  // contacts between solids report nothing
    const bool compound = a->getUserIndex() == kBodyObject || b->getUserIndex() == kBodyObject;
    for (int k = 0, points = m->getNumContacts(); k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // Bullet keeps contact points for shapes that are merely close, so a point counts only once
      // the gap has closed to within the slack.
      if (p.getDistance() > kTouchSlack) continue;
      ColliderSlot* sa = slotOf(a, p.m_index0);
      ColliderSlot* sb = slotOf(b, p.m_index1);
      if (!sa || !sb || sa == sb) continue;
      // The lower serial goes first, so a contact reported as (7, 3) and one reported as (3, 7)
      // become the same pair.
      if (sa->serial > sb->serial) std::swap(sa, sb);
      scratch_.push_back({sa, sb, sa->serial, sb->serial, true});
      if (!compound) break;  // one point tells all for a pair of plain objects
    }
  }
  // Ordering by serial, not by address, makes the callback order repeatable. A compound can report
  // one pair through several points, and the sort puts those side by side for unique.
  auto key = [](const Pair& p) { return std::pair(p.sa, p.sb); };
  std::sort(scratch_.begin(), scratch_.end(),
            [&](const Pair& x, const Pair& y) { return key(x) < key(y); });
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                             [&](const Pair& x, const Pair& y) { return key(x) == key(y); }),
                 scratch_.end());
  // Enter unless the pair overlapped at the last step too.
  size_t j = 0;
  // Both lists are sorted, so one walk is enough. With (1, 2) and (3, 7) before and (1, 2) and (4,
  // 5) now, (1, 2) is a stay and (4, 5) an enter.
  for (Pair& p : scratch_) {
    while (j < pairs_.size() && key(pairs_[j]) < key(p)) ++j;
    p.enter = !(j < pairs_.size() && key(pairs_[j]) == key(p));
  }
  pairs_.swap(scratch_);
}

namespace {
template <class StillOn>
void callOn(GameObject& obj, Collider& other, bool enter, const StillOn& stillOn) {
  auto& comps = obj.components();
  // Behaviours added by a callback wait for the next step.
  for (size_t i = 0, n = comps.size(); i < n; ++i) {
    // Asked before every callback, because the previous one may have removed either collider and
    // cleared the pair.
    if (!stillOn()) return;
    auto* b = dynamic_cast<Behaviour*>(comps[i].get());
    if (!b || !b->isActiveAndEnabled()) continue;
    if (enter)
      b->onTriggerEnter(other);
    else
      b->onTriggerStay(other);
  }
}
}  // namespace

// Each side of a pair hears about the other. Callbacks may add or remove components, so while this
// runs forgetPairs blanks entries instead of erasing them and the indices stay valid.
void PhysicsWorld::dispatchTriggers() {
  if (pairs_.empty()) return;
  dispatching_ = true;
  // Enters of this step first, then stays; a collider switched off by a callback drops out at
  // once (its entries are cleared), one switched on waits for the next step.
  for (int pass = 0; pass < 2; ++pass) {
    const bool enter = pass == 0;
    for (size_t i = 0; i < pairs_.size(); ++i) {
      if (pairs_[i].enter != enter) continue;
      auto live = [&, i] { return pairs_[i].a != nullptr; };
      for (int side = 0; side < 2 && live(); ++side) {
        ColliderSlot* self = side == 0 ? pairs_[i].a : pairs_[i].b;
        ColliderSlot* other = side == 0 ? pairs_[i].b : pairs_[i].a;
        GameObject& selfObj = self->collider->gameObject();
        // A contact whose side was destroyed before it came up is not reported; one side
        // destroying the other inside its callback still lets the other hear the same contact
        // (a bullet removed by what it hit must still see the hit).
        if (side == 0 && (goneThisFrame(selfObj) || goneThisFrame(other->collider->gameObject()) ||
                          self->collider->destroyPending() || other->collider->destroyPending()))
          break;
        Collider& otherCollider = *other->collider;
        callOn(selfObj, otherCollider, enter, live);
        // The pair may have been blanked by the callback, so it is checked before the slot is read
        // again.
        if (!live()) break;
        self = side == 0 ? pairs_[i].a : pairs_[i].b;
        // The body's object hears the contact as well when the collider sits on a child object;
        // the comparison keeps a shared object from being told twice.
        if (self->body && &self->body->rb->gameObject() != &selfObj)
          callOn(self->body->rb->gameObject(), otherCollider, enter, live);
      }
    }
  }
  dispatching_ = false;
  // Blank entries go before the next collectPairs, which reads the serials of this list; erasing
  // keeps it sorted.
  if (pairsHaveHoles_) {
    std::erase_if(pairs_, [](const Pair& p) { return p.a == nullptr; });
    pairsHaveHoles_ = false;
  }
}

// A forgotten pair counts as new if the two touch again, so a collider switched off and on gets
// another enter.
void PhysicsWorld::forgetPairs(ColliderSlot* s) {
  if (dispatching_) {
    for (Pair& p : pairs_)
      if (p.a == s || p.b == s) {
        p.a = p.b = nullptr;
        pairsHaveHoles_ = true;
      }
    return;
  }
  std::erase_if(pairs_, [s](const Pair& p) { return p.a == s || p.b == s; });
}

// ---------------------------------------------------------------- queries

namespace {
struct RayCallback final : btCollisionWorld::RayResultCallback {
  int layerMask = 0;
  ColliderSlot* hit = nullptr;
  btVector3 normal{0, 0, 0};

  // Filters whole objects before the exact test. A body passes here whatever its layer, since its
  // child colliders can lie on different layers.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!(proxy->m_collisionFilterMask & kQuery)) return false;
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex() == kColliderObject)
      return layerAllowed(*static_cast<ColliderSlot*>(obj->getUserPointer()), layerMask);
    return obj->getUserIndex() == kBodyObject;  // children are checked one by one
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound Bullet reports the child that was hit in this field; plain objects do not
    // need it.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* s = PhysicsWorld::slotOf(r.m_collisionObject, child);
    // Returning the old fraction leaves the ray at its current length, so a child on a masked-out
    // layer does not hide what lies behind it.
    if (!s || !layerAllowed(*s, layerMask)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = s;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  int layerMask = 0;
  const btCollisionObject* query = nullptr;
  std::vector<Collider*>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!(proxy->m_collisionFilterMask & kQuery)) return false;
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex() == kColliderObject)
      return layerAllowed(*static_cast<ColliderSlot*>(obj->getUserPointer()), layerMask);
    return obj->getUserIndex() == kBodyObject;
  }
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (p.getDistance() > kTouchSlack) return 0;
    // Bullet may pass the query sphere on either side, so the other object and its child index are
    // picked by comparison.
    const bool first = w0->getCollisionObject() != query;
    ColliderSlot* s = PhysicsWorld::slotOf(
        first ? w0->getCollisionObject() : w1->getCollisionObject(), first ? i0 : i1);
    if (s && layerAllowed(*s, layerMask)) out->push_back(s->collider);
    return 0;
  }
};
}  // namespace

// Flushes first, so newly added or changed colliders are seen. Colliders whose Transform moved
// since the last step or syncTransforms are still tested at their old pose.
std::optional<RaycastHit> PhysicsWorld::raycast(const vec3& origin, const vec3& direction,
                                                float maxDistance, int layerMask) {
  const float len = glm::length(direction);
  // The negated comparisons also catch NaN; an infinite distance is allowed.
  if (!(len > 1e-6f) || !(maxDistance > 0) || std::isnan(maxDistance)) return std::nullopt;
  flush();
  const vec3 dir = direction / len;
  // A ray ends where it leaves the bounds of everything there is (a long ray costs: a height
  // field tests every cell under it).
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  // From x = 0 along +x with bounds ending at x = 50, an infinite ray gets exit = 50 and a length
  // of 51. This also gives Bullet a finite end point.
  float exit = maxDistance;
  for (int a = 0; a < 3; ++a) {
    if (dir[a] > 0) exit = std::min(exit, (hi[a] - origin[a]) / dir[a]);
    if (dir[a] < 0) exit = std::min(exit, (lo[a] - origin[a]) / dir[a]);
  }
  if (exit < 0) return std::nullopt;  // heading away from everything
  // The extra unit keeps a surface lying right on the bounds from being missed.
  const float length = std::min(maxDistance, exit + 1.0f);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  RayCallback cb;
  cb.layerMask = layerMask;
  cb.m_collisionFilterGroup = kQuery;
  cb.m_collisionFilterMask = kAllCategories;
  world_->rayTest(from, to, cb);
  if (!cb.hit) return std::nullopt;
  RaycastHit hit;
  // The fraction refers to the shortened ray, not to maxDistance: 0.5 of a 51 unit ray is 25.5.
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(toGlm(cb.normal));
  hit.collider = cb.hit->collider;
  return hit;
}

void PhysicsWorld::overlapSphere(const vec3& center, float radius, int layerMask,
                                 std::vector<Collider*>& out) {
  out.clear();
  // Rejects negative and NaN radii; zero is allowed and is tested as a tiny sphere.
  if (!(radius >= 0)) return;
  flush();
  querySphere_->setUnscaledRadius(std::max(radius, 1e-4f));
  queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCallback cb;
  cb.layerMask = layerMask;
  cb.query = queryObject_.get();
  cb.out = &out;
  cb.m_collisionFilterGroup = kQuery;
  cb.m_collisionFilterMask = kAllCategories;
  world_->contactTest(queryObject_.get(), cb);
  // A collider appears once per contact point. Serials put the repeats next to each other for
  // unique and give creation order.
  std::sort(out.begin(), out.end(),
            [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsWorld::setGravity(const vec3& g) {
  world_->setGravity(toBt(g));
  // Bullet bodies carry their own gravity, so each is set again; those with useGravity off stay at
  // zero. This also wakes them.
  for (auto& b : bodies_) applyBodySettings(*b);
}

}  // namespace engine::physics

namespace engine {

std::optional<RaycastHit> Physics::raycast(const vec3& origin, const vec3& direction,
                                           float maxDistance, int layerMask) {
  auto* w = physics::PhysicsWorld::current();
  // Without a physics world nothing is registered, so there is nothing to hit.
  if (!w) return std::nullopt;
  return w->raycast(origin, direction, maxDistance, layerMask);
}

std::vector<Collider*> Physics::overlapSphere(const vec3& center, float radius, int layerMask) {
  std::vector<Collider*> out;
  overlapSphere(center, radius, out, layerMask);
  return out;
}

void Physics::overlapSphere(const vec3& center, float radius, std::vector<Collider*>& out,
                            int layerMask) {
  // Cleared here as well, so the caller's list does not keep old results when there is no physics
  // world.
  out.clear();
  if (auto* w = physics::PhysicsWorld::current()) w->overlapSphere(center, radius, layerMask, out);
}

vec3 Physics::gravity() { return physics::gravitySetting; }

void Physics::setGravity(const vec3& g) {
  // Stored first, so a physics world created later starts with this value.
  physics::gravitySetting = g;
  if (auto* w = physics::PhysicsWorld::current()) w->setGravity(g);
}

void Physics::syncTransforms() {
  if (auto* w = physics::PhysicsWorld::current()) w->syncTransforms();
}

}  // namespace engine
