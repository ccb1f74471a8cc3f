// Ground pieces: each water or dirt cell gets the edge, corner or interior piece that fits its
// neighbourhood; cells that fit none are turned back into grass with their neighbours until every
// cell fits. A second pass turns facing pairs of water edges into corners.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "tools/mapgen/MapGenerator.hpp"

namespace mapgen {

namespace {

// Added to an edge piece (row piece − 2) and to its partner when two opposite water edges face
// each other; column 0 for the first neighbour looked at, 1 for the second.
constexpr int waterPairs[4][2] = {{5, 4}, {4, 5}, {4, 5}, {1, 4}};

bool isWaterEdge(int piece) {
    return piece >= 2 && piece <= 5;
}

}  // namespace

int MapGenerator::NeighbourBits(int x, int y) const {
    const int code = groundTypes[index(x, y)];
    int bits = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int nx = x + dx, ny = y + dy;
            if (IsOutOfRange(nx, ny) || groundTypes[index(nx, ny)] == code)
                bits |= 1 << (3 * (dx + 1) + (dy + 1));
        }
    }
    return bits;
}

bool MapGenerator::SmoothTerrain(int x, int y, std::vector<int>& result) {
    const int c = groundTypes[index(x, y)];
    if (c == grass) {
        result[index(x, y)] = 0;
        return true;
    }
    const int bits = NeighbourBits(x, y);
    const int base = c * terrainAddition[c];
    int piece = base;
    if (bits != 511) {
        const int(&patterns)[4][4] = c == water ? combinationW : combination;
        int best = INT_MAX, bestH = -1, bestJ = -1;
        for (int j = 0; j < 4; ++j) {
            for (int h = 0; h < 4; ++h) {
                const int e = patterns[j][h];
                if ((bits & e) != e) continue;
                const int score = NumberOfSetBits(static_cast<uint32_t>(bits & ~e));
                if (score < best) {
                    best = score;
                    bestH = h;
                    bestJ = j;
                }
            }
        }
        if (bestH < 0 || (c == water && bestH == 0)) {
            for (int i = x - 1; i <= x + 1; ++i) {
                for (int j = y - 1; j <= y + 1; ++j) {
                    if (IsOutOfRange(i, j)) continue;
                    groundTypes[index(i, j)] = grass;
                    if (c == water) grid[index(i, j)] = 0;
                }
            }
            return false;
        }
        piece = bestH == 0 ? base + bestJ : base + 4 * bestH + bestJ - 3;
        // Dirt's inner corners would be 23 to 26; dirt has no such pieces.
        if (piece > 22) piece = base;
    }
    result[index(x, y)] = piece;
    return true;
}

std::vector<int> MapGenerator::ComputeGroundPieces() {
    std::vector<int> result(groundTypes.size(), 0);
    // A removal changes the ground codes of a 3 x 3 square, which changes the pieces of the
    // 5 x 5 square around it only. Every cell before that square keeps its passing piece, so
    // scanning on from the square's first cell finds the same next removal as a scan from
    // (0, 0) would, and the result is the same.
    const int cells = static_cast<int>(groundTypes.size());
    int at = 0;
    while (at < cells) {
        const int x = at / height, y = at % height;
        if (SmoothTerrain(x, y, result)) {
            ++at;
        } else {
            at = std::max(0, (x - 2) * height + (y - 2));
        }
    }
    FixWater(result);
    return result;
}

void MapGenerator::FixWater(std::vector<int>& result) const {
    for (int x = 1; x < width - 1; ++x) {
        for (int y = 1; y < height - 1; ++y) {
            const int v = result[index(x, y)];
            if (!isWaterEdge(v)) continue;
            // West and east edges look south then north and pair once; south and north edges
            // look west then east and may pair with both.
            const bool westOrEast = v == 2 || v == 4;
            const Cell partners[2] = {westOrEast ? Cell{x, y - 1} : Cell{x - 1, y},
                                      westOrEast ? Cell{x, y + 1} : Cell{x + 1, y}};
            for (int k = 1; k <= 2; ++k) {
                const int at = index(partners[k - 1].x, partners[k - 1].y);
                const int u = result[at];
                if (!isWaterEdge(u) || std::abs(u - v) != 2) continue;
                result[index(x, y)] += waterPairs[v - 2][k - 1];
                result[at] += waterPairs[u - 2][2 - k];
                spdlog::debug("{}\t\t{}", 2 * x, 2 * y);
                if (westOrEast) break;
            }
        }
    }
}

}  // namespace mapgen
