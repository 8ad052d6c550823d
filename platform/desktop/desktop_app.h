// The program around the game: window (or offscreen surface), renderer,
// text, audio, host, the automation's trace, script and recording, and the
// frame loop on real or simulated time.
#pragma once
#include <string>
#include <vector>

#include "platform/headless/options.h"
#include "platform/headless/script.h"

namespace plat {

// Exit code: 0 after a normal end, 1 when there is no display or no GL.
int runDesktop(const Options& options, std::vector<ScriptCommand> script, const std::string& exePath,
               const std::string& builtInAssets);

}  // namespace plat
