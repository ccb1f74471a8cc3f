#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The ground pieces a land offers and the generator writes: ground indices 0 to 22.
inline constexpr int groundPieceCount = 23;

// The largest map side, in cells, that the game builds and the generator makes. Larger sizes
// are refused, so a broken text cannot make the game allocate without end.
inline constexpr int maxMapSide = 1024;

// One group of environment objects of a map text: a type and the cells of its objects.
struct EnvironmentGroup {
    int type = 0;  // 0 (or below) mountain, 1..F food source, F+1..F+E decoration
    std::vector<glm::ivec2> cells;
};

// A map text read into memory: start cell, size, ground index per cell (column by column) and
// environment groups in file order.
struct MapText {
    glm::ivec2 start{0};
    int width = 0;
    int height = 0;
    std::vector<int> grounds;  // index x * height + y
    std::vector<EnvironmentGroup> groups;

    int GroundAt(int x, int y) const { return grounds[size_t(x) * size_t(height) + size_t(y)]; }
    bool Inside(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    }
};

// Why a map text could not be used: the line (counted from 1; 0 when no line is to blame) and
// the reason.
struct MapTextError {
    int line = 0;
    std::string reason;
    std::string Describe() const;
};

// What a land offers the map text: its ground pieces and its food and decoration templates.
struct LandShape {
    int groundCount = groundPieceCount;
    int foodCount = 0;        // F
    int decorationCount = 0;  // E
};

// Both modes refuse what the game cannot build safely: a line that is not TAB-separated 32-bit
// decimal integers, a missing line, a size that is not positive or over maxMapSide, a start cell
// outside the map, a ground index outside the land's pieces, a type above F + E, an object
// outside the map.
//
// Lenient is how the game reads a stage's text. It also takes what does no harm: a carriage
// return before a line feed, no line feed after the last line, empty lines at the end, fields
// beyond those a line needs (ignored), a group count of 0 or less (no positions follow), a type
// below 0 (a mountain), groups in any order, the same type in several groups, positions in any
// order, and several objects on one cell.
//
// Strict is exactly the form the generator writes; the tool checks its own output against it,
// and so does the test of the shipped stage maps: every line ended by one line feed and nothing
// after the last, no carriage return, no empty line, each line with exactly the fields it needs,
// each number without a leading zero or a minus before 0; types from 0 in ascending order, one
// group per type, each with a count of at least 1 and its positions in scan order (x, then y,
// ascending), at most one object on a cell.
enum class MapTextMode { Lenient, Strict };

// The map, or the first line that keeps the text from being used.
struct MapTextResult {
    std::optional<MapText> map;
    MapTextError error;  // set when there is no map

    explicit operator bool() const { return map.has_value(); }
    const MapText& operator*() const { return *map; }
    const MapText* operator->() const { return &*map; }
};

// Reads and checks a whole map text; on the first broken line nothing is returned but the
// error. Never throws; the work is linear in the text's length.
MapTextResult ParseMapText(std::string_view text, const LandShape& land = {},
                           MapTextMode mode = MapTextMode::Lenient);
