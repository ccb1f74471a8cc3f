/*
 * Builds a map in memory and then turns it into text. BuildMap runs the feature steps in a fixed
 * order over three flat arrays (ground codes, taken cells, environment types), and WriteMapText
 * then appends the result to a string buffer. The placement helpers sum occupation per block, draw
 * a block among the least occupied and claim a square of cells. Arrays, buffer and random source
 * are shared by all steps, so one generator makes its maps one after another.
 */
#include "tools/mapgen/MapGenerator.hpp"

#include <spdlog/spdlog.h>

#include <chrono>
#include <climits>

#include "engine/core/Random.hpp"
#include "tools/mapgen/MapSize.hpp"

namespace mapgen {


namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// The tables hold neighbourhood masks in NeighbourBits order: 186 has bits 1, 3, 4, 5 and 7 set,
// the cell and its four side neighbours, while 507 lacks only bit 2, one diagonal. SmoothTerrain
// multiplies terrainAddition by the ground code to get the interior piece, 1 for water and 2 * 7 =
// 14 for dirt.
MapGenerator::MapGenerator(int w, int h)
    : width(w),
      height(h),
      combination{
          {186, 184, 152, 507}, {186, 178, 176, 510}, {186, 58, 50, 447}, {186, 154, 26, 255}},
      combinationW{
          {186, 504, 216, 507}, {186, 438, 432, 510}, {186, 63, 54, 447}, {186, 219, 27, 255}},
      terrainAddition{0, 1, 7} {
    // Must come before the arrays are sized, since a negative side would turn into a huge cell
    // count.
    if (auto e = sizeError(w, h)) throw std::invalid_argument(*e);
    const size_t cells = static_cast<size_t>(w) * h;
    groundTypes.assign(cells, grass);
    grid.assign(cells, 0);
    environmentTypes.assign(cells, 0);
}

// BuildMap does not call this, so the counts of the previous land stay in force until it is called
// again.
void MapGenerator::SetVariables(const std::string& name) {
    if (name == "Desert") {
        jezioro.ilosc = 4;
        rzeka.ilosc = 1;
    } else {
        jezioro.ilosc = 8;
        rzeka.ilosc = 3;
    }
}

std::string MapGenerator::GenerateMap(const MapLand& forLand) {
    BuildMap(forLand);
    return WriteMapText();
}

void MapGenerator::BuildMap(const MapLand& forLand) {
    // Checked before anything is changed, so a rejected land leaves the previous map intact.
    if (auto e = landError(forLand)) throw std::invalid_argument(*e);
    land = forLand;
    const size_t cells = groundTypes.size();

    auto start = std::chrono::steady_clock::now();
    groundTypes.assign(cells, grass);
    CreateLakes();
    CreateRivers();
    // Taken cells are derived from the finished ground, so this has to follow the lakes and rivers
    // and precede the mountains.
    grid.assign(cells, 0);
    environmentTypes.assign(cells, 0);
    for (size_t i = 0; i < cells; ++i) {
        // Water counts as taken: SetEnvironmentType refuses it and the reachability search cannot
        // cross it.
        if (groundTypes[i] == water) grid[i] = 1;
    }
    CreateMountainRanges();
    SetPlayerPosition();
    times.features += secondsSince(start);

    start = std::chrono::steady_clock::now();
    // Needs the start cell, and must precede trees and decoration because carving a path wipes the
    // environment types along its band.
    ClearPath();
    times.pathClearing += secondsSince(start);

    start = std::chrono::steady_clock::now();
    CreateFruitTrees();
    CreateDecoration();
    CreateDirt();
    times.features += secondsSince(start);
}

std::string MapGenerator::WriteMapText() {
    const size_t cells = groundTypes.size();
    // The ground section is about 16,000 short lines; 8 bytes a line avoids regrowing.
    stream.clear();
    stream.reserve(cells * 8 + 4096);
    WriteArgs({playerPositionX, playerPositionY});
    WriteArgs({width, height});
    // Goes before the environment section because fitting the ground pieces can still change
    // ground codes and free taken cells.
    SaveTerrain();
    const auto start = std::chrono::steady_clock::now();
    SaveEnvironment();
    times.writing += secondsSince(start);
    // A member is not moved implicitly on return, so without the move the whole text would be
    // copied. The clear at the top makes the moved-from buffer usable again.
    return std::move(stream);
}

// --- occupation tests

int MapGenerator::IsEnvironmentOccupied(int x, int y, int size) const {
    const int h = size / 2;
    for (int i = x - h; i <= x + h; ++i) {
        for (int j = y - h; j <= y + h; ++j) {
            if (IsOutOfRange(i, j) || grid[index(i, j)]) return (2 * size + 1) * (2 * size + 1);
        }
    }
    return 0;
}

// Mountains have type 1 and do not count here; food and decoration do. The cell must lie on the
// map.
int MapGenerator::IsFoodOccupied(int x, int y, int) const {
    return environmentTypes[index(x, y)] > 1 ? 1 : 0;
}

int MapGenerator::IsGroundOccupied(int x, int y, int) const {
    return groundTypes[index(x, y)] == water ? 1 : 0;
}

// --- placement

void MapGenerator::SetEnvironmentType(int x, int y, int type, int size) {
    if (IsEnvironmentOccupied(x, y, size) != 0) return;
    const int h = size / 2;
    for (int i = x - h; i <= x + h; ++i) {
        for (int j = y - h; j <= y + h; ++j)
            grid[index(i, j)] = 1;
    }
    environmentTypes[index(x, y)] = type;
}

// Sums the weights per block, indexed like the cells: with height 128 and blocks of 16, cell (20,
// 40) falls in block (1, 2), entry 1 * 8 + 2 = 10. blockSize must divide both sides, or the last
// cells would index past the blocks.
std::vector<int> MapGenerator::GetOccupationInfo(int blockSize, IsPlaceOccupied operation,
                                                 int size) const {
    int blockHeight = 0, blockWidth = 0;
    GetBlocksSize(blockSize, blockHeight, blockWidth);
    std::vector<int> occupation(static_cast<size_t>(blockWidth) * blockHeight, 0);
    // The per-cell tests that read one cell get a direct loop; the sums are the same.
    auto sumCells = [&](auto weight) {
        for (int x = 0; x < width; ++x) {
            int* column = &occupation[static_cast<size_t>(x / blockSize) * blockHeight];
            const int base = x * height;
            for (int y = 0; y < height; ++y)
                column[y / blockSize] += weight(base + y);
        }
        return occupation;
    };
    if (operation == &MapGenerator::IsFoodOccupied)
        return sumCells([&](int at) { return environmentTypes[at] > 1 ? 1 : 0; });
    if (operation == &MapGenerator::IsGroundOccupied)
        return sumCells([&](int at) { return groundTypes[at] == water ? 1 : 0; });
    // With size 0 or 1 the square is the cell itself, so no range test is needed.
    if (operation == &MapGenerator::IsEnvironmentOccupied && size / 2 == 0)
        return sumCells([&](int at) { return grid[at] ? (2 * size + 1) * (2 * size + 1) : 0; });
    if (operation == &MapGenerator::IsEnvironmentOccupied) {
        // Larger squares: a summed-area table of taken cells answers each square at once.
        const int h = size / 2, weight = (2 * size + 1) * (2 * size + 1);
        const int stride = height + 1;
        std::vector<int> sums(static_cast<size_t>(width + 1) * stride, 0);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                // Entry (X, Y) counts the taken cells with x < X and y < Y; the extra zero row and
                // column spare the edges a special case.
                sums[(x + 1) * stride + y + 1] = grid[index(x, y)] + sums[x * stride + y + 1] +
                                                 sums[(x + 1) * stride + y] - sums[x * stride + y];
            }
        }
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const int x0 = x - h, y0 = y - h, x1 = x + h + 1, y1 = y + h + 1;
                // The range tests come first because the four lookups are valid only for a square
                // wholly on the map.
                const bool taken = x0 < 0 || y0 < 0 || x1 > width || y1 > height ||
                                   sums[x1 * stride + y1] - sums[x0 * stride + y1] -
                                           sums[x1 * stride + y0] + sums[x0 * stride + y0] >
                                       0;
                if (taken) occupation[(x / blockSize) * blockHeight + y / blockSize] += weight;
            }
        }
        return occupation;
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            occupation[(x / blockSize) * blockHeight + y / blockSize] +=
                (this->*operation)(x, y, size);
        }
    }
    return occupation;
}

