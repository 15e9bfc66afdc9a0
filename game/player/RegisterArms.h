#pragma once

// Registers the helicopter's missiles, special, shield, aura, action buttons, counters and
// pickups, the homing missile and the screen fade.
void registerArmsComponents();
