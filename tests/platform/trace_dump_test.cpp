// The trace's JSON Lines and the scene dump, exactly as automation reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/actions/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/testing/test_world.h"
#include "platform/headless/scene_dump.h"
#include "platform/headless/trace_hooks.h"
#include "tests/platform/tiny_scene.h"

namespace {

// A file that cannot be opened yields an empty list, because getline fails at once; the comparison
// then fails with the whole expected list printed. A newline at the end of the file adds no empty
// entry.
std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Adds nothing to TransitionScene but a factory, so that a test can hand the director a transition
// with a known duration. The trace names the scene inside it ("to":"TinyScreen"), not the
// transition.
class Fade : public eng::TransitionScene {
public:
    static eng::Ptr<Fade> create(float d, eng::Scene* in) {
        auto f = eng::make<Fade>();
        f->initWith(d, in);
        return f;
    }
};

// The world with every trace hook installed, the clock on the director's time.
struct TracedWorld {
    // Declaration order matters: observer is built on trace, and path asks w for its directory, so
    // both must come after what they use.
    eng::testing::TestWorld w;
    plat::TraceWriter trace;
    plat::TraceObserver observer{trace};
    std::string path = w.writableDir() + "/trace.jsonl";
    TracedWorld() {
        trace.open(path);
        // Timestamps come from simulated time, so the "t" values depend on the taps, drags and
        // advances of the test and not on how fast it runs.
        trace.setClock([] { return eng::Director::get().totalTime(); });
        plat::installTracing(trace, observer, std::make_unique<eng::AudioRecorder>(),
                             std::make_unique<app::RecordingHost>());
    }
    ~TracedWorld() {
        // The destructor body runs before the members are destroyed, so the hooks are removed
        // while trace and observer still exist. The recorder and the host are then replaced by
        // null, leaving nothing installed for the next test.
        plat::uninstallTracing();
        app::installHost(nullptr);
        eng::AudioEngine::install(nullptr);
    }
};

}  // namespace

TEST(Trace, EveryKindOfEventInItsFormat) {
    TracedWorld tw;
    auto& w = tw.w;
    w.run(tiny::TinyScreen::scene().get());
    w.tap(100, 700);  // down at 0.000 plays an effect, up at 0.017 writes the store
    // Starts at 0.017 and lasts 0.2 s, hence the events at 0.217. At 60 frames a second that makes
    // 12 moves, the number stored under "moves".
    w.drag({500, 100}, {500, 300}, 0.2);  // more than five moves: the effect is stopped
    auto& audio = eng::AudioEngine::shared();
    audio.playMusic("theme.mp3", true);
    audio.setMusicVolume(0.3f);
    audio.setEffectsVolume(0);
    audio.stopAllEffects();
    audio.stopMusic();
    eng::Director::get().notifyFileWritten("Image_Save.png");
    w.back();  // the host call, then the scene change
    w.advance(0.1);
    eng::Director::get().replaceScene(Fade::create(0.5f, tiny::TinyScreen::scene().get()).get());
    // Stops 0.1 s into the 0.5 s transition, so the expected list ends with the "replace" line and
    // has no "scene" line for the new TinyScreen.
    w.advance(0.1);
    // The file is read back through a separate stream, so the writer is closed first.
    tw.trace.close();

    // Compared as text, not as parsed JSON: key order, three decimals in "t" and the order of
    // events all count. One frame of 1/60 s is 0.01667 and is written as 0.017.
    EXPECT_EQ(lines(tw.path), (std::vector<std::string>{
        R"({"t":0.000,"ev":"replace","to":"TinyScreen","transition":null})",
        R"({"t":0.000,"ev":"scene","name":"TinyScreen"})",
        R"({"t":0.000,"ev":"effect","file":"left.wav","id":1,"loop":false})",
        R"({"t":0.017,"ev":"store","key":"moves","value":0})",
        R"({"t":0.017,"ev":"store","key":"high","value":true})",
        R"({"t":0.017,"ev":"flush"})",
        R"({"t":0.017,"ev":"effect","file":"right.wav","id":2,"loop":false})",
        R"({"t":0.217,"ev":"store","key":"moves","value":12})",
        R"({"t":0.217,"ev":"store","key":"high","value":false})",
        R"({"t":0.217,"ev":"flush"})",
        R"({"t":0.217,"ev":"effect_stop","id":2})",
        R"({"t":0.217,"ev":"music","file":"theme.mp3","loop":true})",
        R"({"t":0.217,"ev":"volume","channel":"music","value":0.3})",
        R"({"t":0.217,"ev":"volume","channel":"effects","value":0.0})",
        R"({"t":0.217,"ev":"effect_stop_all"})",
        R"({"t":0.217,"ev":"music_stop"})",
        R"({"t":0.217,"ev":"file","name":"Image_Save.png"})",
        R"({"t":0.217,"ev":"host","call":"Open_Share_Sheet","arg":"Image_Save.png"})",
        R"({"t":0.217,"ev":"replace","to":"OtherScreen","transition":null})",
        R"({"t":0.217,"ev":"scene","name":"OtherScreen"})",
        R"({"t":0.317,"ev":"replace","to":"TinyScreen","transition":0.5})",
    }));
}

