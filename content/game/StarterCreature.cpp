#include "content/game/StarterCreature.hpp"

#include <string>

#include <spdlog/spdlog.h>

#include "content/creature/SkinPatterns.hpp"
#include "editor/SkinPaint.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"

namespace content {

namespace {

// A record entry from where the part sits in play (x across, y toward the tail): the record
// keeps editor units, 1.6 times the play body's, with y pointing to the head.
Progress::ImprovementInfo starterPart(const char* name, float x, float y) {
    return Progress::ImprovementInfo(name, -x * 1.6f, -y * 1.6f, 0, 0, true, 10, false);
}

}  // namespace

bool ensureStarterCreature() {
    const std::string slot = std::to_string(Progress::get().id);
    if (Progress::get().store().hasKey(slot + "a")) {
        Progress::get().Load();
        return false;
    }
    Progress::get().Clear();
    Progress::get().id = std::stoi(slot);
    Progress::get().bodyShape = {0.8f, 0.9f, 1.0f, 1.05f, 1.1f, 1.05f, 1.0f, 0.9f, 0.95f};
    Progress::get().foodType = 1;
    // A new creature has points to spend in the editor, as a new game gives it.
    Progress::get().points = 5;
    Progress::get().improvementInfos = {
        starterPart("Normal", -0.34f, 0.35f),
        starterPart("Normal", -0.38f, -0.3f),
        starterPart("Eye", -0.13f, -0.82f),
    };
    const SkinPaint::Colors colors{eng::Color32{96, 186, 120, 255},
                                   eng::Color32{236, 244, 196, 255}};
    constexpr int pattern = 0;
    eng::Texture skin(skinSide, skinSide);
    SkinPaint::RecolorTexture(skinPattern(pattern), colors, skin);
    eng::Image image{skin.width(), skin.height(), skin.rgbaTopDown()};
    if (!Progress::get().SaveWithSkin(colors, pattern, image)) {
        // Play on with the creature in memory; the next start tries to save it again.
        spdlog::warn("starter creature: could not be saved in slot {}", slot);
    }
    return true;
}

}  // namespace content
