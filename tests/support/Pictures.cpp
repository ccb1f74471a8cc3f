/*
 * Measures how much a drawn picture varies, and copies pictures into a folder beside the binaries'
 * own for a person to open.
 */
#include "tests/support/Pictures.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace hatchling::test {

namespace fs = std::filesystem;

// Alpha is ignored and the distances of the three channels are added up: a picture half black and
// half white has a mean of 127.5 and a spread of 382.5. A picture with no pixels gives 0.
double spread(const eng::Image& image) {
    const size_t n = image.rgba.size() / 4;
    if (n == 0) return 0;
    double mean[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            mean[c] += image.rgba[i * 4 + c];
    for (double& m : mean)
        m /= double(n);
    double d = 0;
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            d += std::abs(image.rgba[i * 4 + c] - mean[c]);
    return d / double(n);
}

fs::path keepForLooking(const fs::path& picture) {
    const fs::path dir = fs::path(HATCHLING_BIN_DIR).parent_path() / "pictures";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path kept = dir / picture.filename();
    // The process id keeps the partial files of two runs apart.
    const fs::path part =
        dir / ("." + picture.filename().string() + "." + std::to_string(::getpid()));
    if (fs::copy_file(picture, part, fs::copy_options::overwrite_existing, ec))
        fs::rename(part, kept, ec);
    if (ec) fs::remove(part, ec);
    return kept;
}

}  // namespace hatchling::test
