// A renderer that draws nothing and keeps every quad it is handed, with its page
// and blend, in draw order: for tests that look at what a frame would draw.
#pragma once
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng::testing {

class QuadRecorder : public Renderer {
public:
    struct Drawn {
        Texture* page;
        BlendFunc blend;
        Quad quad;
    };
    std::vector<Drawn> quads;

    // One frame of the node alone under `parent`.
    const std::vector<Drawn>& drawFrame(Node& n, const Affine& parent = Affine::identity()) {
        quads.clear();
        beginFrame({768, 1024}, {0, 0, 768, 1024}, 768, 1024);
        n.visit(*this, parent, 1.0f, Color3B{});
        endFrame();
        return quads;
    }
    bool readTarget(RenderTarget&, std::vector<uint8_t>&) override { return false; }

protected:
    void onBeginPass(const Pass&) override {}
    void onClear(const Pass&, Color4F) override {}
    void drawBatch(Texture* page, BlendFunc bf, const std::optional<PixelRect>&, const Quad* q, size_t n) override {
        for (size_t i = 0; i < n; ++i) quads.push_back({page, bf, q[i]});
    }
};

}  // namespace eng::testing
