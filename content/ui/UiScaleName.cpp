// The setting's words on their own, so that the settings reader (and its fuzzer) needs none of
// the canvas code.
#include "content/ui/UiScale.hpp"

namespace content {

std::optional<UiScale> parseUiScale(std::string_view text) {
    if (text == "small") return UiScale::Small;
    if (text == "normal") return UiScale::Normal;
    if (text == "large") return UiScale::Large;
    return std::nullopt;
}

}  // namespace content
