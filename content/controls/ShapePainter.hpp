#pragma once
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"

namespace content {

// Paints anti-aliased shapes over a texture, each blended over what is there. Coordinates are
// texture pixels from the bottom-left corner, y upwards, as the canvas counts them.
class ShapePainter {
public:
    explicit ShapePainter(eng::Texture& texture) : texture_(texture) {}

    void disc(glm::vec2 centre, float radius, eng::Color color);
    // A disc whose edge fades out over blur pixels: shadows and glows.
    void softDisc(glm::vec2 centre, float radius, float blur, eng::Color color);
    void ring(glm::vec2 centre, float radius, float width, eng::Color color);
    // A stroke with round ends.
    void segment(glm::vec2 a, glm::vec2 b, float width, eng::Color color);
    // A stroke along a circle from one angle to another (degrees, counter-clockwise from +x),
    // its width going from widthFrom to widthTo: a tapered stroke ends in a point.
    void arc(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float widthFrom,
             float widthTo, eng::Color color);
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, eng::Color color);

private:
    // Blends color over every pixel of the box by the coverage of a signed distance (negative
    // inside) with a soft edge of the given width.
    void fill(glm::vec2 lo, glm::vec2 hi, float edge, eng::Color color,
              const std::function<float(glm::vec2)>& distance);

    eng::Texture& texture_;
};

// A square sprite of side pixels, clear until draw paints it (given the painter and the
// picture's centre), clamped at its edges, at 100 pixels a unit.
eng::SpritePtr paintedSprite(int side, std::string name,
                             const std::function<void(ShapePainter&, glm::vec2 centre)>& draw);

}  // namespace content
