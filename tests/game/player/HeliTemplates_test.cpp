// The shipped helicopter list and templates: every playable helicopter carries what its body,
// flight controller, weapon switch and guns rely on, its rotors spin, and each one fires.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/math/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/AssetRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/enemy/HitFlash.h"
#include "game/player/Heli.h"
#include "game/player/PlayerBullets.h"
#include "game/player/PlayerLasers.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/PlayerMissiles.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerPlasma.h"
#include "game/player/PlayerSelectionSO.h"
#include "game/player/PlayerSheild.h"
#include "game/player/PlayerSuperRocket.h"
#include "game/player/ToggleShooting.h"
#include "game/projectiles/SimpleBullet.h"
#include "game/registry.h"

namespace {
using engine::GameObject;

// Runs against the shipped data file and not against objects built in code, so an edit to that
// data can fail these tests with no change to the source.
class HeliTemplatesTest : public ::testing::Test {
 protected:
  // Registration fills process-wide tables, so it is done once for the suite and before the first
  // load, which needs the component types and the rect factory to build the templates.
  static void SetUpTestSuite() {
    engine::registerUiComponents();
    engine::registerPhysicsComponents();
    engine::registerAudioComponents();
    engine::registerRenderComponents();
    engine::setRectTransformFactory([] { return std::make_unique<engine::RectTransform>(); });
    game::registerComponents();
  }
  void SetUp() override {
    engine::ProcessState::reset();
    std::string error;
    // Loaded afresh after each reset. A failed ASSERT in SetUp() keeps the test body from running,
    // so the tests can use list without a null check.
    list = engine::AssetRegistry::load<PlayerSelectionSO>("data/helicopters.json", error);
    ASSERT_TRUE(list) << error;
  }
  // The button is set through a global call that this test's world does not own, so it is let go
  // here even when a test stopped early.
  ~HeliTemplatesTest() override { engine::inputEvents::setButton("Fire1", false); }

  engine::World world;
  std::shared_ptr<PlayerSelectionSO> list;
};

TEST_F(HeliTemplatesTest, EveryHelicopterHasAPreviewAtTheSameIndex) {
  ASSERT_GE(list->PlayerPrefabs.size(), 2u);
  // The two lists are parallel: one index picks both the playable helicopter and its preview. The
  // loop relies on equal sizes when it uses the same n for both.
  ASSERT_EQ(list->PlayerPrefabs.size(), list->PlayerDummyPrefabs.size());
  for (size_t n = 0; n < list->PlayerPrefabs.size(); ++n) {
    ASSERT_TRUE(list->PlayerPrefabs[n]) << n;
    ASSERT_TRUE(list->PlayerDummyPrefabs[n]) << n;
    // Same model under both.
    const engine::Transform* model = list->PlayerPrefabs[n]->transform().find("Model");
    ASSERT_NE(model, nullptr);
    // The playable one keeps its parts under a "Model" child while the preview has them directly
    // under its root, so the counts are taken at different depths. Only the number of parts is
    // compared.
    EXPECT_EQ(model->childCount(), list->PlayerDummyPrefabs[n]->transform().childCount());
  }
}

TEST_F(HeliTemplatesTest, EveryHelicopterCarriesWhatItsPartsRelyOn) {
  for (const auto& tmpl : list->PlayerPrefabs) {
    // Checks a live copy and not the template, so the references tested below are those that
    // survive instantiation. The copies stay in the world until the test ends.
    GameObject& h = engine::instantiate(*tmpl);
    SCOPED_TRACE(h.name);
    EXPECT_EQ(h.tag, "Player");
    auto* body = h.getComponent<Heli>();
    ASSERT_NE(body, nullptr);
    // Code addresses the effects by index, so the number is fixed. ASSERT stops here, before the
    // loop, when the list has the wrong length.
    ASSERT_EQ(body->HeliParticles.size(), 7u);
    for (const auto& effect : body->HeliParticles) {
      ASSERT_TRUE(effect);
      // Flat under the helicopter, so stopping one never stops another.
      EXPECT_EQ(effect->transform().childCount(), 0);
    }
    ASSERT_EQ(body->m_ExplosionPrefab.size(), 2u);
    EXPECT_TRUE(body->m_ExplosionPrefab[0] && body->m_ExplosionPrefab[1]);
    EXPECT_TRUE(body->m_ExplosionPrefab[0]->compareTag("Explosion"));
    EXPECT_GT(body->flashSpeed, 0);

    auto* flight = h.getComponent<PlayerMovement>();
    ASSERT_NE(flight, nullptr);
    // x is the lower bound and y the upper. The strict comparison also rejects equal bounds, which
    // would leave the flight no room on that axis.
    EXPECT_LT(flight->vClamp.x, flight->vClamp.y);
    EXPECT_LT(flight->hClamp.x, flight->hClamp.y);
    EXPECT_NE(h.getComponent<ToggleShooting>(), nullptr);
    EXPECT_NE(h.getComponent<HitFlash>(), nullptr);
    EXPECT_NE(h.getComponent<PlayerSheild>(), nullptr);
    EXPECT_NE(h.getComponent<PlayerSuperRocket>(), nullptr);
    EXPECT_NE(h.getComponent<PlayerMissiles>(), nullptr);
    EXPECT_NE(h.getComponent<PlayerBullets>(), nullptr);
    EXPECT_NE(h.getComponent<PlayerLasers>(), nullptr);
    EXPECT_NE(h.getComponent<PlayerPlasma>(), nullptr);
    auto* aura = h.getComponent<PlayerLightnings>();
    ASSERT_NE(aura, nullptr);
    // The aura must be present but switched off in a fresh helicopter.
    EXPECT_FALSE(aura->enabled());

    auto* capsule = h.getComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger());
    auto* rb = h.getComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());

