// Loading particle files: pictures embedded in the definition, and files that
// cannot make a system at all.
#include <gtest/gtest.h>

#include "engine/particles/embedded_picture.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/test_world.h"
#include "tests/particles/particle_fixtures.h"

using namespace eng;
using namespace particles_test;
using eng::testing::TestWorld;

namespace {

// A definition whose named picture is absent, so only the embedded data can serve.
std::string withEmbedded(const std::string& data) {
    // The name stays unresolved only while a test leaves not_shipped.png out of its TestWorld;
    // adding a picture under that name makes it compete with the embedded data.
    return plist({{"maxParticles", integer(10)},
                  {"textureFileName", str("not_shipped.png")},
                  {"textureImageData", str(data)}});
}

}  // namespace

TEST(ParticleLoad, EmbeddedPictureDecodesCompressedOrRaw) {
    // Half-transparent red, not yet premultiplied. Width and height differ so that swapped
    // dimensions would show.
    const std::vector<uint8_t> png = pngBytes(3, 2, {255, 0, 0, 128});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The same PNG in three wrappings, so one set of expectations fits them all: the loader has to
    // tell from the bytes whether there is anything to inflate.
    const Case cases[] = {
        {"gzip", compress(png, true)},
        {"zlib", compress(png, false)},
        {"raw png", png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        w.addFile("embedded.plist", withEmbedded(base64(c.bytes)));
        Ptr<ParticleSystem> s = ParticleSystem::create("embedded.plist");
        ASSERT_TRUE(s);
        Texture* t = s->texture();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 3);
        EXPECT_EQ(t->height(), 2);
        // Stored premultiplied like every other picture.
        ASSERT_GE(t->pixels().size(), 4u);
        // Red comes out as 255 * 128 / 255 = 128, while the alpha at index 3 keeps its 128.
        // Without premultiplying, red would still read 255.
        EXPECT_EQ(t->pixels()[0], 128);
        EXPECT_EQ(t->pixels()[1], 0);
        EXPECT_EQ(t->pixels()[3], 128);
        // The absent named picture must not be reported when the embedded one serves. The message
        // after << is evaluated only on failure, so front() is not called on an empty log.
        EXPECT_TRUE(w.logs().empty()) << w.logs().front();
    }
}

TEST(ParticleLoad, NamedPictureWinsOverEmbeddedData) {
    TestWorld w;
    // This is the very name that withEmbedded() writes. The sizes differ, 5 by 5 against 3 by 2,
    // so the width alone tells which picture was used.
    w.addPicture("not_shipped.png", 5, 5);
    w.addFile("both.plist", withEmbedded(base64(pngBytes(3, 2, {0, 0, 255, 255}))));
    Ptr<ParticleSystem> s = ParticleSystem::create("both.plist");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture()->width(), 5);
}

TEST(ParticleLoad, InflateRejectsDamagedStreams) {
    const std::vector<uint8_t> png = pngBytes(8, 8, {1, 2, 3, 4});
    std::vector<uint8_t> gz = compress(png, true);
    // A failed inflate becomes an empty vector here, which fails the comparison instead of reading
    // an empty optional.
    EXPECT_EQ(inflateBytes(gz).value_or(std::vector<uint8_t>{}), png);

    // Half a stream stops before its end marker and trailer, so the bytes unpacked so far must not
    // be passed off as a whole result.
    std::vector<uint8_t> cut(gz.begin(), gz.begin() + gz.size() / 2);
    EXPECT_FALSE(inflateBytes(cut));
    std::vector<uint8_t> flipped = gz;
    // XOR with 0xFF is sure to change the byte. Even if the damaged data still unpacks to
    // something, the checksum at the end of a gzip stream gives it away.
    flipped[flipped.size() / 2] ^= 0xFF;
    EXPECT_FALSE(inflateBytes(flipped));
    // A stream that would grow past the limit is refused rather than followed.
    EXPECT_FALSE(inflateBytes(compress(std::vector<uint8_t>(1 << 20, 0), false), 4096));
}

TEST(ParticleLoad, BadFilesGiveNothingAndOneLogLine) {
    const std::string gz = base64(compress(pngBytes(4, 4, {255, 255, 255, 255}), true));
    struct Case {
        const char* name;
        std::string contents;  // empty: the file does not exist
        const char* expectedLog;
    };
    // The first four have no usable definition, the rest a sound definition without a usable
    // picture. The log must name the culprit: the plist when it cannot be parsed, but gone.png
    // when only the picture is missing.
    const Case cases[] = {
        {"missing file", "", "not found"},
        {"plain text", "this is not a property list", "bad.plist"},
        {"other xml", "<html><body>hi</body></html>", "bad.plist"},
        {"array at the top", "<plist><array><integer>1</integer></array></plist>", "not a particle definition"},
        {"picture missing, nothing embedded", plist({{"textureFileName", str("gone.png")}}), "gone.png"},
        {"embedded data not base64", withEmbedded("@@@ not base64 @@@"), "corrupt"},
        {"embedded data not a picture", withEmbedded(base64(std::vector<uint8_t>(200, 0x42))), "corrupt"},
        {"embedded gzip cut short", withEmbedded(gz.substr(0, gz.size() / 2)), "corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        // With empty contents nothing is added, so create() asks for a name that is not there.
        if (!c.contents.empty()) w.addFile("bad.plist", c.contents);
        EXPECT_FALSE(ParticleSystem::create("bad.plist"));
        // One failure gives one line, not one from each step it passes through. This is an ASSERT
        // because the next line reads logs()[0].
        ASSERT_EQ(w.logs().size(), 1u);
        EXPECT_NE(w.logs()[0].find(c.expectedLog), std::string::npos) << w.logs()[0];
    }
}
