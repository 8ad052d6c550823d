// The settings panel on a small phase scene: placement by phase, the gear and
// its drawer, the switches, next and menu, the end layout, and sharing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/render/texture_cache.h"
#include "engine/render/image.h"
#include "engine/data/file_finder.h"
#include "screens/phase_share.h"
#include "engine/store/settings_store.h"
#include "screens/settings_panel.h"
#include "screens/share_gate.h"
#include "tests/screens/scene_requests.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {
// A phase scene cut down to what the panel needs: a princess, a tool panel
// that must stay out of shared pictures, and the panel on top.
class TestPhase : public Layer, public PhaseShareTarget {
public:
    // The name a scene observer would see for this class. The tests below find the phase through
    // the pointer openPhase returns instead.
    const char* className() const override { return "TestPhase"; }
    Layer* phaseLayer() override { return this; }
    // Sharing shuts and reopens the back key through this call. It goes straight to the keypad
    // flag, so the tests can follow it with isKeypadEnabled.
    void setPhaseBackKey(bool on) override { setKeypadEnabled(on); }
    // Only the tools go. The princess stays visible, so a shared picture must show her red box and
    // none of the tools' blue.
    void hideForShare() override { tools->setVisible(false); }
    void restoreAfterShare() override { tools->setVisible(true); }
    Vec2 designScale() const override { return design; }
    // The scale the phase reports as its designed one, separate from the node's current scale. A
    // test that wants a squashed phase sets both.
    Vec2 design{1, 1};

    // Plain pointers to children of this layer. The tree owns the nodes, so these hold only while
    // the phase and its children stay in place.
    Sprite* princess = nullptr;
    Sprite* tools = nullptr;
    SettingPanal* panel = nullptr;
};

// Builds the phase and runs it in the world. The local Ptrs end with the function and the running
// scene keeps the nodes alive, so the returned pointer must not be used after that scene or the
// world is gone.
TestPhase* openPhase(GameWorld& w, int phase) {
    // Set before the panel is created, because the panel takes its place, its squash and its next
    // button from the phase number.
    whichlevel = phase;
    w.addPicture("test_princess.png", 200, 100);
    w.addPicture("test_tools.png", 768, 150);
    Ptr<Scene> s = Scene::create();
    Ptr<TestPhase> p = make<TestPhase>();
    Ptr<Sprite> princess = Sprite::create("test_princess.png");
    princess->setPosition(384, 800);  // high up, where a shrunk view would move it most
    // Pure red here and pure blue for the tools, so that PaintingRenderer, which paints tints and
    // not textures, leaves two boxes that cannot be mistaken for each other.
    princess->setColor({255, 0, 0});
    p->addChild(princess.get());
    p->princess = princess.get();
    Ptr<Sprite> tools = Sprite::create("test_tools.png");
    tools->setPosition(384, 75);
    tools->setColor({0, 0, 255});
    p->addChild(tools.get());
    p->tools = tools.get();
    Ptr<SettingPanal> panel = SettingPanal::create();
    p->addChild(panel.get(), 1000);
    p->panel = panel.get();
    s->addChild(p.get());
    w.run(s.get());
    return p.get();
}

// Goes through the node's whole chain of transforms, so a tap lands on the button even when the
// panel is squashed or the phase shrunk. It is worked out at the time of the call: ask again after
// anything has moved.
Vec2 centreOf(Node* n) { return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2}); }
// Each panel button sits in a Menu of its own, and the panel enables and moves that menu, not the
// button. The cast holds only while a button's direct parent is a Menu.
bool listens(MenuItemImage* b) { return static_cast<Menu*>(b->parent())->isEnabled(); }
Vec2 menuAt(MenuItemImage* b) { return b->parent()->position(); }
// Counts every click sound so far in this world, the gear's included. Tests that open the drawer
// first compare against a count taken after that.
size_t clicks(GameWorld& w) { return w.audio().effects("Other button.mp3").size(); }
// True while a transition has been asked for and is still pending, so it must be read before the
// next frame takes the scene over.
bool changing() { return dynamic_cast<TransitionScene*>(Director::get().pendingScene()) != nullptr; }

