#pragma once
#include "app/command_line.h"

namespace Karvo::App {

/// Wires the desktop platform, the engine and the game, and runs the loop. Returns the exit code.
int RunGame(const Options& options, const char* argv0);

} // namespace Karvo::App
