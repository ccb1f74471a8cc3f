#include <cstdio>

#include "diagnostics/report/AbilityWitness.hpp"
#include "diagnostics/report/Report.hpp"
#include "diagnostics/report/StateFingerprint.hpp"
#include "engine/app/App.hpp"

namespace diagnostics {

int runWithReport(eng::App& app, const std::string& path) {
    // A run that reports also says what the player's abilities were seen to do, and what was
    // alive every 300 frames.
    if (!path.empty()) {
        addAbilityWitness(app.world());
        addStateFingerprint(app.world());
    }
    const int code = app.run();
    if (path.empty()) return code;
    std::string error;
    if (!Report().write(path, app.world(), &error)) {
        std::fprintf(stderr, "hatchling: --report %s: %s\n", path.c_str(), error.c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

}  // namespace diagnostics
