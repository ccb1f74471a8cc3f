// Terrain features and objects: lakes, rivers, mountain ranges, the start cell, fruit trees,
// decoration and dirt. Each random number is drawn in the order the map's layout depends on;
// moving a draw changes every map made from a seed.
#include <string>

#include "engine/core/Random.hpp"
#include "tools/mapgen/MapGenerator.hpp"

namespace mapgen {

namespace {

// Ends a search that would otherwise loop for ever on a map with no fitting place.
// CreateFruitTrees catches the error to tidy up and throws it on.
[[noreturn]] void outOfDraws(const std::string& what, int draws) {
    throw GenerationError("no " + what + " found in " + std::to_string(draws) + " draws");
}

std::string blockText(int bx, int by, int blockSize) {
    return "block (" + std::to_string(bx) + ", " + std::to_string(by) + ") of " +
           std::to_string(blockSize) + " x " + std::to_string(blockSize) + " cells";
}

}  // namespace

// Only the lake's starting cell is bound to the free block; the lake itself may grow out of it.
void MapGenerator::CreateLakes() {
    for (int n = 0; n < jezioro.ilosc; ++n) {
        int bx = 0, by = 0;
        GetFreeSurface(Jezioro::rozmiarBloku, bx, by, &MapGenerator::IsGroundOccupied, 0);
        const int b = Jezioro::rozmiarBloku;
        const int startX = random.range(b * bx, b * bx + b);
        const int startY = random.range(b * by, b * by + b);
        CreateLake(startX, startY);
    }
}

// Paints the lake column by column, from low up to but not including high, widening each cell to a
// 3 x 3 patch. The patches overlap, which rounds the shore and joins neighbouring columns.
void MapGenerator::CreateLake(int startX, int startY) {
    const int count =
        random.range(Jezioro::minimalnyPoziomyRozmiar, Jezioro::maksymalnyPoziomyRozmiar);
    int low = 0;
    // Longer lakes start narrower: the division is whole, so a count of 12 gives an upper bound of
    // 5.
    int high = random.range(1, 8 - count / 4);
    for (int i = 0; i < count; ++i) {
        for (int j = low; j < high; ++j) {
            const int cx = startX + i, cy = startY + j;
            // A centre off the map paints nothing, not even those of its neighbours that lie on
            // the map.
            if (IsOutOfRange(cx, cy)) continue;
            for (int x = cx - 1; x <= cx + 1; ++x) {
                for (int y = cy - 1; y <= cy + 1; ++y) {
                    if (!IsOutOfRange(x, y)) ground(x, y) = water;
                }
            }
        }
        // Drawn for every column, painted or not.
        const int b = random.range(-1, 2);
        const int c = random.range(-1, 2);
        const int d = random.range(-1, 2);
        const int e = random.range(-1, 2);
        // Both ends move on their own, so the lake can widen, narrow or close: with low and high
        // both at 2 a column paints nothing, and a later one may open again. With b = 1 and c =
        // -1, low moves up by 1.
        low += 2 * b + c;
        high += 2 * d + e;
    }
}

// Needs water on the map already, or the draw for a start gives up with an error. Rivers paint
// water too, so a later river may branch off an earlier one.
void MapGenerator::CreateRivers() {
    const int bound = drawBound(width * height);
    for (int n = 0; n < rzeka.ilosc; ++n) {
        const auto [x, y] = DrawCellOf(water, "water cell to start a river from", bound);
        const int wayOut = random.value() > 0.5f ? -1 : 1;
        const bool yIsExit = random.value() > 0.5f;
        CreateRiver(x, y, wayOut, yIsExit);
    }
}

// Walks one cell at a time, by turns along the exit axis and sideways, until it leaves the map.
// The references point at this method's own x and y, so the same steps serve both directions.
void MapGenerator::CreateRiver(int x, int y, int wayOut, bool yIsExit) {
    int& exitCoord = yIsExit ? y : x;
    int& sideCoord = yIsExit ? x : y;
    bool exitStep = random.value() > 0.5f;
    bool backtrackAllowed = false;
    // The segment length is drawn but each step moves one cell; the draws still count for the
    // sequence. The walk drifts towards its exit side (one exit step in two may turn back), so
    // it leaves the map after about twice the map's side in steps; the bound is far beyond that.
    int length = 0;
    const int bound = drawBound(width + height);
    for (int steps = 0;; ++steps) {
        if (steps == bound) outOfDraws("way out of the map for a river", bound);
        length = random.range(Rzeka::minimalnaDlugoscOdcinka, Rzeka::maksymalnaDlugoscOdcinka);
        if (exitStep) {
            int s = wayOut;
            // The random number is drawn only when turning back is allowed, so swapping the two
            // conditions would shift every later draw.
            if (backtrackAllowed && random.value() > 0.5f) {
                s = -wayOut;
                length = random.range(0, length - 1);
            }
            exitCoord += s;
            // Flips on exit steps only: the first goes forward, the second may turn back, and so
            // on. Two exit steps therefore gain 2 cells or none, 1 on average.
            backtrackAllowed = !backtrackAllowed;
        } else {
            sideCoord += random.value() > 0.5f ? -1 : 1;
        }
        if (IsOutOfRange(x, y)) return;
        // Paints a 2 x 2 patch with the current cell at its high corner, so patches of successive
        // steps overlap and the river has no gaps.
        for (int i = x - 1; i <= x; ++i) {
            for (int j = y - 1; j <= y; ++j) {
                if (!IsOutOfRange(i, j)) ground(i, j) = water;
            }
        }
        exitStep = !exitStep;
    }
}

void MapGenerator::CreateMountainRanges() {
    const int b = PasmoGorskie::rozmiarBloku;
    const int bound = drawBound(b * b);
    for (int n = 0; n < PasmoGorskie::ilosc; ++n) {
        int bx = 0, by = 0;
        GetFreeSurface(b, bx, by, &MapGenerator::IsEnvironmentOccupied, 3);
        const Cell start =
            DrawFreeCellInBlock(bx, by, b, 3, "free 3 x 3 place for a mountain range", bound);
        CreateMountainRange(start.x, start.y, 3);
    }
}

// Lays mountains in a diamond on a grid of 3 cells, matching their size. With end = 2 the columns
// reach 0, 1, 2, 1 and 0 places to either side of the middle.
void MapGenerator::CreateMountainRange(int startX, int startY, int mountainSize) {
    float gap = PasmoGorskie::startowePrawdopodobienstwoLuki;
    const int end = random.range(PasmoGorskie::minimalnyRozmiar, PasmoGorskie::maksymalnyRozmiar);
    int half = 0;
    for (int i = -end; i <= end; ++i) {
        for (int k = -half; k <= half; ++k) {
            // A gap of 0.25 leaves about one place in four empty. The number is drawn for each
            // place, filled or not.
            if (gap < random.value())
                SetEnvironmentType(startX + 3 * i, startY + 3 * k, 1, mountainSize);
        }
        half += i < 0 ? 1 : -1;
        gap += PasmoGorskie::krokowePrawdopodobienstwoLuki;
    }
}

void MapGenerator::SetPlayerPosition() {
    const int b = 8;
    const int bound = drawBound(b * b);
    int bx = 0, by = 0;
    GetFreeSurface(b, bx, by, &MapGenerator::IsEnvironmentOccupied, 4);
    const Cell start =
        DrawFreeCellInBlock(bx, by, b, 4, "free 5 x 5 place for the player's start", bound);
    playerPositionX = start.x;
    playerPositionY = start.y;
}

void MapGenerator::CreateFruitTrees() {
    const int b = Roslina::rozmiarBloku;
    const int bound = drawBound(b * b);
    // Block occupation is worked out once for all the trees and kept in members, so both ways out
    // of the loop below clear it again.
    array = GetOccupationInfo(b, &MapGenerator::IsEnvironmentOccupied, 0);
    arraySet = true;
    for (int n = 0; n < Roslina::ilosc; ++n) {
        int bx = 0, by = 0;
        GetFreeSurface(b, bx, by, &MapGenerator::IsFoodOccupied, 0);
        Cell at;
        try {
            at = DrawFreeCellInBlock(bx, by, b, 0, "free cell for a fruit tree", bound);
        } catch (const GenerationError&) {
            array.clear();
            arraySet = false;
            throw;
        }
        // Type 1 is taken by mountains, so food starts at 2: with a foodCount of 3 the trees use 2
        // to 4 and decoration starts at 5.
        SetEnvironmentType(at.x, at.y, random.range(0, land.foodCount) + 2, 0);
    }
    array.clear();
    arraySet = false;
}

void MapGenerator::CreateDecoration() {
    const int b = Dekoracja::rozmiarBloku;
    std::vector<int> occ = GetOccupationInfo(b, &MapGenerator::IsEnvironmentOccupied, 0);
    const int target = static_cast<int>(Dekoracja::procentPokryciaBloku * b * b);
    int H = 0, W = 0;
    GetBlocksSize(b, H, W);
    const int bound = drawBound(b * b);
    for (int bx = 0; bx < W; ++bx) {
        for (int by = 0; by < H; ++by) {
            // The count goes up with each piece placed: a block starting at 4 with a target of 6
            // gets two pieces, and one already at its target gets none.
            while (occ[bx * H + by]++ < target) {
                const Cell at =
                    DrawFreeCellInBlock(bx, by, b, 0, "free cell for decoration", bound);
                SetEnvironmentType(at.x, at.y,
                                   land.foodCount + random.range(0, land.decorationCount) + 2, 0);
            }
        }
    }
}

// Tries random cells of the block until one is free for the given size. Each try uses two random
// numbers, x before y, so the number of failed tries also shapes the rest of the map.
Cell MapGenerator::DrawFreeCellInBlock(int bx, int by, int b, int size, const char* what,
                                       int bound) {
    int x = 0, y = 0, draws = 0;
    do {
        if (++draws > bound) outOfDraws(std::string(what) + " in " + blockText(bx, by, b), bound);
        x = random.range(b * bx, b * bx + b);
        y = random.range(b * by, b * by + b);
    } while (IsEnvironmentOccupied(x, y, size) != 0);
    return {x, y};
}

Cell MapGenerator::DrawCellOf(int type, const char* what, int bound) {
    int x = 0, y = 0, draws = 0;
    do {
        if (++draws > bound) outOfDraws(what, bound);
        // The cell is looked up with no range check, which relies on range() leaving out its upper
        // bound.
        x = random.range(0, width);
        y = random.range(0, height);
    } while (groundTypes[index(x, y)] != type);
    return {x, y};
}

void MapGenerator::CreateDirt() {
    const int n = width * height;
    if (n < 24) return;
    const int bound = drawBound(n);
    // One patch for every 24 cells: a 100 x 100 map gets 416. At 9 cells each at most, dirt covers
    // no more than three eighths of a map.
    for (int patch = 0; patch < n / 24; ++patch) {
        const auto [x, y] = DrawCellOf(grass, "grass cell for dirt", bound);
        for (int i = x - 1; i <= x + 1; ++i) {
            for (int j = y - 1; j <= y + 1; ++j) {
                // Only grass turns to dirt, so patches stop at shores and leave water as it is.
                if (!IsOutOfRange(i, j) && ground(i, j) == grass) ground(i, j) = dirt;
            }
        }
    }
}

}  // namespace mapgen
