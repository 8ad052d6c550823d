// The frame every phase shares, on a small phase of its own: the ways out and
// the back-key guard, the share's exact restore, the paged panel, the hint
// hand, and buttons that stay tappable in every state.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/actions/actions.h"
#include "phases/common/blinking_eyes.h"
#include "phases/common/hint_hand.h"
#include "phases/common/phase_layer.h"
#include "phases/common/tool_panel.h"
#include "screens/settings_panel.h"
#include "tests/screens/scene_requests.h"
#include "tests/support/button_overlap.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {

// A phase cut down to its frame: a princess, a tool strip the share hides, the
// settings panel and the menu button, and the drag that clears them away.
class KitPhase : public PhaseLayer {
public:
    using PhaseLayer::addBlinkingLids;
    using PhaseLayer::setShareFrame;
    using PhaseLayer::squashLayer;
    const char* className() const override { return "KitPhase"; }
    Sprite* princess = nullptr;
    Sprite* tools = nullptr;

    // The order matters at two points: beginPhase comes before the rest of the set-up, and touch
    // is switched on last, once every child the drag handlers may clear away exists. The squash is
    // applied after the children are placed, so their positions here are in the layer's unsquashed
    // space.
    void build(int number, float squash, float menuY) {
        beginPhase(number, true);
        addSettingPanel(1000000, nullptr);
        // The five seconds are the span the first test measures: a press at 0 s is ignored, the
        // key is still quiet at 4.9 s, and at 5.1 s it is on.
        guardBackKey(5.0f);
        Ptr<Sprite> p = Sprite::create("kit_princess.png");
        p->setPosition(384, 600);
        addChild(p, 1);
        // The raw pointer is valid because the phase holds the sprite as its child; the local Ptr
        // is gone when build returns.
        princess = p.get();
        Ptr<Sprite> t = Sprite::create("kit_tools.png");
        t->setPosition(384, 75);
        addChild(t, 2);
        tools = t.get();
        addMenuButton({kMenuButtonX, menuY}, 1000000, 1, [this] { leaveToPhaseSelection(); });
        setScaleY(squash);
        setTouchEnabled(true);
    }
    void backKey() override { phaseBack(); }
    void touchMoved(const Touch&) override { clearForDrag(); }
    void touchEnded(const Touch&) override { backFromDrag(); }

private:
    // Both changes go through the snapshot and not straight to the sprites, which is what lets
    // restoreAfterShare put them back. The princess moves from y 600 to 512, so a restore that
    // forgets positions is noticed.
    void hideToolsForShare(ShareSnapshot& share) override {
        share.hide(tools);
        share.move(princess, {384, 512});
    }
};

// The pictures are registered before build creates sprites from them. The returned pointer is
// plain: it stays good only while the running scene keeps the phase, so a test that lets the scene
// end must take a Ptr of its own.
KitPhase* openKit(GameWorld& w, int number = 1, float squash = 0.8f, float menuY = 1100) {
    w.addPicture("kit_princess.png", 300, 400);
    w.addPicture("kit_tools.png", 768, 150);
    Ptr<Scene> s = Scene::create();
    Ptr<KitPhase> p = make<KitPhase>();
    s->addChild(p);
    p->build(number, squash, menuY);
    w.run(s);
    return p.get();
}

// Half the content size is the centre in the node's own space; converting it from there takes in
// the squash of the layer and the offsets of all parents, so a tap lands where the button is
// drawn.
Vec2 centreOf(Node* n) { return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2}); }

TEST(PhaseKit, TheBackKeyWaitsForTheGuardThenLeavesOnceByTheRoundFade) {
    GameWorld w;
    SceneRequests requests;
    KitPhase* phase = openKit(w);
    EXPECT_EQ(whichlevel, 1);
    EXPECT_TRUE(KeyBKfalse);
    w.back();
    w.advance(4.9);
    EXPECT_TRUE(requests.changes().empty());
    w.advance(0.2);
    EXPECT_TRUE(phase->isKeypadEnabled());
    EXPECT_FALSE(KeyBKfalse);
    // The effect puts a fresh call into the recording, so the check on the last call can pass only
    // if leaving stops the effects after this point.
    w.audio().playEffect("brush.mp3");
    w.back();
    w.back();  // a second press during the fade starts nothing more
    w.advance(0.5);
    w.back();
    // Three presses, two at the same moment and one half a second into the fade, must add up to a
    // single request.
    EXPECT_EQ(requests.changes(), std::vector<std::string>{"level_screen@1.5"});
    EXPECT_EQ(w.audio().calls().back().op, "effect_stop_all");
}

