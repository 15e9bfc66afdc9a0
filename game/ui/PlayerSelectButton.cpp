/*
 * Enabling a page builds its preview and disabling it destroys that preview, while Updated alone
 * changes the current helicopter here. GameManager::currentPlayer is the shared state from which
 * both marks are derived, so ShowChoice has to follow every change to it.
 */
#include "game/ui/PlayerSelectButton.h"

#include "engine/storage/EncryptedPrefs.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"

void PlayerSelectButton::describe(engine::Fields& f) {
  f("playerSelectionSO", playerSelectionSO);
  f("playerPreviewParent", playerPreviewParent, engine::Required{});
  f("playerIndex", playerIndex);
  f("loadedPreview", loadedPreview);
  f("selectedMark", selectedMark);
  f("chooseHint", chooseHint);
}

void PlayerSelectButton::operations(engine::Operations<PlayerSelectButton>& ops) {
  ops("Updated", &PlayerSelectButton::Updated);
}

void PlayerSelectButton::onEnable() {
  // An index outside the list, or an empty entry in it, gives a page without a preview; its marks
  // are still set.
  if (playerSelectionSO && playerIndex >= 0 &&
      playerIndex < static_cast<int>(playerSelectionSO->PlayerDummyPrefabs.size())) {
    if (const engine::GameObject* preview =
            playerSelectionSO->PlayerDummyPrefabs[playerIndex].get())
      loadedPreview = &engine::instantiate(*preview, playerPreviewParent.get());
  }
  // Showing a page only shows it: a player leafing through the helicopters and going back
  // keeps the one chosen before.
  ShowChoice();
}

// Without this, each reopening of the page would add another model under the preview parent.
void PlayerSelectButton::onDisable() {
  if (loadedPreview) engine::destroy(*loadedPreview);
}

bool PlayerSelectButton::isChosen() const { return GameManager::currentPlayer == playerIndex; }

void PlayerSelectButton::Updated() {
  if (auto* button = gameObject().getComponentInChildren<engine::Button>(true))
    button->interactable = true;
  // Must come before ShowChoice, which compares against it. The stored copy is written at the same
  // time so the two agree.
  GameManager::currentPlayer = playerIndex;
  engine::EncryptedPrefs::setInt("CurrentPlayer", playerIndex);
  ShowChoice();
}

// Refreshes this page's marks only; other pages set theirs when they are next enabled.
void PlayerSelectButton::ShowChoice() {
  if (selectedMark) selectedMark->setActive(isChosen());
  if (chooseHint) chooseHint->setActive(!isChosen());
}
