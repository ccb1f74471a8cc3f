// Path clearing: from the player's start, points of an inner rectangle that cannot be reached are
// connected by carving a band along a best-first path, so the map stays walkable.
#include <cmath>

#include "engine/core/Random.hpp"
#include "tools/mapgen/MapGenerator.hpp"

namespace mapgen {

using eng::Random;

namespace {

float distance(Cell a, Cell b) {
    const float dx = static_cast<float>(a.x - b.x);
    const float dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

struct OpenEntry {
    float cost;
    Cell cell;
    int parent;
    int penalty;
};

// The open list ordered by ascending cost. Entries are taken from the front only, so the front
// is an advancing offset instead of an erase.
class OpenList {
public:
    void reset() {
        entries.clear();
        head = 0;
    }
    bool empty() const { return head == entries.size(); }
    OpenEntry takeFirst() { return entries[head++]; }

    // The position of an equal cost if the search meets one, else the first larger cost. Which
    // of several equal costs it meets decides the order of ties, and so the path.
    void insert(const OpenEntry& e) {
        int low = 0;
        int high = static_cast<int>(entries.size() - head) - 1;
        int at = -1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const float c = entries[head + middle].cost;
            if (c == e.cost) {
                at = middle;
                break;
            }
            if (c < e.cost)
                low = middle + 1;
            else
                high = middle - 1;
        }
        if (at < 0) at = low;
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(head + at), e);
    }

private:
    std::vector<OpenEntry> entries;
    size_t head = 0;
};

OpenList& openList() {
    thread_local OpenList list;
    return list;
}

}  // namespace

void MapGenerator::ClearPath() {
    pathTests = 0;
    pathsCarved = 0;
    const int m = width * height / 1024;
    const int div = (width - 2 * m) / m;
    const Cell corners[4] = {{m, m}, {m, height - m}, {width - m, height - m}, {width - m, m}};
    const Cell start{playerPositionX, playerPositionY};
    std::vector<Cell> unreachable;
    for (int c = 0; c < 4; ++c) {
        const Cell from = corners[c];
        const Cell to = corners[(c + 1) % 4];
        const Cell step{(to.x - from.x) / div, (to.y - from.y) / div};
        unreachable.clear();
        for (int k = 0; k < div; ++k) {
            const Cell candidate{from.x + k * step.x, from.y + k * step.y};
            ++pathTests;
            if (!FindPath(start, candidate, true)) unreachable.push_back(candidate);
        }
        if (!unreachable.empty()) {
            const Cell target = unreachable[Random::range(0, static_cast<int>(unreachable.size()))];
            FindPath(start, target, false);
            ++pathsCarved;
        }
    }
}

bool MapGenerator::FindPath(Cell poczatek, Cell cel, bool test) {
    OpenList& open = openList();
    open.reset();
    lista.clear();
    listaTworca.clear();
    visited.assign(groundTypes.size(), 0);

    open.insert({0.0f, poczatek, 0, 0});
    visited[index(poczatek.x, poczatek.y)] = 1;
    int i = 0;
    static constexpr Cell neighbours[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    while (!open.empty()) {
        const OpenEntry current = open.takeFirst();
        lista.push_back(current.cell);
        listaTworca.push_back(current.parent);
        if (current.cell == cel) {
            if (!test) SciezkaWytyczenie(lista, listaTworca, i, poczatek, cel);
            return true;
        }
        for (const Cell d : neighbours) {
            const Cell n{current.cell.x + d.x, current.cell.y + d.y};
            if (IsOutOfRange(n.x, n.y)) continue;
            const int at = index(n.x, n.y);
            if (visited[at]) continue;
            if (test && grid[at]) continue;
            const int penalty = current.penalty + (!test && grid[at] ? 100 : 0);
            const float cost =
                distance(n, cel) + distance(n, poczatek) + static_cast<float>(penalty);
            open.insert({cost, n, i, penalty});
            visited[at] = 1;
        }
        ++i;
    }
    // A start boxed into a handful of cells counts as connected.
    return i < 15;
}

void MapGenerator::SciezkaWytyczenie(const std::vector<Cell>& path, const std::vector<int>& parents,
                                     int id, Cell start, Cell meta) {
    Cell cur = meta;
    int k = id;
    do {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = cur.x + dx, y = cur.y + 1;
            if (IsOutOfRange(x, y)) continue;
            const int at = index(x, y);
            grid[at] = 0;
            environmentTypes[at] = 0;
            if (groundTypes[at] == water) groundTypes[at] = grass;
        }
        k = parents[k];
        cur = path[k];
    } while (!(cur == start));
}

}  // namespace mapgen
