#pragma once
#include <string>

namespace Karvo::App {

/// The data folder: the given one, else $XDG_DATA_HOME/karvo, else ~/.local/share/karvo.
std::string ResolveDataDir(const std::string& requested);
/// Creates `dataDir` when missing; empty when it is a usable folder, else the reason it is not.
std::string PrepareDataDir(const std::string& dataDir);
/// The content folder: "content" beside the executable when present, else the source tree's.
std::string ResolveContentDir(const char* argv0);
/// The UI font: the packaged DejaVu Sans Bold, else DejaVu Sans; empty when neither exists.
std::string ResolveFontPath();

} // namespace Karvo::App
