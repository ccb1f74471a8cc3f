#include "content/cards/CardDrop.hpp"

#include <string>
#include <vector>

#include "content/cards/CardTransfer.hpp"
#include "content/ui/NoticeWindow.hpp"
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
        const Transfer done = importCard(file);
        MainMenu* menu = world.findObjectOfType<MainMenu>();
        if (menu && done.ok) {
            // The gallery lists slots in order and leaves Progress::id at the first free one.
            Progress::id = done.slot;
            menu->LoadCreature();
            Progress::id = done.slot + 1;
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
