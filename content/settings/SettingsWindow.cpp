/*
 * Builds the settings window and ties its buttons to DesktopSettings. Each row stores a value text
 * with a function that words the setting; SettingsPanel::update refreshes those texts from the
 * system, while presses go through changing to the system's setters. A press therefore never
 * writes a caption itself: the new value shows at the next update, as does a change made
 * elsewhere. SettingsHome separately switches between a home view and a settings view.
 */
#include "content/settings/SettingsWindow.hpp"

#include <memory>

#include "content/editor/EditorWidgets.hpp"
#include "content/game/GameHud.hpp"
#include "content/menu/MenuIcons.hpp"
#include "content/settings/DesktopSettings.hpp"
#include "content/ui/UiNode.hpp"
#include "content/ui/UiShapes.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace content {

namespace {

using editorScene::chevronSprite;
using editorScene::iconButton;

const glm::vec2 panelSize{1120, 780};
// Row 0 is centred at y = 200 and row 5 at 200 - 5 * 100 = -300, inside the panel's lower edge at
// -390.
constexpr float rowTop = 200, rowStep = 100;
constexpr float arrowSide = 96;
const eng::Color rowColor{0.17f, 0.2f, 0.27f, 1};
const eng::Color quiet{0.4f, 0.45f, 0.55f, 1};

using Change = std::function<void(DesktopSettings&)>;

// What a press does: the change, on the world's settings, after the click.
std::function<void()> changing(eng::Ref<SettingsPanel> panel, Change change) {
    // The panel is held by Ref and the settings are looked up at press time, so a press after the
    // panel is gone, or in a world without the system, only clicks.
    return [panel, change = std::move(change)] {
        playClick();
        if (SettingsPanel* p = panel.get())
            if (auto* s = p->world().system<DesktopSettings>()) change(*s);
    };
}

// A row: its name on the left, its value on the right between the arrows (or on one switch).
void row(eng::SceneObject& panel, SettingsPanel& settings, int index, const char* name,
         const std::string& caption, std::function<std::string(const DesktopSettings&)> word,
         Change less, Change more) {
    eng::Ref<SettingsPanel> ref(&settings);
    const float y = rowTop - rowStep * index;
    eng::SceneObject& band = roundedPanel(panel, name, {0, y}, {1000, 88}, rowColor, 30);
    // The band is decoration and lets the pointer through.
    band.getComponent<eng::ui::Image>()->raycastTarget = false;
    label(band, "Name", {-250, 0}, {460, 70}, caption, 38).alignment =
        eng::ui::TextAnchor::MiddleLeft;
    eng::ui::Text* value = nullptr;
    // An empty more makes the row a single switch, and less is then its toggle action.
    if (more) {
        auto& down = iconButton(band, "Less", {90, 0}, arrowSide, chevronSprite(), quiet);
        // Both arrows use the same chevron; half a turn points this one the other way.
        down.object().node().setLocalEulerAngles({0, 0, 180});
        down.addListener(changing(ref, std::move(less)));
        value = &label(band, "Value", {270, 0}, {250, 70}, "", 38);
        iconButton(band, "More", {450, 0}, arrowSide, chevronSprite(), quiet)
            .addListener(changing(ref, std::move(more)));
    } else {
        auto& toggle = textButton(band, "Switch", {270, 0}, {360, 80}, "", palette::accent, 38);
        toggle.addListener(changing(ref, std::move(less)));
        // The switch's value is its own button caption, so update rewrites the text on the button.
        value = toggle.object().getComponentInChildren<eng::ui::Text>();
    }
    // The value text was created empty and gets its first words from update.
    settings.rows.push_back({value, std::move(word)});
}

}  // namespace

void SettingsPanel::update() {
    const DesktopSettings* s = world().system<DesktopSettings>();
    // A text that no longer exists is skipped, and a world without DesktopSettings shows a dash in
    // every row.
    for (Row& r : rows)
        if (eng::ui::Text* t = r.value.get()) t->text = s ? r.word(*s) : "–";
}

void SettingsHome::onEnable() {
    // Each time it is enabled it returns to the home view, even if it was last left on the
    // settings.
    if (eng::SceneObject* s = settings.get()) s->setActive(false);
    if (eng::SceneObject* h = home.get()) h->setActive(true);
}

eng::SceneObject& buildSettingsWindow(eng::SceneObject& parent, std::function<void()> close,
                                      bool dim) {
    eng::SceneObject& w = uiNode(parent, "Settings", {0, 0}, {1920, 1080});
    // The dimming sheet is much larger than the 1920 × 1080 window node, so it reaches past that
    // area on screens of another shape.
    if (dim)
        uiNode(w, "Dim", {0, 0}, {4000, 3000})
            .addComponent<eng::ui::Image>(nullptr, eng::Color{0.02f, 0.03f, 0.06f, 0.55f});
    eng::SceneObject& panel = roundedPanel(w, "Panel", {0, 0}, panelSize);
    auto& settings = w.addComponent<SettingsPanel>();
    label(panel, "Title", {0, 312}, {900, 90}, "Settings", 64);

    // The empty last argument makes this row a switch.
    row(
        panel, settings, 0, "Fullscreen", "Fullscreen",
        [](const DesktopSettings& s) { return onOffWord(s.fullscreen()); },
        [](DesktopSettings& s) { s.setFullscreen(!s.fullscreen()); }, {});
    row(
        panel, settings, 1, "WindowSize", "Window size",
        [](const DesktopSettings& s) { return sizeWord(s.windowSize()); },
        [](DesktopSettings& s) { s.stepWindowSize(-1); },
        [](DesktopSettings& s) { s.stepWindowSize(1); });
    row(
        panel, settings, 2, "MusicVolume", "Music volume",
        [](const DesktopSettings& s) { return percentWord(s.musicVolume()); },
        [](DesktopSettings& s) { s.setMusicVolume(s.musicVolume() - DesktopSettings::volumeStep); },
        [](DesktopSettings& s) {
            s.setMusicVolume(s.musicVolume() + DesktopSettings::volumeStep);
        });
    row(
        panel, settings, 3, "EffectsVolume", "Effects volume",
        [](const DesktopSettings& s) { return percentWord(s.effectsVolume()); },
        [](DesktopSettings& s) {
            s.setEffectsVolume(s.effectsVolume() - DesktopSettings::volumeStep);
        },
        [](DesktopSettings& s) {
            s.setEffectsVolume(s.effectsVolume() + DesktopSettings::volumeStep);
        });
    row(
        panel, settings, 4, "InterfaceScale", "Interface size",
        [](const DesktopSettings& s) { return scaleWord(s.interfaceScale()); },
        [](DesktopSettings& s) { s.stepInterfaceScale(-1); },
        [](DesktopSettings& s) { s.stepInterfaceScale(1); });
    row(
        panel, settings, 5, "ShowFps", "Frames per second",
        [](const DesktopSettings& s) { return s.showFps() ? "Shown" : "Hidden"; },
        [](DesktopSettings& s) { s.setShowFps(!s.showFps()); }, {});

    // The button's centre is 20 units in from the panel's top right corner, at (560 - 20, 390 -
    // 20) = (540, 370).
    auto& done = iconButton(panel, "Close", panelSize * 0.5f - glm::vec2(20, 20), 84,
                            menuIcons().close, quiet);
    done.addListener([close = std::move(close)] {
        playClick();
        // close may be empty; the button then only clicks and the window stays open.
        if (close) close();
    });
    // The window starts hidden, and whoever asked for it activates the returned object to open it.
    w.setActive(false);
    return w;
}

}  // namespace content
