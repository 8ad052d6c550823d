// The headless test world with the game's shared state put back to its start
// values and a recording host installed.
#pragma once
#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/host.h"
#include "engine/scene/render_texture.h"
#include "engine/testing/test_world.h"
#include "screens/share_gate.h"

struct GameWorld : eng::testing::TestWorld {
    app::RecordingHost* host;
    explicit GameWorld(const std::string& deviceLanguage = "en") {
        app::resetGlobals();
        app::resetEntries();
        auto h = std::make_unique<app::RecordingHost>(deviceLanguage);
        host = h.get();
        app::installHost(std::move(h));
        // On the manual clock a shared picture is answered on the next frame.
        eng::PendingFile::setWaitWhenPolled(true);
        share_gate::setSwitchedOffForRun(false);
    }
    ~GameWorld() {
        share_gate::setSwitchedOffForRun(false);
        app::installHost(nullptr);
        app::resetGlobals();
    }
    // Names of the host calls so far, with their argument after a colon.
    std::vector<std::string> hostCalls() const {
        std::vector<std::string> out;
        for (auto& c : host->calls()) out.push_back(c.arg ? c.name + ":" + *c.arg : c.name);
        return out;
    }
};
