// The map text: start cell, size, one ground piece per cell, then the objects grouped by type.
#include <charconv>
#include <chrono>

#include "tools/mapgen/MapGenerator.hpp"

namespace mapgen {

namespace {

// An int needs at most 11 characters, sign included, so the buffer cannot run out. to_chars writes
// no terminator, hence the append by range.
void appendLine(std::string& out, int value) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
    out += '\n';
}

}  // namespace

void MapGenerator::SaveTerrain() {
    auto start = std::chrono::steady_clock::now();
    // Runs before SaveEnvironment and may change ground codes; its time is booked as smoothing,
    // apart from the writing below.
    const std::vector<int> pieces = ComputeGroundPieces();
    auto written = std::chrono::steady_clock::now();
    times.smoothing += std::chrono::duration<double>(written - start).count();
    for (int piece : pieces)
        appendLine(stream, piece);
    times.writing +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - written).count();
}

void MapGenerator::SaveEnvironment() {
    const std::vector<std::vector<Cell>> groups = Convert(environmentTypes);
    for (size_t type = 0; type < groups.size(); ++type) {
        if (groups[type].empty()) continue;
        // The number written is the group's position, one below the generator's code: mountains,
        // code 1, appear as type 0.
        WriteArgs({static_cast<int>(type), static_cast<int>(groups[type].size())});
        for (const Cell& c : groups[type])
            WriteArgs({c.x, c.y});
    }
}

std::vector<std::vector<Cell>> MapGenerator::Convert(const std::vector<int>& types) const {
    std::vector<std::vector<Cell>> groups;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const int v = types[index(x, y)];
            if (v <= 0) continue;
            // Groups grow to the highest code met: a first code of 3 makes three groups and fills
            // groups[2], leaving the others empty for SaveEnvironment to skip.
            if (static_cast<size_t>(v) > groups.size()) groups.resize(v);
            groups[v - 1].push_back({x, y});
        }
    }
    return groups;
}

}  // namespace mapgen
