/*
 * Parses a map text in a single forward pass and stops at the first broken rule. A line reader
 * turns each line into integers and counts lines for the messages, a helper pins the number of
 * fields, and the checker consumes start cell, size, ground lines and object groups in that order.
 * The size has to come before the rest because it sets how many ground lines follow and bounds
 * each position. Failures pass upwards as false with a filled error string and end as an empty
 * optional.
 */
#include "tools/mapgen/MapText.hpp"

#include <charconv>
#include <set>
#include <utility>

#include "tools/mapgen/MapSize.hpp"

namespace mapgen {

namespace {

// SmoothTerrain replaces a piece above 22 with the base piece, so both limits must change
// together.
constexpr int lastGroundPiece = 22;

// Keeps a view, not a copy, so the text must outlive the reader.
class LineReader {
public:
    explicit LineReader(std::string_view t) : text(t) {}

    bool atEnd() const { return pos == text.size(); }
    int lineNumber() const { return line; }

    // The fields of the next line, or an error for a missing, unterminated or malformed line.
    bool next(std::vector<int>& fields, std::string& error) {
        fields.clear();
        // Counted before the checks, so an error names the line being read, or the one expected
        // when the text has run out.
        ++line;
        if (atEnd()) return fail(error, "the text ends early");
        const size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) return fail(error, "the last line has no line feed");
        const std::string_view body = text.substr(pos, end - pos);
        pos = end + 1;
        if (body.empty()) return fail(error, "blank line");
        size_t start = 0;
        for (;;) {
            // A trailing TAB leaves an empty last field, which is refused: "5\t" gives "5" and
            // then "".
            const size_t tab = body.find('\t', start);
            const std::string_view field = body.substr(
                start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
            int value = 0;
            // Parsing stops at the first non-digit, so "12a" yields 12 with ptr short of the end.
            // A minus sign is accepted, which leaves range checks to the caller.
            const auto [ptr, ec] =
                std::from_chars(field.data(), field.data() + field.size(), value);
            if (field.empty() || ec != std::errc{} || ptr != field.data() + field.size())
                return fail(error, "\"" + std::string(field) + "\" is not a decimal integer");
            fields.push_back(value);
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        return true;
    }

    bool fail(std::string& error, const std::string& what) const {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

private:
    std::string_view text;
    size_t pos = 0;
    int line = 0;
};

bool expectFields(LineReader& reader, std::vector<int>& fields, size_t count, const char* what,
                  std::string& error) {
    if (!reader.next(fields, error)) return false;
    if (fields.size() != count)
        return reader.fail(error, std::string(what) + " needs " + std::to_string(count) +
                                      " field(s), found " + std::to_string(fields.size()));
    return true;
}

}  // namespace

std::optional<MapText> checkMapText(std::string_view text, int foodCount, int decorationCount,
                                    std::string* errorOut) {
    std::string error;
    auto failed = [&]() -> std::optional<MapText> {
        if (errorOut) *errorOut = error;
        return std::nullopt;
    };
    // Looked for first so the message names the cause; the reader would only report "5\r" as a bad
    // integer.
    if (text.find('\r') != std::string_view::npos) {
        error = "carriage return in the text";
        return failed();
    }
    LineReader reader(text);
    std::vector<int> f;
    MapText map;

    if (!expectFields(reader, f, 2, "the start cell", error)) return failed();
    map.startX = f[0];
    map.startY = f[1];
    if (!expectFields(reader, f, 2, "the size", error)) return failed();
    map.width = f[0];
    map.height = f[1];
    // Bounds the size before it drives the reserve and the loop below; the product is widened so
    // it cannot overflow int.
    if (map.width < 1 || map.height < 1 || map.width > maxMapSide || map.height > maxMapSide ||
        static_cast<long long>(map.width) * map.height > maxMapCells) {
        reader.fail(error, "map size " + std::to_string(map.width) + " x " +
                               std::to_string(map.height) + " out of range");
        return failed();
    }
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < map.width && y < map.height; };
    if (!inside(map.startX, map.startY)) {
        error = "line 1: start cell outside the map";
        return failed();
    }

    const size_t cells = static_cast<size_t>(map.width) * map.height;
    map.ground.reserve(cells);
    for (size_t i = 0; i < cells; ++i) {
        if (!expectFields(reader, f, 1, "a ground line", error)) return failed();
        if (f[0] < 0 || f[0] > lastGroundPiece) {
            reader.fail(error, "ground piece " + std::to_string(f[0]) + " out of range");
            return failed();
        }
        map.ground.push_back(f[0]);
    }

    const int lastType = foodCount + decorationCount;
    int previousType = -1;
    // Shared by all groups: order within a group already rules out repeats, so this catches cells
    // claimed by two types.
    std::set<std::pair<int, int>> taken;
    while (!reader.atEnd()) {
        if (!expectFields(reader, f, 2, "a group header", error)) return failed();
        const int type = f[0], count = f[1];
        if (type < 0 || type > lastType) {
            reader.fail(error, "type " + std::to_string(type) + " outside 0 to " +
                                   std::to_string(lastType));
            return failed();
        }
        // Equality fails too, so a type has at most one group.
        if (type <= previousType) {
            reader.fail(error, "type " + std::to_string(type) + " not in ascending order");
            return failed();
        }
        if (count < 1) {
            reader.fail(error, "group of " + std::to_string(count) + " objects");
            return failed();
        }
        previousType = type;
        // Restarts for each group, below any inside cell. Pairs compare x first, so (3, 9) comes
        // before (4, 0).
        std::pair<int, int> previous{-1, -1};
        for (int n = 0; n < count; ++n) {
            if (!expectFields(reader, f, 2, "an object position", error)) return failed();
            if (!inside(f[0], f[1])) {
                reader.fail(error, "object outside the map");
                return failed();
            }
            const std::pair<int, int> at{f[0], f[1]};
            if (!(previous < at)) {
                reader.fail(error, "objects not in scan order");
                return failed();
            }
            if (!taken.insert(at).second) {
                reader.fail(error, "second object on one cell");
                return failed();
            }
            previous = at;
            map.objects.push_back({type, f[0], f[1]});
        }
    }
    return map;
}

}  // namespace mapgen