TEST(Trace, HostCallWithoutArgumentHasNoArgKey) {
    TracedWorld tw;
    demoClass::ShowFullScreenAd();
    // The bool arrives in the trace as the quoted string "false", not as a JSON boolean.
    demoClass::ORVPromotion_ShowHomeScreenPopup(false);
    tw.trace.close();
    EXPECT_EQ(lines(tw.path), (std::vector<std::string>{
        R"({"t":0.000,"ev":"host","call":"ShowFullScreenAd"})",
        R"({"t":0.000,"ev":"host","call":"ORVPromotion_ShowHomeScreenPopup","arg":"false"})",
    }));
}

TEST(Dump, TextThatIsNotUtf8IsReplacedNotFatal) {
    eng::testing::TestWorld w;
    auto scene = tiny::TinyScreen::scene();
    // The bytes 0xff and 0xfe occur in no valid UTF-8 text, so copying them unchanged into the
    // dump would make it invalid JSON.
    auto label = eng::Label::create("ok \xff\xfe end", "Arial", 20);
    scene->children()[0]->addChild(label.get());
    w.run(scene.get());
    // parse throws on invalid UTF-8, so this line already fails the test if the bad bytes get
    // through.
    auto j = nlohmann::json::parse(plat::dumpScene(0, scene.get()));
    // EF BF BD is U+FFFD, the replacement character, in UTF-8. dump() leaves non-ASCII characters
    // unescaped by default, so the raw bytes can be searched for.
    EXPECT_NE(j.dump().find("ok \xEF\xBF\xBD"), std::string::npos);
}

TEST(Dump, SceneTreeInDrawOrderWithWorldAnchors) {
    eng::testing::TestWorld w;
    w.addPicture("dot.png", 10, 20);
    w.addPicture("button.png", 40, 30);
    auto scene = tiny::TinyScreen::scene();
    eng::Node* layer = scene->children()[0].get();
    auto holder = eng::Node::create();
    holder->setPosition(50, 60);
    holder->setScale(0.5f);
    // The layer's children are added with z 5, -1 and 2, so insertion order differs from draw
    // order and an unsorted dump would fail.
    layer->addChild(holder.get(), 5);
    auto dot = eng::Sprite::create("dot.png");
    dot->setPosition(100, 200);
    dot->setRotation(30);
    dot->setScale(2, 3);
    dot->setOpacity(128);
    dot->setColor({10, 20, 30});
    dot->setTag(7);
    holder->addChild(dot.get(), 3, 7);
    auto label = eng::Label::create("Hi", "Arial", 20);
    label->setVisible(false);
    layer->addChild(label.get(), -1);
    auto item = eng::MenuItemImage::create("button.png", "button.png");
    auto menu = eng::Menu::create(item.get());
    layer->addChild(menu.get(), 2);
    w.run(scene.get());
    // A move by nothing over 10 s: it makes "actions" 1 without disturbing the position checked
    // below.
    dot->runAction(eng::MoveBy::create(10, {0, 0}).get());

    // ordered_json keeps the keys as they stand in the text; the plain json type would sort them,
    // and the string comparison of the sprite could not check their order.
    auto j = nlohmann::ordered_json::parse(plat::dumpScene(1.5, scene.get()));
    EXPECT_EQ(j["t"], 1.5);
    EXPECT_EQ(j["scene"], "TinyScreen");
    const auto& root = j["root"];
    EXPECT_EQ(root["type"], "Scene");
    EXPECT_FALSE(root.contains("class"));
    const auto& l = root["children"][0];
    EXPECT_EQ(l["type"], "Layer");
    EXPECT_EQ(l["class"], "TinyScreen");
    // Draw order: the label (z -1), the menu (z 2), the holder (z 5).
    ASSERT_EQ(l["children"].size(), 3u);
    EXPECT_EQ(l["children"][0]["type"], "Label");
    EXPECT_EQ(l["children"][0]["text"], "Hi");
    EXPECT_EQ(l["children"][0]["visible"], false);
    EXPECT_EQ(l["children"][0]["z"], -1);
    EXPECT_EQ(l["children"][1]["children"][0]["type"], "MenuItemImage");
    EXPECT_EQ(l["children"][1]["children"][0]["picture"], "button.png");
    const auto& s = l["children"][2]["children"][0];
    // "x" and "y" are relative to the holder, "world" is not. The holder sits at (50, 60) with
    // scale 0.5, so the anchor lands at 50 + 0.5 * 100 = 100 and 60 + 0.5 * 200 = 160. "w" and "h"
    // stay the unscaled picture size.
    EXPECT_EQ(s.dump(),
              R"({"type":"Sprite","picture":"dot.png","tag":7,"x":100.0,"y":200.0,"ax":0.5,"ay":0.5,)"
              R"("w":10.0,"h":20.0,"sx":2.0,"sy":3.0,"rot":30.0,"opacity":128,"color":[10,20,30],)"
              R"("visible":true,"z":3,"actions":1,"world":[100.0,160.0],"children":[]})");
}
