/*
 * Builds the scene in which a new creature gets its body shape and its food. One function makes
 * the light, the body on its stand, the camera and the canvas, then hands their nodes to three
 * components on one object: BodyShapeLayout places them, ShapeFocus holds the list of controls to
 * step through, and BodyShapeController owns the editing. The controller reaches the rest through
 * callbacks set here, which look their targets up through Refs. Two small components defined here
 * play the hatching with the interface's fade and swap the mouth when the food changes.
 */
#include "content/bodyshape/BodyShapeScene.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include <glm/ext/quaternion_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/bodyshape/BodyShapeLayout.hpp"
#include "content/bodyshape/BodyShapeLooks.hpp"
#include "content/bodyshape/ShapeFocus.hpp"
#include "content/bodyshape/ShapeSlider.hpp"
#include "content/creature/CreatureBody.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/game/GameHud.hpp"
#include "content/game/GameSounds.hpp"
#include "content/music/MusicPlayer.hpp"
#include "content/physics/LayerTable.hpp"
#include "content/ui/NoticeWindow.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "editor/BodyShapeController.hpp"
#include "editor/MySlider.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/storage/Files.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "record/Progress.hpp"

namespace content {

namespace {

// Bone names from the tail's end to the neck, as the sliders show them.
constexpr std::array<const char*, 9> boneNames{"Tail tip", "Tail",  "Tail root", "Hips", "Belly",
                                               "Waist",    "Chest", "Shoulders", "Neck"};

const eng::Color meatColor{0.84f, 0.4f, 0.33f, 1};
const eng::Color plantColor{0.33f, 0.68f, 0.4f, 1};
const eng::Color quietColor{0.4f, 0.45f, 0.55f, 1};

// The body's clips, out of the egg first and then breathing, while the interface eases in.
class Hatch : public eng::ComponentOf<Hatch> {
public:
    static constexpr float fadeTime = 0.35f;
    eng::Ref<eng::Animation> body;
    eng::Ref<eng::ui::CanvasGroup> interface;
    bool played = false;
    float time = 0;
    // The clips are started once, on the first update, with the breathing queued behind the
    // hatching. The fade runs beside them and stops writing the alpha once its time is up.
    void update() override {
        if (!played) {
            played = true;
            if (eng::Animation* a = body.get()) {
                a->play("birth");
                a->playQueued("stand");
            }
        }
        if (eng::ui::CanvasGroup* g = interface.get(); g && time < fadeTime) {
            // Unscaled time lets the interface appear even while the game's time is slowed or
            // stopped.
            time += world().time().unscaledDeltaTime;
            // The cap makes the last step land on exactly 1 however long the frame was. The curve
            // below starts and ends gently: a quarter of the way through, the alpha is 0.16, and
            // halfway 0.5.
            const float t = std::min(time / fadeTime, 1.0f);
            g->alpha = t * t * (3 - 2 * t);
        }
    }
    void visitRefs(eng::RefVisitor& v) override {
        v(body);
        v(interface);
    }
};

// The head's mouth follows the food chosen, so the choice shows on the body too.
class MouthSwap : public eng::ComponentOf<MouthSwap> {
public:
    eng::Ref<eng::Node> mouthPoint;
    // Index 0 is the meat eater's mouth and 1 the plant eater's, the same numbers the food buttons
    // pass to Show.
    std::array<eng::Ref<eng::SceneObject>, 2> templates;
    eng::Ref<eng::SceneObject> shown;
    // No food has this number, so the first Show always puts a mouth on.
    int type = -1;

