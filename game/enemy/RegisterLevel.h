#pragma once
// Adds the level rig, camera, shake, enemy-missile and enemy-unit component types to the
// registry.
void registerLevelComponents();
