#pragma once
#include "engine/core/Color.hpp"

namespace content {

// The colours of one land: its ground (painted into the ground atlas) and its props.
// "grass" is the land's open ground, whatever it is made of (sand in the desert, snow in the
// tundra); "shore" is the strip of land that borders water.
struct LandPalette {
    eng::Color32 grass, grassLight, grassSpeck;
    eng::Color32 dirt, dirtDark, dirtSpeck;
    eng::Color32 shore;
    eng::Color32 waterShallow, waterDeep, foam;
    float ripples = 0;  // strength of wind ripples on the open ground (sand)

    eng::Color32 rock, rockTop;   // mountains and stones
    eng::Color32 leaf, leafDark;  // bushes and tree crowns
    eng::Color32 wood;            // trunks and logs
    eng::Color32 fruit, berry;    // on fruit trees and bushes
    eng::Color32 flower, flowerMiddle;
    eng::Color32 mushroomStem;
    unsigned seed = 1;  // varies noise and props between lands
};

// The palette of a land slot (0-4; other values give slot 0's).
const LandPalette& landPalette(int slot);

}  // namespace content
