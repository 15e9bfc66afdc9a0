// The game's registration as the executable runs it: every component that the shipped scene
// files and templates name is registered exactly once, and a class's statics are declared in
// one place so none hides another's.
#include "game/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/FieldAccess.h"
#include "engine/scene/StaticFields.h"
#include "engine/ui/UiSystem.h"

namespace {

// Both tests call this so that each can run alone. When they share a process, the second call must
// not add the types again, because addType refuses one that is already there.
void registerEverything() {
  engine::registerUiComponents();
  engine::registerPhysicsComponents();
  engine::registerAudioComponents();
  engine::registerRenderComponents();
  game::registerComponents();
}

// Every "type" of a component entry anywhere in a scene or template document.
void collectTypes(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    if (auto c = node.find("components"); c != node.end() && c->is_array())
      for (const auto& comp : *c)
        if (comp.is_object() && comp.contains("type") && comp["type"].is_string())
          out.insert(comp["type"].get<std::string>());
    // Goes on into every value, the components array included, so children and objects nested
    // inside a component are searched too.
    for (const auto& [key, value] : node.items()) collectTypes(value, out);
  } else if (node.is_array()) {
    for (const auto& value : node) collectTypes(value, out);
  }
}

TEST(GameRegistry, EveryComponentNamedInTheAssetsIsRegisteredOnce) {
  registerEverything();
  std::map<std::string, int> registered;
  // Counting by name makes a double entry show as 2, where a set would hide it.
  for (const auto* type : engine::ComponentRegistry::all()) ++registered[std::string(type->name)];
  for (const auto& [name, times] : registered) EXPECT_EQ(times, 1) << name;

  std::set<std::string> named;
  namespace fs = std::filesystem;
  for (const auto& entry : fs::recursive_directory_iterator(engine::assetsRootDir())) {
    const std::string file = entry.path().string();
    if (!entry.is_regular_file() ||
        (!file.ends_with(".scene.json") && !file.ends_with(".prefab.json")))
      continue;
    std::ifstream in(entry.path());
    // The false turns parse exceptions off: broken JSON comes back as a discarded value, and the
    // assertion below can name the file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << file;
    collectTypes(doc, named);
  }
  // With no names found, the loop below would pass without checking anything.
  ASSERT_GT(named.size(), 50u) << "the walk found the shipped scenes and templates";
  for (const auto& name : named)
    EXPECT_EQ(registered.count(name), 1u) << name << " is named in assets/";
}

TEST(GameRegistry, ASecondRegistrationIsRefusedAndAClassKeepsAllItsStatics) {
  registerEverything();
  // The statics of Heli are already in place here, so even an empty second declaration throws.
  EXPECT_THROW(engine::StaticFields::add("Heli", [](engine::Fields&) {}), std::logic_error);
  const auto* heli = engine::StaticFields::find("Heli");
  ASSERT_NE(heli, nullptr);
  std::string error;
  // Both names must be readable through the one entry found, which fails if one declaration
  // replaced the other.
  EXPECT_TRUE(engine::FieldAccess::get(*heli, "i", error)) << error;
  EXPECT_TRUE(engine::FieldAccess::get(*heli, "immortal", error)) << error;

  const engine::ComponentType* gm = engine::ComponentRegistry::find("GameManager");
  ASSERT_NE(gm, nullptr);
  // Offers the registry the very type it has just returned, so the refusal can only come from its
  // being there already.
  EXPECT_THROW(engine::ComponentRegistry::addType(*gm), std::logic_error);
}

}  // namespace
