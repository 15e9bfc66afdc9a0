#pragma once
// Registers the game-flow component types, the level list and the flow's statics.
void registerFlowComponents();
