#pragma once
#include "engine/core/Core.hpp"

class Controller;
class UI;
namespace eng {
class Animation;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

namespace content {

// The Game scene's interface on one canvas (match width, so the stage's canvas fix moves the
// top and bottom rows toward the edges on narrower screens). Direct children of the canvas, in
// the order the fix meets them:
//   "Bars"       top-left: the DNA, health and stamina bars with their labels (UI's bars),
//                and under them the column of status chips (StatusHud)
//   "PauseIcon"  top-right: the round pause button
//   "Banner"     upper middle: "Stage N" on a dark band (legible over snow as over grass),
//                faded in and out by its default clip, which also grows its child "Card" (so
//                the interface scale on the banner itself holds)
//   "PauseMenu"  middle, hidden: "Paused" with Resume, Restart and Menu
//   "GameOver"   middle, hidden: the end-of-stage window; its first text is the message, then
//                a detail line (a defeat's cause), a hint band, the point badge, its child
//                "Revive" the revival button, then Editor, Restart (captioned by how the stage
//                ended) and Menu
//   "Loading"    middle, hidden: shown while a rewarded video is fetched and played
// Every button calls its Controller operation and clicks. The Game scene puts the controls
// before the three windows, which it moves to the end.
struct GameHud {
    eng::Ref<eng::SceneObject> canvas;
    eng::Ref<eng::SceneObject> pauseIcon;
    eng::Ref<eng::SceneObject> pauseMenu;
    eng::Ref<eng::SceneObject> pauseSettings;  // the settings window inside the pause menu
    eng::Ref<eng::SceneObject> gameOver;
    eng::Ref<eng::SceneObject> loadingText;
    eng::Ref<eng::SceneObject> banner;
    eng::Ref<eng::ui::Text> bannerText;
    eng::Ref<eng::Animation> bannerAnimation;
    eng::Ref<eng::ui::Button> restartButton;
    eng::Ref<eng::ui::Text> restartCaption;
    eng::Ref<eng::ui::Text> windowDetail;  // the window's second line, under its message
    eng::Ref<eng::SceneObject> hintBand;   // a lost stage's hint, on a band of its own
    eng::Ref<eng::ui::Text> windowHint;
    eng::Ref<eng::SceneObject> pointBadge;  // the won point, as the editor counts it ("+5")
    eng::Ref<eng::ui::Text> pointText;
};

// Builds the HUD, fills ui's three bars and wires the buttons to controller.
GameHud buildGameHud(eng::World& world, Controller& controller, UI& ui);

// Plays the interface click.
void playClick();

}  // namespace content
