#include "content/cards/CardDrop.hpp"

#include <string>
#include <vector>

#include "content/cards/CardTransfer.hpp"
#include "content/ui/NoticeWindow.hpp"
#include "core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "menu/MainMenu.hpp"
#include "record/Progress.hpp"

namespace content::cards {

void CardDropSystem::beginFrame(eng::World& world) {
    auto* input = world.system<eng::Input>();
    if (!input || input->droppedFiles().empty()) return;
    const std::vector<std::string> files = input->droppedFiles();
    for (const std::string& file : files) {
        MainMenu* menu = world.findObjectOfType<MainMenu>();
        // A new creature being made (the egg hatching, the body-shape editor, its first visit
        // to the creature editor) holds the first free slot without having saved it yet: a card
        // brought in now would take that slot and be overwritten by the new creature's save.
        const bool hatching =
            menu ? menu->block && menu->sceneName == SceneName::BodyShapeEditor : true;
        Transfer done;
        if (hatching && Progress::get().id == storedCreatures())
            done.message = "Finish your new creature first, then bring the card in.";
        else
            done = importCard(file);
        if (menu && done.ok) {
            // The gallery lists slots in order and leaves Progress::get().id at the first free one.
            Progress::get().id = done.slot;
            menu->LoadCreature();
            Progress::get().id = done.slot + 1;
        }
        if (menu)
            menu->Communique(done.message);
        else
            NoticeWindow::Show(
                world, "Creature card",
                done.ok ? done.message + " It walks in the menu's gallery." : done.message);
    }
}

}  // namespace content::cards
