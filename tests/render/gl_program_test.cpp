// The picture program kept in a program file between launches: a file that is
// missing, cut short, damaged, made by another driver or refused by the driver
// costs a log line and a compile, and is replaced by a good one; a good one is
// taken back and draws as the compiled program does.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/scene/sprite.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_program.h"
#include "tests/render/gl_fixture.h"

namespace render_test {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ProgramFile, OnlyAWholeFileOfTheSameMakerGivesItsBinaryBack) {
    // The 300 bytes are longer than the 100 that one case below counts back from the file's end.
    const plat::ProgramBinary binary{7, Bytes(300, 0x5a)};
    const Bytes good = plat::encodeProgramFile("driver 1.0\nsource", binary);
    std::string why;
    // The round trip comes first: a decoder that refused everything would pass all the cases
    // below, so the good file has to be taken back with its format and bytes whole.
    auto back = plat::decodeProgramFile(good, "driver 1.0\nsource", why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->format, 7u);
    EXPECT_EQ(back->bytes, binary.bytes);

    // A case either changes a copy of the good file or leaves it whole and asks for it under
    // another maker string.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
        std::string maker;
        const char* why;
    };
    const std::string same = "driver 1.0\nsource";
    // The order in which the decoder looks matters here. Nine bytes of html are fewer than the 20
    // that count as cut short, yet they must be named as no program file, so the beginning is
    // judged before the length. A length field of all ones must end as damaged, not as a file that
    // is merely too short.
    const Case cases[] = {
        {"empty", [](Bytes& f) { f.clear(); }, same, "is cut short"},
        {"cut in its header", [](Bytes& f) { f.resize(20); }, same, "is cut short"},
        {"cut in its binary", [](Bytes& f) { f.resize(f.size() - 1); }, same, "is cut short"},
        {"a byte of the binary changed", [](Bytes& f) { f[f.size() - 100] ^= 1; }, same, "is damaged"},
        {"a byte more", [](Bytes& f) { f.push_back(0); }, same, "is damaged"},
        {"an absurd length", [](Bytes& f) { f[8] = f[9] = f[10] = f[11] = 0xff; }, same, "is damaged"},
        {"not a program file", [](Bytes& f) { f.assign({'<', 'h', 't', 'm', 'l', '>', '\n', ' ', ' '}); }, same,
         "is not a program file"},
        {"another driver's version", [](Bytes&) {}, "driver 1.1\nsource", "was made by another driver or for another program"},
        {"another program's source", [](Bytes&) {}, "driver 1.0\nsource2", "was made by another driver or for another program"},
    };
    for (const Case& c : cases) {
        Bytes f = good;
        c.change(f);
        // Cleared so that the reason left by the case before cannot pass for this one's.
        why.clear();
        EXPECT_FALSE(plat::decodeProgramFile(f, c.maker, why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

// Adds a folder of its own, a table of GL entry points and a log kept in memory, so that a test
// can play several launches in a row by calling build() and read what each one said.
class ProgramFileTest : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        ASSERT_TRUE(api_.load(&SDL_GL_GetProcAddress, nullptr));
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/program-file-test-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        folder_ = folder;
        path_ = folder_ + "/cache/gl-program";  // its folder is made as the file is stored
        eng::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds this, so it is taken off before the fixture goes.
        eng::setLogSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        GlRenderTest::TearDown();
    }
    // Builds as a launch would, storing the file it asks for; the program is dropped.
    plat::ProgramBuild build() {
        plat::ProgramBuild b = plat::buildPictureProgram(api_, false, &SDL_GL_GetProcAddress, path_);
        // Only a number is left in b.program after this: callers may test it for zero but not draw
        // with it.
        if (b.program) api_.DeleteProgram(b.program);
        if (!b.fileToStore.empty()) {
            EXPECT_TRUE(plat::storeProgramFile(path_, b.fileToStore));
        }
        return b;
    }
    // A missing file reads as an empty one.
    Bytes file() { return eng::FileFinder::readFile(path_).value_or(Bytes{}); }
    // Opens the path directly and makes no folder, so a build() must have stored a file before.
    void put(const Bytes& f) {
        std::FILE* out = std::fopen(path_.c_str(), "wb");
        ASSERT_TRUE(out);
        std::fwrite(f.data(), 1, f.size(), out);
        std::fclose(out);
    }
    // Only a line that names this test's file counts, so other messages cannot match by chance.
    bool logged(const std::string& part) const {
        for (const std::string& l : log_)
            if (l.find(path_) != std::string::npos && l.find(part) != std::string::npos) return true;
        return false;
    }

    plat::GlApi api_;
    std::string folder_, path_;
    std::vector<std::string> log_;
};

TEST_F(ProgramFileTest, ABadFileIsLoggedCompiledPastAndReplaced) {
    GLint formats = 0;
    api_.GetIntegerv(0x87FE, &formats);  // GL_NUM_PROGRAM_BINARY_FORMATS_OES
    ASSERT_GT(formats, 0) << "the driver hands out no program binaries: is Mesa's shader cache switched off?";

    // The first launch compiles and leaves the file; the next takes it back.
    plat::ProgramBuild first = build();
    EXPECT_TRUE(first.program && !first.fromFile);
    EXPECT_TRUE(logged("is not there yet"));
    const Bytes good = file();
    ASSERT_FALSE(good.empty());
    log_.clear();
    plat::ProgramBuild second = build();
    EXPECT_TRUE(second.program && second.fromFile);
    // The streamed part is evaluated only when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(log_.empty()) << log_.front();

    // The maker of this very driver and program: with it the last case passes the decoder's check,
    // and only the driver itself is left to refuse the bytes.
    const std::string maker = plat::pictureProgramMaker(api_, false);
    struct Case {
        const char* name;
        Bytes contents;
        const char* why;
    };
    const Case cases[] = {
        {"cut short", Bytes(good.begin(), good.begin() + good.size() / 2), "is cut short"},
        {"damaged", [&] { Bytes f = good; f[f.size() / 2 + 40] ^= 0x10; return f; }(), "is damaged"},
        {"another driver's", plat::encodeProgramFile("another driver\n1.0", {1, Bytes(64, 1)}),
         "was made by another driver"},
        {"refused by the driver", plat::encodeProgramFile(maker, {0, Bytes(good.size(), 0x33)}),
         "is refused by the driver"},
    };
    for (const Case& c : cases) {
        put(c.contents);
        // Cleared after the bad file is in place, so that what is found below was logged by this
        // build alone.
        log_.clear();
        plat::ProgramBuild b = build();
        EXPECT_TRUE(b.program && !b.fromFile) << c.name;
        EXPECT_TRUE(logged(c.why)) << c.name << ": " << (log_.empty() ? "nothing logged" : log_.front());
        EXPECT_TRUE(logged("compiling the program from source")) << c.name;
        // A second launch in the same case: it can only come from the file if the build before
        // stored a good one over the bad.
        EXPECT_TRUE(build().fromFile) << c.name << ": the file was not replaced by a good one";
    }
}

TEST_F(ProgramFileTest, TheRendererDrawsWithTheProgramFromTheFile) {
    ASSERT_TRUE(build().program);
    ASSERT_FALSE(file().empty());
    // The director lets go of the old renderer before the assignment below destroys it.
    eng::Director::get().setRenderer(nullptr);
    renderer_ = std::make_unique<plat::GlRenderer>();
    // Set before init, since init is where the program is taken from the file or compiled.
    renderer_->setProgramFile(path_);
    ASSERT_TRUE(renderer_->init(&SDL_GL_GetProcAddress, false));
    eng::Director::get().setRenderer(renderer_.get());
    EXPECT_TRUE(renderer_->programFromFile());

    auto tex = solidPicture(20, 20, Rgba{200, 100, 255, 255});
    auto s = eng::Sprite::createWithTexture(tex.get());
    s->setPosition(100, 100);
    s->setColor(eng::Color3B{255, 255, 0});  // the picture times the per-vertex colour, as compiled
    drawFrame({s.get()});
    EXPECT_PRED3(near, windowPixel(100, 100), (Rgba{200, 100, 0, 255}), 3);
    EXPECT_PRED3(near, windowPixel(50, 50), (Rgba{0, 0, 0, 255}), 3);
}

}  // namespace
}  // namespace render_test
