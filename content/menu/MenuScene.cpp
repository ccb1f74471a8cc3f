/*
 * Puts the whole menu scene together each time it is loaded. Shared things come first (music,
 * collision layers, creature content), then the gallery and its camera, then a MainMenu whose
 * templates, hooks and callbacks are filled in here. The windows are built into that menu, and the
 * sharing part, the scale and the name plates follow. Last come the helpers that steer by keys,
 * which need both the menu and the gallery's marker.
 */
#include "content/menu/MenuScene.hpp"

#include <utility>
#include <vector>

#include "content/cards/CardShare.hpp"
#include "content/creature/CreatureSkin.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/game/GameHud.hpp"
#include "content/menu/GalleryFraming.hpp"
#include "content/menu/GalleryPlates.hpp"
#include "content/menu/MenuEgg.hpp"
#include "content/menu/MenuGallery.hpp"
#include "content/menu/MenuNavigation.hpp"
#include "content/menu/MenuWindows.hpp"
#include "content/music/MusicPlayer.hpp"
#include "content/physics/LayerTable.hpp"
#include "content/ui/UiScale.hpp"
#include "core/Scene.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "menu/GalleryFocus.hpp"
#include "menu/MainMenu.hpp"

namespace content {

namespace {

constexpr const char* galleryCreatureName = "Menu/Creature";
constexpr const char* galleryColliderName = "Menu/CreatureCollider";

// The tap target put on each gallery creature: a box around a body of the usual size.
eng::SceneObject& galleryCollider(eng::World& w) {
    // Templates outlive this call and are found by name, so a second load of the scene takes the
    // one already made.
    if (eng::SceneObject* t = w.findTemplate(galleryColliderName)) return *t;
    eng::SceneObject& t = w.createTemplate(galleryColliderName);
    w.registerTemplate(galleryColliderName, t);
    // Up is toward smaller z: the box reaches 1.6 above the creature's origin and 0.1 below it.
    const glm::vec3 lo{-1.2f, -1.5f, -1.6f}, hi{1.2f, 1.5f, 0.1f};
    std::vector<glm::vec3> v;
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is high x,
    // low y, high z.
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    // Two triangles for each of the six faces, all wound the same way. The indices rest on the
    // corner order above, so the two must change together.
    std::vector<uint32_t> tri{0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                              2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    t.addComponent<eng::MeshCollider>().setMesh(std::move(v), std::move(tri));
    return t;
}

}  // namespace

// Only registers the builder. The options are captured by value because the builder runs later,
// when the caller's copy may be gone.
void registerMenuScene(eng::World& world, MenuSceneOptions options) {
    world.registerScene(static_cast<int>(SceneName::Menu), [options](eng::World& w) {
        Scene::get().current = SceneName::Menu;
        ensureMusic(w);  // the menu's start asks it for the menu piece
        if (auto* physics = w.system<eng::Physics2D>()) applyLayerTable(*physics);
        const CreatureContent content = creatureContent(w);
        addGeneral(w, content);
        buildGallery(w);
        eng::SceneObject& camera = buildGalleryCamera(w);

        eng::SceneObject& menuObject = w.create("MainMenu");
        auto& menu = menuObject.addComponent<MainMenu>();
        menu.cameraTransform = &camera.node();
        // The camera had to be built before the menu, so its framing learns of the menu only now.
        // The component is used unchecked: buildGalleryCamera must have added it.
        camera.getComponent<GalleryFraming>()->menu = &menu;
        menu.eggAnimation = &buildEgg(w, GalleryFraming::egg);
        // A bare creature the record dresses: a computer-driven walker with no sensor.
        menu.emptyCreature = &bareCreatureTemplate(w, content, galleryCreatureName);
        menu.creatureCollider = &galleryCollider(w);
        menu.skinLoader = [] { return loadCreatureSkin().texture; };
        menu.skinApplier = [](Creature& c, const eng::TexturePtr& skin) { applySkin(c, skin); };
        menu.quit = options.quit;
        menu.helpAddress = options.helpAddress;
        menu.openAddress = options.openAddress;
        menu.clickSound = playClick;
        // Must come before applyUiScale, which works on the canvas it returns.
        eng::SceneObject& canvas = buildMenuWindows(w, menu);
        cards::addMenuShare(w, menu);
        applyUiScale(canvas);
        buildGalleryPlates(w, menu);

        eng::SceneObject& helpers = w.create("MenuHelpers");
        auto& gallery = helpers.addComponent<GalleryFocus>();
        gallery.menu = &menu;
        gallery.marker = &buildGalleryMarker(w);
        auto& navigation = helpers.addComponent<MenuNavigation>();
        navigation.menu = &menu;
        // Navigation passes its keys to this GalleryFocus when the focus goes up from the buttons;
        // without it, up would stop at the top row.
        navigation.gallery = &gallery;
        helpers.addComponent<MenuDetails>().menu = &menu;
    });
}

}  // namespace content
