// The hit flash: its fade, the player's colour reset, which surfaces it lights, and the two
// small look components.
#include "game/enemy/HitFlash.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/enemy/ChildZeroRotation.h"
#include "game/enemy/ScoreOnDestroy.h"
#include "tests/game/enemy/LevelFixture.h"

namespace {
using level_testing::kFrame;

// Builds one unit whose parts each test a different rule of the material listing, and keeps a
// pointer to each mesh so a test can tell which surfaces were lit.
class HitFlashTest : public level_testing::LevelTest {
 protected:
  // The emission colour decides whether the flash may take a surface: black, the default, counts
  // as unlit, while a mesh that already glows is left off the list.
  engine::MeshRenderer& mesh(engine::GameObject& obj, engine::Color emission = {0, 0, 0, 1}) {
    auto& r = obj.addComponent<engine::MeshRenderer>();
    r.material()->setColor("_EmissionColor", emission);
    return r;
  }
  // Body (mesh) > [Turret (mesh) > Barrel (mesh), Glow (emissive mesh), Smoke (particles),
  // Canvas (no renderer), Late (mesh)].
  HitFlash& makeUnit(const std::string& tag = "Enemy") {
    // The whole hierarchy hangs together unborn and comes to life in one call at the end, so the
    // flash never starts on a half-built unit.
    auto& body = world.createUnborn("Body");
    body.tag = tag;
    bodyMesh = &mesh(body);
    auto& turret = world.createUnborn("Turret", &body.transform());
    turretMesh = &mesh(turret);
    auto& barrel = world.createUnborn("Barrel", &turret.transform());
    barrelMesh = &mesh(barrel);
    auto& glow = world.createUnborn("Glow", &body.transform());
    glowMesh = &mesh(glow, {0.2f, 0.8f, 1, 1});
    auto& smoke = world.createUnborn("Smoke", &body.transform());
    smokeRenderer = &smoke.addComponent<engine::ParticleSystem>();
    // Its place between Smoke and Late matters: the walk passes over Glow and Smoke but ends at
    // this object, so Late stays unlisted although it is a plain unlit mesh. Moved to the end, it
    // would no longer show that rule.
    world.createUnborn("Canvas", &body.transform());
    auto& late = world.createUnborn("Late", &body.transform());
    lateMesh = &mesh(late);
    auto& flash = body.addComponent<HitFlash>();
    world.bringToLife(body);
    return flash;
  }
  static engine::Color emissionOf(engine::Renderer& r) {
    return r.material()->getColor("_EmissionColor");
  }
  // Set by makeUnit and null before it; the world owns the components.
  engine::MeshRenderer *bodyMesh = nullptr, *turretMesh = nullptr, *barrelMesh = nullptr,
                       *glowMesh = nullptr, *lateMesh = nullptr;
  engine::ParticleSystem* smokeRenderer = nullptr;
};

// The walk goes depth first: Body, Turret, then Turret's child Barrel before Turret's sibling
// Glow.
TEST_F(HitFlashTest, ListsTheUnlitMeshesInHierarchyOrderUntilTheFirstObjectWithoutARenderer) {
  HitFlash& flash = makeUnit();
  frame();
  const auto& listed = flash.materials();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], bodyMesh->material());
  EXPECT_EQ(listed[1], turretMesh->material());
  EXPECT_EQ(listed[2], barrelMesh->material());
}

TEST_F(HitFlashTest, RootWithoutARendererListsNothing) {
  // The root is itself the first object without a renderer, so the walk ends before it reaches the
  // child's mesh.
  auto& root = world.createUnborn("Root");
  auto& child = world.createUnborn("Child", &root.transform());
  mesh(child);
  auto& flash = root.addComponent<HitFlash>();
  world.bringToLife(root);
  frame();
  EXPECT_TRUE(flash.materials().empty());
  // The strength still counts down.
  flash.emission = 1;
  frame();
  EXPECT_LT(flash.emission, 1.0f);
}

TEST_F(HitFlashTest, FlashLightsTheListedSurfacesAndEndsBlackAfterATenthOfASecond) {
  HitFlash& flash = makeUnit();
  flash.hitColor = {1, 0.5f, 0, 1};
  frame();
  flash.emission = 1;
  // Strength falls by 10 per second, so 0.05 s takes it from 1 to 0.5.
  frame(0.05f);
  // The surface colour is hitColor times 5 times the gamma value of the strength: 5 * 0.735 gives
  // about 3.68 for red, and half that for green. Alpha is scaled along with the rest.
  const float g = HitFlash::linearToGamma(0.5f);
  const engine::Color lit = emissionOf(*bodyMesh);
  EXPECT_NEAR(lit.r, 5 * g, 1e-4f);
  EXPECT_NEAR(lit.g, 2.5f * g, 1e-4f);
  EXPECT_NEAR(lit.b, 0, 1e-6f);
  EXPECT_NEAR(lit.a, 5 * g, 1e-4f);
  EXPECT_EQ(emissionOf(*barrelMesh), lit);
  // Surfaces off the list keep their look.
  EXPECT_EQ(emissionOf(*glowMesh), engine::Color(0.2f, 0.8f, 1, 1));
  EXPECT_EQ(emissionOf(*lateMesh), engine::Color(0, 0, 0, 1));

  frame(0.05f);
  EXPECT_LE(flash.emission, 0.0f);
  // At zero strength the product clears alpha too, so the surface ends at alpha 0 and not at the 1
  // it started with.
  EXPECT_EQ(emissionOf(*bodyMesh), engine::Color(0, 0, 0, 0));
  EXPECT_EQ(flash.hitColor, engine::Color(1, 0.5f, 0, 1));  // not the player: colour kept
}

