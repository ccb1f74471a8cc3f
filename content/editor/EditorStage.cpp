/*
 * Sets up the 3D side of the editor: camera, light, backdrop and stand, then the body with its
 * collision parts. buildEditorStage runs buildScenery, swaps the body-part templates in Info for
 * copies that face the camera, builds the body and stores it, its renderer, the parts' container
 * and the pattern textures in the controller. The camera looks along +z from z = -10, so a smaller
 * z is nearer: the body at 0, the stand at 8, its shadow just behind, the backdrop at 40.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/creature/CreatureBody.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "content/editor/EditorSceneParts.hpp"
#include "core/Info.hpp"
#include "editor/EditorController.hpp"
#include "editor/EditorImprovement.hpp"
#include "editor/SkinnedCollisionHelper.hpp"
#include "engine/core/World.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

namespace content::editorScene {

namespace {

const glm::vec3 bodyAt{3.7f, -0.1f, 0};

// A soft vertical gradient, deep at the top and warmer toward the floor, with a faint glow
// where the body stands.
eng::TexturePtr backdropTexture() {
    constexpr int w = 64, h = 128;
    auto tex = std::make_shared<eng::Texture>(w, h);
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    const glm::vec3 top{0.13f, 0.22f, 0.33f}, bottom{0.27f, 0.36f, 0.42f};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // t is exactly 0 on the first row and 1 on the last, so the bottom and top colours are
            // both reached; row 0 is the bottom.
            const float t = static_cast<float>(y) / (h - 1);
            const float gx = (x + 0.5f) / w - 0.72f, gy = t - 0.5f;
            const float glow = std::exp(-(gx * gx * 9 + gy * gy * 5)) * 0.08f;
            const glm::vec3 c = glm::mix(bottom, top, t) + glm::vec3(glow, glow * 1.1f, glow);
            tex->setPixel(x, y,
                          {static_cast<uint8_t>(std::min(1.0f, c.r) * 255),
                           static_cast<uint8_t>(std::min(1.0f, c.g) * 255),
                           static_cast<uint8_t>(std::min(1.0f, c.b) * 255), 255});
        }
    tex->apply();
    return tex;
}

// A round platform seen from above: a rim, a lighter top and a few rings, with a soft edge.
eng::TexturePtr standTexture() {
    constexpr int s = 256;
    // Starts as clear white, so pixels outside the circle, which the loop skips, stay invisible.
    auto tex = std::make_shared<eng::Texture>(s, s, eng::Color32{255, 255, 255, 0});
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float dx = (x + 0.5f) / s * 2 - 1, dy = (y + 0.5f) / s * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > 1) continue;
            // Opacity climbs from 0 at the rim to 1 within the last sixtieth of the radius, about
            // two of the 256 pixels, which smooths the outline.
            const float edge = std::clamp((1 - r) * 60, 0.0f, 1.0f);
            float shade = r > 0.9f ? 0.78f : 0.92f - 0.1f * r;
            if (std::abs(r - 0.62f) < 0.006f || std::abs(r - 0.34f) < 0.006f) shade -= 0.05f;
            const auto v = static_cast<uint8_t>(shade * 255);
            tex->setPixel(x, y, {v, v, v, static_cast<uint8_t>(edge * 255)});
        }
    tex->apply();
    return tex;
}

void buildScenery(eng::World& w) {
    eng::SceneObject& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.node().setPosition({0, 0, -10});
    auto& camera = cam.addComponent<eng::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = viewHeight;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 60;
    camera.backgroundColor = {0.16f, 0.25f, 0.34f, 1};

    eng::SceneObject& sun = w.create("Light");
    sun.node().setEulerAngles({-28, 32, 0});
    auto& light = sun.addComponent<eng::Light>();
    light.color = {1.0f, 0.94f, 0.84f, 1};
    light.intensity = 0.78f;
    light.ambient = {0.52f, 0.54f, 0.62f, 1};

    auto back = eng::makeMaterial("Backdrop", {1, 1, 1, 1}, backdropTexture());
    back->lit = false;
    eng::SceneObject& backdrop = w.create("Backdrop");
    // This is 50 units from the camera, inside its far plane of 60.
    backdrop.node().setPosition({0, 0, 40});
    // The camera shows 8.4 units of height and the quad has 9.4, half a unit to spare above and
    // below.
    backdrop.addComponent<eng::MeshRenderer>(eng::primitives::quad(40, 2 * viewHeight + 1), back);

    auto standMaterial = eng::makeMaterial("Stand", {0.55f, 0.66f, 0.72f, 1}, standTexture());
    standMaterial->lit = false;
    standMaterial->transparent = true;
    eng::SceneObject& shadow = w.create("StandShadow");
    // Slightly larger than the stand, moved right and down, and 0.1 behind it, so a dark edge
    // shows below the platform.
    shadow.node().setPosition(bodyAt + glm::vec3(0.12f, -0.2f, 8.1f));
    auto shadowMaterial = eng::makeMaterial("StandShadow", {0, 0.02f, 0.06f, 0.3f}, standTexture());
    shadowMaterial->lit = false;
    shadowMaterial->transparent = true;
    shadow.addComponent<eng::MeshRenderer>(eng::primitives::quad(6.6f, 6.6f), shadowMaterial);
    eng::SceneObject& stand = w.create("Stand");
    stand.node().setPosition(bodyAt + glm::vec3(0, 0, 8));
    stand.addComponent<eng::MeshRenderer>(eng::primitives::quad(6.4f, 6.4f), standMaterial);
}

// For this scene, each body-part template is a copy turned so that what stands up from the
// ground in play faces the camera and what points ahead points up the screen, as the body is
// seen; lifted so a part sits at the height of the body's side (an eye on its surface).
void useFacingParts(eng::World& w) {
    const EditorImprovement::Catalogue catalogue = EditorImprovement::Get();
    // part is a reference into Info, so the assignments below replace the templates there for
    // whoever reads them next.
    for (auto& [name, part] : Info::get().body.allParts) {
        const eng::SceneObject* original = part.get();
        if (!original) continue;
        const std::string key = "EditorPart/" + name;
        // A copy made when the scene was built before is used again. Without this check a repeated
        // build would make another copy and register it under a key already taken.
        if (eng::SceneObject* made = w.findTemplate(key)) {
            part = made;
            continue;
        }
        eng::SceneObject& copy = w.copyAsTemplate(*original, original->name());
        w.registerTemplate(key, copy);
        const EditorImprovement::InfoPtr info = EditorImprovement::Find(catalogue, name);
        const bool onSurface = info && info->eye && info->parents.empty();
        // Turning -90 degrees about x sends +y, up in play, to -z toward the camera, and +z, ahead
        // in play, to +y up the screen.
        copy.node().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        copy.node().setLocalPosition({0, 0, onSurface ? 0.55f : 0.6f});
        part = &copy;
    }
}

}  // namespace

void buildEditorStage(eng::World& w, EditorController& editor) {
    buildScenery(w);
    useFacingParts(w);

    // The body stands head up: the play body's head points toward −y.
    eng::SceneObject& body = w.create("Body");
    body.node().setPosition(bodyAt);
    body.node().setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
    body.node().setLocalScale(glm::vec3(bodyScale));
    auto skin = eng::makeMaterial("Cialo");
    const BuiltBody built = buildCreatureBody(body, skin);
    auto* renderer = built.skeleton->getComponent<eng::SkinnedMeshRenderer>();
    built.skeleton->addComponent<eng::MeshCollider>();
    auto& helper = built.skeleton->addComponent<SkinnedCollisionHelper>();
    helper.rend = renderer;
    helper.editorController = &editor;

    // The container is not a child of the body: it shares the body's position but not its half
    // turn or its scale of 1.6.
    eng::SceneObject& container = w.create("Improvements");
    container.node().setPosition(bodyAt);

    editor.body = &body.node();
    editor.renderer = renderer;
    editor.improvementContainer = &container.node();
    // The list's index is the pattern number, the same number the appearance tiles pass to
    // ChangeTexture.
    editor.textures = skinPatterns();
}

}  // namespace content::editorScene
