// rotorlance: the game, its headless runner, scripted play and the data validator.
#include <iostream>
#include <string_view>

#include "app/Options.h"
#include "app/Run.h"

#if __has_include("app/PrefsCommand.h")
#include "app/PrefsCommand.h"
#define ROTORLANCE_HAS_PREFS 1
#endif

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "prefs") {
#ifdef ROTORLANCE_HAS_PREFS
    return runPrefsCommand(argc, argv);
#else
    std::cerr << "rotorlance prefs: not available in this build\n";
    return 2;
#endif
  }
  app::Options options;
  if (auto status = app::parseOptions(argc, argv, options)) return *status;
  return app::run(options);
}
