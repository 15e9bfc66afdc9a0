#pragma once
#include <filesystem>

// Registers the ad service's and the game-services manager's component types.
void registerServicesComponents();

// Sets up the desktop stand-ins of the two platform SDKs from the settings file before their
// first use: the cloud account under <dataDir>/cloud/, the ramming achievement's step count
// ("gameServices.rammingSteps"), and, with offline, neither ads nor game services reachable.
void configureServiceStandIns(const std::filesystem::path& dataDir, bool offline);
