#pragma once
// A stage's map text as the game ships it, read from the source tree.
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

inline std::string stageMapText(int stage) {
    std::string path = HATCHLING_SOURCE_DIR;
    path += "/assets/maps/";
    path += std::to_string(stage);
    path += ".txt";
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace bench
