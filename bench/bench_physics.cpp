// Physics step and query costs. The trigger workload runs twice: through the engine's layer
// (objects, Transforms, behaviours receiving callbacks) and through bare Bullet calls with the
// same world setup, so the cost of the layer itself shows.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kTriggers = 2000;
constexpr int kBoxes = 200;
constexpr int kFallers = 50;
const vec3 kArena{200, 20, 200};

// The motion of the moving triggers, shared by both versions so they do the same work.
struct Movers {
  // The fixed seed gives both versions the same start points and, as long as the draws keep their
  // order, the same headings later.
  std::mt19937 rng{1234};
  std::vector<vec3> pos, vel;
  int stepCount = 0;

  Movers() {
    std::uniform_real_distribution<float> x(0, kArena.x), y(0, kArena.y), z(0, kArena.z);
    for (int i = 0; i < kTriggers; ++i) {
      pos.emplace_back(x(rng), y(rng), z(rng));
      vel.push_back(randomVelocity());
    }
  }
  // Draws points in a cube until one lands inside the unit ball, so directions are spread evenly
  // instead of crowding towards the cube's corners. The lower limit of 0.1 keeps the normalisation
  // away from a zero length.
  vec3 randomVelocity() {
    std::uniform_real_distribution<float> speed(2, 8), u(-1, 1);
    vec3 d;
    do d = vec3(u(rng), u(rng), u(rng));
    while (glm::length(d) < 0.1f || glm::length(d) > 1);
    return glm::normalize(d) * speed(rng);
  }
  // New heading every 50 steps (staggered), bouncing off the arena's walls.
  void advance() {
    ++stepCount;
    for (int i = 0; i < kTriggers; ++i) {
      // With 2,000 triggers, 40 turn on each step: on step 1 those are numbers 49, 99, 149 and so
      // on.
      if ((stepCount + i) % 50 == 0) vel[i] = randomVelocity();
      vec3& p = pos[i];
      p += vel[i] * kStep;
      for (int a = 0; a < 3; ++a) {
        // Mirrors the overshoot back inside and flips that axis: -0.1 becomes 0.1, and on the far
        // side 200.1 becomes 199.9. A step covers at most 8 * 0.02 = 0.16 units, so one reflection
        // is enough.
        if (p[a] < 0) p[a] = -p[a], vel[i][a] = -vel[i][a];
        if (p[a] > kArena[a]) p[a] = 2 * kArena[a] - p[a], vel[i][a] = -vel[i][a];
      }
    }
  }
};

// Has its own generator and seed, so the boxes stand in the same places for both versions however
// many numbers the movers have drawn.
std::vector<vec3> boxPositions() {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> x(0, kArena.x), y(0, kArena.y), z(0, kArena.z);
  std::vector<vec3> out;
  for (int i = 0; i < kBoxes; ++i) out.emplace_back(x(rng), y(rng), z(rng));
  return out;
}

// Falling spheres are lifted back up in turn, so some are always falling.
bool relift(int stepCount, int i) { return (stepCount + i * 5) % 250 == 0; }
// Ten drop points to a row, 19 apart in x, with rows 40 apart in z and three heights above the
// arena. Number 23 gives x = 4 + 3 * 19 = 61, y = 20 + 5 + 2 = 27 and z = 10 + 2 * 40 = 90.
vec3 dropPoint(int i) {
  return vec3(4 + (i % 10) * 19.0f, kArena.y + 5 + (i % 3), 10 + (i / 10) * 40.0f);
}

// ---------------------------------------------------------------- through the engine

int enters = 0, stays = 0;

class Counter : public Behaviour {
  ENGINE_COMPONENT(Counter)
  void onTriggerEnter(Collider&) override { ++enters; }
  void onTriggerStay(Collider&) override { ++stays; }
};

// Moves the objects from inside the fixed step. Both lists must be filled to kTriggers and
// kFallers entries before the first frame, because fixedUpdate indexes them without a check.
class Mover : public Behaviour {
  ENGINE_COMPONENT(Mover)
  Movers motion;
  std::vector<Transform*> triggers;
  std::vector<Rigidbody*> fallers;
  void fixedUpdate() override {
    motion.advance();
    for (int i = 0; i < kTriggers; ++i) triggers[i]->setPosition(motion.pos[i]);
    // Fifty fallers at offsets of 5 steps fill the 250-step cycle exactly, so one is lifted on
    // every fifth step and each falls for 5 seconds between lifts.
    for (int i = 0; i < kFallers; ++i)
      if (relift(motion.stepCount, i)) {
        fallers[i]->transform().setPosition(dropPoint(i));
        // Without this the faller would keep the speed it had gained and start its next drop with
        // it.
        fallers[i]->setVelocity(vec3(0));
      }
  }
};

