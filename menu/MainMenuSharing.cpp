// Sharing a gallery creature as a card: the share button arms it, the next tap on a creature
// (or the keys' press on the chosen one) makes the card.
#include "engine/ui/Image.hpp"
#include "menu/MainMenu.hpp"

void MainMenu::ToggleSharing(eng::ui::Image* image) {
    if (sharing)
        EndSharing();
    else
        BeginSharing(image);
}

void MainMenu::BeginSharing(eng::ui::Image* image) {
    if (removing) EndRemoving(removeImage_.get());
    sharing = true;
    shareImage_ = image;
    if (image) image->color = {sharingTint[0], sharingTint[1], sharingTint[2], 1};
}

void MainMenu::EndSharing() {
    sharing = false;
    if (eng::ui::Image* image = shareImage_.get()) image->color = {1, 1, 1, 1};
}

void MainMenu::ShareChoosen() {
    eng::Node* hit = choosen.get();
    const int slot = hit ? SlotOf(hit->object()) : -1;
    if (slot < 0) return;
    EndSharing();
    if (shareCard) Communique(shareCard(slot));
}
