// The creature's two colours and skin pattern in the editor: the painted skin is shown on the
// body at once and stored by Finish.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/Info.hpp"
#include "editor/EditorController.hpp"
#include "editor/SkinPaint.hpp"
#include "engine/storage/Png.hpp"

// The colours and textureId must be loaded before this runs, as start does, because the fallback
// paints from them.
void EditorController::LoadTexture() {
    playerTexture = std::make_shared<eng::Texture>(512, Info::textureHeight);
    playerTexture->name = "Skin";
    const std::string path = Progress::get().TexturePath();
    auto image = eng::png::load(path);
    // The order of the tests matters: the image is looked into only if it loaded, and its pixels
    // are copied only if the size is right.
    const bool fits = image && image->width == 512 && image->height == Info::textureHeight &&
                      playerTexture->loadRgbaTopDown(image->width, image->height, image->rgba);
    if (fits) {
        playerTexture->apply();
    } else {
        // A missing or damaged skin is painted again from what the record says it looks like.
        spdlog::warn("editor: skin {} unusable ({}); painting it from the pattern", path,
                     image ? "wrong size" : image.message());
        RecolorTexture();
        // Without patterns RecolorTexture has painted nothing, so there is no repainted skin to
        // keep.
        if (!textures.empty())
            Progress::get().KeepRepaintedSkin(
                {playerTexture->width(), playerTexture->height(), playerTexture->rgbaTopDown()});
    }
    // Later repaints go into this same texture object, so the material is given it only once.
    if (renderer)
        if (eng::MaterialPtr m = renderer->sharedMaterial()) m->mainTexture = playerTexture;
}

void EditorController::RecolorTexture() {
    if (!playerTexture) playerTexture = std::make_shared<eng::Texture>(512, Info::textureHeight);
    if (textures.empty()) {
        spdlog::warn("editor: no skin patterns to paint with");
        return;
    }
    // The clamp picks the pattern only and leaves textureId as it is: with 5 patterns, 7 paints
    // pattern 4.
    const int id = std::clamp(textureId, 0, static_cast<int>(textures.size()) - 1);
    const eng::TexturePtr& pattern = textures[static_cast<size_t>(id)];
    if (!pattern) return;
    SkinPaint::RecolorTexture(*pattern, colors, *playerTexture);
}

void EditorController::ShowColors() {
    for (size_t i = 0; i < colorContainers.size() && i < colors.size(); ++i)
        if (colorContainers[i]) colorContainers[i]->color = eng::toColor(colors[i]);
}

void EditorController::ChooseColor(int colorId, eng::Color32 choosenColor) {
    if (colorId < 0 || colorId >= static_cast<int>(colors.size())) return;
    if (colors[static_cast<size_t>(colorId)] == choosenColor) return;
    // The state is captured before the colour changes, so the history holds what to go back to.
    // Choosing the same colour again has already returned and adds no step.
    history.Record(CaptureState());
    colors[static_cast<size_t>(colorId)] = choosenColor;
    ShowColors();
    RecolorTexture();
}

void EditorController::ChangeTexture(int id) {
    if (textures.empty()) return;
    id = std::clamp(id, 0, static_cast<int>(textures.size()) - 1);
    // Compared after the clamp, so an id past the end that lands on the current pattern adds no
    // step, though the skin is still repainted.
    if (id != textureId) history.Record(CaptureState());
    textureId = id;
    RecolorTexture();
}
