// Loading skeletons: files that cannot make one, and choosing skins in either
// of the file's two skin layouts.
#include <gtest/gtest.h>

#include "tests/skeleton/skeleton_fixtures.h"

using namespace eng;
using namespace skeleton_test;
using eng::testing::TestWorld;

// Feeds SkeletonNode::create altered versions of the fixture's files and checks the node, its skin
// and the log together. Input that cannot form a skeleton gives a null node and a single log line
// naming the culprit. Damage limited to atlas properties still gives a node, with the bad lines
// counted in the log. An unknown skin name makes setSkin return false and puts the default skin
// on. Most cases build their own TestWorld, so log counts start from zero.
TEST(SkeletonLoad, FilesThatCannotMakeASkeletonGiveNothingAndOneLogLine) {
    struct Case {
        const char* name;
        const char* jsonText;  // nullptr: the fixture's own
        const char* atlasText;
        const char* logPart;
    };
    // The table below keeps c_str() pointers into this string and manySlots, so both must outlive
    // it and stay unmodified once it is built.
    std::string manySkins = R"({"bones": [{"name": "root"}], "skins": {)";
    for (int i = 0; i < 300; ++i) manySkins += (i ? "," : "") + ("\"s" + std::to_string(i) + "\": {}");
    manySkins += "}}";
    std::string manySlots = R"({"bones": [{"name": "root"}], "slots": [)";
    // The slots have distinct names and a valid bone, which leaves their number as the reason for
    // refusal.
    for (int i = 0; i < 5000; ++i) manySlots += (i ? "," : "") + (R"({"name": "s)" + std::to_string(i) + R"(", "bone": "root"})");
    manySlots += "]}";
    const Case cases[] = {
        {"too many skins", manySkins.c_str(), nullptr, "too many skins"},
        {"too many slots", manySlots.c_str(), nullptr, "too many bones or slots"},
        {"broken JSON", R"({"bones": [{"name": "root"})", nullptr, "fix.json"},
        {"not an object", "[1, 2, 3]", nullptr, "fix.json"},
        {"no bones", R"({"slots": []})", nullptr, "fix.json"},
        {"child before parent", R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})", nullptr,
         "arm"},
        {"slot on a missing bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "leg"}]})",
         nullptr, "leg"},
        {"atlas without a page", nullptr, "\n\n", "fix.atlas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        w.addFile("fix.json", c.jsonText ? c.jsonText : twoBoneJson().dump());
        w.addFile("fix.atlas", c.atlasText ? c.atlasText : twoBoneAtlas());
        w.addPicture("fix.png", 64, 32);
        EXPECT_FALSE(SkeletonNode::create("fix.json", "fix.atlas"));
        EXPECT_EQ(w.logs().size(), 1u);
        EXPECT_EQ(linesWith(w, c.logPart), 1u);
    }

    for (const char* missing : {"nothing.json", "nothing.atlas"}) {
        SCOPED_TRACE(missing);
        TestWorld w;
        // This writes a complete, valid set of files first, so the name swapped in below is the
        // sole thing missing. It must log nothing itself, or the count of one would fail.
        load(w);
        bool json = std::string(missing).ends_with(".json");
        EXPECT_FALSE(SkeletonNode::create(json ? missing : "fix.json", json ? "fix.atlas" : missing));
        EXPECT_EQ(w.logs().size(), 1u);
        EXPECT_EQ(linesWith(w, missing), 1u);
    }
}

TEST(SkeletonLoad, AtlasNumbersFarOutOfRangeAreUnreadableLines) {
    for (const char* turn : {"1e10", "-inf", "nan", "99999999999"}) {
        SCOPED_TRACE(turn);
        TestWorld w;
        std::string atlas = twoBoneAtlas();
        // find() returns the first match, which is the body's rotate line, while the xy text
        // replaced next belongs to the hand. Two regions thus carry one bad line each, and the log
        // reports them as a total of 2.
        atlas.replace(atlas.find("rotate: false"), 13, std::string("rotate: ") + turn);
        atlas.replace(atlas.find("xy: 40, 0"), 9, "xy: 1e38, 0");
        EXPECT_TRUE(load(w, twoBoneJson(), atlas));
        EXPECT_TRUE(w.logged("2 unreadable line(s)"));
    }
}

TEST(SkeletonLoad, SkinsByNameFallBackToDefault) {
    // The same two skins written as an object and as an array: "gala" has a
    // wider hand and no body, which it takes from "default".
    const Json defaultSkin = twoBoneJson()["skins"]["default"];
    const Json gala = Json::parse(R"({"hand": {"hand": {"x": 10, "width": 40, "height": 10}}})");
    const Json layouts[] = {
        Json{{"default", defaultSkin}, {"gala", gala}},
        Json::array({{{"name", "default"}, {"attachments", defaultSkin}}, {{"name", "gala"}, {"attachments", gala}}}),
    };
    // Both layouts must behave alike from here on, whichever way the file lists its skins.
    for (const Json& skins : layouts) {
        SCOPED_TRACE(skins.is_array() ? "array" : "object");
        TestWorld w;
        Json j = twoBoneJson();
        j["skins"] = skins;
        Ptr<SkeletonNode> n = load(w, j);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->skinName(), "default");

        EXPECT_TRUE(n->setSkin("gala"));
        // The gala hand is 40 wide and centred at x 110, so it spans 90 to 130. The default one is
        // 20 wide and spans 100 to 120.
        expectCorners(n->slotCorners("hand"), {Vec2{90, -5}, Vec2{130, -5}, Vec2{90, 5}, Vec2{130, 5}});
        EXPECT_TRUE(n->slotCorners("body"));

        // A failed change does not keep the current skin: gala comes off and the default goes on,
        // which the narrower hand confirms.
        EXPECT_FALSE(n->setSkin("ballgown"));
        EXPECT_EQ(n->skinName(), "default");
        expectCorners(n->slotCorners("hand"), {Vec2{100, -5}, Vec2{120, -5}, Vec2{100, 5}, Vec2{120, 5}});
        EXPECT_EQ(linesWith(w, "ballgown"), 1u);
        EXPECT_EQ(w.logs().size(), 1u);
    }
}

TEST(SkeletonLoad, ASkeletonWithoutADefaultSkinWearsItsFirst) {
    TestWorld w;
    Json j = twoBoneJson();
    // The right side copies the default skin's contents under the new name before the assignment
    // replaces the whole skins object, so no "default" entry remains.
    j["skins"] = {{"animation", j["skins"]["default"]}};
    Ptr<SkeletonNode> n = load(w, j);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->skinName(), "animation");
    EXPECT_TRUE(n->slotCorners("hand"));
    EXPECT_TRUE(n->setSkin("animation"));
}
