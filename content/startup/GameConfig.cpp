#include "content/startup/GameConfig.hpp"

namespace content {

eng::AppConfig gameConfig() {
    eng::AppConfig c;
    c.title = "Hatchling";
    c.folderName = "hatchling";
    c.logName = "hatchling";
    c.storeApplicationId = 0x48617463;  // "Hatc": existing stores carry it
    return c;
}

}  // namespace content
