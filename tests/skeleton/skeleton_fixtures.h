// A two-bone skeleton, its atlas and page picture for the skeleton tests, and a
// renderer that keeps the quads it is given.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/testing/test_world.h"

namespace skeleton_test {

using Json = nlohmann::json;

// "root" at the origin carries "arm" 100 units along its x axis. Slot "body"
// (40 x 20, on root) is drawn before slot "hand" (20 x 10, centred 10 units
// along the arm, tinted half-transparent red). "wave" turns root from 0 to 90
// degrees (counter-clockwise, the file's sense) over one second.
inline Json twoBoneJson() {
    return Json::parse(R"({
      "skeleton": {"width": 160, "height": 40},
      "bones": [
        {"name": "root"},
        {"name": "arm", "parent": "root", "x": 100, "length": 30}
      ],
      "slots": [
        {"name": "body", "bone": "root", "attachment": "body"},
        {"name": "hand", "bone": "arm", "attachment": "hand", "color": "ff000080"}
      ],
      "skins": {"default": {
        "body": {"body": {"width": 40, "height": 20}},
        "hand": {"hand": {"x": 10, "width": 20, "height": 10}}
      }},
      "animations": {
        "wave": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}
      }
    })");
}

// One 64 x 32 page: body at (0, 0), hand at (40, 0), in the long property form.
inline std::string twoBoneAtlas() {
    return "\nfix.png\nsize: 64,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
           "body\n  rotate: false\n  xy: 0, 0\n  size: 40, 20\n  orig: 40, 20\n  offset: 0, 0\n  index: -1\n"
           "hand\n  rotate: false\n  xy: 40, 0\n  size: 20, 10\n  orig: 20, 10\n  offset: 0, 0\n  index: -1\n";
}

// Writes "fix.json", "fix.atlas" and "fix.png" into the world and loads them.
inline eng::Ptr<eng::SkeletonNode> load(eng::testing::TestWorld& w, const Json& json = twoBoneJson(),
                                        const std::string& atlas = twoBoneAtlas(), float scale = 1.0f) {
    w.addFile("fix.json", json.dump());
    w.addFile("fix.atlas", atlas);
    w.addPicture("fix.png", 64, 32);
    return eng::SkeletonNode::create("fix.json", "fix.atlas", scale);
}

// Keeps every quad drawn, with its page, in draw order.
class QuadRecorder : public eng::Renderer {
public:
    struct Drawn {
        eng::Texture* page;
        eng::Quad quad;
    };
    std::vector<Drawn> quads;
    int batches = 0;

    // One frame of the node alone, at the identity.
    void drawFrame(eng::Node& n) {
        quads.clear();
        batches = 0;
        beginFrame({768, 1024}, {0, 0, 768, 1024}, 768, 1024);
        n.visit(*this, eng::Affine::identity(), 1.0f, eng::Color3B{});
        endFrame();
    }
    bool readTarget(eng::RenderTarget&, std::vector<uint8_t>&) override { return false; }

protected:
    void onBeginPass(const Pass&) override {}
    void onClear(const Pass&, eng::Color4F) override {}
    void drawBatch(eng::Texture* page, eng::BlendFunc, const std::optional<PixelRect>&, const eng::Quad* q,
                   size_t n) override {
        ++batches;
        for (size_t i = 0; i < n; ++i) quads.push_back({page, q[i]});
    }
};

inline void expectNear(eng::Vec2 got, eng::Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol) << "x of (" << want.x << ", " << want.y << ")";
    EXPECT_NEAR(got.y, want.y, tol) << "y of (" << want.x << ", " << want.y << ")";
}

inline void expectCorners(const std::optional<eng::Corners>& got, const eng::Corners& want, float tol = 1e-3f) {
    ASSERT_TRUE(got.has_value());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        expectNear((*got)[i], want[i], tol);
    }
}

inline size_t linesWith(const eng::testing::TestWorld& w, const std::string& part) {
    size_t n = 0;
    for (const std::string& l : w.logs()) n += l.find(part) != std::string::npos;
    return n;
}

}  // namespace skeleton_test
