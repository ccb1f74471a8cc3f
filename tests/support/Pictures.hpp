#pragma once

// Pictures the tests draw: how varied one is, and a copy kept under the build folder for a
// person to look at.

#include <filesystem>

#include "engine/storage/Png.hpp"

namespace hatchling::test {

// How far a picture is from one flat colour: the mean distance of its pixels from the mean.
double spread(const eng::Image& image);

// Copies a picture into <build>/pictures under its own file name and returns the copy's path.
// The copy is written beside its place and renamed into it, so a person, or another run of the
// same build's tests, never sees half a file.
std::filesystem::path keepForLooking(const std::filesystem::path& picture);

}  // namespace hatchling::test
