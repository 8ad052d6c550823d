// A picture taken as a recording: drawn into its target a band a frame behind
// the frames, read whole after, written on a worker, and showing the nodes as
// they were when it was taken.
#include <chrono>
#include <thread>

#include "engine/data/file_finder.h"
#include "engine/director/director.h"
#include "engine/render/image.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace render_test {
namespace {

using eng::Ptr;
using eng::Sprite;

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

Rgba quadrants(int x, int y) {
    bool top = y < 10, left = x < 10;
    if (top) return left ? kRed : kGreen;
    return left ? kBlue : kWhite;
}

Ptr<Sprite> cornerSprite(eng::Texture* t, float x, float y) {
    Ptr<Sprite> s = Sprite::createWithTexture(t);
    s->setAnchor({0, 0});
    s->setPosition(x, y);
    return s;
}

Rgba pixelOf(const eng::Image& img, int x, int row) {
    const uint8_t* p = &img.rgba[(size_t(row) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

eng::Image readPng(const std::string& path) {
    eng::Image img;
    auto bytes = eng::FileFinder::readFile(path);
    if (bytes) eng::decodeImage(bytes->data(), bytes->size(), img);
    return img;
}

struct WaitWhenPolled {
    explicit WaitWhenPolled(bool on) { eng::PendingFile::setWaitWhenPolled(on); }
    ~WaitWhenPolled() { eng::PendingFile::setWaitWhenPolled(true); }
};

// A sprite that moves, a picture that first goes onto an atlas page after the
// picture was taken, and a half-transparent one: the file shows all three where
// they were, with straight alpha, and only after a frame for each band and one
// for the read; the frame of the snapshot draws nothing of it.
TEST_F(GlRenderTest, ARecordedPictureIsDrawnBehindTheFramesAsItWasTaken) {
    WaitWhenPolled window(false);
    auto scene = eng::Scene::create();
    world().run(scene.get());
    auto q = makePicture(20, 20, quadrants);  // never drawn yet: not on a page
    auto mover = cornerSprite(q.get(), 10, 5);
    auto halfPic = solidPicture(6, 6, Rgba{0, 0, 255, 128});
    auto half = cornerSprite(halfPic.get(), 90, 2);
    auto big = solidPicture(100, 60, kGreen);
    auto back = cornerSprite(big.get(), 0, 40);

    auto rt = eng::RenderTexture::create(100, 100);
    rt->beginRecording({0, 0, 0, 0});
    rt->drawNode(back.get());
    rt->drawNode(mover.get());
    rt->drawNode(half.get());
    rt->end();
    const int drawsAtTheSnapshot = gl().drawCallsSoFar();
    mover->setPosition(60, 60);
    // The quadrant picture goes onto an atlas page in a frame of the window.
    scene->addChild(mover.get());
    eng::PendingFile file = rt->saveToFileInBackground("snap.png");
    ASSERT_TRUE(file.valid());
    EXPECT_EQ(gl().drawCallsSoFar(), drawsAtTheSnapshot);
    EXPECT_FALSE(file.ready());  // still the snapshot's frame: nothing drawn of it

    // Frames go by faster than the worker encodes: a frame every few milliseconds, as a window's would.
    int frames = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!file.ready() && std::chrono::steady_clock::now() < giveUp) {
        world().frame();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(file.finish());
    EXPECT_GE(frames, eng::RenderTexture::kSnapshotBands + 1);
    ASSERT_NE(q->page(), q.get()) << "the picture was meant to be on an atlas page by the time it is drawn";

    eng::Image img = readPng(world().writableDir() + "/snap.png");
    ASSERT_EQ(img.width, 100);
    ASSERT_EQ(img.height, 100);
    // Rows run top-down: the quadrants at x 10..30, y 5..25 are rows 75..94.
    EXPECT_PRED3(near, pixelOf(img, 12, 77), kRed, 3);
    EXPECT_PRED3(near, pixelOf(img, 27, 77), kGreen, 3);
    EXPECT_PRED3(near, pixelOf(img, 12, 92), kBlue, 3);
    EXPECT_PRED3(near, pixelOf(img, 27, 92), kWhite, 3);
    EXPECT_PRED3(near, pixelOf(img, 50, 30), kGreen, 3);  // the back, across every band
    EXPECT_PRED3(near, pixelOf(img, 65, 35), kGreen, 3);  // not where the sprite went
    EXPECT_EQ(pixelOf(img, 50, 80).a, 0);                 // cleared below the back
    EXPECT_PRED3(near, pixelOf(img, 92, 96), (Rgba{0, 0, 255, 128}), 3);
}

// Read or saved at once, a recording is drawn whole first.
TEST_F(GlRenderTest, ARecordingReadAtOnceIsDrawnWholeFirst) {
    auto pic = solidPicture(10, 10, kRed);
    auto s = cornerSprite(pic.get(), 5, 5);
    auto rt = eng::RenderTexture::create(20, 20);
    rt->beginRecording({0, 0, 1, 1});
    rt->drawNode(s.get());
    rt->end();
    std::vector<uint8_t> px;
    ASSERT_TRUE(rt->readPixels(px));
    auto at = [&](int x, int row) { return Rgba{px[(row * 20 + x) * 4], px[(row * 20 + x) * 4 + 1],
                                               px[(row * 20 + x) * 4 + 2], px[(row * 20 + x) * 4 + 3]}; };
    EXPECT_PRED3(near, at(8, 10), kRed, 3);
    EXPECT_PRED3(near, at(1, 1), kBlue, 3);

    rt->beginRecording({0, 0, 0, 0});
    rt->drawNode(s.get());
    rt->end();
    ASSERT_TRUE(rt->saveToFile("whole.png"));
    eng::Image img = readPng(world().writableDir() + "/whole.png");
    ASSERT_EQ(img.width, 20);
    EXPECT_PRED3(near, pixelOf(img, 8, 10), kRed, 3);
    EXPECT_EQ(pixelOf(img, 1, 1).a, 0);
}

}  // namespace
}  // namespace render_test
