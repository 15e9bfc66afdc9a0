#pragma once
// Registers the helicopter's components, its weapons, shield and aura, the joystick, the
// action buttons and counters, the helicopter list and the player's statics.
void registerPlayerComponents();
