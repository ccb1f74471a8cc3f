// Writes the game's icon as a PNG of the given side: the build makes the desktop's icons with it.
#include <cstdio>
#include <string>

#include "content/menu/AppIcon.hpp"
#include "engine/storage/Png.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hatchling-icon SIDE OUT.png\n");
        return 2;
    }
    const int side = std::atoi(argv[1]);
    if (side < 16 || side > 1024) {
        std::fprintf(stderr, "hatchling-icon: SIDE must be 16 to 1024\n");
        return 2;
    }
    const auto tex = content::paintAppIcon(side);
    eng::Image image{side, side, tex->rgbaTopDown()};
    if (const eng::Status st = eng::png::save(argv[2], image); !st) {
        std::fprintf(stderr, "hatchling-icon: %s: %s\n", argv[2], st.message().c_str());
        return 1;
    }
    return 0;
}
