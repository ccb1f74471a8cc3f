#include "engine/storage/BrowserStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::browser_storage {

void persist() {
#ifdef __EMSCRIPTEN__
    // The page's start-up script (web/pre.js) mounts the folder and does the writing back.
    EM_ASM({
        if (Module.hatchlingPersist) Module.hatchlingPersist();
    });
#endif
}

}  // namespace eng::browser_storage
