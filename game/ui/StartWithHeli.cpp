/*
 * Activates the child whose position equals the current helicopter's index and hides the others;
 * an index matching no child hides them all.
 */
#include "game/ui/StartWithHeli.h"

#include "game/flow/GameManager.h"

void StartWithHeli::start() { ShowCurrent(); }

// An enable before start is skipped, as start shows the helicopter itself; later ones pick up a
// changed choice.
void StartWithHeli::onEnable() {
  if (started()) ShowCurrent();
}

void StartWithHeli::ShowCurrent() {
  for (int i = 0; i < transform().childCount(); ++i)
    transform().child(i)->gameObject().setActive(i == GameManager::currentPlayer);
}
