/*
 * Parses a map text into memory in one forward pass, stopping at the first line that breaks a
 * rule. ParseMapText asks LineReader for each line's integers in a fixed order: start cell, size,
 * one ground index per cell, then groups of a header and its positions. It checks the values
 * against the map size and the land before storing them. In strict mode StrictOrder also checks
 * the order of groups and positions. The result receives its map only after the last line has
 * passed, so a failure carries just the error.
 */
#include "map/MapText.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

std::string MapTextError::Describe() const {
    if (line <= 0) return fmt::format("map text: {}", reason);
    return fmt::format("map text line {}: {}", line, reason);
}

namespace {

// Hands out the lines of a text one by one, each split at its tabs into 32-bit integers.
class LineReader {
public:
    LineReader(std::string_view text, bool strict) : text_(text), strict_(strict) {}

    // Whether another environment group follows. Lenient: empty lines at the end are an
    // editor's, not a group. Strict: any byte left is a line.
    bool MoreGroups() const {
        // Lenient mode skips blank lines only when nothing else follows. A blank line between two
        // groups still counts as more text, and Read then refuses it.
        if (strict_) return pos_ < text_.size();
        return text_.find_first_not_of("\r\n", pos_) != std::string_view::npos;
    }
    int Line() const { return line_; }

    // The next line's integers, at least `fields` of them (strict: exactly); false with a
    // reason when the line is missing or malformed.
    bool Read(std::vector<int>& out, size_t fields, const char* what, std::string& reason) {
        out.clear();
        ++line_;
        if (pos_ >= text_.size()) {
            reason = fmt::format("the text ends here but {} is needed", what);
            return false;
        }
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) {
            if (strict_) {
                reason = "the last line has no line feed";
                return false;
            }
            end = text_.size();
        }
        std::string_view line = text_.substr(pos_, end - pos_);
        // Without a final line feed this goes one past the text's end. The size test in Read and
        // the search in MoreGroups both accept such a position.
        pos_ = end + 1;
        if (!line.empty() && line.back() == '\r') {
            if (strict_) {
                reason = "the line ends in a carriage return";
                return false;
            }
            line.remove_suffix(1);
        }
        if (strict_ && line.empty()) {
            reason = fmt::format("empty line where {} is needed", what);
            return false;
        }
        // Splits at tabs, so "3\t7" gives 3 and 7. A trailing tab leaves an empty last field,
        // which is refused in both modes, as is an empty line.
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            const std::string_view field = line.substr(
                start, tab == std::string_view::npos ? line.size() - start : tab - start);
            int value = 0;
            const auto [ptr, ec] =
                std::from_chars(field.data(), field.data() + field.size(), value);
            // The parse has to consume the whole field: "12a" stops at the letter and is refused.
            // A number too large for int sets ec and gets the same message.
            if (field.empty() || ec != std::errc() || ptr != field.data() + field.size()) {
                reason = fmt::format("\"{}\" is not a whole number", field);
                return false;
            }
            // The generator writes each number one way only: no leading zero, no "-0".
            if (strict_ && field.size() > 1 &&
                (field[0] == '0' || (field[0] == '-' && field[1] == '0'))) {
                reason = fmt::format("\"{}\" is not written as the generator writes it", field);
                return false;
            }
            out.push_back(value);
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // Extra fields are dropped by lenient callers simply because they read only the first
        // ones, but every field had to be an integer to get here.
        if (out.size() < fields || (strict_ && out.size() > fields)) {
            reason = fmt::format("{} needs {} number{}, the line has {}", what, fields,
                                 fields == 1 ? "" : "s", out.size());
            return false;
        }
        return true;
    }

private:
    std::string_view text_;
    bool strict_;
    size_t pos_ = 0;
    int line_ = 0;
};

// Strict form: one group per type in ascending order, positions in scan order, one object a
// cell.
class StrictOrder {
public:
    // Keeps a reference, so the map must outlive this object and have its size set before the
    // first Object call.
    explicit StrictOrder(const MapText& map) : map_(map) {}

    std::optional<std::string> Header(int type, int count) {
        if (type < 0) return fmt::format("object type {} is below 0", type);
        // Starting from -1 lets type 0 come first; refusing equal types keeps a type from having
        // two groups.
        if (type <= lastType_)
            return fmt::format("object type {} comes after type {}: types go up", type, lastType_);
        if (count < 1) return fmt::format("a group of {} objects: groups hold at least 1", count);
        lastType_ = type;
        // The next group may start anywhere on the map again, while taken_ is kept so that objects
        // of different groups cannot share a cell.
        previous_.reset();
        return std::nullopt;
    }

