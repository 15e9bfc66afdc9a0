#pragma once
// Adds the turret, rotation-part and ground-vehicle component types to the registry.
void registerEnemiesComponents();
