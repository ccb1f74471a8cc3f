#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/creature/CreatureBody.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "core/Hand.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "editor/EditorController.hpp"
#include "editor/Idle.hpp"
#include "editor/SkinnedCollisionHelper.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "engine/physics3d/Physics3D.hpp"
#include "engine/render/Camera.hpp"
#include "tests/record/RecordFixture.hpp"
#include "tests/support/Session.hpp"

// A creature editor on the creature content's templates, as the scene lays it out: the body
// right of x = 0 with its re-skinned collision mesh, a camera at z = -10 looking along +z (the
// screen's left half is world x < 0), the part container, the windows and texts, and a pointer
// driven in world coordinates.
class EditorTest : public RecordFixture {
public:
    static constexpr float bodyX = 2.5f;

    EditorTest() {
        Scene::get().current = SceneName::CreatureEditor;
        eng::World& w = world();
        in = static_cast<eng::Input*>(&w.addSystem(std::make_unique<eng::Input>()));
        in->setScreenSize(1920, 1080);
        physics = static_cast<eng::Physics2D*>(&w.addSystem(std::make_unique<eng::Physics2D>(w)));
        w.addSystem(std::make_unique<eng::Physics3D>());
        templates = content::creatureContent(w);
        auto publish = [](const std::vector<eng::Ref<eng::SceneObject>>& list) {
            for (const auto& t : list)
                Info::get().body.allParts[t->name()] = t;
        };
        publish(templates.parts.legs);
        publish(templates.parts.hands);
        publish(templates.parts.bodyParts);
        Info::get().body.mouth = templates.mouths;

        eng::SceneObject& cam = w.create("Camera");
        cam.setTag("MainCamera");
        cam.node().setPosition({0, 0, -10});
        camera = &cam.addComponent<eng::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 3;
    }
    ~EditorTest() override { hatchling::test::resetSession(); }

    eng::World& world() { return runner.world(); }
    void frames(int n) { runner.frames(n); }

    // Builds the editor over the record as it stands and runs it until the body's collision
    // shape is ready.
    EditorController& open() {
        eng::World& w = world();
        if (Progress::get().bodyShape == std::array<float, Engine::bonesInSkieleton>{})
            Progress::get().bodyShape.fill(1.0f);  // as the body-shape editor leaves a new creature
        eng::SceneObject& bodyObject = w.create("Body");
        bodyObject.node().setPosition({bodyX, 0, 0});
        content::BuiltBody built = content::buildCreatureBody(bodyObject, templates.skinMaterial);
        auto* skin = built.skeleton->getComponent<eng::SkinnedMeshRenderer>();
        built.skeleton->addComponent<eng::MeshCollider>();
        auto& helper = built.skeleton->addComponent<SkinnedCollisionHelper>();

        eng::SceneObject& o = w.create("Editor");
        auto& e = o.addComponent<EditorController>();
        helper.rend = skin;
        helper.editorController = &e;
        e.body = &bodyObject.node();
        e.renderer = skin;
        e.improvementContainer = &w.create("Improvements").node();
        e.categoryText = &text("Category");
        e.windowText = &text("Window");
        for (int i = 0; i < 4; ++i)
            e.abilityImages.emplace_back(&image("Slot" + std::to_string(i)));
        e.passiveAbilityImage = &image("Passive");
        e.colorContainers = {&image("Colour0"), &image("Colour1")};
        e.improvementChoiceEffect = &w.create("Marker").node();
        e.improvementName = &text("Name");
        e.improvementCost = &text("Cost");
        e.uiImprovementInfo = &w.create("Info");
        e.upgradeObject = &w.create("Upgrade");
        e.upgradeObject->setActive(false);
        e.upgradeCostText = &text("UpgradeCost");
        e.upgradeDescriptionText = &text("UpgradeText");
        e.pointsAmountText = &text("Points");
        e.communique = &text("Message");
        e.communiqueGroup = &w.create("MessageGroup").addComponent<eng::ui::CanvasGroup>(0.0f);
        e.improvementWindow = &w.create("PartsWindow");
        e.appearanceWindow = &w.create("AppearanceWindow");
        e.improvementParent = &categories(*e.improvementWindow, {"Legs", "Other"});
        e.appearanceParent = &categories(*e.appearanceWindow, {"Colours", "Patterns"});
        for (const std::string& key : EditorImprovement::Keys()) {
            auto sprite = std::make_shared<eng::Sprite>();
            sprite->name = EditorImprovement::Get().at(key)->spriteName;
            if (!sprite->name.empty()) e.improvementIcons.push_back(sprite);
        }
        // Pattern 0 is all colour 0, pattern 1 all colour 1.
        e.textures = {std::make_shared<eng::Texture>(512, 512, eng::Color32{255, 0, 0, 255}),
                      std::make_shared<eng::Texture>(512, 512, eng::Color32{0, 0, 0, 255})};
        editor = &e;
        frames(3);
        return e;
    }

