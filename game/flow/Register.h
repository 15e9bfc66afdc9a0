#pragma once
// Registers the game-flow component types, data assets and statics with the engine.
void registerFlowComponents();
