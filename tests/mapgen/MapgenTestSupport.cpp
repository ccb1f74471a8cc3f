/*
 * Reads a file as raw bytes; one that cannot be opened gives an empty string.
 */
#include "tests/mapgen/MapgenTestSupport.hpp"

#include <fstream>
#include <sstream>

namespace mapgen::test {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace mapgen::test
