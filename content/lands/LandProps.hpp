#pragma once
#include "content/lands/LandPalette.hpp"
#include "engine/render/Mesh.hpp"

namespace content {

// The low-poly meshes of the lands' objects, coloured from a palette. Each stands on the ground
// around its node (a cell is 2 × 2 units) and rises toward -z. Heights are chosen for the
// top-down game: decoration stays below a resting creature (0.8), trees and mountains stay
// below a flying one (4).
namespace props {

enum class MountainStyle { Peaks, Mesa, SnowPeaks };
eng::MeshPtr mountain(const LandPalette& p, MountainStyle style);

enum class TreeStyle { Round, Pine, Palm };
eng::MeshPtr fruitTree(const LandPalette& p, TreeStyle style);
eng::MeshPtr bush(const LandPalette& p, bool bigLeaves);
// A fallen fruit of the land's fruit tree, lying on the ground.
eng::MeshPtr fruit(const LandPalette& p);

eng::MeshPtr rock(const LandPalette& p, uint32_t seed);
eng::MeshPtr flowers(const LandPalette& p);
eng::MeshPtr grassTuft(eng::Color32 color);
eng::MeshPtr log(const LandPalette& p);
eng::MeshPtr stump(const LandPalette& p);
eng::MeshPtr fern(const LandPalette& p);
eng::MeshPtr cactus(const LandPalette& p);
eng::MeshPtr dryShrub(const LandPalette& p);
eng::MeshPtr iceCrystals();

// A wholesome mushroom: a flat brown cap on a short stem.
eng::MeshPtr mushroom(const LandPalette& p);
// A poisonous one, told apart by shape as well as colour: a tall spiked violet cone with a
// ring on its stem.
eng::MeshPtr toadstool(const LandPalette& p);

}  // namespace props

}  // namespace content
