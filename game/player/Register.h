#pragma once

// Adds the player helicopter's components, its HUD controls and the shots it fires to the
// component registry.
void registerPlayerComponents();
