// Drawing the skeleton: slot order, tint, turned and trimmed regions, batching by
// page, attachment keys, and slots whose attachment, region or page is missing.
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "tests/skeleton/skeleton_fixtures.h"

using namespace eng;
using namespace skeleton_test;
using eng::testing::TestWorld;

namespace {

// Loads small variations of the two-bone fixture and checks the quads that come out, by one of two
// routes. QuadRecorder visits a node alone and keeps vertices, for exact corners, texture
// coordinates and tints. A TestWorld scene advances time and keeps batches and logs, for keyed
// attachments and missing pieces. Corners run bottom-left, bottom-right, top-left, top-right
// throughout, and quad 0 is the body because its slot comes first.
Corners positions(const Quad& q) {
    return {Vec2{q.v[0].x, q.v[0].y}, Vec2{q.v[1].x, q.v[1].y}, Vec2{q.v[2].x, q.v[2].y}, Vec2{q.v[3].x, q.v[3].y}};
}
// The vertex order matches positions(), so entry i of both results describes the same corner.
Corners uvs(const Quad& q) {
    return {Vec2{q.v[0].u, q.v[0].v}, Vec2{q.v[1].u, q.v[1].v}, Vec2{q.v[2].u, q.v[2].v}, Vec2{q.v[3].u, q.v[3].v}};
}

// The given lines become the properties of the hand region, so they need the two-space indent and
// a closing newline. The body region and the page stay as in the fixture.
std::string atlasWithHand(const std::string& handLines) {
    return "\nfix.png\nsize: 64,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
           "body\n  xy: 0, 0\n  size: 40, 20\nhand\n" + handLines;
}

}  // namespace