// Opens the drawer and waits until its buttons listen.
void openDrawer(GameWorld& w, SettingPanal* p) {
    // The gear's tap starts the wait and the drawer's buttons answer 1.5 seconds later. After a
    // shorter wait, a tap on them would be ignored and the test would go on with nothing done.
    w.tap(centreOf(p->gearButton()));
    w.advance(1.5);
}

// Paints each quad drawn into a render target as a flat box of its tint, so
// that a saved picture shows what was drawn and where.
class PaintingRenderer : public Renderer {
public:
    // Hands out a copy of what was painted for this target. The resize fills up with transparent
    // pixels, so a target that was never painted reads as an empty picture of the right size.
    bool readTarget(RenderTarget& t, std::vector<uint8_t>& rgba) override {
        rgba = pixels_[&t];
        rgba.resize(size_t(t.width()) * t.height() * 4, 0);
        return true;
    }

protected:
    void onBeginPass(const Pass&) override {}
    // The colour asked for is ignored: a target is cleared to transparent black, which is what the
    // tests compare with as "clear". Passes to the window have no target and keep nothing.
    void onClear(const Pass& p, Color4F) override {
        if (p.target) pixels_[p.target].assign(size_t(p.target->width()) * p.target->height() * 4, 0);
    }
    void drawBatch(Texture*, BlendFunc, const std::optional<PixelRect>&, const Quad* quads, size_t n) override {
        RenderTarget* t = pass().target;
        // Window drawing is dropped, so ordinary frames leave no trace in the saved pixels.
        if (!t) return;
        std::vector<uint8_t>& px = pixels_[t];
        // Makes room when a target is drawn into before any clear. If the size already fits, the
        // pixels painted so far stay.
        px.resize(size_t(t->width()) * t->height() * 4, 0);
        for (size_t q = 0; q < n; ++q) {
            const Vertex* v = quads[q].v;
            // Vertices 0 and 3 are taken as opposite corners, and min and max put them in order,
            // so a mirrored quad is painted too. A turned quad comes out as the upright box
            // between those two corners.
            int x0 = int(std::min(v[0].x, v[3].x)), x1 = int(std::max(v[0].x, v[3].x));
            int y0 = int(std::min(v[0].y, v[3].y)), y1 = int(std::max(v[0].y, v[3].y));
            // Cut to the target, so a quad reaching outside it, such as a node parked far away,
            // never writes past the buffer.
            for (int y = std::max(0, y0); y < std::min(t->height(), y1); ++y)
                for (int x = std::max(0, x0); x < std::min(t->width(), x1); ++x) {
                    // Quads count y upwards while the buffer starts with the top row: in a target
                    // 1024 tall, y 0 goes to row 1023.
                    uint8_t* o = &px[(size_t(t->height() - 1 - y) * t->width() + x) * 4];
                    // The first vertex's colour replaces what was there, without blending. The
                    // last quad over a pixel decides it, whatever its alpha.
                    o[0] = v[0].r, o[1] = v[0].g, o[2] = v[0].b, o[3] = v[0].a;
                }
        }
    }

private:
    // One buffer, four bytes a pixel, for each target cleared, drawn or read, found by the
    // target's address.
    std::map<RenderTarget*, std::vector<uint8_t>> pixels_;
};

