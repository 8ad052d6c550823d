// The make-up table opened in the headless world. Every picture the tests
// lean on exists: the game's own where the assets have it, otherwise a plain
// stand-in of a believable size, so taps land and picture changes can be read.
#pragma once
#include <filesystem>
#include <string>

#include "app/globals.h"
#include "phases/makeup/makeup_view.h"
#include "tests/support/game_world.h"

namespace makeup_test {

inline void pictureOrStandIn(GameWorld& w, const std::string& name, int width, int height) {
    if (!std::filesystem::exists(eng::testing::assetsDir() + "/" + name)) w.addPicture(name, width, height);
}

inline void addStandIns(GameWorld& w) {
    for (const MakeupRow& row : kMakeupRows) {
        pictureOrStandIn(w, row.tool, 150, 110);
        for (int k = 1; k <= 11; ++k) {
            if (k <= 10) pictureOrStandIn(w, look::numbered(row.thumb, k), 120, 120);
            pictureOrStandIn(w, look::numbered(row.face, k), 60, 40);
        }
    }
    for (int k = 1; k <= 10; ++k) pictureOrStandIn(w, look::numbered("Makeup_necklace_ (%d).png", k), 200, 100);
    for (const char* p : {"Makup_next_arrow.png", "Makup_previous_arow.png"}) pictureOrStandIn(w, p, 80, 80);
    pictureOrStandIn(w, "Makup_up_arrow.png", 90, 60);
    pictureOrStandIn(w, "Makup_powderPuff_001.png", 110, 80);
    pictureOrStandIn(w, "Makup_panel.png", 170, 760);
    pictureOrStandIn(w, "common_panel.png", 768, 150);
    pictureOrStandIn(w, "Makup_character.png", 600, 1000);
    pictureOrStandIn(w, "Makup_eye_back.png", 330, 80);
    pictureOrStandIn(w, "Makup_eye_liner.png", 330, 80);
    pictureOrStandIn(w, "Makup_Background.png", 768, 1024);
}

struct Table : ::testing::Test {
    GameWorld w;
    makeup_view* view = nullptr;

    void SetUp() override { addStandIns(w); }
    // Opens the table (the store as the test left it) and lets the hair tool come in.
    makeup_view* open(double settle = 1.5) {
        w.run(makeup_view::scene());
        view = w.byClass<makeup_view>();
        if (view && settle > 0) w.advance(settle);
        return view;
    }
    static eng::Vec2 centreOf(const eng::Node* n) {
        return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
    }
    void tapNode(const eng::Node* n) { w.tap(centreOf(n)); }
    void choose(MakeupCategory c) {
        int page = 1;
        const int pages[kMakeupCategories] = {1, 1, 2, 2, 3, 3, 4};
        page = pages[int(c)];
        while (view->toolPage < page) {
            tapNode(view->nextArrow);
            w.advance(0.4);
        }
        while (view->toolPage > page) {
            tapNode(view->previousArrow);
            w.advance(0.4);
        }
        tapNode(view->tools[int(c)]);
        w.advance(0.6);  // the panel slides in and touch comes back
    }
    // Taps item k of the category on show, turning its pages as needed, and
    // waits for the flight to land.
    void tapItem(int k, double wait = 0.7) {
        int i = int(view->currentCategory);
        int page = (k - 1) / 4;
        while (view->catalogue.shelf(i).page < page) {
            tapNode(view->downArrows[i]);
            w.advance(0.3);
        }
        while (view->catalogue.shelf(i).page > page) {
            tapNode(view->upArrows[i]);
            w.advance(0.3);
        }
        tapNode(view->thumbOf(view->currentCategory, k));
        w.advance(wait);
    }
    size_t played(const std::string& file) { return w.audio().effects(file).size(); }
};

}  // namespace makeup_test