TEST(SkeletonDraw, SlotsDrawInOrderThroughTheNodeWithTheirTint) {
    TestWorld w;
    Ptr<SkeletonNode> n = load(w);
    ASSERT_TRUE(n);
    n->setPosition(300, 400);
    n->setScale(2, 1);
    QuadRecorder r;
    r.drawFrame(*n);
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_EQ(r.batches, 1);
    EXPECT_EQ(r.quads[0].page->name(), r.quads[1].page->name());
    // body first, then the hand 100 units out along x, doubled by the node's scale.
    expectCorners(positions(r.quads[0].quad), {Vec2{260, 390}, Vec2{340, 390}, Vec2{260, 410}, Vec2{340, 410}});
    // The unscaled hand spans x 100 to 120 and y -5 to 5. With scale (2, 1) and position (300,
    // 400), x becomes 300 + 200 = 500 to 300 + 240 = 540, and y becomes 395 to 405.
    expectCorners(positions(r.quads[1].quad), {Vec2{500, 395}, Vec2{540, 395}, Vec2{500, 405}, Vec2{540, 405}});
    // The region covers pixels 40 to 60 of 64 across and 0 to 10 of 32 down, giving u 0.625 to
    // 0.9375. v grows downwards, so the bottom corners take 10 / 32 = 0.3125 and the top ones 0.
    expectCorners(uvs(r.quads[1].quad), {Vec2{0.625f, 0.3125f}, Vec2{0.9375f, 0.3125f}, Vec2{0.625f, 0}, Vec2{0.9375f, 0}});

    struct Case {
        uint8_t opacity;
        Color3B color;
        Vertex want;  // hand corner's tint: slot colour ff000080, premultiplied
    };
    // Slot alpha 0x80 is 128, so full red premultiplies to 128. Opacity 128 scales red and alpha
    // alike, 128 * 128 / 255 = 64, while a node colour with red 128 lowers red to 64 and leaves
    // alpha at 128.
    const Case cases[] = {
        {255, {255, 255, 255}, {0, 0, 0, 0, 128, 0, 0, 128}},
        {128, {255, 255, 255}, {0, 0, 0, 0, 64, 0, 0, 64}},
        {255, {128, 255, 255}, {0, 0, 0, 0, 64, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        // The cast makes the trace print a number, since a uint8_t would stream as a character.
        SCOPED_TRACE(int(c.opacity));
        n->setOpacity(c.opacity);
        n->setColor(c.color);
        r.drawFrame(*n);
        ASSERT_EQ(r.quads.size(), 2u);
        const Vertex& v = r.quads[1].quad.v[0];
        EXPECT_NEAR(v.r, c.want.r, 1);
        EXPECT_EQ(v.g, 0);
        EXPECT_EQ(v.b, 0);
        EXPECT_NEAR(v.a, c.want.a, 1);
        EXPECT_EQ(r.quads[0].quad.v[0].a, c.opacity);  // body is untinted
    }
}

TEST(SkeletonDraw, RegionsTurnedOrTrimmedInEitherAtlasForm) {
    // Page 64 x 32. Plain: 20 x 10 at (40, 0). Turned: lies 10 wide, 20 tall.
    // Trimmed: 10 x 6 packed pixels, 4 from the left and 1 from the bottom of a 20 x 10 original.
    const Corners plainCorners = {Vec2{100, -5}, Vec2{120, -5}, Vec2{100, 5}, Vec2{120, 5}};
    // The untrimmed picture starts at (100, -5). Adding the offset (4, 1) gives (104, -4), and the
    // packed 10 x 6 pixels end at (114, 2), so trimming does not shift the visible part.
    const Corners trimmedCorners = {Vec2{104, -4}, Vec2{114, -4}, Vec2{104, 2}, Vec2{114, 2}};
    const float u0 = 40 / 64.f;
    // Moving right along the picture moves up the page, from v 20 / 32 to 0, and moving up the
    // picture moves left, from u 50 / 64 to 40 / 64. The atlas still states the unturned size, 20
    // x 10, though the region lies 10 x 20.
    const Corners turnedUV = {Vec2{50 / 64.f, 20 / 32.f}, Vec2{50 / 64.f, 0}, Vec2{u0, 20 / 32.f}, Vec2{u0, 0}};
    const Corners trimmedUV = {Vec2{u0, 6 / 32.f}, Vec2{50 / 64.f, 6 / 32.f}, Vec2{u0, 0}, Vec2{50 / 64.f, 0}};
    struct Case {
        const char* name;
        std::string lines;
        Corners corners, uv;
    };
    // Both spellings of a region must give the same corners and coordinates. In the compact form,
    // bounds joins xy and size, and offsets joins offset and orig in that order.
    const Case cases[] = {
        {"turned, long form", "  rotate: true\n  xy: 40, 0\n  size: 20, 10\n  orig: 20, 10\n  offset: 0, 0\n",
         plainCorners, turnedUV},
        {"turned, compact form", "  bounds: 40, 0, 20, 10\n  rotate: 90\n", plainCorners, turnedUV},
        {"trimmed, long form", "  rotate: false\n  xy: 40, 0\n  size: 10, 6\n  orig: 20, 10\n  offset: 4, 1\n",
         trimmedCorners, trimmedUV},
        {"trimmed, compact form", "  bounds: 40,0,10,6\n  offsets: 4,1,20,10\n", trimmedCorners, trimmedUV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Ptr<SkeletonNode> n = load(w, twoBoneJson(), atlasWithHand(c.lines));
        ASSERT_TRUE(n);
        expectCorners(n->slotCorners("hand"), c.corners);
        QuadRecorder r;
        r.drawFrame(*n);
        ASSERT_EQ(r.quads.size(), 2u);
        expectCorners(positions(r.quads[1].quad), c.corners);
        // Texture coordinates are fractions of a page, so they get a tighter tolerance than
        // positions.
        expectCorners(uvs(r.quads[1].quad), c.uv, 1e-5f);
        EXPECT_TRUE(w.logs().empty()) << w.logs().front();
    }
}

TEST(SkeletonDraw, OneBatchPerPageWhenThePagesFollowEachOther) {
    TestWorld w;
    Json j = twoBoneJson();
    // Appending puts the cuff after the hand in draw order, so body and hand stay adjacent on the
    // first page and the page changes just once. A slot of another page between them would split
    // that run.
    j["slots"].push_back({{"name", "cuff"}, {"bone", "arm"}, {"attachment", "cuff"}});
    j["skins"]["default"]["cuff"] = {{"cuff", {{"width", 4}, {"height", 4}}}};
    w.addPicture("second.png", 16, 16);
    Ptr<SkeletonNode> n = load(w, j, twoBoneAtlas() + "\nsecond.png\nsize: 16,16\ncuff\n  bounds: 0,0,4,4\n");
    ASSERT_TRUE(n);
    QuadRecorder r;
    r.drawFrame(*n);
    ASSERT_EQ(r.quads.size(), 3u);
    EXPECT_EQ(r.batches, 2);
    EXPECT_EQ(r.quads[0].page, r.quads[1].page);
    EXPECT_NE(r.quads[1].page, r.quads[2].page);
}

TEST(SkeletonDraw, AttachmentKeysSwitchAndHideTheSlot) {
    TestWorld w;
    Json j = twoBoneJson();
    // The fist is centred 5 units along the arm and is 10 wide, so it spans x 100 to 110, half the
    // hand's length. That makes the two attachments distinguishable by their corners.
    j["skins"]["default"]["hand"]["fist"] = {{"x", 5}, {"width", 10}, {"height", 10}};
    // A null name hides the slot. It is also the last key, so its time, 0.5, sets the length of
    // the loop.
    j["animations"]["blink"] = Json::parse(R"({"slots": {"hand": {"attachment": [
        {"time": 0, "name": "hand"}, {"time": 0.2, "name": "fist"},
        {"time": 0.3, "name": "hand"}, {"time": 0.5, "name": null}]}}})");
    Ptr<SkeletonNode> n = load(w, j, twoBoneAtlas() + "fist\n  bounds: 0, 20, 10, 10\n");
    ASSERT_TRUE(n);
    Ptr<Scene> scene = Scene::create();
    scene->addChild(n);
    w.run(scene);
    struct Case {
        bool loop;
        double seconds;
        const char* shown;
    };
    const Case cases[] = {
        {false, 0.1, "hand"}, {false, 0.25, "fist"}, {false, 0.4, "hand"}, {false, 0.6, ""},
        {true, 0.75, "fist"},  // wraps to 0.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Setting the animation again restarts it at zero, so the seconds in the table are
        // absolute even though the node is shared between cases.
        n->setAnimation(0, "blink", c.loop);
        w.advance(c.seconds);
        EXPECT_EQ(n->attachmentName("hand"), c.shown);
        EXPECT_EQ(n->slotCorners("hand").has_value(), *c.shown != 0);
        // The body has no keys and keeps drawing, so a batch exists even when the hand is hidden
        // and at(0) is valid.
        EXPECT_EQ(w.renderer().batches().at(0).quads, *c.shown ? 2u : 1u);
    }
    // The last case left the fist showing, and the corners must follow the keyed attachment rather
    // than the setup one.
    expectCorners(n->slotCorners("hand"), {Vec2{100, -5}, Vec2{110, -5}, Vec2{100, 5}, Vec2{110, 5}});
    n->clearTrack(0);
    EXPECT_EQ(n->attachmentName("hand"), "hand");  // back to the setup pose
    EXPECT_TRUE(w.logs().empty()) << w.logs().front();
}

