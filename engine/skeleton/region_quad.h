// Where a region attachment's picture lands: its corners in the bone's space and
// the matching page coordinates, for plain, turned and whitespace-stripped regions.
#pragma once
#include <array>

#include "engine/math/geometry.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

// Corners in the renderer's quad order: bottom-left, bottom-right, top-left, top-right.
using Corners = std::array<Vec2, 4>;

Corners regionCorners(const RegionAttachment& a, const AtlasRegion& r);
// Page texture coordinates (v down) for the same corners.
Corners regionUVs(const AtlasRegion& r, const AtlasPage& page);

}  // namespace eng
