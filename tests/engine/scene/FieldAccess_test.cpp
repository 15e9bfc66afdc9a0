/*
 * Checks reading and writing component fields through dotted paths such as "waves.0.count". A path
 * starts at a field the component describes, then steps into vector parts, list indices or struct
 * fields. Values travel as JSON in the same shapes scene files use. A failed call returns an empty
 * or false result and puts the reason in the error string. The last test covers the reverse
 * direction for a whole component, componentToJson.
 */
#include "engine/scene/FieldAccess.h"

#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "engine/scene/JsonFields.h"

namespace scenetest {
namespace {

// Gives every test a Probe with known values, so that the expected results in the tables can be
// read off SetUp.
class FieldAccessTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    obj_ = &world_->createObject("Thing");
    probe_ = &obj_->addComponent<Probe>();
    probe_->speed = 2.5f;
    probe_->v3 = {1, 2, 3};
    probe_->tint = Color(1, 0.5f, 0.25f, 1);
    probe_->rot = math::euler(0, 90, 0);
    probe_->terrain = Terrain::Desert;
    probe_->weights = {0.5f, 1.5f};
    probe_->waves = {Wave{4, 2, Ref<GameObject>(obj_)}};
    probe_->target = Ref<GameObject>(obj_);
  }
  // Records a failure with its path and returns a null Json, so a loop over many paths carries on
  // after one bad case.
  Json get(const std::string& path) {
    std::string error;
    auto v = FieldAccess::get(*probe_, path, error);
    EXPECT_TRUE(v) << path << ": " << error;
    return v ? *v : Json();
  }
  GameObject* obj_ = nullptr;
  Probe* probe_ = nullptr;
};

TEST_F(FieldAccessTest, ReadsFieldsAndTheirParts) {
  // Enums read as their names, rotations as Euler degrees, unset references as null, and set ones
  // as a path from the scene root.
  const std::pair<const char*, Json> cases[] = {
      {"speed", 2.5},
      {"v3", Json::array({1, 2, 3})},
      {"v3.y", 2},
      {"tint.g", 0.5},
      {"tint", Json::array({1, 0.5, 0.25, 1})},
      {"rot.y", 90},
      {"terrain", "Desert"},
      {"weights.length", 2},
      {"weights.1", 1.5},
      {"waves.0.count", 2},
      {"waves.0", Json({{"speed", 4}, {"count", 2}, {"target", {{"ref", "/Thing"}}}})},
      {"wave.target", nullptr},
      {"target", Json({{"ref", "/Thing"}})},
  };
  for (auto& [path, want] : cases) {
    Json got = get(path);
    // Numbers get a tolerance, because rot.y comes back from a quaternion and need not be exactly
    // 90. Everything else must match exactly.
    if (want.is_number())
      EXPECT_NEAR(got.get<double>(), want.get<double>(), 1e-4) << path;
    else
      EXPECT_EQ(got, want) << path;
  }
  // On a vector, length is the magnitude, sqrt(1 + 4 + 9), while on a list it is the number of
  // elements.
  EXPECT_NEAR(get("v3.length").get<double>(), std::sqrt(14.0), 1e-5);
}

TEST_F(FieldAccessTest, WritesFieldsAndTheirParts) {
  GameObject& other = world_->createObject("Other");
  // The field named other refers to a Probe, so the object that "/Other" names must carry one.
  other.addComponent<Probe>();
  const std::pair<const char*, Json> cases[] = {
      {"speed", 7},          {"v3.z", -4},        {"tint.a", 0.5},
      {"rot.y", 45},         {"terrain", "Snow"}, {"weights.0", 9},
      {"waves.0.speed", 11}, {"label", "hi"},     {"other", {{"ref", "/Other"}}},
      {"target", nullptr}};
  for (auto& [path, value] : cases) {
    std::string error;
    EXPECT_TRUE(FieldAccess::set(*probe_, path, value, error)) << path << ": " << error;
  }
  EXPECT_FLOAT_EQ(probe_->speed, 7);
  // Writing z alone leaves x and y as SetUp put them.
  EXPECT_EQ(probe_->v3, vec3(1, 2, -4));
  EXPECT_FLOAT_EQ(probe_->tint.a, 0.5f);
  EXPECT_FLOAT_EQ(probe_->tint.r, 1);
  // Setting rot.y goes through Euler angles and back into the quaternion, so it is compared as an
  // angle with a tolerance.
  EXPECT_NEAR(math::eulerAngles(probe_->rot).y, 45, 1e-3);
  EXPECT_EQ(probe_->terrain, Terrain::Snow);
  EXPECT_FLOAT_EQ(probe_->weights[0], 9);
  EXPECT_FLOAT_EQ(probe_->waves[0].speed, 11);
  EXPECT_EQ(probe_->label, "hi");
  // The JSON named an object; the field's type turned that into the component on it.
  EXPECT_EQ(probe_->other.get(), other.getComponent<Probe>());
  // Writing null clears a reference.
  EXPECT_FALSE(probe_->target.isSet());
}

