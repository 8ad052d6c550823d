// moonpetal-glow: the game in a window, or headless for automation
// (--script timed input, --trace events, screenshots and scene dumps).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/desktop/desktop_app.h"
#include "platform/headless/options.h"
#include "platform/headless/script.h"

#ifndef MPG_ASSETS_DIR
#define MPG_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    plat::Options options;
    std::string error;
    if (!plat::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "moonpetal-glow: %s\n%s", error.c_str(), plat::usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(plat::usageText(), stdout);
        return 0;
    }
    std::vector<plat::ScriptCommand> script;
    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "script:0: cannot read %s\n", options.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = plat::parseScript(text.str());
        if (auto* e = std::get_if<plat::ScriptError>(&parsed)) {
            std::fprintf(stderr, "%s\n", plat::formatScriptError(*e).c_str());
            return 2;
        }
        script = std::get<std::vector<plat::ScriptCommand>>(std::move(parsed));
    }
    return plat::runDesktop(options, std::move(script), argc > 0 ? argv[0] : "", MPG_ASSETS_DIR);
}
