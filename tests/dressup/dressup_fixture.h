// The wardrobe opened in the headless world. Every picture the tests lean on
// exists: the game's own where the assets have it, otherwise a plain stand-in
// of a believable size, so taps land and picture changes can be read.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/globals.h"
#include "phases/dressup/dress_up.h"
#include "tests/support/game_world.h"

namespace dressup_test {

inline void pictureOrStandIn(GameWorld& w, const std::string& name, int width, int height) {
    if (!std::filesystem::exists(eng::testing::assetsDir() + "/" + name)) w.addPicture(name, width, height);
}

inline void addStandIns(GameWorld& w) {
    // Worn pictures only need to exist; thumbnails and buttons are tapped.
    for (const WardrobeRow& row : kWardrobe) {
        for (int k = 1; k <= kWardrobeItems; ++k) {
            pictureOrStandIn(w, look::numbered(row.thumb, k), 120, 120);
            pictureOrStandIn(w, look::numbered(row.worn, k), 20, 20);
        }
        pictureOrStandIn(w, row.atBuild, 20, 20);
        if (row.bare) pictureOrStandIn(w, row.bare, 20, 20);
    }
    for (const CarriedMakeupRow& row : kCarriedMakeup) {
        pictureOrStandIn(w, row.atBuild, 40, 20);
        if (row.worn)
            for (int k = 1; k <= 10; ++k) pictureOrStandIn(w, look::numbered(row.worn, k), 40, 20);
    }
    for (int i = 1; i <= kWardrobeCategories; ++i) pictureOrStandIn(w, look::numbered("Dressup_Btn%d.png", i), 100, 100);
    pictureOrStandIn(w, "Dressup_btn_up_arrow.png", 80, 44);
    pictureOrStandIn(w, "Dressup_btn_down_arrow.png", 80, 44);
    pictureOrStandIn(w, "Dressup_btn_panel.png", 150, 760);
}

inline eng::Vec2 centreOf(const eng::Node* n) {
    return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
}

// One visit to the wardrobe on a world of its own.
struct WardrobeVisit {
    GameWorld w;
    DreesUp* dress = nullptr;

    WardrobeVisit() { addStandIns(w); }
    // Opens the wardrobe (the store as the test left it) and lets the column and
    // the panel come in.
    DreesUp* open(double settle = 2.5) {
        w.run(DreesUp::scene());
        dress = w.byClass<DreesUp>();
        if (dress && settle > 0) w.advance(settle);
        return dress;
    }
    void tapNode(const eng::Node* n) { w.tap(centreOf(n)); }

    // Chooses category c (turning the column when its button is on the other
    // page) and waits until the panel is back and touch is on.
    void choose(int c) {
        if (c == dress->currentCategory) return;
        bool secondPage = c > 5;
        if (!dress->categoryButtons[c]->isVisible()) {
            tapNode(secondPage ? dress->columnDown : dress->columnUp);
            w.advance(0.3);
        }
        tapNode(dress->categoryButtons[c]);
        w.advance(1.1);
    }
    // Turns the thumbnail panel to the page holding item k.
    void pageTo(int k) {
        int page = (k - 1) / 4;
        while (dress->thumbPage < page) {
            tapNode(dress->panelDown);
            w.advance(0.25);
        }
        while (dress->thumbPage > page) {
            tapNode(dress->panelUp);
            w.advance(0.25);
        }
    }
    // Taps item k of category c and waits for a flight to land.
    void wear(int c, int k, double wait = 0.6) {
        choose(c);
        pageTo(k);
        tapNode(dress->thumb(c, k));
        w.advance(wait);
    }
    size_t played(const std::string& file) { return w.audio().effects(file).size(); }
    eng::Sprite* worn(Wardrobe c) { return dress->worn(int(c)); }
};

struct DressUp : ::testing::Test, WardrobeVisit {};

}  // namespace dressup_test
