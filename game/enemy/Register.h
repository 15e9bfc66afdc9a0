#pragma once
// Registers the enemy units', their parts' and the kill-chain combo's component types.
void registerEnemyComponents();