    // The cell must already be known to lie inside the map, as it indexes taken_ unchecked. After
    // (2, 5), the cells (2, 6) and (3, 0) pass, while (2, 5), (2, 4) and (1, 9) are refused.
    std::optional<std::string> Object(glm::ivec2 cell) {
        if (previous_ &&
            (cell.x < previous_->x || (cell.x == previous_->x && cell.y <= previous_->y)))
            return fmt::format("cell ({}, {}) comes after ({}, {}): positions go in scan order",
                               cell.x, cell.y, previous_->x, previous_->y);
        previous_ = cell;
        // Allocated only here: the ground lines already read prove the text is this large.
        if (taken_.empty()) taken_.assign(size_t(map_.width) * size_t(map_.height), false);
        const size_t at = size_t(cell.x) * size_t(map_.height) + size_t(cell.y);
        // A repeat within one group already fails the order test, so this catches a cell used by
        // an earlier group.
        if (taken_[at]) return fmt::format("cell ({}, {}) already holds an object", cell.x, cell.y);
        taken_[at] = true;
        return std::nullopt;
    }

private:
    const MapText& map_;
    int lastType_ = -1;
    std::optional<glm::ivec2> previous_;
    std::vector<bool> taken_;
};

}  // namespace

MapTextResult ParseMapText(std::string_view text, const LandShape& land, MapTextMode mode) {
    const bool strict = mode == MapTextMode::Strict;
    LineReader reader(text, strict);
    std::vector<int> args;
    std::string reason;
    MapTextResult result;
    auto fail = [&](std::string why, int line) {
        result.error = MapTextError{line, std::move(why)};
        // The map member is still empty on every path that gets here, so the returned result tests
        // false.
        return std::move(result);
    };
    auto failHere = [&](std::string why) { return fail(std::move(why), reader.Line()); };

    MapText map;
    if (!reader.Read(args, 2, "the start cell", reason)) return failHere(reason);
    map.start = {args[0], args[1]};
    if (!reader.Read(args, 2, "the map size", reason)) return failHere(reason);
    if (args[0] <= 0 || args[1] <= 0)
        return failHere(fmt::format("the map size {} x {} is not positive", args[0], args[1]));
    // The limit is applied before the sides are multiplied or any memory is reserved for cells.
    if (args[0] > maxMapSide || args[1] > maxMapSide)
        return failHere(fmt::format("the map size {} x {} is over {} x {}", args[0], args[1],
                                    maxMapSide, maxMapSide));
    map.width = args[0];
    map.height = args[1];
    // Checked once the size is known; the start's own line is the one to blame.
    if (!map.Inside(map.start))
        return fail(fmt::format("the start cell ({}, {}) is outside the {} x {} map", map.start.x,
                                map.start.y, map.width, map.height),
                    1);

    // Every ground line takes at least two bytes, so a short text cannot reserve much.
    const size_t cells = size_t(map.width) * size_t(map.height);
    // A 20-byte text claiming 1024 x 1024 cells reserves 11 entries, not 1048576.
    map.grounds.reserve(std::min(cells, text.size() / 2 + 1));
    for (size_t i = 0; i < cells; ++i) {
        if (!reader.Read(args, 1, "a ground line", reason)) return failHere(reason);
        if (args[0] < 0 || args[0] >= land.groundCount)
            return failHere(fmt::format("ground index {} is not one of the land's {} pieces",
                                        args[0], land.groundCount));
        map.grounds.push_back(args[0]);
    }

    const int maxType = land.foodCount + land.decorationCount;
    StrictOrder order(map);
    while (reader.MoreGroups()) {
        if (!reader.Read(args, 2, "a group header", reason)) return failHere(reason);
        EnvironmentGroup group;
        group.type = args[0];
        const int count = args[1];
        // Only the upper end is tested for both modes. Lenient lets a negative type through, and
        // the builder treats it as a mountain.
        if (group.type > maxType)
            return failHere(fmt::format("object type {} is above the land's last type {}",
                                        group.type, maxType));
        if (strict)
            if (auto why = order.Header(group.type, count)) return failHere(*why);
        // A count of 0 or less reads no positions and leaves an empty group. A huge count reserves
        // nothing up front; cells grow by one for each valid line, and the loop fails when the
        // text runs out.
        for (int i = 0; i < count; ++i) {
            if (!reader.Read(args, 2, "an object position", reason)) return failHere(reason);
            const glm::ivec2 cell{args[0], args[1]};
            // Has to come before order.Object, which uses the cell as an index.
            if (!map.Inside(cell))
                return failHere(fmt::format("cell ({}, {}) is outside the {} x {} map", cell.x,
                                            cell.y, map.width, map.height));
            if (strict)
                if (auto why = order.Object(cell)) return failHere(*why);
            group.cells.push_back(cell);
        }
        map.groups.push_back(std::move(group));
    }
    result.map = std::move(map);
    return result;
}
