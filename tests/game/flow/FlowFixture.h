#pragma once
// A gameplay scene built in code: a level manager with its panel, notices and template
// lists, a player parent and spawn point, and a helicopter template carrying what the level
// flow touches on it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/Progress.h"
#include "game/player/Heli.h"
#include "game/player/PlayerLightnings.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ToggleShooting.h"

namespace flow_testing {

// A fresh, empty device store in a folder of its own, switched to the save-slot salt as the
// menu leaves it, in a clean process state. Declared before the World so that saves on the way out
// still reach it.
class TempStore {
 public:
  TempStore() {
    engine::ProcessState::reset();
    char pattern[] = "/tmp/rotorlance-flow-XXXXXX";
    if (mkdtemp(pattern)) dir = pattern;
    engine::Prefs::closeForTests();
    engine::EncryptedPrefs::resetForTests();
    engine::setDataDir(dir);
    progress::useSaveSlotSalt();
  }
  ~TempStore() {
    engine::Prefs::closeForTests();
    engine::EncryptedPrefs::resetForTests();
    engine::setDataDir({});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  TempStore(const TempStore&) = delete;
  std::filesystem::path dir;
};

// A listener on the loopback interface stands in for the internet.
struct LoopbackInternet {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  LoopbackInternet() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 4);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    engine::Application::setReachabilityProbe("127.0.0.1", ntohs(a.sin_port));
  }
  ~LoopbackInternet() { close(fd); }
};

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heliTemplate->addComponent<Heli>();
    heliTemplate->addComponent<ToggleShooting>();
    heliTemplate->addComponent<PlayerLightnings>().setEnabled(false);
    heliTemplate->addComponent<PlayerMovement>();
    players->PlayerPrefabs = {engine::Ref<engine::GameObject>(heliTemplate.get())};
    players->PlayerDummyPrefabs = {engine::Ref<engine::GameObject>(heliTemplate.get())};

    auto& gmObject = world.createUnborn("GameManager");
    gm = &gmObject.addComponent<GameManager>();
    gm->PlayerSelectionSO = players;
    gm->playerParent = &world.createObject("PlayerParent").transform();
    auto& spawn = world.createObject("PlayerSpawn");
    spawn.transform().setPosition({3, 20, -4});
    gm->playerSpawn = &spawn.transform();
    for (const char* name : {"BossWarning", "RespawnNotice", "LifeRewardNotice"}) {
      auto& notice = world.createObject(name);
      notice.setActive(false);
      gm->notifications.emplace_back(&notice);
    }
    auto& panel = world.createObject("GetLifeUI");
    panel.setActive(false);
    gm->getLifeUI = &panel;
    auto& endStats = world.createObject("EndStats");
    endStats.setActive(false);
    gm->EndStats = &endStats;
    world.bringToLife(gmObject);
  }

  bool noticeShown(int index) const { return gm->notifications[index]->activeSelf(); }
  PlayerLightnings& aura() const { return *Heli::i->gameObject().getComponent<PlayerLightnings>(); }
  void frame() { world.frame(1.0f / 60); }
  void seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += 1.0f / 60) frame();
  }

  TempStore store;
  // The level run asks for the network every frame; tests never depend on the machine's own.
  LoopbackInternet internet;
  engine::World world;
  std::unique_ptr<engine::GameObject> heliTemplate = engine::World::createTemplate("TestHeli");
  std::shared_ptr<PlayerSelectionSO> players = std::make_shared<PlayerSelectionSO>();
  GameManager* gm = nullptr;
};

}  // namespace flow_testing
