#pragma once
// `rotorlance prefs list|get KEY|set KEY VALUE [--salt save-slot|common] [--type int|float]
// [--plain] [--data-dir DIR]`: reads and writes the stored progress through the game's own
// store, for players and maintainers who need to inspect or repair a save.
#include <iostream>

// `argv` is the executable's whole command line, argv[1] being "prefs". Exit status: 0 done,
// 1 `get` found no such entry (nothing printed), 2 bad usage, bad value or failed save.
int runPrefsCommand(int argc, char** argv, std::ostream& out = std::cout,
                    std::ostream& err = std::cerr);
