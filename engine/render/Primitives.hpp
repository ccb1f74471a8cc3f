#pragma once
#include "engine/render/Mesh.hpp"

namespace eng::primitives {

// A w × h quad in the x-y plane centred on the origin, facing -z (towards a camera looking
// along +z), UVs 0..1, normals (0, 0, -1).
MeshPtr quad(float w = 1, float h = 1, Color32 color = {});
// A cube of side size centred on the origin with flat faces (four vertices each), UVs 0..1 per
// face.
MeshPtr cube(float size = 1, Color32 color = {});

}  // namespace eng::primitives
