// Any text as a stage map text: the reader refuses it with a line and a reason, or gives a map
// whose every number is within what the world builder may index with.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.hpp"
#include "map/MapText.hpp"

FUZZ_QUIET_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    // The shape of the lands the game ships: 23 ground pieces, foods and decorations.
    const LandShape land{groundPieceCount, 2, 3};
    bool lenient = false;
    for (MapTextMode mode : {MapTextMode::Lenient, MapTextMode::Strict}) {
        const MapTextResult map = ParseMapText(text, land, mode);
        if (mode == MapTextMode::Lenient) lenient = bool(map);
        if (!map) {
            FUZZ_CHECK(map.error.line >= 0 && !map.error.reason.empty());
            FUZZ_CHECK(!map.error.Describe().empty());
            continue;
        }
        // What strict takes, lenient takes too.
        FUZZ_CHECK(lenient);
        FUZZ_CHECK(map->Inside(map->start));
        FUZZ_CHECK(map->width >= 1 && map->width <= maxMapSide);
        FUZZ_CHECK(map->height >= 1 && map->height <= maxMapSide);
        FUZZ_CHECK(map->grounds.size() == size_t(map->width) * size_t(map->height));
        for (int ground : map->grounds)
            FUZZ_CHECK(ground >= 0 && ground < land.groundCount);
        for (const EnvironmentGroup& group : map->groups) {
            FUZZ_CHECK(group.type <= land.foodCount + land.decorationCount);
            for (const glm::ivec2 cell : group.cells)
                FUZZ_CHECK(map->Inside(cell));
        }
    }
    return 0;
}
