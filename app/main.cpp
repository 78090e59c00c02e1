/*
 * Parses the command line and picks one way to run: a bad line prints its error and returns 2,
 * help and the events report finish without starting the game, and otherwise the game's own exit
 * code is returned.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/app_paths.h"
#include "app/command_line.h"
#include "app/events_report.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Karvo::App::ParseResult parsed = Karvo::App::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::cerr << "karvo: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Karvo::App::HelpText();
        return 0;
    }
    if (parsed.options.events) {
        return Karvo::App::EventsReport::Print(Karvo::App::ResolveDataDir(parsed.options.dataDir), *parsed.options.events,
                                               std::cout);
    }
    return Karvo::App::RunGame(parsed.options, argv[0]);
}