// Reads the file back from disk, so it covers the encoding and the writing as well as the drawing.
// With no readable file the image stays as constructed, and it is the checks on size and pixels
// that fail.
Image savedPicture(GameWorld& w) {
    Image img;
    auto data = FileFinder::readFile(w.writableDir() + "/Image_Save.png");
    if (data) decodeImage(data->data(), data->size(), img);
    return img;
}
// RGBA of the saved picture at a design point (origin bottom-left).
std::vector<int> pixelAt(const Image& img, int x, int y) {
    // A point outside gives an empty list, which equals no four-part colour, so the comparison
    // fails instead of reading out of bounds.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {};
    // Turns the design's upward y into a row counted from the top: y 755 in a picture 1024 tall is
    // row 268.
    const uint8_t* p = &img.rgba[(size_t(img.height - 1 - y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

// Checks the panel as built, before any tap: where it stands for each phase, that next is missing
// in phase 4 only, and that the four drawer buttons start at scale 0 and deaf.
TEST(SettingPanal, PlacementByPhase) {
    struct Case { int phase; Vec2 at; float scaleY; float next; };
    const Case cases[] = {{1, {5, 132}, 1.0f, 1.0f}, {2, {5, 176}, 1.0f, 1.0f},
                          {3, {5, 88}, 0.85f, 1.0f}, {4, {5, 88}, 0.85f, 0.0f}};
    for (const Case& c : cases) {
        // A new world for each case, since the panel is placed while it is built and openPhase
        // builds it once.
        GameWorld w;
        SettingPanal* p = openPhase(w, c.phase)->panel;
        EXPECT_EQ(p->position(), c.at) << c.phase;
        EXPECT_FLOAT_EQ(p->scaleY(), c.scaleY) << c.phase;
        EXPECT_FLOAT_EQ(p->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(p->nextButton()->scale(), c.next) << c.phase;
        EXPECT_EQ(listens(p->nextButton()), c.phase != 4) << c.phase;
        EXPECT_TRUE(listens(p->gearButton()));
        EXPECT_EQ(menuAt(p->gearButton()), Vec2(710, 970));
        for (MenuItemImage* b : {p->menuButton(), p->musicButton(), p->effectsButton(), p->shareButton()}) {
            EXPECT_FALSE(listens(b)) << c.phase;
            EXPECT_FLOAT_EQ(b->scale(), 0.0f);
        }
    }
}

TEST(SettingPanal, BuildFollowsTheSwitches) {
    GameWorld w;
    // Has to come before openPhase: the panel picks the button's picture and sets the volume as it
    // is built. The effects switch is left alone to show that the two are independent.
    music = 0;
    SettingPanal* p = openPhase(w, 1)->panel;
    EXPECT_EQ(p->musicButton()->normalPicture(), "btn_sound_off.png");
    EXPECT_EQ(p->effectsButton()->normalPicture(), "btn_vocal_on.png");
    EXPECT_EQ(w.audio().musicVolume(), 0);
    EXPECT_EQ(w.audio().effectsVolume(), 1);
}

TEST(SettingPanal, ASecondGearTapWithinASecondDoesNothing) {
    GameWorld w;
    SettingPanal* p = openPhase(w, 3)->panel;
    w.tap(centreOf(p->gearButton()));
    EXPECT_TRUE(p->drawerOpen());
    // The open drawer takes the places at x 610, 510, 410 and 310, so next moves on from 610 to
    // 210.
    EXPECT_EQ(menuAt(p->nextButton()), Vec2(210, 970));
    w.advance(0.9);
    w.tap(centreOf(p->gearButton()));
    EXPECT_TRUE(p->drawerOpen());
    EXPECT_EQ(clicks(w), 1u);
    // Makes exactly one second since the first tap, and from there the gear answers again. The
    // refused tap at 0.9 did not start the wait anew.
    w.advance(0.1);
    w.tap(centreOf(p->gearButton()));
    EXPECT_FALSE(p->drawerOpen());
    EXPECT_EQ(clicks(w), 2u);
    EXPECT_EQ(menuAt(p->nextButton()), Vec2(610, 970));
}

// Next is already on show, so it ends at 1.1 with the others on opening and keeps that scale on
// closing, while the other four go back to 0. The gear itself stays at 1.0.
TEST(SettingPanal, DrawerFlipsItsButtonsInAndOut) {
    GameWorld w;
    SettingPanal* p = openPhase(w, 2)->panel;
    w.tap(centreOf(p->gearButton()));
    w.advance(1.0);
    for (MenuItemImage* b : {p->menuButton(), p->musicButton(), p->effectsButton(), p->shareButton(), p->nextButton()}) {
        EXPECT_FLOAT_EQ(b->scale(), 1.1f);
        EXPECT_FLOAT_EQ(b->rotation(), 0.0f);
    }
    EXPECT_FLOAT_EQ(p->gearButton()->scale(), 1.0f);
    w.tap(centreOf(p->gearButton()));
    w.advance(1.0);
    for (MenuItemImage* b : {p->menuButton(), p->musicButton(), p->effectsButton(), p->shareButton()})
        EXPECT_FLOAT_EQ(b->scale(), 0.0f);
    EXPECT_FLOAT_EQ(p->nextButton()->scale(), 1.1f);
    EXPECT_FLOAT_EQ(p->gearButton()->scale(), 1.0f);
}

TEST(SettingPanal, DrawerButtonsListenOnlyFromOneAndAHalfSecondsAfterOpening) {
    GameWorld w;
    SettingPanal* p = openPhase(w, 3)->panel;
    w.tap(centreOf(p->gearButton()));
    w.advance(1.0);  // flipped in and still, but not listening yet
    w.tap(centreOf(p->musicButton()));
    // Still 1, so the tap was ignored. The same tap half a second later, 1.5 seconds after the
    // opening, switches it to 0.
    EXPECT_EQ(music, 1);
    w.advance(0.5);
    w.tap(centreOf(p->musicButton()));
    EXPECT_EQ(music, 0);

    // Closing: from the next frame on, even a button still on show is dead.
    w.tap(centreOf(p->gearButton()));
    w.frame();
    // Guards the next check: on a button already shrunk away the tap would miss, and the test
    // would pass without proving anything.
    ASSERT_GT(p->menuButton()->scale(), 1.0f);
    w.tap(centreOf(p->menuButton()));
    EXPECT_FALSE(changing());
}

// The drawer opened at 0 would wake its buttons at 1.5 seconds. It is closed at 1.0 and looked at
// again at 2.0, so a wake-up left running would show as buttons that listen in a closed drawer.
TEST(SettingPanal, ClosingBeforeTheDrawerListensCancelsTheWakeUp) {
    GameWorld w;
    SettingPanal* p = openPhase(w, 3)->panel;
    w.tap(centreOf(p->gearButton()));
    w.advance(1.0);
    w.tap(centreOf(p->gearButton()));
    w.advance(1.0);
    for (MenuItemImage* b : {p->menuButton(), p->musicButton(), p->effectsButton(), p->shareButton()})
        EXPECT_FALSE(listens(b));
}

TEST(SettingPanal, SwitchesFlipVolumeAndPictureButNotWhileWobbling) {
    // Holds the button's getter as a member pointer, because each case builds its own panel and
    // can only ask it for the button then.
    struct Case { MenuItemImage* (SettingPanal::*button)() const; int* value; const char* on; const char* off; };
    const Case cases[] = {{&SettingPanal::musicButton, &music, "btn_sound_on.png", "btn_sound_off.png"},
                          {&SettingPanal::effectsButton, &effects, "btn_vocal_on.png", "btn_vocal_off.png"}};
    for (const Case& c : cases) {
        GameWorld w;
        SettingPanal* p = openPhase(w, 1)->panel;
        openDrawer(w, p);
        MenuItemImage* b = (p->*c.button)();
        // Taken after the drawer is open, so that the gear's own click is not counted.
        size_t before = clicks(w);
        w.tap(centreOf(b));
        w.tap(centreOf(b));  // still wobbling
        // Had the second tap counted too, the value would be back at 1.
        EXPECT_EQ(*c.value, 0) << c.on;
        EXPECT_EQ(b->normalPicture(), c.off);
        EXPECT_EQ(clicks(w), before) << "a click while switched off";
        w.advance(0.3);
        w.tap(centreOf(b));
        EXPECT_EQ(*c.value, 1) << c.on;
        EXPECT_EQ(b->normalPicture(), c.on);
        // Only switching on clicks: one more than before, after two taps that added none.
        EXPECT_EQ(clicks(w), before + 1);
        EXPECT_EQ(w.audio().musicVolume(), 1);
        EXPECT_EQ(w.audio().effectsVolume(), 1);
        EXPECT_TRUE(w.audio().currentMusic().empty());  // volume only: no track starts here
    }
}

// Leaving must ask for one scene change only, stop a voice that is still speaking, and close the
// drawer with its menu button deaf, so that a second tap cannot ask again.
TEST(SettingPanal, MenuGoesBackToThePhaseSelection) {
    GameWorld w;
    SceneRequests changes;
    SettingPanal* p = openPhase(w, 2)->panel;
    openDrawer(w, p);
    // Something has to be playing for the check on the stopped voice below to mean anything.
    w.audio().playEffect("voice.mp3");
    w.tap(centreOf(p->menuButton()));
    EXPECT_EQ(changes.changes(), std::vector<std::string>{"level_screen@1.5"});
    EXPECT_FALSE(w.audio().isPlaying(w.audio().effects("voice.mp3").at(0).id));
    EXPECT_FALSE(p->drawerOpen());
    EXPECT_FALSE(listens(p->menuButton()));
}

TEST(SettingPanal, NextAsksForTheFollowingPhase) {
    for (int phase = 1; phase <= 3; ++phase) {
        GameWorld w;
        SceneRequests changes;
        TestPhase* ph = openPhase(w, phase);
        // Cleared first, so that a true value afterwards can only come from this tap.
        KeyBKfalse = false;
        w.tap(centreOf(ph->panel->nextButton()));
        // Phase 1 must ask for 2, and so on up to 3 for 4. The helper finds the answer in the
        // scene change or, failing that, in the log.
        EXPECT_EQ(changes.phaseAsked(w), phase + 1);
        if (changing()) {  // that phase is built: the way out is shut behind us
            EXPECT_TRUE(KeyBKfalse);
            EXPECT_FALSE(ph->isKeypadEnabled());
        } else {  // not built yet: the phase carries on
            EXPECT_FALSE(KeyBKfalse);
            EXPECT_TRUE(listens(ph->panel->nextButton()));
        }
    }
}

TEST(SettingPanal, TheWardrobeNeverShowsNext) {
    GameWorld w;
    SceneRequests changes;
    SettingPanal* p = openPhase(w, 4)->panel;
    KeyBKfalse = false;
    openDrawer(w, p);
    // Opening the drawer brings next to 1.1 in the other phases; here it must stay at 0.
    EXPECT_FLOAT_EQ(p->nextButton()->scale(), 0.0f);
    EXPECT_FALSE(listens(p->nextButton()));
    p->isviewdone();
    w.advance(1.0);
    EXPECT_EQ(p->nextButton()->opacity(), 0);
    EXPECT_FLOAT_EQ(p->nextButton()->scale(), 0.0f);
    EXPECT_FALSE(listens(p->nextButton()));
    // Parked far outside the view as well as invisible and deaf, so that no tap can reach it.
    EXPECT_EQ(menuAt(p->nextButton()), Vec2(1e7f, 1e7f));
    // Calls the handler directly, past the deaf menu. Even then it may neither ask for a scene nor
    // shut the back key.
    p->Next(p->nextButton());  // reached anyway
    EXPECT_TRUE(changes.requests.empty());
    EXPECT_FALSE(KeyBKfalse);
    EXPECT_EQ(menuAt(p->menuButton()), Vec2(710, 970));
    EXPECT_EQ(menuAt(p->shareButton()), Vec2(710, 870));
}

TEST(SettingPanal, LayoutOperations) {
    GameWorld w;
    SettingPanal* p = openPhase(w, 3)->panel;
    // Parks everything but next, and moves both coordinates, unlike hideSettingPanal below.
    p->Hide_Buttons();
    for (MenuItemImage* b : {p->gearButton(), p->menuButton(), p->musicButton(), p->effectsButton(), p->shareButton()})
        EXPECT_EQ(menuAt(b), Vec2(1e8f, 1e8f));
    EXPECT_EQ(menuAt(p->nextButton()), Vec2(610, 970));

    p->showSettingPanal();  // brings the gear in after the build's Hide_Buttons
    // Menu and next share x 610: next stands there only while the drawer is closed and the menu
    // button is not on show.
    const std::pair<MenuItemImage*, Vec2> home[] = {{p->gearButton(), {710, 970}}, {p->menuButton(), {610, 970}},
                                                    {p->musicButton(), {510, 970}}, {p->effectsButton(), {410, 970}},
                                                    {p->shareButton(), {310, 970}}, {p->nextButton(), {610, 970}}};
    for (auto& [b, at] : home) EXPECT_EQ(menuAt(b), at);

    p->hideSettingPanal();
    // Only x changes. Each button keeps its own y, so showing the panel again has just the x to
    // put right.
    for (auto& [b, at] : home) EXPECT_EQ(menuAt(b), Vec2(10000, at.y));

    // The gear is parked at x 10000 here. The tap still finds it, because centreOf asks the node
    // where it is now.
    openDrawer(w, p);
    p->hideSettingPanal();
    p->showSettingPanal();
    // Hiding and showing must not forget the open drawer: next comes back to 210, not to the 610
    // of a closed one.
    EXPECT_EQ(menuAt(p->nextButton()), Vec2(210, 970));

    // The end layout, asked for with the drawer open: menu takes the gear's corner, share goes
    // below it and next returns to 610. The gear and both switches are parked.
    p->isviewdone();
    w.advance(0.6);
    EXPECT_EQ(menuAt(p->menuButton()), Vec2(710, 970));
    EXPECT_EQ(menuAt(p->shareButton()), Vec2(710, 870));
    EXPECT_EQ(menuAt(p->nextButton()), Vec2(610, 970));
    for (MenuItemImage* b : {p->menuButton(), p->shareButton(), p->nextButton()}) {
        EXPECT_TRUE(listens(b));
        EXPECT_FLOAT_EQ(b->scale(), 1.1f);
    }
    for (MenuItemImage* b : {p->gearButton(), p->musicButton(), p->effectsButton()}) EXPECT_EQ(menuAt(b).x, 10000);
}

// A phase designed squashed (the salon at 0.8) is shared as it is designed, not
// stretched back to 1.0, whatever the host has shrunk the view to.
TEST(SettingPanal, ASquashedPhaseIsSharedAtItsDesignScale) {
    GameWorld w;
    PaintingRenderer painter;
    Director::get().setRenderer(&painter);
    TestPhase* ph = openPhase(w, 1);
    ph->design = {1, 0.8f};
    // 0.6 is 0.8 times 0.75, so the picture has to undo the host's part only.
    ph->setScale(1.0f, 0.6f);  // designed 0.8, then shrunk further by the host
    openDrawer(w, ph->panel);
    w.tap(centreOf(ph->panel->shareButton()));
    w.frame();  // the picture is written on a worker and answered on the next frame
    // The painter is a local that dies before the world does, so the Director must be given the
    // world's renderer back before the test ends.
    Director::get().setRenderer(&w.renderer());
    EXPECT_FLOAT_EQ(ph->scaleY(), 0.6f);

    Image img = savedPicture(w);
    const std::vector<int> red{255, 0, 0, 255}, clear{0, 0, 0, 0};
    // The princess, 100 tall at y 800, squashed 0.8 about the middle: 702 to 782.
    EXPECT_EQ(pixelAt(img, 384, 706), red);
    // Tells the designed scale from the shrunk one: at 0.6 the princess would end at about 715 and
    // this point would be clear. The point at 706 rules out 1.0, where she would start at 750.
    EXPECT_EQ(pixelAt(img, 384, 778), red);
    EXPECT_EQ(pixelAt(img, 384, 790), clear) << "drawn taller than designed";
    EXPECT_EQ(pixelAt(img, 384, 845), clear);
}

TEST(SettingPanal, ShareSavesTheWholePhaseAtFullSizeWithoutButtonsOrTools) {
    GameWorld w;
    // With the gate off, the sheet opens without any keys, which the count of one at the end
    // relies on.
    share_gate::setSwitchedOffForRun(true);
    PaintingRenderer painter;
    Director::get().setRenderer(&painter);
    TestPhase* ph = openPhase(w, 3);
    // Measured before the phase is shrunk, because the picture is checked at full-size positions.
    Vec2 gear = centreOf(ph->panel->gearButton());  // where a full-size view shows it
    ph->setAnchor({0.5f, 1.0f});
    ph->setScale(1.0f, 0.8f);  // the host has shrunk the view
    openDrawer(w, ph->panel);
    w.tap(centreOf(ph->panel->shareButton()));
    w.frame();
    Director::get().setRenderer(&w.renderer());

    Image img = savedPicture(w);
    ASSERT_EQ(img.width, 768);
    ASSERT_EQ(img.height, 1024);
    const std::vector<int> red{255, 0, 0, 255}, clear{0, 0, 0, 0};
    // At full size she covers y 750 to 850. Shrunk to 0.8 from the top she would cover about 805
    // to 885, so this point would be clear and the one at 860 red.
    EXPECT_EQ(pixelAt(img, 384, 755), red) << "the princess is not where a full-size view shows her";
    EXPECT_EQ(pixelAt(img, 384, 845), red);
    EXPECT_EQ(pixelAt(img, 384, 860), clear);
    EXPECT_EQ(pixelAt(img, 384, 75), clear) << "the tool panel is in the picture";
    EXPECT_EQ(pixelAt(img, int(gear.x), int(gear.y)), clear) << "the gear is in the picture";
    EXPECT_EQ(w.host->callsTo("Open_Share_Sheet").size(), 1u);
    EXPECT_TRUE(ph->panel->sharedSinceGear());
}

// Runs once with the file written and once with the writing blocked, since the phase has to be put
// back in both cases.
TEST(SettingPanal, ShareGivesThePhaseBackAsItWas) {
    for (bool blocked : {false, true}) {
        GameWorld w;
        share_gate::setSwitchedOffForRun(true);
        TestPhase* ph = openPhase(w, 1);
        ph->setScale(1.0f, 0.9f);
        ph->setKeypadEnabled(true);
        if (blocked)  // a folder where the picture goes: putting the file in place fails, even for root
            std::filesystem::create_directories(w.writableDir() + "/Image_Save.png/x");
        openDrawer(w, ph->panel);
        // Hidden before the share, so it must still be hidden after it: each button gets back the
        // visibility it had, and is not simply shown.
        ph->panel->effectsButton()->setVisible(false);
        w.tap(centreOf(ph->panel->shareButton()));
        w.tap(centreOf(ph->panel->shareButton()));  // still wobbling: one share only
        w.frame();

        EXPECT_EQ(w.host->callsTo("Open_Share_Sheet").size(), blocked ? 0u : 1u) << blocked;
        EXPECT_EQ(w.logged("share sheet stays closed"), blocked);
        EXPECT_FLOAT_EQ(ph->scaleY(), 0.9f);
        EXPECT_TRUE(ph->tools->isVisible());
        for (MenuItemImage* b : {ph->panel->gearButton(), ph->panel->menuButton(), ph->panel->musicButton(),
                                 ph->panel->shareButton(), ph->panel->nextButton()})
            EXPECT_TRUE(b->isVisible()) << blocked;
        EXPECT_FALSE(ph->panel->effectsButton()->isVisible());
        // The back key comes back with a delay: still shut on the frame of the answer, open half a
        // second later, also after a failed write.
        EXPECT_FALSE(ph->isKeypadEnabled());
        w.advance(0.5);
        EXPECT_TRUE(ph->isKeypadEnabled()) << blocked;
    }
}

TEST(SettingPanal, GearClearsTheSharedFlag) {
    GameWorld w;
    SettingPanal* p = openPhase(w, 1)->panel;
    openDrawer(w, p);
    w.tap(centreOf(p->shareButton()));
    // Set by the tap itself: no frame has passed since, so the picture need not be finished.
    EXPECT_TRUE(p->sharedSinceGear());
    w.tap(centreOf(p->gearButton()));
    EXPECT_FALSE(p->sharedSinceGear());
}

// The picture is kept as soon as it is whole; the share sheet opens only past
// the grown-up's gate, and the phase's back key waits until the gate is gone.
TEST(SettingPanal, TheShareSheetOpensOnlyPastTheGrownUpsGate) {
    enum class Then { Pass, WrongKey, BackKey };
    struct Case {
        const char* name;
        Then then;
        size_t sheets;
    };
    for (const Case& c : {Case{"passed", Then::Pass, 1}, Case{"wrong key", Then::WrongKey, 0},
                          Case{"back key", Then::BackKey, 0}}) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        TestPhase* ph = openPhase(w, 2);
        ph->setKeypadEnabled(true);
        openDrawer(w, ph->panel);
        w.tap(centreOf(ph->panel->shareButton()));
        w.advance(1.0);
        // The whole list of host calls is compared, so a sheet opened before the gate was answered
        // would fail here.
        EXPECT_EQ(w.hostCalls(), (std::vector<std::string>{"keepPicture:Image_Save.png"}));
        ShareGate* gate = w.byClass<ShareGate>();
        ASSERT_NE(gate, nullptr);
        EXPECT_FALSE(ph->isKeypadEnabled()) << "the back key would leave the phase under the gate";
        switch (c.then) {
            case Then::Pass:
                // Pressed in the order the gate asked for them.
                for (int n : gate->asked()) w.tap(centreOf(gate->key(n)));
                break;
            // Gives a key from 1 to 9 other than the one asked for first: 4 becomes 5 and 9
            // becomes 1. One such key is enough to close the gate.
            case Then::WrongKey: w.tap(centreOf(gate->key(gate->asked()[0] % 9 + 1))); break;
            case Then::BackKey: w.back(); break;
        }
        EXPECT_EQ(w.host->callsTo("Open_Share_Sheet").size(), c.sheets);
        EXPECT_EQ(w.byClass<ShareGate>(), nullptr);
        w.advance(0.6);
        EXPECT_TRUE(ph->isKeypadEnabled());
        EXPECT_TRUE(listens(ph->panel->shareButton()));
        // Whatever happened at the gate, the picture was kept once, and a refusal neither repeats
        // nor undoes it.
        EXPECT_EQ(w.host->callsTo("keepPicture").size(), 1u);
    }
}

TEST(SettingPanal, TheGrownUpsSwitchForTheGateIsBehindTheGate) {
    GameWorld w;
    TestPhase* ph = openPhase(w, 1);
    openDrawer(w, ph->panel);
    MenuItemImage* lock = ph->panel->gateButton();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->normalPicture(), "btn_gate_on.png");

    w.tap(centreOf(lock));  // a child's wrong key leaves the gate on
    ShareGate* gate = w.byClass<ShareGate>();
    ASSERT_NE(gate, nullptr);
    w.tap(centreOf(gate->key(gate->asked()[0] % 9 + 1)));
    EXPECT_TRUE(share_gate::required());
    w.advance(0.5);

    w.tap(centreOf(lock));  // a grown-up's right keys switch it off, and it stays off
    // Looked up anew, because the wrong key closed the first gate and the old pointer must not be
    // used again.
    gate = w.byClass<ShareGate>();
    ASSERT_NE(gate, nullptr);
    for (int n : gate->asked()) w.tap(centreOf(gate->key(n)));
    EXPECT_FALSE(share_gate::required());
    // Checked in the settings store too, since the switch must be saved there and not just held by
    // the panel.
    EXPECT_TRUE(SettingsStore::shared().getBool(share_gate::kSwitchedOffKey));
    EXPECT_EQ(lock->normalPicture(), "btn_gate_off.png");
    w.advance(0.5);
    w.tap(centreOf(ph->panel->shareButton()));
    w.frame();
    EXPECT_EQ(w.byClass<ShareGate>(), nullptr);
    EXPECT_EQ(w.host->callsTo("Open_Share_Sheet").size(), 1u);
}

// Only the pixels are read on the tap's frame: the host hears of the picture
// on a later frame, and then the whole file is there.
TEST(SettingPanal, ThePictureIsWrittenOffTheFrameAndAnsweredWhenWhole) {
    GameWorld w;
    // Polling now answers at once, finished or not, instead of waiting for the worker. The other
    // tests count on the waiting to get their answer after a single frame.
    PendingFile::setWaitWhenPolled(false);
    PaintingRenderer painter;
    Director::get().setRenderer(&painter);
    TestPhase* ph = openPhase(w, 3);
    openDrawer(w, ph->panel);
    w.tap(centreOf(ph->panel->shareButton()));
    EXPECT_TRUE(ph->panel->sharing());
    EXPECT_EQ(w.host->callsTo("keepPicture").size(), 0u);
    // The gate's pictures load while the picture is drawn and written, not on the gate's first frame.
    for (const char* f : {"PopUp_Box.png", "PopUp_Close.png", "gate_key_9.png"})
        EXPECT_TRUE(TextureCache::shared().holds(f)) << f;
    // Gives the worker time between frames, for about ten seconds at most. If the picture never
    // comes, the count below fails and the test does not hang.
    for (int i = 0; i < 1000 && w.host->callsTo("keepPicture").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        w.frame();
    }
    // Only after the loop: the picture may still be drawn during those frames, and has to go
    // through the painter.
    Director::get().setRenderer(&w.renderer());
    // The setting is shared by the whole program, so it has to be put back for the tests that
    // follow.
    PendingFile::setWaitWhenPolled(true);
    ASSERT_EQ(w.host->callsTo("keepPicture").size(), 1u);
    EXPECT_FALSE(ph->panel->sharing());
    Image img = savedPicture(w);
    EXPECT_EQ(img.width, 768);
    EXPECT_EQ(img.height, 1024);
    EXPECT_EQ(pixelAt(img, 384, 800), (std::vector<int>{255, 0, 0, 255}));
}
