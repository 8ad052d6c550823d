// The salon's touch handling: the 10-unit step, what a working touch hides and
// parks, the tool sounds, the voice line after a working touch, and the dryer's flutter.
#include <algorithm>
#include <string>

#include "app/globals.h"
#include "engine/particles/particle_system.h"
#include "phases/hair/hair_salon.h"
#include "screens/settings_panel.h"
#include "tests/hair/hair_tools_fixture.h"

using namespace eng;

namespace {

// The distance is how far the finger travels before it lifts; toolRuns is the expected outcome,
// from which the test derives all its other expectations.
struct StepCase {
    const char* name;
    float distance;
    bool popupOpen;
    bool toolRuns;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

struct HairToolTouchStep : HairToolFixture, ::testing::WithParamInterface<StepCase> {};

}  // namespace

// A drag that ends on the towel in the panel, with the shampoo selected.
TEST_P(HairToolTouchStep, TenUnitsMakeAStrokeAndAStrokeSelectsNothing) {
    const StepCase& c = GetParam();
    // The flag lives outside the salon, so every case sets it, including those that need it false.
    isMultiLanguagePopupOpen = c.popupOpen;
    Vec2 towelAt = salon->tools[1].rest;
    Node* nextMenu = salon->panel->nextButton()->parent();
    // The next button is hidden by moving its menu sideways, so its home x is noted before the
    // touch to tell hidden from shown.
    float nextHome = nextMenu->x();

    // The start lies 9 or 10 units left of the towel. Exactly 10 already counts as a stroke, while
    // 9 is still a tap.
    w.down(screen(towelAt - Vec2(c.distance, 0)));
    w.frame();
    w.move(screen(towelAt));
    EXPECT_EQ(w.audio().effects("shampoo rub.mp3").size(), c.toolRuns ? 1u : 0u);
    EXPECT_EQ(nextMenu->x() != nextHome, c.toolRuns);
    EXPECT_EQ(salon->menu->position() == HairSalon::kParked, c.toolRuns);
    EXPECT_EQ(salon->isHintEnabled, !c.toolRuns);
    // Element 0 exists only if the tool ran, so the loop flag is read only then.
    if (c.toolRuns) {
        EXPECT_TRUE(w.audio().effects("shampoo rub.mp3").at(0).loop);
    }

    w.up(screen(towelAt));
    // A lift on the towel selects it only after a short move with the popup closed. The 10-unit
    // drag under the popup is neither a stroke nor a tap, so the shampoo stays selected and no tap
    // sound plays.
    bool tapped = !c.toolRuns && !c.popupOpen;
    EXPECT_EQ(salon->activeTool, tapped ? HairTool::Towel : HairTool::Shampoo);
    EXPECT_EQ(w.audio().effects("Tap Button.mp3").size(), tapped ? 1u : 0u);
    // From here on the expectations are the same for all three cases: whatever a stroke hid is
    // back, and the flags are ready for the next touch.
    EXPECT_FLOAT_EQ(nextMenu->x(), nextHome);
    EXPECT_EQ(salon->menu->position(), Vec2(HairSalon::kMenuButtonX, 1100));
    EXPECT_FALSE(salon->isToolUsed);
    EXPECT_TRUE(salon->isLoopSoundPending);
}

// The case name becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(, HairToolTouchStep,
                         ::testing::Values(StepCase{"NineUnitsIsATap", 9, false, false},
                                           StepCase{"TenUnitsIsAStroke", 10, false, true},
                                           StepCase{"IgnoredUnderTheLanguagePopup", 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct HairToolTouch : HairToolFixture {
    std::vector<std::string> voices() {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test that leaves the tool sounds out.
        for (auto& c : w.audio().effects())
            if (c.file.rfind("Vocal_Hair_Salon", 0) == 0) out.push_back(c.file);
        return out;
    }
};
}  // namespace

// Off the hair, so the shampoo draws no random numbers of its own.
TEST_F(HairToolTouch, VoiceLineOnlyAfterAWorkingTouchAndOneInThree) {
    struct Case {
        float distance;
        uint32_t chance, line;
        const char* voice;  // nullptr: none
    } cases[] = {
        {30, 1, 4, "Vocal_Hair_Salon5.mp3"},
        {30, 4, 17, "Vocal_Hair_Salon18.mp3"},
        {30, 0, 4, nullptr},
        {30, 2, 4, nullptr},
        {0, 1, 4, nullptr},  // a plain tap
        {9, 1, 4, nullptr},
    };
    Vec2 a{600, 300};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        w.down(screen(a));
        w.frame();
        w.move(screen(a + Vec2(c.distance, 0)));
        w.random().script({c.chance, c.line});
        w.up(screen(a + Vec2(c.distance, 0)));
        EXPECT_EQ(voices(), c.voice ? std::vector<std::string>{c.voice} : std::vector<std::string>{});
        w.random().clearScript();
        w.advance(2.0);  // the line is said to its end before the next case
        w.audio().clear();
    }
}

// The praise after a stroke is heard whole whatever the child picks next, and a
// second stroke's praise never talks over it.
TEST_F(HairToolTouch, ThePraiseAfterAStrokeOutlastsTheNextToolPick) {
    Vec2 a{600, 300};
    auto stroke = [&](uint32_t line) {
        w.down(screen(a));
        w.frame();
        w.move(screen(a + Vec2(30, 0)));
        w.random().script({1, line});
        w.up(screen(a + Vec2(30, 0)));
        w.random().clearScript();
    };
    stroke(4);
    auto said = w.audio().effects("Vocal_Hair_Salon5.mp3");
    ASSERT_EQ(said.size(), 1u);
    w.advance(0.5);
    Vec2 towelAt = salon->tools[1].rest;
    w.down(screen(towelAt));
    w.up(screen(towelAt));
    ASSERT_EQ(salon->activeTool, HairTool::Towel);
    EXPECT_TRUE(w.audio().isPlaying(said[0].id));
    stroke(7);
    EXPECT_TRUE(w.audio().effects("Vocal_Hair_Salon8.mp3").empty());
    EXPECT_TRUE(w.audio().isPlaying(said[0].id));
    EXPECT_FALSE(w.audio().isPlaying(w.audio().effects("towel.mp3").at(0).id));
}

TEST_F(HairToolTouch, EachToolStartsItsSoundOncePerTouchAndTheEndStopsIt) {
    // The razor is the one tool here whose sound does not loop. Both curlers share a sound file,
    // so the record has to be cleared between rows for the count to be one.
    struct Case {
        HairTool flag;
        const char* sound;
        bool loops;
    } cases[] = {
        {HairTool::Shampoo, "shampoo rub.mp3", true},
        {HairTool::Towel, "towel.mp3", true},
        {HairTool::Shower, "shower.mp3", true},
        {HairTool::Comb, "comb.mp3", true},
        {HairTool::Dryer, "blower.mp3", true},
        {HairTool::Scissor, "scissor cut.mp3", true},
        {HairTool::Trimmer, "hair trimmer.mp3", true},
        {HairTool::HairOil, "hair restoration.mp3", true},
        {HairTool::Straightener, "hair straightener.mp3", true},
        {HairTool::Curl, "hair design machine sound.mp3", true},
        {HairTool::SoftCurl, "hair design machine sound.mp3", true},
        {HairTool::Color, "spray.mp3", true},
        {HairTool::Razor, "razer.mp3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        use(c.flag);
        w.audio().clear();
        // The drag covers 200 units, far past the 10-unit step, yet the sound may start only once.
        w.drag(screen({250, 700}), screen({450, 700}), 0.25);
        auto played = w.audio().effects(c.sound);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].loop, c.loops);
        EXPECT_FALSE(w.audio().isPlaying(played[0].id));
    }
}