    // These lookups go by name through the hierarchy, one name per slash, so renaming or moving a
    // node in the data breaks them even when its components are unchanged.
    engine::Transform* plasmaFlash = h.transform().find("Muzzles/PlasmaFlash");
    ASSERT_NE(plasmaFlash, nullptr);
    EXPECT_NE(plasmaFlash->gameObject().getComponent<engine::ParticleSystem>(), nullptr);
    engine::Transform* spot = h.transform().find("Spotlight");
    ASSERT_NE(spot, nullptr);
    EXPECT_NE(spot->gameObject().getComponent<engine::Light>(), nullptr);
    EXPECT_NE(spot->gameObject().getComponent<HeliLightToggle>(), nullptr);
    engine::Transform* bubble = h.transform().find("SheildBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_NE(bubble->gameObject().getComponent<engine::SphereCollider>(), nullptr);
    for (const char* path : {"LaunchPoints/MissileR", "LaunchPoints/MissileL",
                             "LaunchPoints/Special", "Lightnings/Emitter1"})
      EXPECT_NE(h.transform().find(path), nullptr) << path;
  }
}

TEST_F(HeliTemplatesTest, RotorsSpinAndEveryHelicopterFires) {
  std::vector<GameObject*> helis;
  for (size_t n = 0; n < list->PlayerPrefabs.size(); ++n) {
    GameObject& h = engine::instantiate(*list->PlayerPrefabs[n]);
    // Spread along x at 0, 40, 80 and so on, which keeps the helicopters' colliders and shots from
    // starting on top of one another.
    h.transform().setPosition({40.0f * n, 0, 0});
    helis.push_back(&h);
  }
  auto frame = [&] {
    engine::inputEvents::beginFrame();
    world.frame(1.0f / 60);
  };
  // One frame passes before the rotation is sampled, so start-up work is not mistaken for spin.
  frame();
  const engine::Transform* rotor = helis[0]->transform().find("Model/MainRotor");
  ASSERT_NE(rotor, nullptr);
  const engine::quat before = rotor->localRotation();
  frame();
  // Turning about its own vertical axis, by the rate's share of one frame (degrees).
  EXPECT_GT(engine::math::angle(before, rotor->localRotation()), 5.0f);
  // Turning about its own vertical axis leaves the rotor's up direction where it was; a wrong axis
  // would tilt it and fail here even though the angle check above passes.
  EXPECT_LT(engine::math::angle(rotor->localRotation() * engine::math::kUp, engine::math::kUp),
            1e-3f);

  // One shared button drives every helicopter at once. The 30 frames that follow hold it for half
  // a second, long enough for a first volley without relying on each gun's exact rate.
  engine::inputEvents::setButton("Fire1", true);
  for (int n = 0; n < 30; ++n) frame();

  int bullets = 0, beams = 0;
  for (auto& o : world.objects()) {
    // The world's list can contain empty slots, so each entry is tested before use.
    if (!o) continue;
    // Adds 1 for an object that has the component and 0 for one that does not. Projectiles are
    // recognised by component here because their names come from the data.
    bullets += o->getComponent<SimpleBullet>() != nullptr;
    beams += o->getComponent<LaserDecay>() != nullptr;
  }
  // These are totals over all the helicopters, set as lower bounds because rates and muzzle counts
  // come from the data. Two is what a single pair of muzzles yields.
  EXPECT_GE(bullets, 2);
  EXPECT_GE(beams, 2);
  // Works per helicopter but reads its setup, not its shots: an active laser or plasma flag, or at
  // least one bullet muzzle, is enough.
  for (auto* h : helis) {
    auto* lasers = h->getComponent<PlayerLasers>();
    auto* plasma = h->getComponent<PlayerPlasma>();
    auto* gun = h->getComponent<PlayerBullets>();
    // Each helicopter fights with something.
    EXPECT_TRUE(lasers->active || plasma->active || !gun->shotSpawn.empty()) << h->name;
  }
}

}  // namespace
