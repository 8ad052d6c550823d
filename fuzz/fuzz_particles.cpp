// Particle definitions over any bytes, embedded pictures included: reading the
// dictionary, building the system and running it a few frames.
#include "engine/data/plist.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/embedded_picture.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t n) {
    fuzz::quietLog();
    eng::Value dict = eng::parsePlist(fuzz::text(data, n), "fuzz.plist");
    eng::ParticleConfig c = eng::readParticleConfig(dict, "fuzz.plist");
    if (!c.textureImageData.empty()) (void)eng::decodeEmbeddedPicture(c.textureImageData, "fuzz.png");
    if (eng::Ptr<eng::ParticleSystem> s = eng::ParticleSystem::createWithValue(dict, "fuzz.plist"))
        for (int i = 0; i < 8; ++i) s->update(1.0f / 60);
    return 0;
}
