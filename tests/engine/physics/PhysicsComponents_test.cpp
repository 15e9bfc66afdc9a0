// Physics components as scene files describe them, through the scene loader.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

// Builds objects from scene JSON and checks that the physics components come out with the values
// written there and work in ray casts. The constructor registers the component types, which has to
// happen before a load because the JSON refers to them by name. A document then goes through the
// loader, which gathers problems in a report, and the finished roots are brought to life before
// any query.
class PhysicsComponents : public ::testing::Test {
 protected:
  PhysicsComponents() { registerPhysicsComponents(); }
  // The layer hook is process-wide; other suites expect the loader's own.
  ~PhysicsComponents() override { setLayerLookup(nullptr); }
  World world;
};

TEST_F(PhysicsComponents, LoadFromSceneDataByTheirFieldNames) {
  const Json doc = Json::parse(R"({"objects": [
    {"name": "Land", "tag": "Ground", "layer": "Ground", "transform": {"position": [-20, 0, -20]},
     "components": [
       {"type": "Terrain", "resolution": 41, "size": [40, 10, 40],
        "hills": [{"center": [20, 20], "radius": 8, "height": 0.4}]},
       {"type": "TerrainCollider"}]},
    {"name": "Wreck", "layer": "Enemy", "transform": {"position": [0, 30, 0]},
     "components": [
       {"type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": true, "isKinematic": true,
        "detectCollisions": false, "constraints": 112},
       {"type": "CapsuleCollider", "radius": 0.4, "height": 3, "direction": "Z",
        "center": [0, 0.5, 0], "isTrigger": true},
       {"type": "SphereCollider", "radius": 2, "enabled": false}]},
    {"name": "Tank", "transform": {"position": [10, 0, 10]},
     "components": [{"type": "NavMeshAgent", "speed": 5, "acceleration": 12,
                     "angularSpeed": 90, "stoppingDistance": 1.5}]}
  ]})");
  LoadReport report;
  auto roots = SceneLoader::buildDocument(world, doc, "physics.scene.json", report);
  for (auto& issue : report.issues()) ADD_FAILURE() << issue.text();
  // Building the document and bringing its objects to life are separate steps; the ray casts below
  // run on live objects.
  for (GameObject* r : roots) world.bringToLife(*r);

  GameObject* land = world.find("Land");
  ASSERT_TRUE(land);
  EXPECT_EQ(land->layer, 10);
  // The hill's centre (20, 20) is measured from the terrain's corner at (-20, -20), which puts its
  // top under the world's origin. Wreck hangs on the same vertical line at y = 30, and the mask
  // keeps it out of this cast.
  auto ground = Physics::raycast(vec3(0, 50, 0), vec3(0, -1, 0), Physics::kInfinity,
                                 LayerMask::getMask({"Ground"}));
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->collider->tag(), "Ground");
  EXPECT_NEAR(ground->point.y, 4, 1e-3);  // the hill's top: 0.4 of 10

  GameObject* wreck = world.find("Wreck");
  ASSERT_TRUE(wreck);
  EXPECT_EQ(wreck->layer, 9);
  auto* rb = wreck->getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass(), 3);
  EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(rb->detectCollisions());
  // The scene gives the constraints as the plain number 112, which must read back as the named
  // flag.
  EXPECT_EQ(rb->constraints(), FreezeRotation);
  auto* capsule = wreck->getComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->direction(), CapsuleDirection::Z);
  EXPECT_TRUE(capsule->isTrigger());
  EXPECT_EQ(capsule->center(), vec3(0, 0.5f, 0));
  EXPECT_FALSE(wreck->getComponent<SphereCollider>()->enabled());
  // Collision detection off: rays pass through it; on, its capsule alone is hit.
  EXPECT_FALSE(Physics::raycast(vec3(0, 30.5f, -10), vec3(0, 0, 1), 20));
  rb->setDetectCollisions(true);
  // The ray runs at y = 30.5, through the capsule's centre, which sits 0.5 above the object.
  // Height 3 along Z puts the near tip at z = -1.5, hence a distance of 8.5. The disabled sphere
  // of radius 2 would have been met sooner, at about 8.06.
  auto hit = Physics::raycast(vec3(0, 30.5f, -10), vec3(0, 0, 1), 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 10 - 1.5f, 1e-3);

  auto* agent = world.find("Tank")->getComponent<NavMeshAgent>();
  EXPECT_FLOAT_EQ(agent->speed, 5);
  EXPECT_FLOAT_EQ(agent->stoppingDistance, 1.5f);
}

TEST_F(PhysicsComponents, UnknownLayerNamesAreLoadErrors) {
  const Json doc = Json::parse(R"({"objects": [{"name": "X", "layer": "Nowhere"}]})");
  LoadReport report;
  // A layer name that does not resolve must end up in the report, with the offending name in the
  // message.
  SceneLoader::buildDocument(world, doc, "bad.scene.json", report);
  EXPECT_TRUE(report.mentions("Nowhere"));
}

}  // namespace
}  // namespace engine
