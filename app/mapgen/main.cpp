// hatchling-mapgen: writes map texts (and on request preview pictures) for the game's lands.
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/Engine.hpp"
#include "map/LandList.hpp"
#include "map/MapText.hpp"
#include "map/StageLands.hpp"
#include "tools/mapgen/MapFiles.hpp"
#include "tools/mapgen/MapGenerator.hpp"
#include "tools/mapgen/MapPreview.hpp"
#include "tools/mapgen/MapSize.hpp"

namespace fs = std::filesystem;
using namespace mapgen;

namespace {

// Turns command-line options into map text files, one folder per land, with optional PNG previews.
// All options are checked before anything is written, and a bad one ends the run with code 2. Then
// a single generator, seeded once, goes through the chosen lands and their map numbers; each text
// is parsed back strictly before it is saved. A failed map is reported and counted and the run
// goes on, so the exit code 1 at the end means that at least one map failed.
struct MapRange {
    int from = 10;
    int to = 15;
};

// Change this together with the digit count 5 in parseNumber: the digit count is what enforces the
// limit, while this value is quoted in the message for a bad --maps.
constexpr int maxMapNumber = 99999;

// A map number has at most as many digits as maxMapNumber.
bool parseNumber(std::string_view text, int& value) {
    return parseDigits(text, 5, value);
}

// Both ends are inclusive: "10-15" splits at index 2 into 10 and 15, and a lone "7" becomes 7 to
// 7. A reversed range such as "15-10" gives nullopt, so callers can rely on from <= to.
std::optional<MapRange> parseMapRange(const std::string& text) {
    const size_t dash = text.find('-');
    MapRange r;
    if (dash == std::string::npos) {
        if (!parseNumber(text, r.from)) return std::nullopt;
        r.to = r.from;
        return r;
    }
    if (!parseNumber(std::string_view(text).substr(0, dash), r.from) ||
        !parseNumber(std::string_view(text).substr(dash + 1), r.to) || r.from > r.to)
        return std::nullopt;
    return r;
}

// Draws on stderr, so stdout carries just the listings and the summary line. The bar stays off for
// a single map or when stderr is not a terminal, but error() prints regardless.
class Progress {
public:
    Progress(int total, bool show)
        : total(total), show(show && total > 1 && isatty(STDERR_FILENO)) {}

    // Needs 0 <= done <= total, otherwise one of the two fill lengths turns negative. The division
    // is safe from zero because show implies total > 1.
    void step(int done, const std::string& label) {
        if (!show) return;
        constexpr int barWidth = 30;
        // Rounds down: 3 of 12 maps gives 90 / 12 = 7 filled cells, and the bar is full only when
        // done equals total.
        const int filled = done * barWidth / total;
        // The carriage return redraws over the same terminal line, and padding the label to 24
        // columns wipes the tail of a longer previous one.
        std::fprintf(stderr, "\r[%s%s] %d/%d %-24s", std::string(filled, '#').c_str(),
                     std::string(barWidth - filled, ' ').c_str(), done, total, label.c_str());
        std::fflush(stderr);
    }
    void finish() {
        // Blanks 70 columns, then returns to the start of the line so that the next output begins
        // there.
        if (show) std::fprintf(stderr, "\r%*s\r", 70, "");
    }
    // A message must not land in the middle of the bar.
    void error(const std::string& text) {
        finish();
        std::fprintf(stderr, "hatchling-mapgen: %s\n", text.c_str());
    }

private:
    int total;
    bool show;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{
        "hatchling-mapgen: writes map texts of Hatchling into <out>/<land>/<n>.txt.\n"
        "One seed drives the whole run in land and map order, so the same options give the "
        "same files."};
    uint32_t seed = 0;
    std::string out = "Maps";
    std::string sizeText = "128x128";
    std::vector<std::string> landNames;
    std::string mapsText = "10-15";
    bool preview = false, quiet = false, verbose = false, listLands = false, listStageLands = false;
    // The option handle is kept because the value alone cannot tell an explicit --seed 0 from no
    // seed at all.
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source (default: random)");
    cli.add_option("--out", out, "Folder the maps are written into")->capture_default_str();
    cli.add_option("--size", sizeText,
                   "Map size WxH in cells, multiples of 16, at most " + std::to_string(maxMapSide) +
                       " a side (the largest map the game builds)")
        ->capture_default_str();
    cli.add_option("--land", landNames, "Only this land (repeatable); default all lands");
    cli.add_option("--maps", mapsText, "Map numbers FROM-TO (or one number)")
        ->capture_default_str();
    cli.add_flag("--preview", preview, "Write a PNG picture beside each map text");
    cli.add_flag("--quiet", quiet, "No progress bar and no summary line");
    cli.add_flag("--verbose", verbose, "Development log lines of the generator");
    cli.add_flag("--list-lands", listLands, "Print the land names by land slot and exit");
    cli.add_flag("--list-stage-lands", listStageLands,
                 "Print each stage and the name of the land it plays in, TAB-separated, and exit");
    CLI11_PARSE(cli, argc, argv);