TEST(SkeletonDraw, AMissingAttachmentRegionOrPageDrawsNothingAndLogsOnce) {
    struct Case {
        const char* name;
        void (*change)(Json&, std::string& atlas);
        const char* logPart;
        size_t quads;
    };
    // The first change names an attachment the skin lacks, the second points an existing
    // attachment at a region the atlas lacks. Both leave the body drawn. The third renames the
    // page that body and hand share, so nothing is left to draw.
    const Case cases[] = {
        {"attachment", [](Json& j, std::string&) { j["slots"][1]["attachment"] = "glove"; }, "glove", 1},
        {"region", [](Json& j, std::string&) { j["skins"]["default"]["hand"]["hand"]["name"] = "mitten"; },
         "mitten", 1},
        {"page picture", [](Json&, std::string& a) { a.replace(a.find("fix.png"), 7, "gone.png"); }, "gone.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Json j = twoBoneJson();
        std::string atlas = twoBoneAtlas();
        c.change(j, atlas);
        Ptr<SkeletonNode> n = load(w, j, atlas);
        ASSERT_TRUE(n);
        Ptr<Scene> scene = Scene::create();
        scene->addChild(n);
        w.run(scene);
        w.advance(0.1);
        // With no drawable quad there may be no batch at all, which counts as zero here.
        EXPECT_EQ(w.renderer().batches().empty() ? 0u : w.renderer().batches().at(0).quads, c.quads);
        EXPECT_FALSE(n->slotCorners("hand"));
        EXPECT_EQ(linesWith(w, c.logPart), 1u);
        // The scene has run and advanced by now, so a report repeated on later draws would raise
        // this count.
        EXPECT_EQ(w.logs().size(), 1u);
    }
}
