#pragma once

// Registers the ad service's and the game-services manager's component types.
void registerServicesComponents();
