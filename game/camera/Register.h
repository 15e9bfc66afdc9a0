#pragma once
// Registers the level rig's, cameras' and screen effects' component types.
void registerCameraComponents();
