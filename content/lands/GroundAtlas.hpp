#pragma once
#include <glm/vec2.hpp>

#include "content/lands/LandPalette.hpp"
#include "engine/render/Texture.hpp"

namespace content {

// One texture per land holds its 23 ground pieces, so that every ground piece of a stage shares
// one material and the renderer can batch the whole ground. Cells are laid out 6 across and
// 4 down; each is kAtlasCell pixels with a border of kAtlasGutter pixels that repeats the
// piece's edge, so filtering and mipmaps do not bleed a neighbouring cell in.
inline constexpr int kAtlasColumns = 6;
inline constexpr int kAtlasRows = 4;
inline constexpr int kAtlasCell = 128;
inline constexpr int kAtlasGutter = 8;
inline constexpr int kAtlasInner = kAtlasCell - 2 * kAtlasGutter;
inline constexpr int kAtlasWidth = kAtlasColumns * kAtlasCell;
inline constexpr int kAtlasHeight = kAtlasRows * kAtlasCell;

// Where a piece sits in the atlas: the corners of its inner area in texture coordinates
// (v upwards), and in pixels (x from the left, y from the bottom row).
struct AtlasCell {
    glm::vec2 uvMin{0}, uvMax{0};
    int pixelX = 0, pixelY = 0;  // bottom-left pixel of the inner area
};
AtlasCell atlasCell(int pieceIndex);

// The atlas of a land, painted when first shown (or read). Every piece is painted from its shape
// (GroundPieces.hpp) and from patterns that repeat once per cell, so neighbouring pieces join
// without a seam.
eng::TexturePtr paintGroundAtlas(const LandPalette& palette);

}  // namespace content
