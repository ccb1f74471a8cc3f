#pragma once

// Pictures the tests draw: how varied one is, and a copy kept under the build folder for a
// person to look at.

#include <filesystem>

#include "engine/storage/Png.hpp"

namespace hatchling::test {

// How far a picture is from one flat colour: the mean distance of its pixels from the mean.
double spread(const eng::Image& image);

// How many of a picture's pixels have a colour that pixel(r, g, b) takes.
template <class Pixel>
int countPixels(const eng::Image& image, Pixel pixel) {
    int n = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        n += pixel(int(image.rgba[i]), int(image.rgba[i + 1]), int(image.rgba[i + 2])) ? 1 : 0;
    return n;
}

// Copies a picture into <build>/pictures under its own file name and returns the copy's path.
// The copy is written beside its place and renamed into it, so a person, or another run of the
// same build's tests, never sees half a file.
std::filesystem::path keepForLooking(const std::filesystem::path& picture);

}  // namespace hatchling::test