// Writing to the shared material would light every unit that uses it, so the colour must go to the
// renderer's own instance.
TEST_F(HitFlashTest, FlashesTheUnitsOwnCopyNotTheMaterialItSharesWithOthers) {
  auto shared = std::make_shared<engine::Material>();
  auto& other = world.createObject("OtherTank");
  other.addComponent<engine::MeshRenderer>().setSharedMaterial(shared);
  auto& body = world.createUnborn("Tank");
  auto& renderer = body.addComponent<engine::MeshRenderer>();
  renderer.setSharedMaterial(shared);
  auto& flash = body.addComponent<HitFlash>();
  flash.hitColor = {1, 1, 1, 1};
  world.bringToLife(body);
  frame();
  flash.emission = 1;
  frame();
  EXPECT_GT(renderer.material()->getColor("_EmissionColor").r, 0.0f);
  EXPECT_EQ(shared->getColor("_EmissionColor"), engine::Color(0, 0, 0, 1));
}

// At 60 frames a second each frame takes 10/60, a sixth of the strength, so five frames leave
// about 0.167.
TEST_F(HitFlashTest, LastsSixFramesAtSixtyAndHoldsWhilePaused) {
  HitFlash& flash = makeUnit();
  flash.hitColor = {1, 1, 1, 1};
  frame();
  flash.emission = 1;
  frames(5);
  EXPECT_GT(flash.emission, 0.0f);
  engine::Time::setTimeScale(0);
  // With the time scale at 0 these frames have no scaled time to count down, so strength and glow
  // both stay where they were.
  frames(30);
  EXPECT_NEAR(flash.emission, 1 - 5 * 10 * kFrame, 1e-5f);
  EXPECT_GT(emissionOf(*bodyMesh).r, 0.0f);
  engine::Time::setTimeScale(1);
  // One frame would bring the strength to about zero; the second absorbs any rounding remainder.
  frames(2);
  EXPECT_LE(flash.emission, 0.0f);
  EXPECT_EQ(emissionOf(*bodyMesh), engine::Color(0, 0, 0, 0));
}

TEST_F(HitFlashTest, PlayerReturnsToARedFlashAfterAFlashOfAnotherColour) {
  HitFlash& flash = makeUnit("Player");
  frame();
  flash.hitColor = {0, 1, 0, 1};  // a pickup's own colour
  flash.emission = 1;
  // The strength is still about 0.83 here, so the pickup's colour must survive: the reset to red
  // waits until the flash has run out.
  frame();
  EXPECT_EQ(flash.hitColor, engine::Color(0, 1, 0, 1));
  frames(6);
  EXPECT_EQ(flash.hitColor, engine::Color(1, 0, 0, 1));
}

// Covers both branches and the clamp. Up to 0.0031308 the curve is linear, 12.92 * 0.002 =
// 0.02584; above it, 1.055 * 0.5^(1/2.4) - 0.055 = 0.735357. Negative input gives 0.
TEST(HitFlashGamma, SrgbTransferFunction) {
  EXPECT_EQ(HitFlash::linearToGamma(-1), 0.0f);
  EXPECT_EQ(HitFlash::linearToGamma(0), 0.0f);
  EXPECT_NEAR(HitFlash::linearToGamma(0.002f), 0.02584f, 1e-6f);
  EXPECT_NEAR(HitFlash::linearToGamma(0.0031308f), 0.040449936f, 1e-6f);
  EXPECT_NEAR(HitFlash::linearToGamma(0.5f), 0.735357f, 1e-5f);
  EXPECT_NEAR(HitFlash::linearToGamma(1), 1.0f, 1e-6f);
}

class LookComponentsTest : public level_testing::LevelTest {};

TEST_F(LookComponentsTest, ChildZeroRotationHoldsItsWorldRotationWhateverTheParentDoes) {
  auto& parent = world.createObject("Parent");
  auto& child = world.createUnborn("Bar", &parent.transform());
  // Set before the component comes to life and while the parent is still unturned, so this is the
  // rotation it has to hold.
  child.transform().setRotation(engine::math::euler(10, 0, 0));
  child.addComponent<ChildZeroRotation>();
  world.bringToLife(child);
  frame();
  parent.transform().rotate({0, 90, 30});
  frame();
  EXPECT_NEAR(engine::math::angle(child.transform().rotation(), engine::math::euler(10, 0, 0)), 0,
              1e-3f);
}

TEST_F(LookComponentsTest, ScoreTextFadesOutAndStaysInvisible) {
  auto& popup = world.createUnborn("Popup");
  auto& text = popup.addComponent<engine::TextMesh>();
  text.color = {1, 0.9f, 0.2f, 1};
  popup.addComponent<ScoreOnDestroy>().fadeSpeed = 2;
  world.bringToLife(popup);
  // A fadeSpeed of 2 takes 0.2 of alpha in 0.1 s, and the other channels are untouched.
  frame(0.1f);
  EXPECT_NEAR(text.color.a, 0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(text.color.g, 0.9f);
  // Four of these frames use up the remaining 0.8; the fifth, and the five after it, check that
  // alpha stops at 0 instead of going negative.
  frames(5, 0.1f);
  EXPECT_NEAR(text.color.a, 0.0f, 1e-5f);
  frames(5, 0.1f);
  EXPECT_EQ(text.color.a, 0.0f);
}

}  // namespace
