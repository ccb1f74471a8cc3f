// The card's portrait through the game's renderer: the creature dressed from its record as the
// gallery dresses one, on a stand, far from everything else, drawn once into a picture of its
// own and taken away again before the frame ends.
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "content/cards/CardPicture.hpp"
#include "content/cards/CardShare.hpp"
#include "content/cards/RecordSnapshot.hpp"
#include "content/creature/CreatureSkin.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "content/lands/LowPolyMesh.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "editor/SkinPaint.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "play/enemy/Enemy.hpp"

namespace content::cards {

namespace {

constexpr const char* templateName = "Card/Creature";
// Far off every scene's floor; the view's far plane ends well before anything else.
const glm::vec3 rigAt{-6000, -6000, 0};
// Drawn at twice the size and averaged down, for smooth edges without multisampling.
constexpr int supersample = 2;
// The view's background, keyed out so the card's own sky shows through.
const eng::Color32 key{255, 0, 255, 255};

// The creature dressed from the card as the gallery dresses one: seen from above, with the play
// templates of its parts (the editor's scene turns its own copies toward its camera).
eng::SceneObject* dress(eng::World& w, const CardCreature& c) {
    const CreatureContent content = creatureContent(w);
    const auto parts = Info::get().body.allParts;
    const SceneName scene = Scene::get().current;
    Info::get().body.allParts.clear();
    for (const auto* list : {&content.parts.legs, &content.parts.hands, &content.parts.bodyParts})
        for (const auto& part : *list)
            if (part) Info::get().body.allParts.emplace(part->name(), part);
    Scene::get().current = SceneName::Menu;
    eng::SceneObject& object = w.instantiate(bareCreatureTemplate(w, content, templateName));
    auto* enemy = object.getComponent<Enemy>();
    if (enemy) {
        RecordSnapshot keep;
        toProgress(c);
        CreatureLoader::Fill(*enemy, false);
        auto skin = std::make_shared<eng::Texture>(skinSide, Info::textureHeight);
        if (!skin->loadRgbaTopDown(c.skin.width, c.skin.height, c.skin.rgba)) {
            const int pattern =
                c.textureId >= 0 && c.textureId < skinPatternCount ? c.textureId : 0;
            SkinPaint::RecolorTexture(*skinPatterns()[static_cast<size_t>(pattern)], c.colors,
                                      *skin);
        }
        skin->apply();
        applySkin(*enemy, skin);
    }
    Scene::get().current = scene;
    Info::get().body.allParts = parts;
    return enemy ? &object : nullptr;
}

eng::SceneObject& stand(eng::World& w, const eng::Bounds& body) {
    const float radius = std::max(body.extents().x, body.extents().y) * 0.8f + 0.15f;
    LowPolyMesh mesh;
    LowPolyMesh::Frustum f;
    f.sides = 28;
    f.r0 = radius;
    f.h0 = 0;
    f.r1 = radius * 0.94f;
    f.h1 = 0.28f;
    mesh.frustum(f, {118, 126, 146, 255}, {164, 172, 190, 255});
    LowPolyMesh::Frustum foot = f;
    foot.r0 = radius * 1.08f;
    foot.r1 = radius * 1.08f;
    foot.h1 = 0.08f;
    mesh.frustum(foot, {92, 96, 110, 255}, {120, 124, 140, 255});
    eng::SceneObject& o = w.create("CardStand");
    // Heights count toward -z: the top of the stand meets the creature's lowest point.
    o.node().setPosition({body.center().x, body.center().y, body.max.z + f.h1});
    o.addComponent<eng::MeshRenderer>(mesh.build("CardStand"),
                                      eng::makeMaterial("CardStand", {1, 1, 1, 1}));
    return o;
}

// The big picture averaged down; a pixel's alpha is the share of its samples that are not the
// background.
eng::Image keyedDown(const std::vector<eng::Color32>& big, int width, int height) {
    eng::Image out{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    const int bigWidth = width * supersample;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int n = 0;
            unsigned sum[3] = {0, 0, 0};
            for (int j = 0; j < supersample; ++j)
                for (int i = 0; i < supersample; ++i) {
                    const eng::Color32 c =
                        big[size_t(y * supersample + j) * bigWidth + x * supersample + i];
                    if (c.r == key.r && c.g == key.g && c.b == key.b) continue;
                    ++n;
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
                }
            uint8_t* p = &out.rgba[(size_t(y) * width + x) * 4];
            if (n > 0)
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<uint8_t>(sum[k] / n);
            p[3] = static_cast<uint8_t>(255 * n / (supersample * supersample));
        }
    return out;
}

std::optional<eng::Image> portrait(eng::World& w, const CardCreature& c) {
    auto* renderer = w.system<eng::RenderSystem>();
    if (!renderer) return std::nullopt;
    eng::SceneObject* creature = dress(w, c);
    if (!creature) return std::nullopt;
    creature->node().setPosition(rigAt);
    eng::Bounds body = eng::Bounds::empty();
    for (auto* r : creature->getComponentsInChildren<eng::Renderer>())
        body.encapsulate(r->worldBounds());
    std::optional<eng::Image> out;
    if (body.valid()) {
        eng::SceneObject& base = stand(w, body);
        // From the creature's side, a little ahead of it and above: it faces -y, up is -z.
        const glm::vec3 target = body.center() + glm::vec3(0, 0, 0.15f);
        const float reach = std::max(0.8f, glm::length(body.size()) * 0.5f);
        const float fov = glm::radians(30.0f);
        const glm::vec3 eye = target + glm::normalize(glm::vec3(-1.0f, -0.5f, -0.5f)) *
                                           (0.8f * reach / std::sin(fov / 2));
        eng::RenderSystem::View view;
        view.view = glm::lookAtLH(eye, target, glm::vec3(0, 0, -1));
        view.projection = glm::perspectiveLH_NO(fov, float(portraitWidth) / float(portraitHeight),
                                                0.1f, glm::length(eye - target) + reach * 4);
        view.clear = eng::toColor(key);
        std::vector<eng::Color32> pixels;
        if (renderer->renderOffscreen(view, portraitWidth * supersample,
                                      portraitHeight * supersample, pixels) &&
            pixels.size() == size_t(portraitWidth) * portraitHeight * supersample * supersample)
            out = keyedDown(pixels, portraitWidth, portraitHeight);
        base.setActive(false);
        w.destroy(base);
    }
    creature->setActive(false);
    w.destroy(*creature);
    return out;
}

}  // namespace

PortraitMaker portraitMaker(eng::World& world) {
    eng::World* w = &world;
    return [w](const CardCreature& c) { return portrait(*w, c); };
}

}  // namespace content::cards