void BM_TriggerStep_Engine(benchmark::State& state) {
  World world;
  Time::setFixedDeltaTime(kStep);
  GameObject& driver = world.createObject("Driver");
  Mover& mover = driver.addComponent<Mover>();
  for (int i = 0; i < kTriggers; ++i) {
    GameObject& o = world.createObject("Trigger");
    o.transform().setPosition(mover.motion.pos[i]);
    // Kinematic, because Mover sets the position and gravity must not.
    o.addComponent<Rigidbody>().setIsKinematic(true);
    auto& s = o.addComponent<SphereCollider>();
    s.setRadius(0.5f);
    s.setIsTrigger(true);
    o.addComponent<Counter>();
    mover.triggers.push_back(&o.transform());
  }
  for (const vec3& p : boxPositions()) {
    GameObject& o = world.createObject("Box");
    o.transform().setPosition(p);
    o.addComponent<BoxCollider>().setSize(vec3(4));
  }
  GameObject& floor = world.createObject("Floor");
  // Half the slab's thickness below zero, so its top face lies at y = 0, the arena's lower wall.
  floor.transform().setPosition(vec3(kArena.x / 2, -0.5f, kArena.z / 2));
  floor.addComponent<BoxCollider>().setSize(vec3(kArena.x, 1, kArena.z));
  for (int i = 0; i < kFallers; ++i) {
    GameObject& o = world.createObject("Faller");
    o.transform().setPosition(dropPoint(i));
    auto& rb = o.addComponent<Rigidbody>();
    o.addComponent<SphereCollider>().setRadius(0.5f);
    mover.fallers.push_back(&rb);
  }
  // The frame is as long as the fixed step, which is why the per-iteration averages below can be
  // named per step.
  for (int i = 0; i < 100; ++i) world.frame(kStep);  // past the first settling
  // Drops what the warm-up frames counted, since the averages divide by the measured iterations
  // alone.
  enters = stays = 0;
  for (auto _ : state) world.frame(kStep);
  state.counters["enters/step"] = benchmark::Counter(enters, benchmark::Counter::kAvgIterations);
  state.counters["stays/step"] = benchmark::Counter(stays, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerStep_Engine)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- bare Bullet

void BM_TriggerStep_RawBullet(benchmark::State& state) {
  // The Bullet world keeps pointers to these parts without owning them, so they are declared first
  // and destroyed after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  broadphase.setVelocityPrediction(1.0f);  // as the engine sets it
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Bullet then refreshes the bounding boxes of active objects only. The triggers below therefore
  // have deactivation disabled, while the statics are put to sleep to save that work.
  world.setForceUpdateAllAabbs(false);
  // Categories as the engine uses them: triggers meet all, statics only what can report.
  enum { Static = 1, Trigger = 8, Dynamic = 16 };

  Movers motion;
  btSphereShape ball(0.5f);
  // Bullet takes half extents: 2 makes the same 4-unit box as setSize(vec3(4)) in the engine
  // version.
  btBoxShape cube(btVector3(2, 2, 2));
  btBoxShape slab(btVector3(kArena.x / 2, 0.5f, kArena.z / 2));
  cube.setMargin(0.01f);  // as the engine's boxes
  slab.setMargin(0.01f);
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btCollisionObject*> triggers;
  for (int i = 0; i < kTriggers; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&ball);
    // Contacts are still found for such an object, but they push nothing, so the fallers pass
    // through the triggers.
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o->setActivationState(DISABLE_DEACTIVATION);
    const vec3& p = motion.pos[i];
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    world.addCollisionObject(o.get(), Trigger, Static | Trigger | Dynamic);
    triggers.push_back(o.get());
    objects.push_back(std::move(o));
  }
  auto addStatic = [&](btCollisionShape* shape, const btVector3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setActivationState(ISLAND_SLEEPING);
    // A pair is considered when each side's mask holds the other's category. Static is left out of
    // this mask, so boxes are not tested against each other or the floor.
    world.addCollisionObject(o.get(), Static, Trigger | Dynamic);
    objects.push_back(std::move(o));
  };
  for (const vec3& p : boxPositions()) addStatic(&cube, btVector3(p.x, p.y, p.z));
  addStatic(&slab, btVector3(kArena.x / 2, -0.5f, kArena.z / 2));
  std::vector<std::unique_ptr<btRigidBody>> fallers;
  btVector3 inertia;
  ball.calculateLocalInertia(1, inertia);
  for (int i = 0; i < kFallers; ++i) {
    const vec3 p = dropPoint(i);
    // There is no motion state, so the body starts from m_startWorldTransform, set next.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ball, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    auto b = std::make_unique<btRigidBody>(info);
    world.addRigidBody(b.get(), Dynamic, Static | Trigger | Dynamic);
    fallers.push_back(std::move(b));
  }

  long pairs = 0;
  auto stepOnce = [&] {
    motion.advance();
    for (int i = 0; i < kTriggers; ++i) {
      const vec3& p = motion.pos[i];
      triggers[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
    }
    for (int i = 0; i < kFallers; ++i)
      if (relift(motion.stepCount, i)) {
        const vec3 p = dropPoint(i);
        fallers[i]->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        fallers[i]->setLinearVelocity(btVector3(0, 0, 0));
        // A faller that has come to rest may be asleep, and Bullet would leave it hanging at the
        // drop point.
        fallers[i]->activate(true);
      }
    // With zero substeps Bullet advances once by exactly kStep instead of dividing the time into
    // its own fixed steps.
    world.stepSimulation(kStep, 0);
    for (int m = 0, n = dispatcher.getNumManifolds(); m < n; ++m) {
      btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
      const bool trig =
          (man->getBody0()->getCollisionFlags() | man->getBody1()->getCollisionFlags()) &
          btCollisionObject::CF_NO_CONTACT_RESPONSE;
      if (!trig) continue;
      // A manifold can exist while its shapes are merely close, so a contact point must be within
      // 1e-3 to count. The break keeps a pair with several points at one count.
      for (int k = 0; k < man->getNumContacts(); ++k)
        if (man->getContactPoint(k).getDistance() <= 1e-3f) {
          ++pairs;
          break;
        }
    }
  };
  // The same warm-up length as in the engine version, so both are measured from the same stage of
  // the motion.
  for (int i = 0; i < 100; ++i) stepOnce();
  pairs = 0;
  for (auto _ : state) stepOnce();
  state.counters["pairs/step"] = benchmark::Counter(pairs, benchmark::Counter::kAvgIterations);
  // The objects are declared after the world and so are destroyed before it. They are taken out
  // first, or the world's destructor would reach freed memory.
  for (auto& b : fallers) world.removeRigidBody(b.get());
  for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_TriggerStep_RawBullet)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- terrain rays

void BM_TerrainRaycast10k(benchmark::State& state) {
  World world;
  GameObject& land = world.createObject("Land");
  // Centres the 500-unit terrain on the origin. It then covers -250 to 250, and the ray origins,
  // drawn from -240 to 240, start above it.
  land.transform().setPosition(vec3(-250, 0, -250));
  auto& terrain = land.addComponent<Terrain>();
  const int n = 257;
  std::vector<float> h(n * n);
  // Stored row by row along z. The waves keep each height between 0.5 - 0.35 = 0.15 and 0.5 + 0.35
  // = 0.85.
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      h[z * n + x] = 0.5f + 0.25f * std::sin(x * 0.07f) * std::cos(z * 0.05f) +
                     0.1f * std::sin(x * 0.31f + z * 0.17f);
  terrain.setHeights(n, vec3(500, 40, 500), std::move(h));
  land.addComponent<TerrainCollider>();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> xz(-240, 240), tilt(-0.5f, 0.5f);
  std::vector<std::pair<vec3, vec3>> rays;
  // The rays are drawn before timing starts, so the random numbers cost the measurement nothing.
  // Every fourth ray is slanted, 2,500 in all.
  for (int i = 0; i < 10000; ++i) {
    // Mostly straight down (ground checks), some slanted (aiming at the ground).
    vec3 dir = i % 4 == 0 ? vec3(tilt(rng), -1, tilt(rng)) : vec3(0, -1, 0);
    rays.emplace_back(vec3(xz(rng), 60, xz(rng)), dir);
  }
  // Sums over all batches and is averaged in the counter; using the result also keeps the queries
  // from being optimised away.
  int hits = 0;
  for (auto _ : state) {
    for (auto& [from, dir] : rays) hits += Physics::raycast(from, dir).has_value();
  }
  state.counters["hits/batch"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TerrainRaycast10k)->Unit(benchmark::kMillisecond);

}  // namespace