// Returns block coordinates in x and y, not cells.
void MapGenerator::GetFreeSurface(int blockSize, int& x, int& y, IsPlaceOccupied operation,
                                  int size) {
    const std::vector<int> occ = GetOccupationInfo(blockSize, operation, size);
    int H = 0, W = 0;
    GetBlocksSize(blockSize, H, W);
    const int limit = static_cast<int>(blockSize * blockSize * 0.8);

    int min = INT_MAX;
    for (size_t b = 0; b < occ.size(); ++b) {
        // Blocks already filled to 80 percent, 204 of 256 cells for side 16, do not set the
        // minimum. If that leaves none, min stays INT_MAX and the first draw is accepted.
        if (arraySet && array[b] >= limit) continue;
        if (occ[b] < min) min = occ[b];
    }
    for (int draw = 0; draw < 10000; ++draw) {
        x = random.range(0, W);
        y = random.range(0, H);
        if (occ[x * H + y] <= min) return;
    }
    // Every block so crowded that the least occupied one is never hit: take any.
    x = random.range(0, W);
    y = random.range(0, H);
    spdlog::info("!!!!!!!!!!!!!!!!!!\t\t{}\t\t{}", min, arraySet ? "False" : "True");
}

void MapGenerator::GetBlocksSize(int blockSize, int& blockHeight, int& blockWidth) const {
    blockHeight = height / blockSize;
    blockWidth = width / blockSize;
}

// --- output helpers

int MapGenerator::NumberOfSetBits(uint32_t i) {
    i = i - ((i >> 1) & 0x55555555u);
    i = (i & 0x33333333u) + ((i >> 2) & 0x33333333u);
    return static_cast<int>((((i + (i >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

void MapGenerator::Write(const std::string& value) {
    stream += value;
    stream += '\n';
}

void MapGenerator::Write(int id) {
    Write(std::to_string(id));
}

// Tabs go between fields only, as the map text form allows no trailing one.
void MapGenerator::WriteArgs(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) stream += '\t';
        stream += args[i];
    }
    stream += '\n';
}

void MapGenerator::WriteArgs(std::initializer_list<int> args) {
    bool first = true;
    for (int a : args) {
        if (!first) stream += '\t';
        stream += std::to_string(a);
        first = false;
    }
    stream += '\n';
}

}  // namespace mapgen
