#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"

namespace eng::ui {
class Text;
}

namespace content {

class DesktopSettings;

// The desktop settings as a window: one row each for fullscreen, window size, music volume,
// effects volume, interface scale and the frames-per-second counter, each with its value
// between a pair of arrow buttons (a switch is one button), and a close button. A press changes
// the setting at once through the world's DesktopSettings; the values shown follow whatever
// changed them (F11 included).
//
// The buttons come in reading order, row by row, so a keyboard or pad focus that moves by
// direction reaches every one, and the first key lands on the first row.
class SettingsPanel : public eng::ComponentOf<SettingsPanel> {
public:
    struct Row {
        eng::Ref<eng::ui::Text> value;
        std::function<std::string(const DesktopSettings&)> word;
    };
    std::vector<Row> rows;

    void update() override;
    void visitRefs(eng::RefVisitor& v) override {
        for (Row& r : rows)
            v(r.value);
    }
};

// Where the settings window stands in place of another panel (the pause menu's), the panel
// comes back whenever the window holding both opens again.
class SettingsHome : public eng::ComponentOf<SettingsHome> {
public:
    eng::Ref<eng::SceneObject> settings;
    eng::Ref<eng::SceneObject> home;
    void onEnable() override;
    void visitRefs(eng::RefVisitor& v) override {
        v(settings);
        v(home);
    }
};

// Builds the window under parent, hidden, named "Settings": a dim over everything when dim is
// set, and the rounded panel. close is what its close button does.
eng::SceneObject& buildSettingsWindow(eng::SceneObject& parent, std::function<void()> close,
                                      bool dim = true);

}  // namespace content
