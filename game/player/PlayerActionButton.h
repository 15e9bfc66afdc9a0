#pragma once
// One of the HUD's three action buttons (missiles, special, shield). It fires its weapon on
// press, decides every frame whether it and the joystick are usable and whether it is
// interactable, and at a count of 0 shows its ad panel, whose refill timer grants free
// ammunition when full. The timer's fill is stored across deaths and restarts.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

class PlayerMissiles;
class PlayerSuperRocket;
class PlayerSheild;

class PlayerActionButton : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
  ENGINE_COMPONENT(PlayerActionButton)

  // What a full refill timer grants.
  static constexpr int kMissileGrant = 12;
  static constexpr int kSpecialGrant = 1;
  static constexpr int kSheildGrant = 1;

  bool isMissiles = false;
  bool isSuperRocket = false;
  bool isShield = false;
  // Raised by the helicopter before its first frame, and when it is destroyed.
  engine::Event onHeliSpawn;
  engine::Event onHeliDead;
  engine::Ref<engine::Button> currentButton;
  engine::Ref<engine::GameObject> icon;
  engine::Ref<engine::GameObject> count;
  engine::Ref<engine::GameObject> ad;
  engine::Ref<engine::Image> adTimer;
  engine::Ref<engine::Button> adTrigger;
  // Fill units per second: a refill takes 10 seconds.
  float buttonReactivationTime = 0.1f;

  void describe(engine::Fields& f) override;
  static void operations(engine::Operations<PlayerActionButton>& ops);

  void onEnable() override;
  void onDisable() override;
  void update() override { CheckButtonState(); }

  void Init();
  void Save();
  void Load();
  void CheckButtonState();

  void onPointerDown(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;

  // The stored key of the button's kind; empty for a button without one.
  std::string_view fillKey() const;

 private:
  bool helicopterLive() const;
  // Presses count only with a helicopter and a usable joystick.
  bool acceptsInput() const;

  engine::Ref<engine::Image> currentButtonImage;
  engine::Ref<PlayerMissiles> pm;
  engine::Ref<PlayerSuperRocket> psr;
  engine::Ref<PlayerSheild> ps;
};
