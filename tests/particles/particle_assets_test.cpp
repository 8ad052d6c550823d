// Every particle definition the game ships must load and run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/data/plist.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/layer.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

// Goes through the asset folder itself, so a newly added definition is covered without changing
// the test. With no definitions present it passes and only prints a note.
TEST(ParticleAssets, EveryParticleFileLoadsAndRuns) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // With an error code, a missing folder gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(eng::testing::assetsDir(), ec))
        if (e.path().extension() == ".plist") files.push_back(e.path().filename().string());

    int checked = 0;
    for (const std::string& f : files) {
        // Each file gets its own world, so the log lines and batches checked below come from that
        // file alone.
        TestWorld w;
        Value v = loadPlist(f);
        if (v["maxParticles"].isNone()) continue;  // another kind of property list
        SCOPED_TRACE(f);
        ++checked;
        Ptr<ParticleSystem> s = ParticleSystem::create(f);
        ASSERT_TRUE(s);
        EXPECT_TRUE(w.logs().empty()) << w.logs().front();
        EXPECT_GT(s->totalParticles(), 0);
        auto scene = Scene::create();
        scene->addChild(s);
        w.run(scene);
        w.advance(0.5);
        EXPECT_GT(s->particleCount(), 0u);
        // Every batch must draw from the texture page of this system's picture.
        for (const auto& b : w.renderer().batches()) EXPECT_EQ(b.page, s->texture()->page());
    }
    ::testing::Test::RecordProperty("particle_files", checked);
    if (checked == 0) std::printf("note: no particle definitions in %s yet\n", eng::testing::assetsDir().c_str());
}