    // Choosing the same food again leaves the mouth alone. Otherwise the old one is destroyed
    // before the new one is made under the mouth point, so the head doesn't gather mouths.
    void Show(int foodType) {
        if (foodType == type) return;
        type = foodType;
        if (eng::SceneObject* old = shown.get()) world().destroy(*old);
        eng::Node* at = mouthPoint.get();
        // Anything but 1 counts as meat, so the index stays within the two templates.
        eng::SceneObject* t = templates[foodType == 1 ? 1 : 0].get();
        if (at && t) shown = &world().instantiate(*t, at);
    }
    void visitRefs(eng::RefVisitor& v) override {
        v(mouthPoint);
        v(templates[0]);
        v(templates[1]);
        v(shown);
    }
};

// A quieter click for each step a slider moves.
void playTick() {
    // Silent when there is no current world or it has no audio system.
    if (eng::World* w = eng::World::current())
        if (auto* audio = w->system<eng::Audio>()) audio->playOneShot(gameSounds().click, 0.3f);
}

// Adds the click sound to a button's action. The action is moved into the listener, so it must own
// or safely look up whatever it uses, as it runs long after build has returned.
eng::ui::Button& wire(eng::ui::Button& b, std::function<void()> f) {
    b.addListener([f = std::move(f)] {
        playClick();
        f();
    });
    return b;
}

// A food button: its icon at the left, its name beside it; the node is named after the food.
eng::ui::Button& foodButton(eng::SceneObject& parent, const char* name, float y, eng::Color color,
                            const eng::SpritePtr& icon) {
    constexpr glm::vec2 size{320, 110};
    auto& b = textButton(parent, name, {0, y}, size, name, color, 44);
    // The caption moves right to make way for the icon, which covers -138 to -62 of a button
    // reaching from -160 to 160.
    if (auto* caption = b.object().node().find("Caption")) caption->setLocalPosition({40, 0, 0});
    // The icon takes no raycasts, so a press on it reaches the button.
    uiNode(b.object(), "Icon", {-100, 0}, {76, 76})
        .addComponent<eng::ui::Image>(icon, eng::Color{1, 1, 1, 0.95f})
        .raycastTarget = false;
    return b;
}

// The order matters in a few places: siblings made later are drawn over earlier ones, the layout
// needs its nodes before Arrange, and the controller's callbacks need the layout and the focus
// list to exist.
void build(eng::World& w, const BodyShapeSceneOptions& options) {
    Scene::get().current = SceneName::BodyShapeEditor;
    if (auto* physics = w.system<eng::Physics2D>()) applyLayerTable(*physics);
    const CreatureContent content = creatureContent(w);
    addGeneral(w, content);
    // An asked scale of 2 becomes 1.3. This is still an upper wish: the layout goes lower when the
    // columns don't fit.
    const float scale = std::clamp(options.uiScale, 0.7f, 1.3f);

    eng::SceneObject& sun = w.create("Light");
    // A warm key from the upper left, low enough to model the body's round back.
    sun.node().setRotation(
        glm::quatLookAtLH(glm::normalize(glm::vec3(0.75f, -0.45f, 0.55f)), glm::vec3(0, 1, 0)));
    auto& light = sun.addComponent<eng::Light>();
    light.color = {1.0f, 0.92f, 0.8f, 1};
    light.intensity = 0.95f;
    light.ambient = {0.36f, 0.42f, 0.5f, 1};

    // The body lies on its stand with the head up the screen and its back to the camera.
    eng::SceneObject& body = w.create("Body");
    // The head lies towards negative y in the body's own space, so half a turn brings it to the
    // top. It also swaps left and right, which BoneCanvasPoint allows for by trying both flanks.
    body.node().setEulerAngles({0, 0, 180});
    const eng::TexturePtr skin = beginningSkin();
    const BuiltBody built = buildCreatureBody(body, eng::makeMaterial("Cialo", {1, 1, 1, 1}, skin));
    // The camera stands at negative z, so a positive z puts the stand's top behind the body as
    // seen on the screen.
    const float standTop = creatureBody::halfHeight * 0.8f + 0.02f;
    buildBodyStand(w, {0, 0}, standTop, creatureBody::tailTip - creatureBody::headTip);
    auto& hatch = w.create("Hatch").addComponent<Hatch>();
    hatch.body = built.bodyAnimation;
    auto& mouth = w.create("Mouth").addComponent<MouthSwap>();
    // The head's first child is the point mouths are attached to.
    mouth.mouthPoint = built.head->node().child(0);
    mouth.templates = {content.mouths.at(0), content.mouths.at(1)};
    // The editor opens on meat, in step with the marker below, which starts at the Meat button's
    // height.
    mouth.Show(0);

    eng::SceneObject& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<eng::Camera>();
    camera.fieldOfView = bodyShapeLayout::fieldOfView;
    camera.backgroundColor = backdropColor;
    camera.farClipPlane = 60;

    eng::SceneObject& root = w.create("Canvas");
    root.addComponent<eng::ui::Canvas>();
    // The whole interface starts fully clear, and Hatch is what brings it in.
    hatch.interface = &root.addComponent<eng::ui::CanvasGroup>(0.0f);

    // A line from each bone to its row, under the panels.
    eng::SceneObject& leaders = uiNode(root, "Leaders", {0, 0}, {10, 10});
    std::array<eng::Ref<eng::Node>, creatureBody::boneCount> leaderLines;
    const eng::Color leaderColor{0.93f, 0.96f, 1.0f, 0.7f};
    for (int i = 0; i < creatureBody::boneCount; ++i) {
        // The length given here doesn't last, as PlaceLeaders sets it from the distance between
        // bone and row.
        eng::SceneObject& line =
            uiNode(leaders, "Leader", {0, 0}, {10, bodyShapeLayout::leaderWidth});
        line.addComponent<eng::ui::Image>(nullptr, leaderColor).raycastTarget = false;
        // The order is fixed: PlaceLeaders puts child 0 at the bone's end of the line and child 1
        // at the row's.
        for (const char* end : {"BoneDot", "RowDot"}) {
            const float side = bodyShapeLayout::leaderDot;
            uiNode(line, end, {0, 0}, {side, side})
                .addComponent<eng::ui::Image>(discSprite(), eng::Color{1, 1, 1, 0.95f})
                .raycastTarget = false;
        }
        leaderLines[static_cast<size_t>(i)] = &line.node();
    }

    // The sliders' column: a panel behind the rows, then the rows' parent, which holds nothing
    // but the sliders (slider i is its child i).
    eng::SceneObject& sliderColumn = uiNode(root, "Shape", {0, 0}, {10, 10});
    // A starting value; Arrange replaces it with the scale that fits the screen, for this column
    // and for the choices.
    sliderColumn.node().setLocalScale(glm::vec3(scale, scale, 1));
    // The size and place are given by Arrange, once it knows how far the rows reach.
    eng::SceneObject& rows = roundedPanel(sliderColumn, "Rows", {0, 0}, {10, 10},
                                          eng::Color{0.1f, 0.13f, 0.18f, 0.72f}, 40);
    rows.getComponent<eng::ui::Image>()->raycastTarget = false;
    eng::SceneObject& sliders = uiNode(sliderColumn, "Sliders", {0, 0}, {10, 10});

    // The choices' column.
    eng::SceneObject& choices = uiNode(root, "Choices", {0, 0}, {10, 10});
    choices.node().setLocalScale(glm::vec3(scale, scale, 1));
    roundedPanel(choices, "Panel", {0, 0}, bodyShapeLayout::choicesSize);
    auto& title = label(choices, "Title", {0, 420}, {320, 80}, "Body shape", 58);
    title.alignment = eng::ui::TextAnchor::MiddleCenter;
    auto& intro = label(choices, "Intro", {0, 320}, {320, 110},
                        "Widen or narrow each part of your hatchling.", 30, palette::softText);
    intro.alignment = eng::ui::TextAnchor::MiddleCenter;
    auto& food = label(choices, "Food", {0, 220}, {320, 50}, "What will it eat?", 32);
    food.alignment = eng::ui::TextAnchor::MiddleCenter;

    // Made before the food buttons so that it lies under them and shows as a rim, 16 units at the
    // sides and 15 above and below a button of 320 × 110. The tick is its child and moves with it.
    eng::SceneObject& marker = uiNode(choices, "Chosen", {0, 110}, {352, 140});
    marker
        .addComponent<eng::ui::Image>(roundedRectSprite({352, 140}, 48), eng::Color{1, 1, 1, 0.92f})
        .raycastTarget = false;
    uiNode(marker, "Tick", {166, 56}, {56, 56})
        .addComponent<eng::ui::Image>(checkIcon(), eng::Color{1, 1, 1, 1})
        .raycastTarget = false;
    auto& meat = foodButton(choices, "Meat", 110, meatColor, meatIcon());
    auto& plant = foodButton(choices, "Plant", -30, plantColor, plantIcon());
    auto& restore = textButton(choices, "Restore", {0, -190}, {320, 96}, "Restore", quietColor, 40);
    auto& next = textButton(choices, "Next", {0, -320}, {320, 120}, "Next", palette::accent, 50);
    auto& hint = label(choices, "Keys", {0, -440}, {340, 70},
                       "Arrows choose and adjust, Enter presses, Esc goes back", 22,
                       eng::Color{0.7f, 0.75f, 0.84f, 1});
    hint.alignment = eng::ui::TextAnchor::MiddleCenter;

    // The last child of the canvas, so it is drawn over both columns, and without raycasts, so the
    // control it surrounds can still be pressed. It starts switched off.
    eng::SceneObject& frame = uiNode(root, "Focus", {0, 0}, {10, 10});
    frame.addComponent<eng::ui::Image>(nullptr, eng::Color{1.0f, 0.86f, 0.35f, 1}).raycastTarget =
        false;
    frame.setActive(false);

    eng::SceneObject& keeper = w.create("BodyShape");
    auto& layout = keeper.addComponent<BodyShapeLayout>();
    layout.camera = &camera;
    layout.body = &body.node();
    layout.canvas = root.getComponent<eng::ui::Canvas>();
    layout.sliderColumn = &sliderColumn.node();
    layout.rowsPanel = &rows;
    layout.sliders = &sliders.node();
    layout.choices = &choices.node();
    layout.uiScale = scale;
    // The arrays have the same type only while creatureBody::boneCount is 9, so a change of that
    // number stops the build here instead of leaving bones without lines.
    layout.leaders = leaderLines;
    for (int i = 0; i < creatureBody::boneCount; ++i)
        layout.bones[static_cast<size_t>(i)] = built.skeleton->node().child(i);
    // Run once by hand after the last node is set, so the rows' centre is known before the
    // controller asks sliderY where a slider goes.
    layout.Arrange();

    auto& focus = keeper.addComponent<ShapeFocus>();
    focus.frame = &frame;
    // For id 3 the key looked for is "3a"; if the store has it, the skin file stays. A failed
    // delete is logged and the menu opens all the same.
    focus.back = [] {
        playClick();
        // A creature given up here never became a slot: its starting skin goes with it, so
        // the data folder holds no file that no slot owns.
        if (!Progress::get().store().hasKey(std::to_string(Progress::get().id) + "a"))
            if (auto removed = eng::files::remove(Progress::get().TexturePath()); !removed)
                spdlog::warn("body shape: could not delete the starting skin: {}",
                             removed.message());
        Scene::Load(SceneName::Menu);
    };

    auto& controller = keeper.addComponent<BodyShapeController>();
    controller.beginningTexture = skin;
    controller.selectionOfFoodType = &marker.node();
    for (int i = 0; i < creatureBody::boneCount; ++i)
        controller.skeleton[i] = built.skeleton->node().child(i);
    controller.slidersParent = &sliders.node();
    // Holds the world by reference, which is sound as long as the controller, a component of that
    // world, doesn't outlive it.
    controller.tell = [&w](const std::string& message) {
        NoticeWindow::Show(w, "Your creature", message);
    };
    controller.sliderTemplate = &shapeSliderTemplate(w);
    // A Ref and not the local reference goes into the callback, so a layout that is gone gives 0
    // instead of a dangling read.
    eng::Ref<BodyShapeLayout> layoutRef = &layout;
    controller.sliderY = [layoutRef](const eng::Node& bone) {
        BodyShapeLayout* l = layoutRef.get();
        return l ? l->SliderY(bone) : 0.0f;
    };
    eng::Ref<ShapeFocus> focusRef = &focus;
    // Called with each slider and its bone's index, which must be 0 to 8 because the name is
    // looked up unchecked. The sound and the name are set even when the focus list is gone.
    controller.sliderMade = [focusRef](MySlider& slider, int bone) {
        slider.stepped = playTick;
        if (auto* name = slider.node().find("Name"))
            if (auto* text = name->object().getComponent<eng::ui::Text>())
                text->text = boneNames[static_cast<size_t>(bone)];
        ShapeFocus* f = focusRef.get();
        if (!f) return;
        // The neck's slider is the top row: the list runs top to bottom.
        ShapeFocus::Item item;
        item.target = &slider.object();
        item.slider = &slider;
        // The row reaches further on one side than the other, so the frame is shifted as well as
        // sized. With left 300 and right 200 it would be 530 wide and centred on -50, covering
        // -315 to 215, 15 units beyond each end.
        const float left = shapeSliderTrack.x * 0.5f + 36 + shapeSliderNameWidth;
        const float right = shapeSliderTrack.x * 0.5f + 30 + shapeSliderValueWidth;
        item.frameSize = {left + right + 30, shapeSliderTrack.y + 6};
        item.frameOffset = {(right - left) * 0.5f, 0};
        // Putting each slider in front turns bones 0 to 8, when made in that order, into a list
        // from neck to tail tip. It also keeps the sliders ahead of the four buttons whether they
        // are made before or after those are added.
        f->items.insert(f->items.begin(), item);
    };

    eng::Ref<BodyShapeController> c = &controller;
    eng::Ref<MouthSwap> mouthRef = &mouth;
    // Ties one food button to both its effects: the controller is told which button was pressed,
    // and the body gets the matching mouth. The captures are Refs held by value, since build's
    // locals are gone by the time of a press.
    auto chooseFood = [c, mouthRef](eng::ui::Button& button, int type) {
        eng::Ref<eng::ui::Button> b = &button;
        wire(button, [c, mouthRef, b, type] {
            if (BodyShapeController* ctl = c.get())
                if (eng::ui::Button* pressed = b.get()) ctl->ChangeFoodType(pressed->node());
            if (MouthSwap* m = mouthRef.get()) m->Show(type);
        });
    };
    chooseFood(meat, 0);
    chooseFood(plant, 1);
    wire(restore, [c] {
        if (BodyShapeController* ctl = c.get()) ctl->RestoreDefault();
    });
    wire(next, [c] {
        if (BodyShapeController* ctl = c.get()) ctl->ApplyChanges();
    });
    // Added in the order they stand on the screen, top to bottom, so stepping through the list
    // follows the column.
    for (eng::ui::Button* b : {&meat, &plant, &restore, &next}) {
        ShapeFocus::Item item;
        item.target = &b->object();
        item.button = b;
        const glm::vec4 r = eng::ui::localRectOf(b->object());
        // 14 units of room on each side: the Restore button, 320 × 96, gets a frame of 348 × 124.
        item.frameSize = glm::vec2(r.z - r.x, r.w - r.y) + glm::vec2(28);
        focus.items.push_back(item);
    }
}

}  // namespace

// The options are copied into the builder, which runs whenever the scene is loaded, long after the
// caller's own copy may be gone.
void registerBodyShapeEditorScene(eng::World& world, BodyShapeSceneOptions options) {
    world.registerScene(bodyShapeEditorSceneIndex, [options](eng::World& w) {
        ensureMusic(w);  // the menu piece goes on; started here directly, it starts
        build(w, options);
    });
}

}  // namespace content
