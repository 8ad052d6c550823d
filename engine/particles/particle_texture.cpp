#include "engine/particles/particle_texture.h"

#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/particles/embedded_picture.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {

// Bursts create the same effect many times; the embedded picture is decoded once.
// Keyed by the data itself, as two definitions may embed different pictures under
// one textureFileName.
Ptr<Texture> embedded(const std::string& data, const std::string& name) {
    static std::unordered_map<std::string, Ptr<Texture>> decoded;
    auto it = decoded.find(data);
    if (it != decoded.end()) return it->second;
    Ptr<Texture> t = decodeEmbeddedPicture(data, name);
    if (t) {
        decoded[data] = t;
        TextureCache::shared().announce(t.get());
    }
    return t;
}

std::vector<std::string> candidates(const std::string& file, const std::string& folder) {
    std::vector<std::string> out;
    if (file.empty()) return out;
    if (!folder.empty()) out.push_back(folder + "/" + file);
    out.push_back(file);
    // Editors sometimes store the full path of the picture on the author's machine.
    size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos) out.push_back(file.substr(slash + 1));
    return out;
}

}  // namespace

Ptr<Texture> loadParticleTexture(const ParticleConfig& c, const std::string& folder,
                                 const std::string& nameForLog) {
    bool reported = false;
    for (const std::string& name : candidates(c.textureFileName, folder)) {
        // Checked first so that unusable names fall through to the embedded data quietly.
        if (!FileFinder::isSafeName(name) || !FileFinder::shared().find(name)) continue;
        if (Ptr<Texture> t = TextureCache::shared().get(name)) return t;
        reported = true;  // the cache has said the file does not decode
        break;
    }
    if (!c.textureImageData.empty()) {
        std::string name = c.textureFileName.empty() ? nameForLog + " (embedded)" : c.textureFileName;
        if (Ptr<Texture> t = embedded(c.textureImageData, name)) return t;
        logLine("particles \"%s\": embedded picture data is corrupt", nameForLog.c_str());
        return nullptr;
    }
    if (!reported)
        logLine("particles \"%s\": picture \"%s\" not found and no embedded picture", nameForLog.c_str(),
                c.textureFileName.c_str());
    return nullptr;
}

}  // namespace eng
