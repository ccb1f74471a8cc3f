#pragma once

class Creature;

// Where a creature that comes back to the ground may stand. A jump, a flight or a dig passes
// over (or under) mountains, tree trunks and the map's walls, and a body put down inside one
// is stuck there for good, so it is moved to the nearest free cell of the map.
struct Landing {
    // True when the body's position lies inside something solid or outside the map.
    static bool IsBlocked(Creature& creature);
    // Moves a blocked body to the nearest free cell; does nothing when it is not blocked or
    // there is no map.
    static void SettleOnFreeGround(Creature& creature);
};
