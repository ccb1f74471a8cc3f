#include "map/MapText.hpp"

#include <fmt/format.h>
#include <charconv>

std::string MapTextError::Describe() const {
    if (line <= 0) return fmt::format("map text: {}", reason);
    return fmt::format("map text line {}: {}", line, reason);
}

namespace {

// Hands out the lines of a text one by one, each split at its tabs into 32-bit integers.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Only empty lines are left: an editor's trailing line feed is not an object group.
    bool OnlyBlankLinesLeft() const {
        return text_.find_first_not_of("\r\n", pos_) == std::string_view::npos;
    }
    int Line() const { return line_; }

    // The next line's integers; false with a reason when the line is missing or not numbers.
    bool ReadArgs(std::vector<int>& out, std::string& reason) {
        out.clear();
        if (AtEnd()) {
            ++line_;
            reason = "the text ends here but another line is needed";
            return false;
        }
        ++line_;
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            const std::string_view field = line.substr(
                start, tab == std::string_view::npos ? line.size() - start : tab - start);
            int value = 0;
            const auto [ptr, ec] =
                std::from_chars(field.data(), field.data() + field.size(), value);
            if (field.empty() || ec != std::errc() || ptr != field.data() + field.size()) {
                reason = fmt::format("\"{}\" is not a whole number", field);
                return false;
            }
            out.push_back(value);
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 0;
};

}  // namespace

std::optional<MapText> MapTextReader::Read(std::string_view text, const LandShape& land,
                                           MapTextError& error) {
    LineReader reader(text);
    std::vector<int> args;
    std::string reason;
    auto fail = [&](std::string why) {
        error = MapTextError{reader.Line(), std::move(why)};
        return std::nullopt;
    };
    auto read = [&](size_t fields, const char* what) -> bool {
        if (!reader.ReadArgs(args, reason)) return false;
        if (args.size() < fields) {
            reason = fmt::format("{} needs {} numbers, the line has {}", what, fields, args.size());
            return false;
        }
        return true;
    };

    MapText map;
    if (!read(2, "the start cell")) return fail(reason);
    map.start = {args[0], args[1]};
    if (!read(2, "the map size")) return fail(reason);
    if (args[0] <= 0 || args[1] <= 0)
        return fail(fmt::format("the map size {} x {} is not positive", args[0], args[1]));
    if (args[0] > maxMapSide || args[1] > maxMapSide)
        return fail(fmt::format("the map size {} x {} is over {} x {}", args[0], args[1],
                                maxMapSide, maxMapSide));
    map.width = args[0];
    map.height = args[1];

    map.grounds.reserve(size_t(map.width) * size_t(map.height));
    for (int i = 0; i < map.width * map.height; ++i) {
        if (!read(1, "a ground line")) return fail(reason);
        if (args[0] < 0 || args[0] >= land.groundCount)
            return fail(fmt::format("ground index {} is not one of the land's {} pieces", args[0],
                                    land.groundCount));
        map.grounds.push_back(args[0]);
    }

    const int maxType = land.foodCount + land.decorationCount;
    while (!reader.OnlyBlankLinesLeft()) {
        if (!read(2, "a group header")) return fail(reason);
        EnvironmentGroup group;
        group.type = args[0];
        const int count = args[1];
        if (group.type > maxType)
            return fail(fmt::format("object type {} is above the land's last type {}", group.type,
                                    maxType));
        for (int i = 0; i < count; ++i) {
            if (!read(2, "an object position")) return fail(reason);
            const glm::ivec2 cell{args[0], args[1]};
            if (cell.x < 0 || cell.y < 0 || cell.x >= map.width || cell.y >= map.height)
                return fail(fmt::format("cell ({}, {}) is outside the {} x {} map", cell.x, cell.y,
                                        map.width, map.height));
            group.cells.push_back(cell);
        }
        map.groups.push_back(std::move(group));
    }
    return map;
}
