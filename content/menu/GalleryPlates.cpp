/*
 * Keeps a pool of name plates over the gallery's creatures. Each lateUpdate hands plates to the
 * shown creatures in order, projects a point above each collider into canvas units, hides what is
 * left over, then moves overlapping plates apart. The pool grows when creatures outnumber plates
 * and does not shrink.
 */
#include "content/menu/GalleryPlates.hpp"

#include <algorithm>

#include "content/ui/CanvasFit.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "core/Engine.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "menu/MainMenu.hpp"

namespace content {

namespace {

const eng::Color plateColor{0.08f, 0.1f, 0.15f, 0.78f};
const eng::Color stageColor{0.78f, 0.86f, 1.0f, 1};
constexpr float gap = 6;  // between plates lifted over one another

}  // namespace

// Slots count from 0 and names from 1: slot 2 gives "Creature 3", and a negative slot gives
// "Creature 1".
std::string GalleryPlates::NameOf(int slot) {
    return "Creature " + std::to_string(std::max(slot, 0) + 1);
}

std::string GalleryPlates::StageOf(int mission) {
    return "Stage " + std::to_string(std::clamp(mission, 0, Engine::amountOfLevels - 1) + 1);
}

// Adds one plate to the pool with empty texts; lateUpdate fills them in and places it.
void GalleryPlates::Make() {
    eng::SceneObject* parent = root.get();
    Plate p;
    eng::SceneObject& o = roundedPanel(*parent, "Plate", {0, 0}, plateSize, plateColor, 30);
    o.getComponent<eng::ui::Image>()->raycastTarget = false;
    // The shadow roundedPanel puts before the plate would stay behind when the plate moves.
    if (eng::Node* shadow = parent->node().child(o.node().siblingIndex() - 1);
        shadow && shadow->object().name() == "Shadow")
        world().destroy(shadow->object());
    p.name = &label(o, "Name", {0, 15}, {plateSize.x - 20, 40}, "", 29);
    p.name->wrap = false;
    p.stage = &label(o, "Stage", {0, -21}, {plateSize.x - 20, 30}, "", 23, stageColor);
    p.stage->wrap = false;
    p.object = &o;
    plates_.push_back(p);
}

void GalleryPlates::lateUpdate() {
    MainMenu* m = menu.get();
    eng::Camera* cam = eng::Camera::main();
    eng::SceneObject* parent = root.get();
    if (!m || !cam || !parent) return;
    const glm::ivec2 px = eng::screenSize(world());
    if (px.x <= 0 || px.y <= 0) return;
    const auto* canvas = parent->getComponent<eng::ui::Canvas>();
    const float f = canvas ? canvas->scaleFactor(glm::vec2(px)) : 1.0f;
    // The screen's size in canvas units: 1920 × 1080 pixels at a factor of 1.5 give 1280 × 720.
    const glm::vec2 visible = glm::vec2(px) / (f > 0 ? f : 1.0f);

    // One plate per shown creature, in the gallery's order; spare plates wait hidden.
    std::vector<std::pair<size_t, glm::vec2>> placed;  // a plate's index and its place
    size_t used = 0;
    for (const MainMenu::Shown& s : m->creatureId) {
        const eng::SceneObject* creature = s.creature.get();
        const eng::SceneObject* collider = s.collider.get();
        if (!creature || !collider) continue;
        // Growing plates_ may move its elements, so the reference to a plate is taken only after
        // Make.
        if (used == plates_.size()) Make();
        Plate& plate = plates_[used++];
        if (plate.slot != s.slot) plate.name->text = NameOf(s.slot);
        if (plate.mission != s.mission) plate.stage->text = StageOf(s.mission);
        plate.slot = s.slot;
        plate.mission = s.mission;
        plate.creature = s.creature;
        // Smaller z is higher: the plate's foot is over the creature's back.
        const glm::vec3 v =
            cam->worldToViewportPoint(collider->node().position() + glm::vec3(0, 0, -lift));
        // A creature behind the camera still uses up its plate, so indices in placed and plates_
        // can differ; hence each place carries its plate's index.
        if (v.z <= 0) {
            plate.object->setActive(false);
            continue;
        }
        plate.object->setActive(true);
        // Viewport 0 to 1 becomes canvas units from the centre: x = 0.75 on a canvas 1280 wide
        // gives 320. Half a plate's height is added because the position is the plate's centre.
        placed.emplace_back(used - 1,
                            (glm::vec2(v) - 0.5f) * visible + glm::vec2(0, plateSize.y * 0.5f));
    }
    for (size_t i = used; i < plates_.size(); ++i)
        if (eng::SceneObject* o = plates_[i].object.get()) o->setActive(false);

    // Lowest first; a plate that would cover one already put takes the nearest free place: beside
    // its spot, then a row higher (and lower, once the screen's top is reached).
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
    // The farthest a plate's centre may go from the middle with the whole plate still on screen.
    const glm::vec2 half = visible * 0.5f - plateSize * 0.5f;
    const glm::vec2 step = plateSize + gap;
    const auto onScreen = [&](glm::vec2 c) {
        return glm::vec2(std::clamp(c.x, -half.x, half.x), std::clamp(c.y, -half.y, half.y));
    };
    // With three plates rows is 4, so r from 1 to 8 tries rows 0, 1, 2, 3, then -1, -2, -3, -4.
    const int rows = static_cast<int>(placed.size()) + 1;
    for (size_t i = 0; i < placed.size(); ++i) {
        const glm::vec2 wanted = placed[i].second;
        // Compares only with plates before i, whose places are already final. Overlap needs both
        // axes to be too close.
        const auto clear = [&](glm::vec2 c) {
            for (size_t j = 0; j < i; ++j) {
                const glm::vec2 q = placed[j].second;
                // Half the gap counts as clear, so rounding never finds two plates touching.
                if (std::abs(c.x - q.x) < step.x - gap * 0.5f &&
                    std::abs(c.y - q.y) < step.y - gap * 0.5f)
                    return false;
            }
            return true;
        };
        // Should every candidate be taken, the plate keeps this place and overlaps.
        glm::vec2 chosen = onScreen(wanted);
        bool found = clear(chosen);
        for (int r = 1; !found && r <= 2 * rows; ++r) {
            const int row = r <= rows ? r - 1 : rows - r;  // 0, 1, ... then -1, -2, ...
            // A shift of 0.6 does not clear a plate standing at the wanted spot itself, but plates
            // at -0.6 and 0.6 are 1.2 steps apart and clear each other.
            for (const float side : {0.0f, -0.6f, 0.6f}) {
                const glm::vec2 c = onScreen(wanted + glm::vec2(side * step.x, row * step.y));
                if (clear(c)) {
                    chosen = c;
                    found = true;
                    break;
                }
            }
        }
        // Stored back so that later plates are tested against the place taken, not the one wanted.
        placed[i].second = chosen;
        plates_[placed[i].first].object->node().setLocalPosition({chosen, 0});
    }
}

void GalleryPlates::visitRefs(eng::RefVisitor& v) {
    v(menu);
    v(root);
    for (Plate& p : plates_) {
        v(p.object);
        v(p.name);
        v(p.stage);
        v(p.creature);
    }
}

// The canvas and the component share one object, which is also the plates' parent: lateUpdate
// reads the scale from root's Canvas. No plate exists until the first creature is shown.
GalleryPlates& buildGalleryPlates(eng::World& world, MainMenu& menu) {
    eng::SceneObject& root = world.create("Plates");
    auto& canvas = root.addComponent<eng::ui::Canvas>();
    canvas.sortingOrder = -1;  // under the menu's windows
    root.addComponent<CanvasFit>();
    auto& plates = root.addComponent<GalleryPlates>();
    plates.menu = &menu;
    plates.root = &root;
    return plates;
}

}  // namespace content
