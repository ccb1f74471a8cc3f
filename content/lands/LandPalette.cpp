#include "content/lands/LandPalette.hpp"

#include <array>

namespace content {

namespace {

// Bright, saturated colours that stay apart from one another when seen from high above; the
// creatures are painted by the player, so the ground keeps to the middle of the brightness range.
const std::array<LandPalette, 5> kPalettes{{
    // Meadow: fresh grass, brown paths, clear blue ponds.
    {.grass = {108, 178, 64, 255},
     .grassLight = {132, 196, 78, 255},
     .grassSpeck = {236, 226, 92, 255},
     .dirt = {168, 124, 78, 255},
     .dirtDark = {138, 98, 60, 255},
     .dirtSpeck = {196, 160, 112, 255},
     .shore = {222, 204, 140, 255},
     .waterShallow = {98, 200, 226, 255},
     .waterDeep = {40, 118, 196, 255},
     .foam = {232, 248, 255, 255},
     .rock = {142, 140, 134, 255},
     .rockTop = {186, 184, 176, 255},
     .leaf = {62, 150, 52, 255},
     .leafDark = {44, 118, 42, 255},
     .wood = {120, 82, 50, 255},
     .fruit = {220, 40, 36, 255},
     .berry = {112, 46, 150, 255},
     .flower = {250, 220, 60, 255},
     .flowerMiddle = {240, 140, 40, 255},
     .mushroomStem = {240, 232, 214, 255},
     .seed = 11},
    // Forest: deep green floor with needles, dark earth, brown-green water.
    {.grass = {66, 132, 58, 255},
     .grassLight = {82, 150, 66, 255},
     .grassSpeck = {150, 112, 62, 255},
     .dirt = {118, 88, 60, 255},
     .dirtDark = {92, 68, 46, 255},
     .dirtSpeck = {146, 116, 82, 255},
     .shore = {150, 132, 92, 255},
     .waterShallow = {76, 160, 164, 255},
     .waterDeep = {30, 88, 124, 255},
     .foam = {210, 236, 232, 255},
     .rock = {120, 124, 118, 255},
     .rockTop = {104, 142, 88, 255},
     .leaf = {38, 112, 54, 255},
     .leafDark = {26, 86, 44, 255},
     .wood = {104, 70, 44, 255},
     .fruit = {168, 112, 52, 255},
     .berry = {60, 70, 170, 255},
     .flower = {236, 236, 250, 255},
     .flowerMiddle = {250, 210, 70, 255},
     .mushroomStem = {232, 220, 196, 255},
     .seed = 23},
    // Jungle: lush green, red earth, warm green-blue rivers.
    {.grass = {54, 158, 58, 255},
     .grassLight = {78, 182, 62, 255},
     .grassSpeck = {30, 120, 50, 255},
     .dirt = {160, 86, 52, 255},
     .dirtDark = {128, 64, 40, 255},
     .dirtSpeck = {186, 116, 72, 255},
     .shore = {204, 182, 110, 255},
     .waterShallow = {64, 196, 164, 255},
     .waterDeep = {22, 112, 124, 255},
     .foam = {220, 250, 236, 255},
     .rock = {112, 118, 96, 255},
     .rockTop = {72, 150, 64, 255},
     .leaf = {34, 140, 48, 255},
     .leafDark = {20, 104, 40, 255},
     .wood = {110, 78, 48, 255},
     .fruit = {250, 196, 30, 255},
     .berry = {240, 110, 30, 255},
     .flower = {230, 40, 90, 255},
     .flowerMiddle = {250, 220, 60, 255},
     .mushroomStem = {246, 236, 210, 255},
     .seed = 37},
    // Desert: warm sand with ripples, pale cracked clay, turquoise oases fringed with green.
    {.grass = {230, 196, 126, 255},
     .grassLight = {240, 212, 150, 255},
     .grassSpeck = {204, 164, 100, 255},
     .dirt = {214, 186, 148, 255},
     .dirtDark = {184, 152, 114, 255},
     .dirtSpeck = {236, 214, 182, 255},
     .shore = {120, 172, 72, 255},
     .waterShallow = {70, 210, 200, 255},
     .waterDeep = {20, 138, 172, 255},
     .foam = {226, 252, 244, 255},
     .ripples = 1,
     .rock = {196, 126, 74, 255},
     .rockTop = {226, 164, 104, 255},
     .leaf = {110, 150, 60, 255},
     .leafDark = {84, 124, 48, 255},
     .wood = {136, 96, 58, 255},
     .fruit = {150, 70, 40, 255},
     .berry = {200, 40, 60, 255},
     .flower = {240, 90, 150, 255},
     .flowerMiddle = {250, 230, 120, 255},
     .mushroomStem = {244, 230, 200, 255},
     .seed = 41},
    // Tundra: snow over moss, frozen earth, icy blue lakes.
    {.grass = {222, 232, 240, 255},
     .grassLight = {236, 244, 250, 255},
     .grassSpeck = {176, 196, 168, 255},
     .dirt = {140, 132, 122, 255},
     .dirtDark = {112, 106, 100, 255},
     .dirtSpeck = {176, 170, 162, 255},
     .shore = {190, 222, 240, 255},
     .waterShallow = {128, 200, 232, 255},
     .waterDeep = {46, 112, 180, 255},
     .foam = {246, 252, 255, 255},
     .rock = {110, 118, 132, 255},
     .rockTop = {244, 248, 252, 255},
     .leaf = {46, 110, 82, 255},
     .leafDark = {32, 86, 66, 255},
     .wood = {96, 74, 60, 255},
     .fruit = {200, 40, 50, 255},
     .berry = {210, 30, 60, 255},
     .flower = {180, 140, 230, 255},
     .flowerMiddle = {250, 240, 160, 255},
     .mushroomStem = {236, 240, 248, 255},
     .seed = 53},
}};

}  // namespace

const LandPalette& landPalette(int slot) {
    if (slot < 0 || slot >= static_cast<int>(kPalettes.size())) slot = 0;
    return kPalettes[slot];
}

}  // namespace content
