// Path clearing: from the player's start, points of an inner rectangle that cannot be reached are
// connected by carving a band along a best-first path, so the map stays walkable.
#include <cmath>

#include "engine/core/Random.hpp"
#include "tools/mapgen/MapGenerator.hpp"

namespace mapgen {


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

// The open list ordered by ascending cost. It is stored back to front, as (cost, entry number)
// pairs with the entries themselves aside: an insert moves the pairs after its position, and
// eight-byte pairs move quickly.
class OpenList {
public:
    void reset() {
        order.clear();
        entries.clear();
    }
    bool empty() const { return order.empty(); }
    OpenEntry takeFirst() {
        const OpenEntry e = entries[order.back().entry];
        order.pop_back();
        return e;
    }

    // Binary search in ascending order: the position of an equal cost if the search meets one,
    // else the first larger cost. Which of several equal costs it meets decides the order of
    // ties, and so the path.
    void insert(const OpenEntry& e) {
        const int n = static_cast<int>(order.size());
        int low = 0;
        int high = n - 1;
        int at = -1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const float c = order[n - 1 - middle].cost;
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
        order.insert(order.begin() + (n - at), Slot{e.cost, static_cast<int>(entries.size())});
        entries.push_back(e);
    }

private:
    struct Slot {
        float cost;
        int entry;
    };
    std::vector<Slot> order;  // order[size − 1 − i] is entry i in cost order
    std::vector<OpenEntry> entries;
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
    // A test-mode search draws nothing and changes nothing; it finds its target exactly when the
    // target is in the start's region of free cells, or reports success when that region is
    // smaller than 15 cells. One flood fill per state of the grid answers all its candidates.
    std::vector<uint8_t> region;
    int regionSize = 0;
    bool regionValid = false;
    for (int c = 0; c < 4; ++c) {
        const Cell from = corners[c];
        const Cell to = corners[(c + 1) % 4];
        const Cell step{(to.x - from.x) / div, (to.y - from.y) / div};
        if (!regionValid) {
            region = ReachableFrom(start, regionSize);
            regionValid = true;
        }
        unreachable.clear();
        for (int k = 0; k < div; ++k) {
            const Cell candidate{from.x + k * step.x, from.y + k * step.y};
            ++pathTests;
            const bool found =
                !IsOutOfRange(candidate.x, candidate.y) && region[index(candidate.x, candidate.y)];
            if (!found && regionSize >= 15) unreachable.push_back(candidate);
        }
        if (!unreachable.empty()) {
            const Cell target = unreachable[random.range(0, static_cast<int>(unreachable.size()))];
            FindPath(start, target, false);
            ++pathsCarved;
            regionValid = false;
        }
    }
}

std::vector<uint8_t> MapGenerator::ReachableFrom(Cell start, int& size) const {
    std::vector<uint8_t> seen(groundTypes.size(), 0);
    std::vector<Cell> todo{start};
    seen[index(start.x, start.y)] = 1;
    size = 0;
    while (!todo.empty()) {
        const Cell c = todo.back();
        todo.pop_back();
        ++size;
        const Cell next[4] = {{c.x, c.y + 1}, {c.x, c.y - 1}, {c.x + 1, c.y}, {c.x - 1, c.y}};
        for (const Cell n : next) {
            if (IsOutOfRange(n.x, n.y)) continue;
            const int at = index(n.x, n.y);
            if (seen[at] || grid[at]) continue;
            seen[at] = 1;
            todo.push_back(n);
        }
    }
    return seen;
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
