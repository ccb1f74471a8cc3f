#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.hpp"

namespace eng::ui {
class Text;
}

namespace content {

// The canvas has no clipping, so the credits' text holds only the lines that stand in the view
// at the scroll reached: the menu scrolls this object's parent, and each frame this object
// steps back by whole lines and shows the next few, so no line ever lies beyond the bands
// that hide the view's top and bottom edges.
class CreditLines : public eng::ComponentOf<CreditLines> {
public:
    std::vector<std::string> lines;
    float viewHeight = 560;  // canvas units between the bands
    float startY = 450;      // the parent's local y at the start of the scroll

    void update() override;
};

// The credits' text split into lines.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace content