TEST_F(FieldAccessTest, RefusesWhatIsNotThere) {
  // The messages are compared whole. The list has two elements, so index 9 is refused and not
  // clamped.
  const std::pair<const char*, const char*> getCases[] = {
      {"nope", "no field \"nope\""},
      {"v3.q", "v3 has no part \"q\""},
      {"speed.x", "speed has no part \"x\""},
      {"weights.9", "index 9 is past the end (length 2)"},
      {"weights.first", "a list takes an index or length, not \"first\""},
      {"waves.0.nope", "no field \"nope\""},
  };
  for (auto& [path, why] : getCases) {
    std::string error;
    EXPECT_FALSE(FieldAccess::get(*probe_, path, error)) << path;
    EXPECT_EQ(error, why) << path;
  }
  const std::tuple<const char*, Json, const char*> setCases[] = {
      {"speed", "fast", "expected a number, found a string"},
      {"weights.length", 3, "the length of a list cannot be set"},
      {"v3.x", true, "expected a number"},
      {"other", {{"ref", "/Nowhere"}}, "no object at \"/Nowhere\""},
  };
  for (auto& [path, value, why] : setCases) {
    std::string error;
    EXPECT_FALSE(FieldAccess::set(*probe_, path, value, error)) << path;
    EXPECT_EQ(error, why) << path;
  }
  // The refused write of "fast" left the value from SetUp in place.
  EXPECT_FLOAT_EQ(probe_->speed, 2.5f);
}

TEST_F(FieldAccessTest, StaticsThroughADescribeFunction) {
  // Static, so that the lambda below can use them without capturing.
  static int score = 10;
  static float volume = 0.5f;
  Describe statics = [](Fields& f) {
    f("score", score);
    f("volume", volume);
  };
  std::string error;
  EXPECT_EQ(*FieldAccess::get(statics, "score", error), 10);
  EXPECT_TRUE(FieldAccess::set(statics, "score", 250000, error)) << error;
  EXPECT_EQ(score, 250000);
  EXPECT_FALSE(FieldAccess::set(statics, "volume", "loud", error));
  EXPECT_FLOAT_EQ(volume, 0.5f);
}

TEST(JsonFieldWriter, WritesFloatsShortAndDumpsComponents) {
  // Printed as a float, not widened: 0.1f as a double would read 0.10000000149011612.
  EXPECT_EQ(floatToJson(0.1f).dump(), "0.1");
  EXPECT_EQ(floatToJson(3.0f).dump(), "3");
  EXPECT_EQ(floatToJson(1e-7f).dump(), "1e-07");
  // JSON has no NaN, so it is written as null.
  EXPECT_TRUE(floatToJson(std::nanf("")).is_null());
  World world;
  GameObject& o = world.createObject("Root");
  GameObject& child = world.createObject("Child", &o.transform());
  auto& p = child.addComponent<Probe>();
  p.other = Ref<Probe>(&p);
  p.setEnabled(false);
  Json j = componentToJson(p);
  // A reference to a component carries its type next to the object path, so it can be resolved
  // again even where the object holds several components.
  EXPECT_EQ(j["other"], Json({{"ref", "/Root/Child"}, {"component", "Probe"}}));
  EXPECT_EQ(j["enabled"], false);
  EXPECT_EQ(j["terrain"], "Grass");
  EXPECT_EQ(j["sound"], nullptr);
  EXPECT_EQ(j["v2"], Json::array({0, 0}));
}

}  // namespace
}  // namespace scenetest