TEST(PhaseKit, EveryWayOutEndsTheGuardSoNothingStartsASecondSceneChange) {
    struct Case {
        const char* name;
        std::function<MenuItemImage*(KitPhase*)> button;
        bool openDrawerFirst;
    } cases[] = {
        {"the phase's menu button", [](KitPhase* p) { return p->menuButton; }, false},
        {"the drawer's menu button", [](KitPhase* p) { return p->panel->menuButton(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld fresh;
        SceneRequests seen;
        // Held here: the round fade ends the phase once its cover has closed.
        Ptr<KitPhase> p(openKit(fresh));
        if (c.openDrawerFirst) {
            fresh.drag({384, 600}, {420, 640}, 0.2);  // the first lift brings the gear in
            fresh.tap(centreOf(p->panel->gearButton()));
            // The drawer needs time to open before the button inside it can be tapped.
            fresh.advance(1.6);
        }
        fresh.tap(centreOf(c.button(p.get())));
        EXPECT_EQ(seen.changes(), std::vector<std::string>{"level_screen@1.5"});
        EXPECT_TRUE(KeyBKfalse);
        // The guard's one-shot would have switched the back key on at 5 s.
        fresh.advance(1.2);
        EXPECT_FALSE(p->isKeypadEnabled());
        fresh.back();
        EXPECT_EQ(seen.changes().size(), 1u);
    }
}

TEST(PhaseKit, TheMenuButtonMirrorsTheGearAndEveryButtonStaysTappable) {
    // Each case pairs a squash with its own menu button height, because the squash changes where a
    // given y is drawn and so which buttons might come to overlap.
    struct Case {
        int number;
        float squash, menuY;
    } cases[] = {{1, 0.8f, 1100}, {2, 0.75f, 1145}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        GameWorld fresh;
        KitPhase* p = openKit(fresh, c.number, c.squash, c.menuY);
        Scene* s = fresh.scene();
        // Comparing with an empty list, and not just testing for emptiness, makes a failure print
        // the faults themselves.
        EXPECT_EQ(button_check::faults(s), std::vector<std::string>{}) << "at the start";
        fresh.drag({384, 600}, {420, 640}, 0.2);
        EXPECT_EQ(button_check::faults(s), std::vector<std::string>{}) << "drawer closed";
        fresh.tap(centreOf(p->panel->gearButton()));
        fresh.advance(1.6);
        EXPECT_TRUE(p->panel->drawerOpen());
        EXPECT_EQ(button_check::faults(s), std::vector<std::string>{}) << "drawer open";
        // The finger stays down here, so the check runs while clearForDrag is in force; only the
        // later up reaches backFromDrag, and the wait after it lets the buttons return.
        fresh.down({384, 600});
        fresh.move({420, 640});
        fresh.advance(0.1);
        EXPECT_EQ(button_check::faults(s), std::vector<std::string>{}) << "during a drag";
        fresh.up({420, 640});
        fresh.advance(1.6);
        EXPECT_EQ(button_check::faults(s), std::vector<std::string>{}) << "after a drag";
        p->panel->isviewdone();
        fresh.advance(1.6);
        EXPECT_EQ(button_check::faults(s), std::vector<std::string>{}) << "phase done";
    }
}

TEST(PhaseKit, AShareRestoresExactlyWhatWasThereAndARepeatedHideLosesNothing) {
    GameWorld w;
    KitPhase* phase = openKit(w);
    // Build gave the tools z-order 2. Another value here tells a restore of the current state from
    // one that falls back to the initial state.
    phase->tools->setZOrder(7);
    phase->princess->setVisible(false);  // hidden by the phase itself: stays hidden
    phase->hideForShare();
    // By now the tools are hidden and the princess stands at y 512. If this call recorded that
    // state over the first one, the restore would leave the tools hidden and the princess at 512
    // instead of 600.
    phase->hideForShare();  // a share that never restored
    EXPECT_FALSE(phase->tools->isVisible());
    EXPECT_EQ(phase->princess->position(), Vec2(384, 512));
    phase->restoreAfterShare();
    EXPECT_TRUE(phase->tools->isVisible());
    EXPECT_EQ(phase->tools->zOrder(), 7);
    EXPECT_FALSE(phase->princess->isVisible());
    EXPECT_EQ(phase->princess->position(), Vec2(384, 600));
}

// Every phase's picture: no menu button, lids caught mid-blink opened, and the
// frame that finishes the picture over the whole of it; all back afterwards,
// with the blink still on its own time.
TEST(PhaseKit, AShareShowsNoMenuButtonNoShutLidsAndItsFrame) {
    GameWorld w;
    w.addPicture("kit_lids.png", 100, 40);
    w.addPicture("kit_frame.png", 384, 512);
    KitPhase* phase = openKit(w);
    phase->squashLayer(0.8f);  // designed squashed, as the salon is
    Ptr<Sprite> lids = Sprite::create("kit_lids.png");
    phase->addChild(lids, 3);
    lids->runAction(blinking::forever(2));
    phase->addBlinkingLids(lids.get());
    phase->setShareFrame("kit_frame.png", 50);
    // The phase is asked only by picture name, so the frame is searched for among its nodes; at(0)
    // throws when there is none, which fails the test before the pointer is used.
    Node* frame = w.findAll([](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->pictureName() == "kit_frame.png";
    }, phase).at(0);
    w.advance(0.1);
    // This must hold before the share, since lids that happened to be open would make the later
    // check that they are hidden prove nothing.
    ASSERT_TRUE(lids->isVisible()) << "mid-blink";
    EXPECT_FALSE(frame->isVisible()) << "the frame is for pictures only";

    phase->hideForShare();
    EXPECT_FALSE(phase->menu->isVisible());
    EXPECT_FALSE(lids->isVisible());
    EXPECT_TRUE(frame->isVisible());
    // Over the whole picture, which is drawn at the phase's design scale.
    const Vec2 kept(phase->scaleX(), phase->scaleY()), design = phase->designScale();
    phase->setScale(design.x, design.y);
    // The box is in the phase's space, so two opposite corners are converted to the screen. With a
    // design scale of 0.8 in y, 1024 on the screen needs a box 1280 high, which is 2.5 times the
    // picture's 512.
    const Rect r = frame->boundingBox();
    const Vec2 low = phase->convertToWorldSpace(r.origin), high = phase->convertToWorldSpace(r.origin + Vec2(r.size.width, r.size.height));
    EXPECT_NEAR(low.x, 0, 0.01);
    EXPECT_NEAR(low.y, 0, 0.01);
    EXPECT_NEAR(high.x, 768, 0.01);
    EXPECT_NEAR(high.y, 1024, 0.01);
    // The scale was changed only for measuring; it goes back before the restore so that the
    // restore starts from what the share left.
    phase->setScale(kept.x, kept.y);

    phase->restoreAfterShare();
    EXPECT_TRUE(phase->menu->isVisible());
    EXPECT_TRUE(lids->isVisible());
    EXPECT_FALSE(frame->isVisible());
    // Nothing but the blink's own action hides the lids at this point. Had the share stopped that
    // action, they would still be shown after the half second.
    w.advance(0.5);
    EXPECT_FALSE(lids->isVisible()) << "the blink lost its time";
}

TEST(ToolPanel, ArrowsLeadOnlyWherePagesAreInBothStyles) {
    GameWorld w;
    w.addPicture("arrow.png", 60, 96);
    for (ToolPanel::Arrows style : {ToolPanel::Arrows::Hide, ToolPanel::Arrows::Dim}) {
        Ptr<Sprite> prev = Sprite::create("arrow.png"), next = Sprite::create("arrow.png");
        prev->setPosition(30, 155);
        next->setPosition(736, 155);
        ToolPanel panel;
        panel.setArrows(prev.get(), next.get(), style);
        panel.setPageCount(3);
        // Hide takes a useless arrow off the screen while Dim leaves it there at a lower opacity,
        // so each style needs its own test for an arrow that can be used.
        auto lit = [&](Sprite* a) {
            return style == ToolPanel::Arrows::Hide ? a->isVisible() : a->opacity() == ToolPanel::kLit;
        };
        panel.setPage(1);
        EXPECT_FALSE(lit(prev.get()));
        EXPECT_TRUE(lit(next.get()));
        EXPECT_FALSE(panel.canTurn(-1));
        EXPECT_TRUE(panel.canTurn(+1));
        if (style == ToolPanel::Arrows::Dim) {
            EXPECT_EQ(prev->opacity(), ToolPanel::kDimmed);
        }
        // Pages count from 1, and a number past the end is held at the last page: 9 of 3 becomes
        // 3, where only the way back is open.
        panel.setPage(9);
        EXPECT_EQ(panel.page(), 3);
        EXPECT_TRUE(lit(prev.get()));
        EXPECT_FALSE(panel.canTurn(+1));
        EXPECT_EQ(panel.arrowAt({736, 155}), +1);
        // The arrow's centre is at y 155 and its picture is 96 high, so a point 35 below the
        // centre is still on it.
        EXPECT_EQ(panel.arrowAt({30, 120}), -1);
        EXPECT_EQ(panel.arrowAt({384, 155}), 0);
        // An arrow still bouncing from its press waits.
        prev->runAction(ScaleTo::create(0.3f, 0.9f));
        EXPECT_FALSE(panel.canTurn(-1));
    }
}

TEST(ToolPanel, ShadowsFollowIdleShownItemsAndAPageStopsSlidingBeforeItMoves) {
    GameWorld w;
    w.addPicture("tool.png", 80, 80);
    Ptr<Sprite> a = Sprite::create("tool.png"), b = Sprite::create("tool.png");
    Ptr<Sprite> sa = Sprite::create("tool.png"), sb = Sprite::create("tool.png");
    PanelItem ia{a.get(), nullptr, sa.get(), {100, 100}, 1}, ib{b.get(), nullptr, sb.get(), {300, 100}, 2};
    ToolPanel panel;
    // The panel is given addresses, so the items are declared before it and outlive it.
    panel.add(&ia);
    panel.add(&ib);
    // Page 2 is put away, which leaves item a as the only one on show.
    panel.showPage(2, false);
    a->runAction(ToolPanel::selectionWobble());
    panel.checkShadows();
    EXPECT_FALSE(sa->isVisible());  // the selected item wobbles and casts none
    EXPECT_FALSE(sb->isVisible());  // not on show
    a->stopAllActions();
    panel.checkShadows();
    EXPECT_TRUE(sa->isVisible());

    Ptr<Node> page = Node::create();
    Ptr<Scene> s = Scene::create();
    s->addChild(page);
    w.run(s);
    ToolPanel::slidePage(page.get(), {0, 200}, 0.8f);
    w.advance(0.4);
    // This starts halfway through the first slide of 0.8 s. If the first were not stopped, both
    // would move the page at once and it could come to rest away from the target.
    ToolPanel::slidePageTo(page.get(), {0, -500}, 0.5f);
    w.advance(1.0);
    EXPECT_EQ(page->position(), Vec2(0, -500));
}

TEST(HintHand, GlidesAfterItsDelayAndAHideCancelsAPendingStart) {
    GameWorld w;
    w.addPicture("hand.png", 60, 80);
    Ptr<Scene> s = Scene::create();
    Ptr<Layer> owner = Layer::create();
    Ptr<Sprite> hand = Sprite::create("hand.png");
    owner->addChild(hand);
    s->addChild(owner);
    w.run(s);
    HintHand hint;
    hint.attach(owner.get(), hand.get(), {-1000, -1000});
    hint.setIndication(30, 1.0f, 2.0f, true, {100, 100}, {300, 100}, 0.7f);
    EXPECT_FLOAT_EQ(hand->rotation(), 30);
    EXPECT_TRUE(hand->isFlippedX());
    // The delay is 2 s, so at 1.9 s nothing runs on the hand. At 2.5 s it is half a second into
    // the one-second glide out, and at 3.5 s half a second into the way back.
    w.advance(1.9);
    EXPECT_EQ(hand->numberOfRunningActions(), 0);
    w.advance(0.6);
    EXPECT_GT(hand->x(), 100);  // on its way to the far end
    w.advance(1.0);
    EXPECT_LT(hand->x(), 300);  // and back
    hint.setIndication(0, 1.0f, 2.0f, false, {100, 100}, {300, 100}, 1);
    hint.hideIndication();
    // Three seconds go well past the cancelled two-second delay, so a start that was still pending
    // would show up as a running action or a hand away from its hiding place.
    w.advance(3.0);
    EXPECT_EQ(hand->position(), Vec2(-1000, -1000));
    EXPECT_EQ(hand->numberOfRunningActions(), 0);
}

}  // namespace
