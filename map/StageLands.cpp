#include "map/StageLands.hpp"

#include "play/stage/Initializer.hpp"

namespace content {

int landOfStage(int stage) {
    return Initializer::LandOfStage(stage);
}

}  // namespace content
