// The salon on a test world with plain strand pictures 20 x 100 units (a length
// of 0.3 is then 30 units) and a 24-unit probe dot, plus the helpers the tool
// tests share: picking a tool, clearing the hair away from one test lock.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "phases/hair/hair_salon.h"
#include "tests/support/game_world.h"

struct HairToolFixture : ::testing::Test {
    GameWorld w;
    HairSalon* salon = nullptr;
    static constexpr eng::Vec2 kAway{-20000, -20000};

    void SetUp() override {
        w.addPicture("Straight_Hair_1.png", 20, 100);
        w.addPicture("Black_Dot.png", 24, 24);
        w.run(HairSalon::scene().get());
        salon = w.byClass<HairSalon>();
        ASSERT_NE(salon, nullptr);
        w.audio().clear();
    }

    void use(HairTool tool) {
        salon->ResetAllFlag();
        salon->activeTool = tool;
    }

    // Every strand but these is moved far away, so test points meet only them.
    void only(std::initializer_list<eng::Sprite*> keep) {
        auto away = [&](eng::Sprite* s) {
            for (eng::Sprite* k : keep)
                if (k == s) return;
            s->setPosition(kAway);
        };
        for (int i = 0; i < salon->frontCount(); ++i) away(salon->FrontHair[i]);
        for (int i = 0; i < salon->backCount(); ++i) away(salon->BackHair[i]);
    }

    // A straight lock standing up from `root` (rotation 0), full width, of the given length.
    eng::Sprite* lock(eng::Sprite* s, eng::Vec2 root, float length = 1) {
        s->setPicture("Straight_Hair_1.png");
        s->setPosition(root);
        s->setRotation(0);
        s->setScale(1, length);
        s->setVisible(true);
        return s;
    }
    eng::Sprite* front(int i) { return salon->FrontHair[i]; }
    eng::Sprite* back(int i) { return salon->BackHair[i]; }

    // Layer point to the world point a finger touches.
    eng::Vec2 screen(eng::Vec2 p) const { return salon->convertToWorldSpace(p); }
};
