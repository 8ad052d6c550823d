// moonpetal-glow: the game in a window, or headless for automation
// (--script timed input, --trace events, screenshots and scene dumps).
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/desktop/desktop_app.h"
#include "platform/desktop/folders.h"
#include "platform/headless/options.h"
#include "platform/headless/script.h"

#ifndef MPG_ASSETS_DIR
#define MPG_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with an error the game handles,
    // instead of the signal ending the game mid-share.
    std::signal(SIGXFSZ, SIG_IGN);
    plat::Options options;
    std::string error;
    if (!plat::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "moonpetal-glow: %s\n%s", error.c_str(), plat::usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(plat::helpText(), stdout);
        return 0;
    }
    std::vector<plat::ScriptCommand> script;
    if (!options.script.empty()) {
        auto loaded = plat::loadScript(options.script);
        if (auto* e = std::get_if<plat::ScriptError>(&loaded)) {
            std::fprintf(stderr, "%s\n", plat::formatScriptError(*e).c_str());
            return 2;
        }
        script = std::get<std::vector<plat::ScriptCommand>>(std::move(loaded));
    }
    int code = plat::runDesktop(options, std::move(script), plat::executablePath(argc > 0 ? argv[0] : nullptr),
                                MPG_ASSETS_DIR);
    // Stopped by a signal: everything is written, so end as that signal would
    // have, and a calling shell sees the program was interrupted.
    if (code > 128 && code < 128 + 64) {
        std::signal(code - 128, SIG_DFL);
        std::raise(code - 128);
    }
    return code;
}
