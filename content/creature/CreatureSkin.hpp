#pragma once
#include <string>

#include "engine/render/Texture.hpp"

class Creature;

namespace content {

// The current slot's skin for play. The slot's PNG (Progress::get().TexturePath()) is taken as it
// is when it decodes to 512 × Info::textureHeight; a missing, damaged or odd-sized file is painted
// again from the record's pattern (Progress::get().LoadOtherEditorChanges, an unknown number
// counting as the first pattern) and colours (Progress::get().LoadColors). The file itself is left
// alone.
struct CreatureSkin {
    eng::TexturePtr texture;
    bool repainted = false;
    std::string reason;  // why it was repainted
};
CreatureSkin loadCreatureSkin();

// Puts the skin on the creature's "Cialo" material: the body renderer gets a material of its
// own, so other creatures sharing the template keep theirs. False when the body has none.
bool applySkin(Creature& creature, const eng::TexturePtr& skin);

}  // namespace content
