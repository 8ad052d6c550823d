// The spa on a test world with plain pictures of known sizes, so that every
// hit box the treatments test is easy to read, plus the gestures the tests share.
#pragma once
#include <gtest/gtest.h>

#include "engine/audio/effect_rules.h"

#include "engine/particles/particle_system.h"
#include "phases/spa/spa_view.h"
#include "screens/settings_panel.h"
#include "tests/support/game_world.h"

struct SpaFixture : ::testing::Test {
    GameWorld w;
    SpaView* spa = nullptr;

    // Sizes in picture pixels (unit scale: design units before the squash).
    static void addPictures(GameWorld& w) {
        struct Pic { const char* name; int w, h; };
        const Pic pics[] = {
            {"ph2_Bg_ipad.png", 768, 1024},
            {"hand.png", 80, 100},
            {"ph2_eye_back.png", 340, 90},
            {"ph2_eye_ball.png", 60, 60},
            {"ph2_character.png", 600, 800},
            {"ph2_eye_liner.png", 340, 90},
            {"ph2_eye_lash.png", 340, 90},
            {"ph2_face_blackag_mask.png", 300, 300},
            {"ph2_face_dot_mask.png", 300, 300},
            {"ph2_eyeDarkCircle_left.png", 90, 40},
            {"ph2_eyeDarkCircle_right.png", 90, 40},
            {"ph2_eye_animation.png", 340, 90},
            {"ph2_hair_towel.png", 600, 300},
            {"panel_new.png", 768, 300},
            {"next_arrow.png", 60, 60},
            {"previous_arow.png", 60, 60},
            {"ph2_panel_item_mask1.png", 100, 80},
            {"ph2_panel_item_mask2.png", 100, 80},
            {"ph2_panel_item_towel.png", 100, 60},
            {"ph2_panel_item_shower.png", 80, 100},
            {"ph2_panel_item_pimpleRemover.png", 80, 100},
            {"ph2_panel_item_eyeHair_remoevr.png", 80, 100},
            {"ph2_panel_item_Steamer.png", 100, 100},
            {"ph2_panel_item_cucumber_pleat.png", 200, 60},
            {"ph2_panel_item_cucumber_on_pleat_left.png", 60, 40},
            {"ph2_panel_item_cucumber_on_pleat_right.png", 60, 40},
            {"pimple.png", 20, 20},
            {"hint-circle.png", 100, 100},
            {"ph2_face_hower.png", 120, 120},
            {"ph2_cucumber_on_face_left.png", 80, 80},
            {"ph2_cucumber_on_face_right.png", 80, 80},
            {"ph2_steamer_on_face.png", 100, 100},
            {"ph2_moving_towel.png", 120, 120},
            {"ph2_face_blackag_mask_Apply.png", 500, 600},
            {"ph2_face_dot_mask_Applay.png", 500, 600},
            {"spa_drop.png", 10, 14},
            {"ph2_face_blackag_mask_brush.png", 60, 60},
            {"ph2_face_dot_mask_brush.png", 60, 60},
            {"ph2_pimple_remover_on_face.png", 40, 160},
            {"ph2_eye_hair_remover_animation_1.png", 40, 120},
            {"ph2_eye_hair_remover_animation_2.png", 40, 120},
            {"eyeBrow_hair_L_1.png", 10, 20}, {"eyeBrow_hair_L_2.png", 10, 20}, {"eyeBrow_hair_L_3.png", 10, 20},
            {"eyeBrow_hair_L_4.png", 10, 20}, {"eyeBrow_hair_L_5.png", 10, 20}, {"eyeBrow_hair_R_1.png", 10, 20},
            {"eyeBrow_hair_R_2.png", 10, 20}, {"eyeBrow_hair_R_3.png", 10, 20}, {"eyeBrow_hair_R_4.png", 10, 20},
            {"eyeBrow_hair_R_5.png", 10, 20},
        };
        for (const Pic& p : pics) w.addPicture(p.name, p.w, p.h);
    }

    void SetUp() override {
        addPictures(w);
        w.run(SpaView::scene());
        spa = w.byClass<SpaView>();
        ASSERT_NE(spa, nullptr);
        w.advance(1.0);  // page 1 has risen into place
        // The opening line has just started; cut it so each test hears the lines
        // its own steps earn (none is ever said over another).
        eng::EffectRules::shared().stopAll();
        w.audio().clear();
    }

    // The design point a finger touches for a point of the spa's own space.
    eng::Vec2 screen(eng::Vec2 local) const { return spa->convertToWorldSpace(local); }
    eng::Vec2 spot(eng::Sprite* item) const { return spa->itemSpot(item); }
    void tapAt(eng::Vec2 local) { w.tap(screen(local)); }
    void downAt(eng::Vec2 local) { w.down(screen(local)); }
    void moveTo(eng::Vec2 local) { w.move(screen(local)); }
    void upAt(eng::Vec2 local) { w.up(screen(local)); }
    // Picks the item (down on it) and moves the finger through the points, a frame a point.
    void dragFrom(eng::Sprite* item, std::initializer_list<eng::Vec2> through, bool lift = true) {
        downAt(spot(item));
        eng::Vec2 last = spot(item);
        for (eng::Vec2 p : through) {
            w.frame();
            moveTo(p);
            last = p;
        }
        if (lift) upAt(last);
    }
    // Turns to a page by the arrows, waiting out each turn's 0.7 s without touch.
    void goToPage(int page) {
        while (spa->currentPage < page) {
            tapAt(spa->nextArrow->position());
            w.advance(0.8);
        }
        while (spa->currentPage > page) {
            tapAt(spa->previousArrow->position());
            w.advance(0.8);
        }
    }
    int effectCount(const std::string& file) { return int(w.audio().effects(file).size()); }
    // The finger point that puts the mask's 20 x 20 bristles on a face point.
    static eng::Vec2 bristlesOn(eng::Vec2 p) { return {p.x - 10, p.y - 90}; }
};
