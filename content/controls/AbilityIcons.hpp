#pragma once
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.hpp"
#include "engine/render/Sprite.hpp"

namespace content {

class ShapePainter;

// The ability buttons' pictures, drawn in code when asked for: a round face with a soft shadow
// and an accent rim, and on it the ability's sign in white.
struct AbilityIcons {
    // The abilities' names, as the record stores them.
    static const std::vector<std::string_view>& names();

    // One button picture per ability, each named like its ability.
    static std::vector<eng::SpritePtr> buttonSprites();
    // The face alone: a button whose ability has no picture keeps it.
    static eng::SpritePtr plainButtonSprite();
    // Paints the ability's white sign on whatever face is there, fitting a face of the given
    // centre and radius (texture pixels); false when the ability has no sign.
    static bool paintSign(ShapePainter& paint, glm::vec2 centre, float radius,
                          std::string_view name);

    // Texture pixels of a button picture (square); the face's centre and radius in them.
    static constexpr int side = 192;
    static constexpr float faceRadius = 78;
    static constexpr float faceCentreY = 100;

    static const eng::Color accent;
    static const eng::Color face;
};

}  // namespace content
