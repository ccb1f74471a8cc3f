/*
 * Lays out the menu's windows in code and ties their buttons to MainMenu. buildMenuWindows makes
 * one canvas and calls a builder for each window; a builder places its panel, labels and buttons
 * and stores in the menu whatever the menu has to change later. Listeners hold a Ref and look the
 * menu up at the moment of the click, so data flows into the menu while building and calls go back
 * to it afterwards. The main window starts visible and the windows built here with menuWindow
 * start hidden. A separate canvas holds the veil for hatching.
 */
#include "content/menu/MenuWindows.hpp"

#include <string>

#include "content/game/GameHud.hpp"
#include "content/menu/CreditLines.hpp"
#include "content/menu/MenuIcons.hpp"
#include "content/menu/SteeringWords.hpp"
#include "content/settings/SettingsWindow.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Text.hpp"
#include "menu/MainMenu.hpp"

namespace content {

namespace {

// Quiet is for closing, quitting and keeping, danger for removing and for the thanks, good for
// starting a new creature.
const eng::Color menuQuiet{0.4f, 0.45f, 0.55f, 1};
const eng::Color menuDanger{0.86f, 0.3f, 0.3f, 1};
const eng::Color menuGood{0.3f, 0.72f, 0.45f, 1};

// Calls the menu through a Ref, with the click sound first.
template <class F>
eng::ui::Button& menuCall(eng::ui::Button& b, eng::Ref<MainMenu> menu, F f) {
    // The Ref and f are captured by value since the listener outlives this call. If the menu is
    // gone the click still sounds but does nothing else.
    b.addListener([menu, f] {
        playClick();
        if (MainMenu* m = menu.get()) f(*m);
    });
    return b;
}

// A round button with its sign and a caption under it.
eng::ui::Button& iconButton(eng::SceneObject& parent, const char* name, glm::vec2 pos,
                            const eng::SpritePtr& icon, const std::string& caption,
                            eng::Color color = palette::accent, float side = 128) {
    eng::SceneObject& o = uiNode(parent, name, pos, {side, side});
    // The shadow and the icon ignore touches, so the disc alone is the button's target.
    uiNode(o, "Shadow", {0, -6}, {side + 8, side + 8})
        .addComponent<eng::ui::Image>(discSprite(), palette::shadow)
        .raycastTarget = false;
    o.addComponent<eng::ui::Image>(discSprite(), color);
    auto& b = o.addComponent<eng::ui::Button>();
    // Greys only, so a button's state shows as brightness and its own colour stays.
    b.normalColor = {0.9f, 0.9f, 0.9f, 1};
    b.highlightedColor = {1, 1, 1, 1};
    b.pressedColor = {0.65f, 0.65f, 0.65f, 1};
    uiNode(o, "Icon", {0, 0}, {side * 0.66f, side * 0.66f})
        .addComponent<eng::ui::Image>(icon)
        .raycastTarget = false;
    // Without a caption no label is made. With one, its centre lies 30 below the disc: -94 for a
    // side of 128.
    if (!caption.empty())
        label(o, "Caption", {0, -side * 0.5f - 30}, {260, 44}, caption, 30, palette::text);
    return b;
}

// A window: a full-screen dim that takes the touches under it, hidden at first.
eng::SceneObject& menuWindow(eng::SceneObject& canvas, const char* name, float dimAlpha = 0.55f) {
    // The window has the layout's size, but its dim is 4000 by 3000, so it still covers the screen
    // when the proportions differ. What a caller adds to the window comes after the dim.
    eng::SceneObject& w = uiNode(canvas, name, {0, 0}, {1920, 1080});
    uiNode(w, "Dim", {0, 0}, {4000, 3000})
        .addComponent<eng::ui::Image>(nullptr, eng::Color{0.02f, 0.03f, 0.06f, dimAlpha});
    w.setActive(false);
    return w;
}

// The round close button at a panel's top-right corner.
void closeButton(eng::SceneObject& panel, glm::vec2 panelSize, eng::Ref<MainMenu> menu) {
    // The centre lies 20 in from the corner: on a panel of 1000 by 640 it is (480, 300). With a
    // side of 84 the button hangs 22 over both edges.
    menuCall(iconButton(panel, "Close", panelSize * 0.5f - glm::vec2(20, 20), menuIcons().close, "",
                        menuQuiet, 84),
             menu, [](MainMenu& m) { m.Return(); });
}

void mainWindow(eng::SceneObject& canvas, MainMenu& menu, eng::Ref<MainMenu> ref) {
    // Built without menuWindow: it has no dim and isn't hidden, so the gallery stays in sight and
    // can be tapped between the buttons.
    eng::SceneObject& w = uiNode(canvas, "Main", {0, 0}, {1920, 1080});
    menu.windowMain = &w;
    // Title, top-left, on a soft plate.
    eng::SceneObject& plate =
        roundedPanel(w, "Title", {-640, 420}, {560, 150}, eng::Color{0.1f, 0.13f, 0.2f, 0.7f}, 40);
    // The plate lets touches through, as the hint's panel below does, so a creature behind it can
    // still be tapped.
    plate.getComponent<eng::ui::Image>()->raycastTarget = false;
    label(plate, "Name", {0, 18}, {540, 90}, "Hatchling", 76);
    label(plate, "Tagline", {0, -42}, {540, 40}, "Shape it. Grow it. 80 stages.", 28,
          palette::softText);

    // The hint over the buttons tells what a tap does now.
    eng::SceneObject& hint =
        roundedPanel(w, "Hint", {0, -262}, {1100, 70}, eng::Color{0.1f, 0.13f, 0.2f, 0.6f}, 35);
    hint.getComponent<eng::ui::Image>()->raycastTarget = false;
    // This is the wording for removal being off. MenuDetails replaces it when the mode changes and
    // finds it through the name "Hint".
    label(hint, "Text", {0, 0}, {1080, 60},
          "Tap the egg to hatch a new creature, or a creature to change it", 32, palette::softText);

    const MenuIcons& icons = menuIcons();
    // One row of six buttons, 240 apart from -600 to 600. With discs of 128 that leaves 112
    // between neighbours.
    constexpr float y = -395;
    // A click while the menu is blocked still sounds but starts no game.
    menuCall(iconButton(w, "New", {-600, y}, icons.egg, "New", menuGood), ref, [](MainMenu& m) {
        if (!m.block) m.StartNewGame();
    });
    menuCall(iconButton(w, "Options", {-360, y}, icons.options, "Options"), ref,
             [](MainMenu& m) { m.WindowShow(std::string("Options")); });
    // The only white disc in the row, so its icon is darkened to stand out. MenuDetails turns the
    // icon white while removal is on and looks for it under "Remove" and "Icon".
    auto& remove = iconButton(w, "Remove", {-120, y}, icons.remove, "Remove", {1, 1, 1, 1});
    remove.object().node().find("Icon")->object().getComponent<eng::ui::Image>()->color = {
        0.22f, 0.26f, 0.36f, 1};
    // The disc's image, not the icon's, goes to ToggleRemoving. It is held as a Ref because the
    // listener runs long after this function has ended.
    eng::Ref<eng::ui::Image> removeImage = remove.object().getComponent<eng::ui::Image>();
    menuCall(remove, ref, [removeImage](MainMenu& m) { m.ToggleRemoving(removeImage.get()); });
    menuCall(iconButton(w, "Credits", {120, y}, icons.credits, "Credits"), ref,
             [](MainMenu& m) { m.WindowShow(std::string("Credits")); });
    menuCall(iconButton(w, "Help", {360, y}, icons.help, "Help"), ref,
             [](MainMenu& m) { m.Help(); });
    menuCall(iconButton(w, "Quit", {600, y}, icons.quit, "Quit", menuQuiet), ref,
             [](MainMenu& m) { m.Quit(); });
}

void optionsWindow(eng::SceneObject& canvas, MainMenu& menu, eng::Ref<MainMenu> ref) {
    eng::SceneObject& w = menuWindow(canvas, "Options");
    const glm::vec2 size{1000, 640};
    eng::SceneObject& panel = roundedPanel(w, "Panel", {0, 0}, size);
    label(panel, "Title", {0, 240}, {900, 90}, "Options", 70);
    const SteeringWords& words = steeringWords();
    label(panel, "Steering", {0, 140}, {900, 50}, words.option, 34, palette::softText);
    const MenuIcons& icons = menuIcons();
    auto& touchPad = iconButton(panel, "TouchPad", {-200, 20}, icons.touchPad, words.pad);
    // 0 stands for the pad and 1 for the point; the first-start window passes the same numbers.
    menuCall(touchPad, ref, [](MainMenu& m) { m.Control(0); });
    auto& touchPoint = iconButton(panel, "TouchPoint", {200, 20}, icons.touchPoint, words.point);
    menuCall(touchPoint, ref, [](MainMenu& m) { m.Control(1); });
    // The chosen scheme wears a white ring.
    for (eng::ui::Button* b : {&touchPad, &touchPoint}) {
        // The marks are added pad first, so their index equals the number given to Control. The
        // ring is 156 wide, 14 more than the disc on each side, and its radius of 78 is half of
        // that, which makes it a circle.
        eng::SceneObject& mark = uiNode(b->object(), "Chosen", {0, 0}, {156, 156});
        mark.addComponent<eng::ui::Image>(outlineSprite({156, 156}, 78, 8)).raycastTarget = false;
        menu.controlMarks.emplace_back(&mark);
    }
    // Right-aligned so that the word ends near its button: the label's edge is at -200 and the
    // disc begins at -170.
    label(panel, "MusicLabel", {-330, -190}, {260, 60}, "Music", 40).alignment =
        eng::ui::TextAnchor::MiddleRight;
    auto& music = iconButton(panel, "Music", {-110, -190}, icons.musicOn, "", palette::accent, 120);
    menuCall(music, ref, [](MainMenu& m) { m.Music(); });
    // The menu gets the icon's image, so a change of sprite leaves the disc alone.
    menu.musicImage = music.object().node().find("Icon")->object().getComponent<eng::ui::Image>();
    // Off is at index 0 and on at index 1; keep this order, as the menu has only the position to
    // tell them apart.
    menu.musicSprites = {icons.musicOff, icons.musicOn};
    // The window, size, volumes and the rest open in a window of their own.
    menuCall(textButton(panel, "MoreSettings", {220, -190}, {380, 110}, "More settings",
                        palette::accent, 38),
             ref, [](MainMenu& m) { m.WindowShow(std::string("Settings")); });
    closeButton(panel, size, ref);
}

// There is no close button: the ways out offered here are the two schemes. Nothing in this window
// is stored in the menu, so the Ref is enough.
void controlWindow(eng::SceneObject& canvas, eng::Ref<MainMenu> ref) {
    eng::SceneObject& w = menuWindow(canvas, "Control", 0.7f);
    const glm::vec2 size{1200, 640};
    eng::SceneObject& panel = roundedPanel(w, "Panel", {0, 0}, size);
    label(panel, "Title", {0, 230}, {1100, 90}, "Welcome to Hatchling!", 72);
    label(panel, "Ask", {0, 150}, {1100, 50}, "How would you like to steer your creature?", 36,
          palette::softText);
    const MenuIcons& icons = menuIcons();
    const SteeringWords& words = steeringWords();
    menuCall(
        iconButton(panel, "TouchPad", {-240, -10}, icons.touchPad, words.pad, palette::accent, 170),
        ref, [](MainMenu& m) { m.Control(0); });
    menuCall(iconButton(panel, "TouchPoint", {240, -10}, icons.touchPoint, words.point,
                        palette::accent, 170),
             ref, [](MainMenu& m) { m.Control(1); });
    // The line about keys is left out when there are no words for it, and the labels around it
    // keep their places.
    if (!words.keys.empty())
        label(panel, "Keys", {0, -190}, {1100, 44}, words.keys, 28, palette::softText);
    label(panel, "Later", {0, -250}, {1100, 44}, "You can change this later in Options.", 28,
          palette::softText);
}

// A general message window: the text starts empty and is to be filled in before the window is
// shown. The light dim leaves the gallery visible behind it.
void communiqueWindow(eng::SceneObject& canvas, eng::Ref<MainMenu> ref) {
    eng::SceneObject& w = menuWindow(canvas, "Communique", 0.3f);
    const glm::vec2 size{1000, 260};
    eng::SceneObject& panel = roundedPanel(w, "Panel", {0, 0}, size);
    label(panel, "Text", {0, 10}, {900, 160}, "", 40);
    closeButton(panel, size, ref);
}

// OK and the corner button both call Return, so either one closes the window in the same way.
void thanksWindow(eng::SceneObject& canvas, eng::Ref<MainMenu> ref) {
    eng::SceneObject& w = menuWindow(canvas, "Thanks");
    const glm::vec2 size{900, 480};
    eng::SceneObject& panel = roundedPanel(w, "Panel", {0, 0}, size);
    uiNode(panel, "Heart", {0, 110}, {150, 150})
        .addComponent<eng::ui::Image>(menuIcons().heart, menuDanger)
        .raycastTarget = false;
    label(panel, "Title", {0, -20}, {800, 90}, "Thank you for playing!", 60);
    menuCall(textButton(panel, "OK", {0, -160}, {300, 110}, "OK"), ref,
             [](MainMenu& m) { m.Return(); });
    closeButton(panel, size, ref);
}

void creditsWindow(eng::SceneObject& canvas, MainMenu& menu, eng::Ref<MainMenu> ref) {
    eng::SceneObject& w = menuWindow(canvas, "Credits");
    const glm::vec2 size{1100, 820};
    eng::SceneObject& panel = roundedPanel(w, "Panel", {0, 0}, size);
    // The text scrolls under the panel's top and bottom bands, which hide what leaves the view.
    eng::SceneObject& view = uiNode(panel, "View", {-30, 0}, {900, 560});
    // With the pivot at the middle of its top edge the text hangs down from its position, so its
    // length doesn't move the first line. The 450 here is taken off again where the view is moved;
    // change both together.
    eng::SceneObject& text = uiNode(view, "Text", {0, 450}, {900, 1900});
    text.getComponent<eng::ui::RectTransform>()->pivot = {0.5f, 1};
    eng::SceneObject& lines = uiNode(text, "Lines", {0, 0}, {900, 1900});
    lines.getComponent<eng::ui::RectTransform>()->pivot = {0.5f, 1};
    auto& t = lines.addComponent<eng::ui::Text>("", 36, palette::softText,
                                                eng::ui::TextAnchor::UpperCenter);
    t.raycastTarget = false;
    // The Text above starts empty; the credits go to CreditLines, split into lines.
    lines.addComponent<CreditLines>().lines = splitLines(menuCredits());
    // Moved so that the scroll bar's value 0 puts the first line at the view's top.
    view.node().setLocalPosition({-30, 280 - 450, 0});
    menu.creditText = &text.node();
    // Half the panel is 410, so the bands are centred at 345 and -345 and reach inward to 280,
    // exactly where the view of 560 ends. They must be added after the view in order to cover it.
    for (float y : {size.y * 0.5f - 65, -size.y * 0.5f + 65}) {
        eng::SceneObject& band = uiNode(panel, "Band", {0, y}, {size.x, 130});
        band.addComponent<eng::ui::Image>(roundedRectSprite({size.x, 130}, 36), palette::panel)
            .raycastTarget = false;
    }
    // Stands on the top band, so it has to be added after it.
    label(panel, "Title", {0, size.y * 0.5f - 65}, {900, 90}, "Credits", 64);

    // The bar runs top to bottom: it stands turned half a circle.
    eng::SceneObject& bar = uiNode(panel, "Scrollbar", {470, 0}, {36, 540});
    bar.node().setLocalEulerAngles({0, 0, 180});
    bar.addComponent<eng::ui::Image>(roundedRectSprite({36, 540}, 18),
                                     eng::Color{0.05f, 0.06f, 0.09f, 0.85f});
    auto& scroll = bar.addComponent<eng::ui::Scrollbar>();
    // In this direction value 0 is at the bar's own bottom, which the half turn brings to the top.
    scroll.direction = eng::ui::Scrollbar::Direction::BottomToTop;
    // A quarter of the bar's 540 is 135, the height given to the handle below.
    scroll.size = 0.25f;
    eng::SceneObject& handle = uiNode(bar, "Handle", {0, 0}, {36, 135});
    handle.addComponent<eng::ui::Image>(roundedRectSprite({36, 135}, 18), palette::accent)
        .raycastTarget = false;
    scroll.handleRect = handle.getComponent<eng::ui::RectTransform>();
    // The value passed in is not used; the menu is only told to move the text. There is no click
    // sound, since the bar moves all the time while the credits roll.
    scroll.addListener([ref](float) {
        if (MainMenu* m = ref.get()) m->MoveText();
    });
    // MenuDetails rolls the credits through this pointer and stops doing so when the bar isn't
    // active.
    menu.scrollbar = &scroll;

    // Placed on the bottom band, at the same height, so the scrolling text never runs behind it in
    // view.
    menuCall(textButton(panel, "Thanks", {0, -size.y * 0.5f + 65}, {320, 96}, "Say thanks",
                        menuDanger, 36),
             ref, [](MainMenu& m) { m.WindowThanks(); });
    closeButton(panel, size, ref);
}

void deleteWindow(eng::SceneObject& canvas, MainMenu& menu, eng::Ref<MainMenu> ref) {
    // No dim: the creature the camera flew to stays in sight.
    eng::SceneObject& w = uiNode(canvas, "Delete", {0, 0}, {1920, 1080});
    // Hidden by hand, because menuWindow would have done it but also adds a dim.
    w.setActive(false);
    eng::SceneObject& panel = roundedPanel(w, "Panel", {0, -370}, {1000, 250});
    label(panel, "Ask", {0, 60}, {900, 70}, "Remove this creature for good?", 44);
    menuCall(textButton(panel, "Remove", {-200, -50}, {340, 110}, "Remove", menuDanger), ref,
             [](MainMenu& m) { m.RemoveCreature(); });
    // Keeping the creature calls CancelZoom rather than Return, because the camera has to be
    // released as well as the window closed.
    menuCall(textButton(panel, "Keep", {200, -50}, {340, 110}, "Keep it", menuQuiet), ref,
             [](MainMenu& m) { m.CancelZoom(); });
    menu.windowDelete = &w;
}

// Has no button at all, so the player can't dismiss it; the menu shows and hides it through
// windowLoading.
void loadingWindow(eng::SceneObject& canvas, MainMenu& menu) {
    eng::SceneObject& w = menuWindow(canvas, "Loading");
    eng::SceneObject& panel = roundedPanel(w, "Panel", {0, 0}, {700, 220});
    label(panel, "Text", {0, 0}, {640, 120}, "Loading...", 60);
    menu.windowLoading = &w;
}

// A white veil that rises while the egg hatches, so the next scene comes in from light.
void hatchVeil(eng::World& world, MainMenu& menu) {
    eng::SceneObject& root = world.create("Veil");
    auto& c = root.addComponent<eng::ui::Canvas>();
    // Puts the veil above the menu's own canvas, whose order is not set here.
    c.sortingOrder = 10;
    c.matchWidthOrHeight = 0.5f;
    eng::SceneObject& veil = uiNode(root, "Light", {0, 0}, {4000, 3000});
    auto& image = veil.addComponent<eng::ui::Image>(nullptr, eng::Color{1, 0.98f, 0.9f, 0});
    // The veil covers the whole screen even while it is clear, so it would swallow every tap if it
    // took touches.
    image.raycastTarget = false;
    auto clip = std::make_shared<eng::AnimationClip>("hatch", eng::WrapMode::Once, 2.0f);
    // Clear until 1.2 seconds, so the shaking egg can be seen, then fully white at 1.95, just
    // before the clip's end at 2.
    eng::Curve<float> alpha;
    alpha.add(0, 0);
    alpha.add(1.2f, 0);
    alpha.add(1.95f, 1);
    // "Light" is the name of the veil's node under the animated root; the channel finds its target
    // by it, so the two must stay the same.
    clip->floatChannel("Light", std::move(alpha), [](eng::SceneObject& o, float a) {
        if (auto* i = o.getComponent<eng::ui::Image>()) i->color.a = a;
    });
    auto& anim = root.addComponent<eng::Animation>();
    anim.addClip(clip);
    // The veil must wait for the hatching: the menu starts the clip through controllerAnimation.
    anim.setPlayAutomatically(false);
    menu.controllerAnimation = &anim;
}

}  // namespace

// One string literal, so the pointer stays valid for the whole run. Each newline starts a line in
// the credits and a double one leaves a gap between sections.
const char* menuCredits() {
    return "HATCHLING\n\n"
           "Design and code\nThe Hatchling team\n\n"
           "Creatures, lands and music\nMade in code, frame by frame\n\n"
           "Engine\nSDL2, Box2D, glm, SQLite\nspdlog, toml++, stb, libspng\n\n"
           "Font\nDejaVu Sans\n\n"
           "Testing\nEvery player who hatched an egg\n\n"
           "Thanks to\nfamily and friends\nwho watched a lot of creatures walk\n\n"
           "Made with care\nand many, many eggs";
}

// The menu itself is used while building and the Ref is for listeners that run later. The canvas
// returned is the root of every window here but not of the veil, so a scale applied to it doesn't
// reach the veil.
eng::SceneObject& buildMenuWindows(eng::World& world, MainMenu& menu) {
    eng::Ref<MainMenu> ref(&menu);
    eng::SceneObject& root = world.create("Canvas");
    auto& canvas = root.addComponent<eng::ui::Canvas>();
    canvas.matchWidthOrHeight = 0;
    menu.canvas = &root.node();
    menu.canvasScaler = &canvas;
    mainWindow(root, menu, ref);
    optionsWindow(root, menu, ref);
    // The settings window knows nothing of MainMenu: it gets a plain callback, which leads to the
    // same Return as the other close buttons.
    buildSettingsWindow(root, [ref] {
        if (MainMenu* m = ref.get()) m->Return();
    });
    controlWindow(root, ref);
    communiqueWindow(root, ref);
    thanksWindow(root, ref);
    creditsWindow(root, menu, ref);
    deleteWindow(root, menu, ref);
    loadingWindow(root, menu);
    hatchVeil(world, menu);
    return root;
}

}  // namespace content