TEST_F(HairToolTouch, DryerFluttersPresentLocksAndLeavesThemOnTheirRestingPicture) {
    use(HairTool::Dryer);
    Sprite* stub = front(4);
    stub->setScale(0.04f);
    // The flutter starts as the finger goes down, before any move. The stub stays still while full
    // locks in both layers run one action each.
    w.down(screen({600, 300}));
    EXPECT_EQ(stub->numberOfRunningActions(), 0);
    EXPECT_EQ(front(0)->numberOfRunningActions(), 1);
    EXPECT_EQ(back(58)->numberOfRunningActions(), 1);
    // Gives the flutter time to run, so that the picture checks below see what the lift leaves
    // behind.
    w.advance(0.5);
    w.up(screen({600, 300}));

    // Indexed by a lock's style number, which starts at 1; slot 0 is only a filler.
    const char* resting[] = {nullptr, "Straight_Hair_1.png", "Curl_Hair_1.png", "Soft_Curl_Hair_1.png"};
    for (int i = 0; i < salon->frontCount(); ++i) {
        EXPECT_EQ(front(i)->numberOfRunningActions(), 0);
        EXPECT_EQ(front(i)->pictureName(), resting[salon->isFrontHairStraight[i]]) << "front " << i;
    }
    for (int i = 0; i < salon->backCount(); ++i) {
        EXPECT_EQ(back(i)->numberOfRunningActions(), 0);
        EXPECT_EQ(back(i)->pictureName(), resting[salon->isBackHairStraight[i]]) << "back " << i;
    }
}

