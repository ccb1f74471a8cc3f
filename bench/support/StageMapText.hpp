#pragma once
// A stage's map text as the game ships it, read from the source tree.
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

inline std::string stageMapText(int stage) {
    std::ifstream in(std::string(HATCHLING_SOURCE_DIR) + "/assets/maps/" + std::to_string(stage) +
                     ".txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace bench