    // --- the pointer, in world coordinates of the body's plane
    glm::vec2 screen(glm::vec2 worldPoint) const {
        const glm::vec3 s = camera->worldToScreenPoint({worldPoint.x, worldPoint.y, 0});
        return {s.x, s.y};
    }
    void send(eng::InputEvent::Type type, glm::vec2 at) {
        eng::InputEvent e;
        e.type = type;
        e.id = 0;
        e.position = screen(at);
        in->queue(e);
        frames(1);
    }
    void press(glm::vec2 at) { send(eng::InputEvent::Type::MouseDown, at); }
    void moveTo(glm::vec2 at) { send(eng::InputEvent::Type::MouseMove, at); }
    void release(glm::vec2 at) { send(eng::InputEvent::Type::MouseUp, at); }
    // A drag that starts where the pointer is (already held) and ends with a release.
    void dragTo(glm::vec2 at) {
        moveTo(at);
        moveTo(at);
        release(at);
    }

    // Starts dragging a new part of the catalogue from the parts window (x < 0).
    void buyDrag(const std::string& key) {
        press({-3, 0});
        eng::SceneObject& button = world().create(key);
        button.node().setPosition({-3, 0, 0});
        editor->ChooseImprovement(button.node());
        editor->CreateImprovement();
        world().destroy(button);
    }
    // Buys and places a part at a world point; the pointer ends released.
    void place(const std::string& key, glm::vec2 at) {
        buyDrag(key);
        dragTo(at);
    }
    // A hand on the body's upper flank holding a claw placed beside it: parts 0 and 1 are the
    // hand and its mirror copy, 2 and 3 the claw and its copy.
    void placeHandWithClaw() {
        place("Hand", {1.0f, 0.5f});
        const glm::vec3 hand = part(0).position();
        place("Claw", {hand.x - 0.54f, hand.y - 0.22f});
    }

    eng::Node& container() const { return *editor->improvementContainer; }
    int pairs() const { return container().childCount() / 2; }
    eng::Node& part(int index) const { return *container().child(index); }
    Hand* handOf(int index) const {
        return part(index).object().getComponentInChildren<Hand>(true);
    }
    // The middle of a placed part's selection box, where a press picks it up.
    glm::vec2 grip(int index) const {
        const eng::Node& n = part(index);
        const auto* box = n.object().getComponent<eng::BoxCollider2D>();
        const glm::vec3 c = n.transformPoint({box->offset().x, box->offset().y, 0});
        return {c.x, c.y};
    }
    std::string message() const { return editor->communique->text; }
    std::string points() const { return editor->pointsAmountText->text; }

    eng::HeadlessRunner runner;
    eng::Input* in = nullptr;
    eng::Physics2D* physics = nullptr;
    eng::Camera* camera = nullptr;
    content::CreatureContent templates;
    EditorController* editor = nullptr;

private:
    eng::ui::Text& text(const std::string& name) {
        return world().create(name).addComponent<eng::ui::Text>();
    }
    eng::ui::Image& image(const std::string& name) {
        return world().create(name).addComponent<eng::ui::Image>();
    }
    eng::Node& categories(eng::SceneObject& window, const std::vector<std::string>& names) {
        eng::SceneObject& parent = world().create("Categories", &window.node());
        for (const std::string& n : names)
            world().create(n, &parent.node()).setActive(false);
        return parent.node();
    }
};
