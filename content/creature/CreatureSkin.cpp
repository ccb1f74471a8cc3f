/*
 * Decides which picture the current creature wears and puts it on a body. Loading tries the saved
 * PNG first and otherwise paints a fresh one from the saved pattern and colours, so the caller
 * gets a texture on either path. Applying is a separate step: it needs a creature whose model is
 * already set, and changes the first renderer whose material matches.
 */
#include "content/creature/CreatureSkin.hpp"

#include <spdlog/spdlog.h>

#include "content/creature/SkinPatterns.hpp"
#include "core/Info.hpp"
#include "editor/SkinPaint.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/storage/Png.hpp"
#include "play/creature/Creature.hpp"
#include "record/Progress.hpp"

namespace content {

CreatureSkin loadCreatureSkin() {
    CreatureSkin skin;
    skin.texture = std::make_shared<eng::Texture>(skinSide, Info::textureHeight);
    skin.texture->name = "Skin";
    const std::string path = Progress::get().TexturePath();
    auto image = eng::png::load(path);
    // A failed check just records its reason and falls through to the repainting below; a picture
    // of the right size that the texture accepts returns early.
    if (!image) {
        skin.reason = image.message();
    } else if (image->width != skinSide || image->height != Info::textureHeight) {
        skin.reason = "the picture is " + std::to_string(image->width) + " x " +
                      std::to_string(image->height);
    } else if (skin.texture->loadRgbaTopDown(image->width, image->height, image->rgba)) {
        skin.texture->apply();
        return skin;
    } else {
        skin.reason = "the picture cannot be read";
    }
    int pattern = Progress::get().LoadOtherEditorChanges();
    if (pattern < 0 || pattern >= skinPatternCount) pattern = 0;
    SkinPaint::RecolorTexture(skinPattern(pattern), Progress::get().LoadColors(), *skin.texture);
    skin.repainted = true;
    spdlog::warn("skin {}: {}; painted again from pattern {}", path, skin.reason, pattern);
    Progress::get().KeepRepaintedSkin(
        {skin.texture->width(), skin.texture->height(), skin.texture->rgbaTopDown()});
    return skin;
}

bool applySkin(Creature& creature, const eng::TexturePtr& skin) {
    if (!creature.model) return false;
    for (auto* r :
         creature.model->object().getComponentsInChildren<eng::SkinnedMeshRenderer>(true)) {
        // The shared material is checked first, so renderers that don't match aren't given a
        // material of their own.
        const eng::MaterialPtr shared = r->sharedMaterial();
        if (!shared || shared->name != "Cialo") continue;
        r->material()->mainTexture = skin;
        return true;
    }
    return false;
}

}  // namespace content
