#pragma once
#include "content/cards/CardTransfer.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Sprite.hpp"

class EditorController;
class MainMenu;

// The share buttons: in the creature editor for the creature being edited, in the menu for a
// gallery creature. Each writes a new card into the data folder's cards/ and says where; in a run
// that keeps nothing (the saved game cannot be used) each says that no card can be saved.
namespace content::cards {

// The share sign: three dots joined by two strokes, white on clear.
eng::SpritePtr shareSprite();

// The portrait of a creature on its stand through the world's renderer, or a maker that gives
// nothing when the world draws nothing (headless): the card then draws its own.
PortraitMaker portraitMaker(eng::World& world);

// The card of the creature as the editor shows it now (placed parts, colours, pattern and
// skin, saved or not); what to tell the player.
std::string shareFromEditor(EditorController& editor);

// The editor's share button, beside the house button.
void addEditorShareButton(eng::SceneObject& canvasRoot, EditorController& editor);

// The menu's share button in the main window's row of buttons, the hint it keeps up to date,
// and the menu's shareCard.
void addMenuShare(eng::World& world, MainMenu& menu);

}  // namespace content::cards