// The build's one blow, which only orders the front locks, leaves the dryer air parked.
TEST_F(HairToolTouch, EffectsComeOutForAWorkingTouchAndGoBackParkedAndOffAfterIt) {
    ASSERT_NE(salon->dryerAir, nullptr);
    EXPECT_EQ(salon->dryerAir->position(), HairSalon::kParked);
    struct Case {
        HairTool flag;
        ParticleSystem* effect;
    } cases[] = {{HairTool::Shower, salon->showerWater},
                 {HairTool::Dryer, salon->dryerAir},
                 {HairTool::HairOil, salon->oilSparkle}};
    for (const Case& c : cases) {
        ASSERT_NE(c.effect, nullptr);
        use(c.flag);
        w.down(screen({300, 700}));
        w.frame();
        w.move(screen({330, 700}));
        EXPECT_NE(c.effect->position(), HairSalon::kParked);
        EXPECT_TRUE(c.effect->isActive());
        w.up(screen({330, 700}));
        // All of these must be parked after every tool, not just the one that ran. The casts give
        // the list a single element type.
        for (Node* n : {static_cast<Node*>(salon->showerWater), static_cast<Node*>(salon->dryerAir),
                        static_cast<Node*>(salon->oilSparkle), static_cast<Node*>(salon->shampooHand),
                        static_cast<Node*>(salon->towel), static_cast<Node*>(salon->showerHead),
                        static_cast<Node*>(salon->hitDot)})
            EXPECT_EQ(n->position(), HairSalon::kParked);
        EXPECT_FALSE(c.effect->isActive());
        // The shower enlarges the probe to four times its size, so the end of the touch has to
        // bring it back to 1 for the next tool.
        EXPECT_FLOAT_EQ(salon->hitDot->scale(), 1);
    }
}

// While a tool works, its own picture is at the finger above the hair, working
// end first; the tray item keeps its place, dimmed, and is lit again at the end.
// The shampoo hand, towel and shower head are in the hand already.
TEST_F(HairToolTouch, TheWorkingToolIsInTheHandAndBackInTheTrayAtTheEnd) {
    struct Case {
        HairTool tool;
        int slot;  // tools[slot], or bottles[slot - 100]
    } cases[] = {
        {HairTool::HairOil, 3}, {HairTool::Comb, 4},          {HairTool::Dryer, 5},
        {HairTool::Scissor, 6}, {HairTool::Trimmer, 7},       {HairTool::Straightener, 8},
        {HairTool::Curl, 9},    {HairTool::SoftCurl, 10},     {HairTool::Razor, 11},
        {HairTool::Color, 104},
    };
    int hairZ = 0;
    for (int i = 0; i < salon->frontCount(); ++i) hairZ = std::max(hairZ, salon->FrontHair[i]->zOrder());
    Vec2 from{250, 700}, to{330, 700};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tool));
        use(c.tool);
        PanelItem& item = c.slot >= 100 ? salon->bottles[c.slot - 100] : salon->tools[c.slot];
        salon->selectedItem = &item;
        Vec2 trayAt = item.tool->position();
        w.down(screen(from));
        w.frame();
        w.move(screen(to));
        Sprite* held = salon->heldTool;
        ASSERT_TRUE(held->isVisible());
        EXPECT_NE(held, item.tool);
        EXPECT_EQ(held->pictureName(), item.tool->pictureName());
        EXPECT_EQ(held->position(), to);  // the anchor is the working end
        EXPECT_GT(held->zOrder(), hairZ);
        EXPECT_EQ(salon->heldCap->isVisible(), item.top != nullptr);
        if (c.tool == HairTool::Color) {
            EXPECT_EQ(held->color(), item.tool->color());
        }
        EXPECT_LT(item.tool->opacity(), 255);
        EXPECT_EQ(item.tool->position(), trayAt);
        w.up(screen(to));
        EXPECT_FALSE(held->isVisible());
        EXPECT_EQ(item.tool->opacity(), 255);
        EXPECT_EQ(item.tool->position(), trayAt);
    }
    // A tool change while the finger is down puts it back too.
    use(HairTool::Comb);
    salon->selectedItem = &salon->tools[4];
    w.down(screen(from));
    w.frame();
    w.move(screen(to));
    ASSERT_TRUE(salon->heldTool->isVisible());
    salon->ResetAllFlag();
    EXPECT_FALSE(salon->heldTool->isVisible());
    EXPECT_EQ(salon->tools[4].tool->opacity(), 255);
    w.up(screen(to));
}

// A tap on her face: a giggle and her happy face, and the tool in hand stays
// the same; a stroke across the face is the tool's, not a tap.
TEST_F(HairToolTouch, ATapOnHerFaceGetsAHappyFaceAndSelectsNothing) {
    Vec2 face{375, 480};
    HairTool before = salon->activeTool;
    w.tap(screen(face));
    EXPECT_EQ(w.audio().effects("giggle.mp3").size(), 1u);
    EXPECT_EQ(salon->eyebrows->pictureName(), "eyebrow_happy.png");
    EXPECT_TRUE(w.audio().effects("Tap Button.mp3").empty());
    EXPECT_EQ(salon->activeTool, before);
    w.advance(1.1);
    w.audio().clear();
    w.drag(screen(face), screen(face + Vec2(60, 0)), 0.2);
    EXPECT_TRUE(w.audio().effects("giggle.mp3").empty());
}
