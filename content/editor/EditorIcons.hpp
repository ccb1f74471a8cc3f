#pragma once
#include <string>
#include <vector>

#include "editor/SkinPaint.hpp"
#include "engine/core/Color.hpp"
#include "engine/render/Sprite.hpp"

namespace content {

// The creature editor's pictures, drawn in code: a round face in the colour of the entry's kind
// (legs green, hands and tails orange, eyes blue, abilities violet) with the entry's sign on it.
struct EditorIcons {
    static constexpr int side = 160;  // texture pixels

    // The picture of a catalogue entry, named by its key; a plain face for an unknown key.
    static eng::SpritePtr Entry(const std::string& key);
    // The ability slots' pictures: one per ability of the catalogue, named by its sprite name.
    static std::vector<eng::SpritePtr> SlotSprites();
    // An empty slot's face.
    static eng::SpritePtr EmptySlot();
    // A skin pattern's picture, painted in the given colours.
    static eng::SpritePtr PatternPreview(int pattern, const SkinPaint::Colors& colors);
    // The face colour of an entry's kind.
    static eng::Color KindColor(const std::string& key);
};

}  // namespace content
