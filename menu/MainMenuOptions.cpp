// The options string: the control scheme and the music switch, one digit each.
#include <spdlog/spdlog.h>

#include "core/Extension.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Music.hpp"
#include "core/Options.hpp"
#include "engine/ui/Image.hpp"
#include "menu/MainMenu.hpp"
#include "record/Progress.hpp"

int MainMenu::OptionGet(uint8_t id) const {
    return Options::Get(Options::Read(Progress::get().store()), id);
}

// Returns the digit as a number even when storing fails, so the caller can still apply the choice;
// '1' gives 1.
int MainMenu::OptionChange(uint8_t id, char c) {
    const std::string options = Extension::ReplaceAt(Options::Read(Progress::get().store()), id, c);
    if (eng::Status stored = Progress::get().store().setString(Options::key, options); !stored)
        spdlog::warn("menu: the options could not be stored: {}", stored.message());
    return c - '0';
}

// valueNew must be 0 to 9: 10 would become ':', which is no digit.
int MainMenu::OptionChange(uint8_t id, int valueNew) {
    return OptionChange(id, static_cast<char>('0' + valueNew));
}

// Works as a switch: 0 becomes 1, and any other digit becomes 0. The quoted digits select the char
// overload.
int MainMenu::OptionChange(uint8_t id) {
    return OptionChange(id, OptionGet(id) == 0 ? '1' : '0');
}

void MainMenu::Control(int id) {
    // Only digits fit the string; anything else would spoil it for every later read.
    if (id < 0 || id > 9) return;
    ControlUpdate(id, OptionGet(control));
    OptionChange(control, id);
    Return();
}

void MainMenu::ControlUpdate(int value, int /*old*/) {
    Info::get().controlType = value;
    // Mark i belongs to scheme i, so a value past the list's end hides every mark.
    for (size_t i = 0; i < controlMarks.size(); ++i)
        if (eng::SceneObject* mark = controlMarks[i].get())
            mark->setActive(static_cast<int>(i) == value);
}

void MainMenu::Music() {
    MusicUpdate(OptionChange(music));
    Return();
}

void MainMenu::MusicUpdate(int id) {
    if (eng::ui::Image* image = musicImage.get()) {
        const size_t i = id == 1 ? 1 : 0;
        if (i < musicSprites.size()) image->sprite = musicSprites[i];
    }
    // The leading :: is needed because inside MainMenu the name Music means the method, not the
    // class.
    if (::Music* m = Library::get().music.get()) {
        if (id == 1)
            m->Enable();
        else
            m->Disable();
    }
}
