#include "play/food/Bush.hpp"

void Bush::OnEnd() {
    // One regrowth at a time: an older one would switch the collider back on too early.
    if (growing_) stopRoutine(growing_);
    growing_ = startRoutine(Grow());
}
