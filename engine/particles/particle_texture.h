// Finding the picture of a particle definition: the file named by textureFileName,
// else the picture embedded in the definition.
#pragma once
#include <string>

#include "engine/particles/particle_config.h"
#include "engine/render/texture.h"

namespace eng {

// The picture, or empty with one log line naming `nameForLog`. `folder` is the
// definition's own folder (may be empty): a picture beside the file is found first.
Ptr<Texture> loadParticleTexture(const ParticleConfig& config, const std::string& folder,
                                 const std::string& nameForLog);

}  // namespace eng