    // The order of landList is kept, since an index here is the land slot that landOfStage
    // returns. The chosen list later points into this vector, so it must not grow after that.
    std::vector<MapLand> lands;
    for (const auto& l : landList())
        lands.push_back({l.name, l.foodCount, l.decorationCount});
    // The listings exit before size, range and land names are examined.
    if (listLands) {
        for (const MapLand& l : lands)
            std::printf("%s\n", l.name.c_str());
        return 0;
    }
    if (listStageLands) {
        for (int stage = 0; stage < Engine::amountOfLevels; ++stage)
            std::printf("%d\t%s\n", stage, lands.at(size_t(landOfStage(stage))).name.c_str());
        return 0;
    }

    std::string error;
    const auto size = parseMapSize(sizeText, &error);
    if (!size) {
        std::fprintf(stderr, "hatchling-mapgen: %s\n", error.c_str());
        return 2;
    }
    const auto range = parseMapRange(mapsText);
    if (!range) {
        std::fprintf(stderr,
                     "hatchling-mapgen: --maps \"%s\" must be FROM-TO with 0 <= FROM <= TO <= %d\n",
                     mapsText.c_str(), maxMapNumber);
        return 2;
    }
    for (const std::string& name : landNames) {
        if (!findLand(lands, name)) {
            std::string known;
            for (const MapLand& l : lands)
                known += (known.empty() ? "" : ", ") + l.name;
            std::fprintf(stderr, "hatchling-mapgen: no land named \"%s\" (lands: %s)\n",
                         name.c_str(), known.c_str());
            return 2;
        }
    }
    std::vector<const MapLand*> chosen;
    // Walking the table rather than landNames keeps the land order fixed and takes a land once
    // even if --land repeats it. "--land B --land A" therefore generates the same files as the
    // reverse order.
    for (const MapLand& l : lands) {
        if (!landNames.empty() &&
            std::find(landNames.begin(), landNames.end(), l.name) == landNames.end())
            continue;
        if (auto e = landError(l)) {
            std::fprintf(stderr, "hatchling-mapgen: %s\n", e->c_str());
            return 2;
        }
        chosen.push_back(&l);
    }

    // With both flags given, --verbose decides the log level, while --quiet still hides the bar
    // and the summary.
    spdlog::set_level(verbose ? spdlog::level::debug
                      : quiet ? spdlog::level::warn
                              : spdlog::level::info);
    // A randomly drawn seed appears in the summary line, so the run can be repeated by passing it
    // to --seed.
    if (!*seedOpt) seed = std::random_device{}();

    const auto started = std::chrono::steady_clock::now();
    MapGenerator generator(size->width, size->height);
    // Seeded once for the whole run, not per land or map, so narrowing --land or --maps can change
    // what a given map number contains.
    generator.random.seed(seed);
    // Inclusive count: 10 to 15 is 6 maps per land, and 18 in total for three lands.
    const int perLand = range->to - range->from + 1;
    const int total = perLand * static_cast<int>(chosen.size());
    Progress progress(total, !quiet);
    int done = 0, written = 0, failed = 0;
    for (const MapLand* land : chosen) {
        generator.SetVariables(land->name);
        const fs::path folder = fs::path(out) / land->name;
        if (auto e = makeFolder(folder)) {
            progress.error(*e);
            // Without its folder the whole land is skipped; adding perLand to both counters keeps
            // done equal to written plus failed.
            failed += perLand;
            done += perLand;
            continue;
        }
        for (int n = range->from; n <= range->to; ++n) {
            const std::string label = land->name + "/" + std::to_string(n);
            // Called before done is raised, so the bar counts finished maps while the label names
            // the one in progress.
            progress.step(done, label);
            ++done;
            std::string text;
            try {
                text = generator.GenerateMap(*land);
            } catch (const GenerationError& e) {
                progress.error("map " + label + " failed: " + e.what());
                ++failed;
                continue;
            }
            // Every map is read back before it is kept; a fault here is the generator's.
            const MapTextResult map =
                ParseMapText(text, {groundPieceCount, land->foodCount, land->decorationCount},
                             MapTextMode::Strict);
            if (!map) {
                progress.error("map " + label +
                               " breaks the map text format: " + map.error.Describe());
                ++failed;
                continue;
            }
            const fs::path base = folder / std::to_string(n);
            // The suffix is appended to a temporary copy, leaving base without an extension for
            // the picture's name.
            if (auto e = writeWholeFile(fs::path(base) += ".txt", text)) {
                progress.error(*e);
                ++failed;
                continue;
            }
            // The text is already on disk here, so a preview failure counts the map as failed but
            // leaves its .txt in place.
            if (preview) {
                const auto png = encodePreviewPng(*map, land->foodCount, &error);
                const auto e = png ? writeWholeFile(fs::path(base) += ".png",
                                                    std::string_view(
                                                        reinterpret_cast<const char*>(png->data()),
                                                        png->size()))
                                   : std::optional<std::string>(error);
                if (e) {
                    progress.error("preview of " + label + ": " + *e);
                    ++failed;
                    continue;
                }
            }
            // Reached only when every requested file of the map was saved.
            ++written;
        }
    }
    // Every path through the loops has raised done, so it equals total here and the bar fills
    // before it is wiped.
    progress.step(done, "");
    progress.finish();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!quiet) {
        std::printf("hatchling-mapgen: %d of %d maps written into %s (%dx%d, seed %u%s) in %.2f s",
                    written, total, out.c_str(), size->width, size->height, seed,
                    preview ? ", previews" : "", seconds);
        if (failed) std::printf(", %d failed", failed);
        std::printf("\n");
    }
    return failed ? 1 : 0;
}
