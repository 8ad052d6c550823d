// Listens to the scene changes a screen asks for, and names the phase a tap
// asked to start, also while that phase is not in this build yet.
#pragma once
#include <string>
#include <vector>

#include "app/scenes.h"
#include "engine/director/director.h"
#include "engine/testing/test_world.h"

struct SceneRequests : eng::DirectorObserver {
    struct Request {
        std::string toClass;
        float seconds;
    };
    std::vector<Request> requests;

    SceneRequests() { eng::Director::get().setObserver(this); }
    ~SceneRequests() override { eng::Director::get().setObserver(nullptr); }
    SceneRequests(const SceneRequests&) = delete;
    SceneRequests& operator=(const SceneRequests&) = delete;

    void onReplace(const char* toClass, float seconds) override {
        if (seconds >= 0) requests.push_back({toClass ? toClass : "", seconds});
    }
    // The changes under a transition, as "class@seconds".
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        for (const Request& r : requests) out.push_back(r.toClass + "@" + std::to_string(r.seconds).substr(0, 3));
        return out;
    }

    // The phase (1..4) last asked for: by the scene it changes to, or by the
    // line logged for a phase screen that is not built yet; 0 for none.
    int phaseAsked(const eng::testing::TestWorld& w) const {
        static const char* const kClasses[] = {"HairSalon", "SpaView", "makeup_view", "DreesUp"};
        static const app::Screen kScreens[] = {app::Screen::HairSalon, app::Screen::Spa, app::Screen::Makeup,
                                               app::Screen::DressUp};
        for (auto r = requests.rbegin(); r != requests.rend(); ++r)
            for (int i = 0; i < 4; ++i)
                if (r->toClass == kClasses[i]) return i + 1;
        for (auto l = w.logs().rbegin(); l != w.logs().rend(); ++l)
            for (int i = 0; i < 4; ++i)
                if (l->find("screen " + std::to_string(int(kScreens[i])) + " ") != std::string::npos) return i + 1;
        return 0;
    }
};
