/*
 * Chooses the page in a first pass over the children and switches pages in a second, leaving
 * children without a PlayerSelectButton untouched.
 */
#include "game/ui/ChosenHeliPage.h"

#include "game/flow/GameManager.h"
#include "game/ui/PlayerSelectButton.h"

void ChosenHeliPage::onEnable() {
  engine::Transform* shown = nullptr;
  engine::Transform* first = nullptr;
  for (engine::Transform* child : transform().children()) {
    auto* page = child->gameObject().getComponent<PlayerSelectButton>();
    if (!page) continue;
    if (!first) first = child;
    if (!shown && page->playerIndex == GameManager::currentPlayer) shown = child;
  }
  // With pages 0, 1 and 2 and a current player of 5, page 0 is shown. With no pages at all, shown
  // stays null.
  if (!shown) shown = first;
  // Hidden first, so only the page shown builds its preview.
  for (engine::Transform* child : transform().children())
    if (child != shown && child->gameObject().getComponent<PlayerSelectButton>())
      child->gameObject().setActive(false);
  if (shown) shown->gameObject().setActive(true);
}
