// Rendering tests on the real GL renderer: a hidden SDL window with a GLES2
// context (SDL's offscreen driver on Mesa), a GlRenderer installed in the
// director, a test world for files and pictures, and pixel read-back helpers.
// Without a GL driver the tests skip with a message.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "platform/gl/gl_renderer.h"

namespace render_test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};
std::ostream& operator<<(std::ostream& o, const Rgba& c);
// Within +-tol on every channel.
bool near(Rgba a, Rgba b, int tol = 3);

// A picture in memory (premultiplied RGBA8, top row first) filled by fn(x, y) (straight colour).
eng::Ptr<eng::Texture> makePicture(int w, int h, Rgba (*fn)(int x, int y), const std::string& name = {});
eng::Ptr<eng::Texture> solidPicture(int w, int h, Rgba c, const std::string& name = {});

// The SDL window and GL context, shared by every test of the suite.
struct GlContext {
    void* window = nullptr;
    void* context = nullptr;
    int width = 0, height = 0;
    std::string error;
    bool ok() const { return context != nullptr; }
    static GlContext* open(int w, int h);
    void close();
    void swap();
};

class GlRenderTest : public ::testing::Test {
public:
    static constexpr int kWindow = 200;  // window pixels, and design units unless a test changes it
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // Design size and viewport for the next frame (window 200 x 200 pixels).
    void setDesign(float w, float h, eng::Rect viewport = eng::Rect(0, 0, kWindow, kWindow));
    // One frame into the window: the nodes drawn in order, with the identity as parent.
    void drawFrame(const std::vector<eng::Node*>& nodes);
    // Window pixel at (x, y), origin bottom-left.
    Rgba windowPixel(int x, int y);
    // The whole window, top row first.
    std::vector<uint8_t> window();
    static Rgba at(const std::vector<uint8_t>& rgba, int w, int h, int x, int yUp);
    // Pixels of two whole windows that differ by more than a step in a channel.
    static int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
    // The nodes' frame drawn with occlusion culling off, then on, fill counted:
    // how many pixels differ, and the fill of each.
    struct CullingCompared {
        int differ = 0;
        double fill[2] = {0, 0};  // off, on
    };
    CullingCompared drawWithAndWithoutCulling(const std::vector<eng::Node*>& nodes);

    // n square pictures of colour c, placed (on atlas pages where they fit) by a frame
    // that draws nothing.
    void placePictures(std::vector<eng::Ptr<eng::Texture>>& pics, int n, int side, Rgba c);

    plat::GlRenderer& gl() { return *renderer_; }
    eng::testing::TestWorld& world() { return *world_; }

    static GlContext* ctx_;
    std::unique_ptr<eng::testing::TestWorld> world_;
    std::unique_ptr<plat::GlRenderer> renderer_;
    eng::Size design_{kWindow, kWindow};
    eng::Rect viewport_{0, 0, kWindow, kWindow};
};

}  // namespace render_test
