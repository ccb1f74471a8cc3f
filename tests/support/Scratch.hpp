#pragma once

// Scratch folders for tests. Each test process has one root of its own under the system's
// temporary folder (made by mkdtemp, so no two processes on the machine, of this checkout or
// another, ever share one); it is removed, with everything in it, when the process ends.

#include <filesystem>

namespace hatchling::test {

// The process's root, made on first use.
const std::filesystem::path& scratchRoot();

// A folder of the running test's own under the root: made empty on the test's first call, the
// same folder on later calls of the same test. Outside a test body it is the root's "outside".
std::filesystem::path scratch();

// Points the user's folders (XDG_CONFIG_HOME, XDG_DATA_HOME) into the root, so nothing a test
// runs reads or writes the settings and saves of the person running the tests.
void keepAwayFromHome();

}  // namespace hatchling::test
