#pragma once
#include <memory>

#include "engine/render/Texture.hpp"

namespace content {

// The game's icon, for the desktop's menu: the cream egg with brown speckles and a crack, as
// it sits in the menu's nest, on a transparent square of side pixels (16 to 1024), painted
// with the interface's own shape painter.
std::unique_ptr<eng::Texture> paintAppIcon(int side);

}  // namespace content
