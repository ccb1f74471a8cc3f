#pragma once

// What a piece of food was: set in each food's template, and on a creature's body while the
// creature is poisoned.
struct Food {
    bool poison = false;
};
