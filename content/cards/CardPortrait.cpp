#include "content/cards/CardShare.hpp"

namespace content::cards {

PortraitMaker portraitMaker(eng::World&) {
    return {};
}

}  // namespace content::cards
