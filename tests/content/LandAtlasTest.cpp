#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "content/lands/GroundAtlas.hpp"
#include "content/lands/GroundPieces.hpp"
#include "content/lands/LandPalette.hpp"

namespace {

using content::GroundPieceShape;
using content::groundPieceShape;
constexpr int N = content::kAtlasInner;

enum class Side { W, S, E, N };

// The inner pixels along one side of a piece.
std::vector<eng::Color32> border(const eng::Texture& t, int piece, Side side) {
    const content::AtlasCell c = content::atlasCell(piece);
    std::vector<eng::Color32> out;
    for (int i = 0; i < N; ++i) {
        int x = 0, y = 0;
        switch (side) {
            case Side::W:
                x = 0, y = i;
                break;
            case Side::E:
                x = N - 1, y = i;
                break;
            case Side::S:
                x = i, y = 0;
                break;
            case Side::N:
                x = i, y = N - 1;
                break;
        }
        out.push_back(t.getPixel(c.pixelX + x, c.pixelY + y));
    }
    return out;
}

// The worst colour step across a seam, averaged over a few pixels so that a one-pixel speck of
// the pattern does not count as a seam.
int seamStep(const std::vector<eng::Color32>& a, const std::vector<eng::Color32>& b) {
    int worst = 0;
    for (size_t i = 0; i + 4 <= a.size(); ++i) {
        int sum = 0;
        for (size_t k = i; k < i + 4; ++k)
            sum += std::max(
                {std::abs(a[k].r - b[k].r), std::abs(a[k].g - b[k].g), std::abs(a[k].b - b[k].b)});
        worst = std::max(worst, sum / 4);
    }
    return worst;
}

bool sameKind(int a, int b) {
    return groundPieceShape(a).kind == groundPieceShape(b).kind;
}

// Whether the ends of the side between A (west or south) and B (east or north) show land on both
// pieces alike: then the two may lie side by side.
bool agreeAcross(int a, int b, bool horizontal) {
    const GroundPieceShape p = groundPieceShape(a), q = groundPieceShape(b);
    if (horizontal)
        return (p.openS || p.cornerSE) == (q.openS || q.cornerSW) &&
               (p.openN || p.cornerNE) == (q.openN || q.cornerNW);
    return (p.openW || p.cornerNW) == (q.openW || q.cornerSW) &&
           (p.openE || p.cornerNE) == (q.openE || q.cornerSE);
}

constexpr int kSeamLimit = 12;

class LandAtlasTest : public ::testing::TestWithParam<int> {};

// Every pair of pieces that may meet along a side shows the same colours on both sides of it,
// and every open side shows the plain grass that lies beyond it.
TEST_P(LandAtlasTest, NeighbouringPiecesJoinWithoutSeams) {
    const eng::TexturePtr atlas = content::paintGroundAtlas(content::landPalette(GetParam()));
    int pairs = 0;
    for (int a = 1; a < content::kGroundPieceCount; ++a) {
        const GroundPieceShape p = groundPieceShape(a);
        for (int b = 1; b < content::kGroundPieceCount; ++b) {
            if (!sameKind(a, b)) continue;
            const GroundPieceShape q = groundPieceShape(b);
            if (!p.openE && !q.openW && agreeAcross(a, b, true)) {
                EXPECT_LE(seamStep(border(*atlas, a, Side::E), border(*atlas, b, Side::W)),
                          kSeamLimit)
                    << a << " west of " << b;
                ++pairs;
            }
            if (!p.openN && !q.openS && agreeAcross(a, b, false)) {
                EXPECT_LE(seamStep(border(*atlas, a, Side::N), border(*atlas, b, Side::S)),
                          kSeamLimit)
                    << a << " south of " << b;
                ++pairs;
            }
        }
        const std::pair<bool, Side> sides[4] = {
            {p.openW, Side::W}, {p.openS, Side::S}, {p.openE, Side::E}, {p.openN, Side::N}};
        const Side opposite[4] = {Side::E, Side::N, Side::W, Side::S};
        for (int s = 0; s < 4; ++s) {
            if (!sides[s].first) continue;
            EXPECT_LE(seamStep(border(*atlas, a, sides[s].second), border(*atlas, 0, opposite[s])),
                      kSeamLimit)
                << a << " open side " << s;
        }
    }
    EXPECT_GT(pairs, 40);
}

// The check above can fail: water put against grass shows a clear seam.
TEST_P(LandAtlasTest, AShoreMissingItsEdgeIsASeam) {
    const eng::TexturePtr atlas = content::paintGroundAtlas(content::landPalette(GetParam()));
    EXPECT_GT(seamStep(border(*atlas, 1, Side::E), border(*atlas, 0, Side::W)), 4 * kSeamLimit);
    // Edge open west (2) against an outer corner open east+south (8): the corner's shore ends
    // where the edge's water goes on.
    EXPECT_GT(seamStep(border(*atlas, 2, Side::E), border(*atlas, 8, Side::W)), 4 * kSeamLimit);
}

INSTANTIATE_TEST_SUITE_P(Lands, LandAtlasTest, ::testing::Range(0, 5));

TEST(LandAtlasLayoutTest, PiecesHaveTheirOwnCellsInsideTheTexture) {
    for (int a = 0; a < content::kGroundPieceCount; ++a) {
        const content::AtlasCell c = content::atlasCell(a);
        EXPECT_GE(c.pixelX - content::kAtlasGutter, 0);
        EXPECT_GE(c.pixelY - content::kAtlasGutter, 0);
        EXPECT_LE(c.pixelX + N + content::kAtlasGutter, content::kAtlasWidth);
        EXPECT_LE(c.pixelY + N + content::kAtlasGutter, content::kAtlasHeight);
        for (int b = 0; b < a; ++b) {
            const content::AtlasCell d = content::atlasCell(b);
            EXPECT_FALSE(c.pixelX == d.pixelX && c.pixelY == d.pixelY) << a << " and " << b;
        }
    }
}

// The shapes follow the ground index table: open sides, inner corners, and which pieces hold
// water where.
TEST(LandPieceShapeTest, ShapesFollowTheGroundIndexTable) {
    struct Case {
        int piece;
        glm::vec2 uv;
        bool inside;  // water or dirt at that point
    };
    const Case cases[] = {
        {0, {0.5f, 0.5f}, false},    {1, {0.01f, 0.99f}, true},   {2, {0.05f, 0.5f}, false},
        {2, {0.95f, 0.5f}, true},    {3, {0.5f, 0.05f}, false},   {4, {0.95f, 0.5f}, false},
        {5, {0.5f, 0.95f}, false},   {6, {0.05f, 0.95f}, false},  {6, {0.95f, 0.05f}, true},
        {7, {0.05f, 0.05f}, false},  {8, {0.95f, 0.05f}, false},  {9, {0.95f, 0.95f}, false},
        {10, {0.05f, 0.95f}, false}, {10, {0.5f, 0.99f}, true},   {11, {0.05f, 0.05f}, false},
        {12, {0.95f, 0.05f}, false}, {13, {0.95f, 0.95f}, false}, {13, {0.05f, 0.05f}, true},
        {14, {0.01f, 0.01f}, true},  {15, {0.05f, 0.5f}, false},  {18, {0.5f, 0.95f}, false},
        {19, {0.05f, 0.95f}, false}, {21, {0.95f, 0.05f}, false}, {22, {0.5f, 0.5f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(content::groundDistance(c.piece, c.uv) > 0, c.inside)
            << c.piece << " at " << c.uv.x << "," << c.uv.y;
    for (int p = 1; p < content::kGroundPieceCount; ++p)
        EXPECT_GT(content::groundDistance(p, {0.5f, 0.5f}), 0) << p;
}

}  // namespace
