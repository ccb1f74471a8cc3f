/*
 * Builds a demo world entirely in code: camera and sun first, then a tiled ground, the moving
 * actors and a HUD. The builders run in that order because the HUD's scroll bar drives the
 * Animation that buildActors puts on the object named Tube. Once built, the scene moves through
 * its components: two small update classes here read the frame clock, while listeners on the
 * button and the scroll bar change the counter text and the clip's speed. registerDemoScene runs
 * none of this itself; it hands the builder to the world under demoSceneIndex.
 */
#include "engine/demo/DemoScene.hpp"

#include <cmath>

#include <fmt/format.h>
#include <glm/ext/quaternion_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animation.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"
#include "engine/demo/DemoAssets.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystemRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Text.hpp"

namespace eng::demo {

using namespace eng;
using namespace eng::ui;

namespace {

// An interface element under parent: a rectangle of size canvas units centred at pos.
SceneObject& uiNode(SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<RectTransform>(size);
    o.node().setLocalPosition({pos, 0});
    return o;
}

// The left-handed variant turns local +z towards forward. glm expects a unit direction, hence the
// normalize, so forward must not be zero; up must not be parallel to it, or no sideways axis can
// be derived.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    return glm::quatLookAtLH(glm::normalize(forward), up);
}

class Spinner : public ComponentOf<Spinner> {
public:
    glm::vec3 degreesPerSecond{20, 45, 0};
    // Scaling by deltaTime keeps the turning rate independent of the frame rate: a 0.02 s frame
    // turns 0.4 degrees about x and 0.9 about y.
    void update() override { node().rotate(degreesPerSecond * time().deltaTime); }
};

class BarFiller : public ComponentOf<BarFiller> {
public:
    void update() override {
        // Looked up on each update, so an object without an Image is simply skipped.
        if (auto* img = object().getComponent<ui::Image>()) {
            const auto t = static_cast<float>(time().time);
            // The sine is mapped from [-1, 1] to [0, 1] and then to [0.25, 1]. At time 0 the fill
            // is 0.25 + 0.75 * 0.5 = 0.625, and one full swing takes about 4.8 seconds.
            img->fillAmount =
                demoBarMinimumFill + (1 - demoBarMinimumFill) * (0.5f + 0.5f * std::sin(t * 1.3f));
        }
    }
};

void buildGround(World& world) {
    auto material = makeMaterial("Ground", {1, 1, 1, 1}, demo::grassTexture());
    const Color32 tints[4] = {
        {255, 255, 255, 255}, {235, 245, 220, 255}, {220, 235, 200, 255}, {245, 230, 205, 255}};
    // The tint goes into the mesh rather than the material, so all 16384 pieces share one material
    // and just four meshes.
    MeshPtr meshes[4];
    for (int i = 0; i < 4; ++i)
        meshes[i] = primitives::quad(2, 2, tints[i]);
    SceneObject& root = world.create("Ground");
    // With a side of 128, x and y run from -64 to 63. The step of 2 units equals the quad size, so
    // neighbouring tiles meet without a gap.
    const int half = demoGroundSide / 2;
    for (int y = -half; y < half; ++y)
        for (int x = -half; x < half; ++x) {
            SceneObject& piece = root.createChild("Piece");
            piece.node().setLocalPosition({2.0f * x, 2.0f * y, 0});
            // The mask keeps the index in 0..3 for negative sums too: x = -1, y = 0 gives -7 & 3 =
            // 1, where % would give -3. Both factors are odd, so tiles sharing an edge never get
            // the same tint.
            auto& r = piece.addComponent<MeshRenderer>(meshes[(x * 7 + y * 13) & 3], material);
            r.setStatic(true);
        }
}

void buildActors(World& world) {
    // A lit, textured cube turning over the ground.
    SceneObject& cube = world.create("Cube");
    // Height is negative z here, so -2.2 lifts the cube's centre above the ground plane at z = 0.
    cube.node().setPosition({-4, 3, -2.2f});
    auto cubeMat =
        makeMaterial("Crate", {1, 1, 1, 1},
                     demo::checkerTexture(64, {230, 90, 60, 255}, {250, 230, 200, 255}, 4));
    cube.addComponent<MeshRenderer>(primitives::cube(3), cubeMat);
    cube.addComponent<Spinner>();

    // A tube standing up from the ground, bent by its bones.
    constexpr int boneCount = 4;
    SceneObject& tube = world.create("Tube");
    tube.node().setPosition({4, 3, 0});
    // Turning -90 degrees about x takes local +y to world -z, which is up, so bones stacked along
    // y form a standing tube.
    tube.node().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    auto& skin = tube.addComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = demo::skinnedTube(6, 0.6f, boneCount);
    skin.setSharedMaterial(makeMaterial("Cialo", {1, 1, 1, 1}));
    // Moves on to each new bone in the loop, which makes the bones a chain: a bend in one carries
    // all those above it.
    Node* parent = &tube.node();
    std::string path;
    auto bend = std::make_shared<AnimationClip>("bend", WrapMode::Loop, 2.0f);
    for (int i = 0; i < boneCount; ++i) {
        SceneObject& bone = world.create(fmt::format("Bone{}", i), parent);
        // Offsets are relative to the bone below: the first sits at the foot and the others 6 / 4
        // = 1.5 units further on, giving joints at 0, 1.5, 3 and 4.5. The 6 must match the length
        // given to skinnedTube.
        bone.node().setLocalPosition({0, i == 0 ? 0.0f : 6.0f / boneCount, 0});
        skin.bones.push_back(&bone.node());
        parent = &bone.node();
        // Grows to "Bone0", then "Bone0/Bone1" and so on, naming the bone relative to the tube. It
        // must be extended before the continue below, or the later paths would lack the first
        // bone.
        path += (i ? "/" : "") + bone.name();
        // The lowest bone gets no curve, so the foot of the tube stays still.
        if (i == 0) continue;
        // Each bone swings about its z axis a little behind the one below it.
        const float lag = 0.15f * i, a = 18;
        Curve<glm::vec3> swing;
        // Nine keys, both ends included; 0.25 is exact in binary, so t reaches 2 exactly. The sine
        // repeats every 2 seconds, the clip's length, so the loop closes without a jump: the
        // second bone is at about -8.2 degrees at both ends.
        for (float t = 0; t <= 2.0f; t += 0.25f)
            swing.add(t, {0, 0, a * std::sin((t - lag) * 3.14159265f)});
        bend->eulerAngles(path, std::move(swing));
    }
    auto& anim = tube.addComponent<Animation>();
    // The scroll bar finds this clip's state by the name "bend"; if the two names differ, its
    // listener silently does nothing.
    anim.addClip(bend);

    // Sparks rising from the foot of the tube and falling back.
    SceneObject& sparks = world.create("Sparks");
    sparks.node().setPosition({0.5f, 1.5f, -0.3f});
    auto& ps = sparks.addComponent<ParticleSystem>();
    auto& st = ps.settings();
    st.rate = 80;
    st.lifetime = 1.4f;
    st.speed = 3;
    st.startSize = 0.9f;
    st.endSize = 0.2f;
    st.startColor = {1, 0.95f, 0.4f, 1};
    st.endColor = {1, 0.4f, 0.1f, 0};
    st.gravity = {0, 0, 2.5f};  // +z is down towards the ground
    sparks.addComponent<ParticleSystemRenderer>();

    // Flowers: sprites lying on the ground.
    auto flower = makeSprite(demo::flowerTexture(), 64, "flower");
    const glm::vec2 spots[] = {{-9, -2}, {-7, 6}, {-2, -5}, {1, 8},
                               {7, -4},  {10, 5}, {-12, 9}, {12, -1}};
    const Color tints[] = {
        {1, 0.6f, 0.8f, 1}, {1, 1, 1, 1}, {0.7f, 0.8f, 1, 1}, {1, 0.9f, 0.5f, 1}};
    int i = 0;
    for (glm::vec2 p : spots) {
        SceneObject& s = world.create("Flower");
        // Raised slightly off the ground, since two surfaces in the same plane would flicker
        // against each other.
        s.node().setPosition({p, -0.05f});
        s.node().setLocalScale(glm::vec3(2.2f));
        s.addComponent<SpriteRenderer>(flower, tints[i++ % 4]);
    }
}

void buildHud(World& world, Animation& bend) {
    SceneObject& canvasObj = world.create("Canvas");
    auto& canvas = canvasObj.addComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.5f;

    SceneObject& title = uiNode(canvasObj, "Title", {0, 480}, {1400, 80});
    title.addComponent<Text>("Hatchling engine demo", 60.0f, Color{1, 1, 1, 1});
    title.getComponent<Text>()->raycastTarget = false;

    // The growth bar: a dark frame, the fill and a label, faded a little by a group.
    const glm::vec2 barCentre{demoBarRect.x + demoBarRect.z / 2, demoBarRect.y + demoBarRect.w / 2};
    // demoBarRect holds the left and bottom edges while uiNode wants a centre, so the panel lands
    // at (-900 + 300, 440 + 20) = (-600, 460).
    SceneObject& panel = uiNode(canvasObj, "Bar panel", barCentre, {demoBarRect.z, demoBarRect.w});
    panel.addComponent<CanvasGroup>(1.0f);
    // The extra 12 units on each axis leave a 6 unit border around the fill.
    SceneObject& frame = uiNode(panel, "Frame", {0, 0}, {demoBarRect.z + 12, demoBarRect.w + 12});
    frame.addComponent<ui::Image>(nullptr, Color{0.08f, 0.08f, 0.1f, 0.8f});
    SceneObject& fill = uiNode(panel, "Fill", {0, 0}, {demoBarRect.z, demoBarRect.w});
    auto& fillImage = fill.addComponent<ui::Image>(nullptr, toColor(demoBarColor));
    fillImage.type = ui::Image::Type::Filled;
    fillImage.fillAmount = demoBarMinimumFill;
    fill.addComponent<BarFiller>();
    SceneObject& label = uiNode(panel, "Label", {0, -50}, {demoBarRect.z, 50});
    label.addComponent<Text>("Growth", 34.0f, Color{1, 1, 1, 0.9f}, TextAnchor::UpperLeft);

    // The button: tinted while hovered or pressed; a click counts and beeps.
    SceneObject& button = uiNode(canvasObj, "Button", {0, -400}, {420, 110});
    button.addComponent<ui::Image>(nullptr, Color{0.25f, 0.55f, 1, 1});
    auto& b = button.addComponent<Button>();
    // Tints multiply, so the resting tint is below white to let the highlight brighten.
    b.normalColor = {0.8f, 0.8f, 0.8f, 1};
    b.highlightedColor = {1, 1, 1, 1};
    b.pressedColor = {0.55f, 0.55f, 0.55f, 1};
    SceneObject& caption = uiNode(button, "Caption", {0, 0}, {420, 110});
    auto& captionText = caption.addComponent<Text>("Click me", 48.0f, Color{1, 1, 1, 1});
    // The caption covers the whole button, so it must not take the pointer hits meant for the
    // button beneath it.
    captionText.raycastTarget = false;
    SceneObject& counter = uiNode(canvasObj, "Counter", {0, -300}, {600, 60});
    auto& counterText = counter.addComponent<Text>("Clicks: 0", 40.0f, Color{1, 1, 0.7f, 1});
    counterText.raycastTarget = false;
    auto clip = demo::clickSound();
    Ref<Text> counterRef(&counterText);
    // The count lives on the heap because a lambda's by-value captures are const; copies of the
    // listener also share the one count.
    auto clicks = std::make_shared<int>(0);
    b.addListener([clip, counterRef, clicks] {
        ++*clicks;
        // The count rises even when the text is gone; only the display is skipped.
        if (Text* t = counterRef.get()) t->text = fmt::format("Clicks: {}", *clicks);
        if (World* w = World::current())
            if (auto* audio = w->system<Audio>()) audio->playOneShot(clip);
    });

    // A scroll bar setting how fast the tube bends.
    SceneObject& bar = uiNode(canvasObj, "Bend", {640, -420}, {440, 44});
    bar.addComponent<ui::Image>(nullptr, Color{0.1f, 0.1f, 0.12f, 0.7f});
    auto& scroll = bar.addComponent<Scrollbar>();
    SceneObject& handle = uiNode(bar, "Handle", {0, 0}, {80, 44});
    handle.addComponent<ui::Image>(nullptr, Color{0.9f, 0.9f, 0.95f, 1}).raycastTarget = false;
    scroll.handleRect = handle.getComponent<RectTransform>();
    scroll.size = 0.2f;
    // 0.5 stands for normal speed, as the listener below sets 2 * v: 0 stops the bending and 1
    // doubles it.
    scroll.setValueWithoutNotify(0.5f);
    Ref<Animation> animRef(&bend);
    scroll.addListener([animRef](float v) {
        if (Animation* a = animRef.get())
            if (AnimationState* st = a->state("bend")) st->setSpeed(2 * v);
    });
    SceneObject& bendLabel = uiNode(canvasObj, "Bend label", {640, -370}, {440, 50});
    bendLabel.addComponent<Text>("Bend speed", 34.0f, Color{1, 1, 1, 0.9f}).raycastTarget = false;
}

}  // namespace

void buildDemoScene(World& world) {
    SceneObject& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    cam.node().setPosition({0, -13, -13});
    // The line of sight drops 13 units while going 15 forward, so from (0, -13, -13) it meets the
    // ground at (0, 2, 0). Up is -z, as elsewhere in the scene.
    cam.node().setRotation(lookRotation(glm::vec3(0, 15, 13), glm::vec3(0, 0, -1)));
    auto& camera = cam.addComponent<Camera>();
    camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    camera.farClipPlane = 200;

    SceneObject& sun = world.create("Sun");
    sun.node().setRotation(lookRotation(glm::vec3(0.5f, 0.7f, 1), glm::vec3(0, 1, 0)));
    auto& light = sun.addComponent<Light>();
    light.intensity = 0.75f;
    light.ambient = {0.4f, 0.42f, 0.48f, 1};

    buildGround(world);
    buildActors(world);
    // Both lookups are dereferenced unchecked, so Tube and its Animation must already exist.
    buildHud(world, *world.find("Tube")->getComponent<Animation>());
}

void registerDemoScene(World& world) {
    world.registerScene(demoSceneIndex, buildDemoScene);
}

}  // namespace eng::demo
