#pragma once

#include "engine/render/Material.hpp"

namespace eng {
class World;
}

namespace content {

// A flat ground of 8×8 static tiles around the origin, `columns` wide and `rows` high (both
// even), under one root object named "Ground". Static tiles that share the material batch.
void addTiledGround(eng::World& w, const eng::MaterialPtr& material, int columns, int rows);

}  // namespace content
