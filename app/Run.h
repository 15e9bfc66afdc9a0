#pragma once
#include "app/Options.h"

namespace app {
// The whole run after the command line: window or headless loop, scripted play, validation.
int run(const Options& options);
}  // namespace app
