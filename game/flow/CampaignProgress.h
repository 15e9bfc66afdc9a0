#pragma once
// What the named-scene campaign keeps under the common salt: the four maps' completion flags
// ("map1beat" ... "map4beat") and their scores ("Heli" ... "Heli4"), and where its screens lead.
#include <string>
#include <string_view>

namespace campaign {

constexpr int kMaps = 4;
// Scores above this are not scores this game can reach: such an entry was damaged or written
// by something else, and reads as the default like any other unreadable value.
constexpr int kMaxScore = 999999999;

// The map played in a scene ("Heli" is map 1 ... "Heli4" map 4), 0 for any other scene.
int mapOfScene(std::string_view sceneName);
// "map1beat" ... "map4beat".
std::string flagKey(int map);
// The scene of a map, which is also the key of its score: "Heli", "Heli2", "Heli3", "Heli4".
std::string sceneOfMap(int map);

// Reads under the pair in force. A flag other than 0 or 1, a negative or oversized score and a
// value that is not a number all read as the default.
int readFlag(int map, int missingValue);
int readScore(int map, int missingValue);
// Write under the common salt whatever pair is in force, then flush, so a map's result
// survives the process ending right after.
void storeFlag(int map, int value);
void storeScore(int map, int value);

// The way out of the campaign's end screens: "Ending" once map 4 is beaten, otherwise "Main".
std::string exitScene(int map4Missing);

// Scene loads of the campaign, all asynchronous. A name missing from the build list is logged
// once by the scene manager and the map selection loads instead, so the game never stops.
void loadScene(std::string_view name);
void loadSceneOrMain(std::string_view name);
void reloadActiveScene();
std::string activeSceneName();

}  // namespace campaign
