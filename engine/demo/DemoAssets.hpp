#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Texture.hpp"

namespace eng::demo {

// Procedural assets of the demo scene.
eng::TexturePtr checkerTexture(int side, eng::Color32 a, eng::Color32 b, int cells);
eng::TexturePtr grassTexture();
eng::TexturePtr flowerTexture();  // a round blossom with soft, transparent edges
// A box-section tube along +y of the given length, split into rings; weights blend between
// `bones` evenly spaced bones; bind poses for bones placed at y = i × length / bones.
eng::MeshPtr skinnedTube(float length, float radius, int bones);
eng::AudioClipPtr clickSound();

}  // namespace eng::demo
