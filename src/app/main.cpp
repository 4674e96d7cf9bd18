// The relvano program: parses the command line and runs the game in a window, headless, as a
// scenario script or as a content check. Exit status: 0 fine, 1 a script's expectation failed,
// 2 bad input (options, script, content), 3 an unexpected internal error.
#include "app/AppHost.h"
#include "app/ScenarioRunner.h"
#include "engine/Platform.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace relvano::app;
    try {
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        const ParsedCommandLine parsed = parseCommandLine(args);
        if (!parsed.ok()) {
            std::cerr << "relvano: " << parsed.error << '\n' << usageText();
            return kExitBadInput;
        }
        const Options& options = parsed.options;
        if (options.help) {
            std::cout << usageText();
            return kExitOk;
        }
        if (options.version) {
            std::cout << "relvano " << eng::Platform::version() << '\n';
            return kExitOk;
        }

        const auto content = chooseContentDir(options, argc > 0 ? argv[0] : nullptr, std::cerr);
        if (!content) return kExitBadInput;
        if (options.checkData) return runCheckData(*content, std::cout, std::cerr);

#ifdef RELVANO_HAS_SDL
        if (!options.headless) return runWindowed(options, *content, windowDataDir(options));
#else
        if (!options.headless)
            std::cerr << "relvano: this build has no window (it was built without SDL); running headless\n";
#endif
        if (options.screenshot)
            std::cerr << "relvano: warning: screenshots need the window build (the SDL offscreen driver); "
                         "--screenshot is ignored in a headless run\n";

        installStopHandlers();
        return runHeadless(options, *content, std::cout, std::cerr, std::cin);
    } catch (const std::exception& e) {
        std::cerr << "relvano: internal error: " << e.what() << '\n';
        return 3;
    }
}
