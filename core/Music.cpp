#include "core/Music.hpp"

#include <algorithm>

#include "core/Library.hpp"

void Music::awake() {
    if (Library::get().music) {
        // One music player is enough; a menu loaded again brings a copy that is not needed.
        world().destroy(object());
        return;
    }
    Library::get().music = this;
    RestartSongsRegister();
    world().dontDestroyOnLoad(object());
}

void Music::RestartSongsRegister() {
    playedMusic.assign(musics.size(), false);
    amountOfPlayedSongs = 0;
}

void Music::TakePendingMusics() {
    if (!pendingMusics) return;
    // The function is moved out and cleared before it is called, so its songs are added only once.
    const auto take = std::move(pendingMusics);
    pendingMusics = nullptr;
    for (auto& clip : take())
        if (clip) musics.push_back(std::move(clip));
    // The list may have grown, so the flags are sized again, which also forgets what has been
    // played.
    RestartSongsRegister();
}

void Music::Play(SceneName sceneName) {
    eng::AudioClipPtr clip;
    if (sceneName == SceneName::Game) {
        // Exactly one draw whatever the songs are, so a run with sound and one without (whose
        // songs may not exist) take the same numbers from the world's stream after it.
        const float pick = world().random().value();
        TakePendingMusics();
        if (musics.empty()) return;  // nothing to choose: the current music goes on
        if (playedMusic.size() != musics.size()) RestartSongsRegister();
        const int count = static_cast<int>(musics.size());
        const int unplayed = count - amountOfPlayedSongs;
        int skip = std::min(static_cast<int>(pick * static_cast<float>(unplayed)), unplayed - 1);
        int index = 0;
        for (;; ++index)
            if (!playedMusic[static_cast<size_t>(index)] && skip-- == 0) break;
        playedMusic[static_cast<size_t>(index)] = true;
        if (++amountOfPlayedSongs == count) RestartSongsRegister();
        clip = musics[static_cast<size_t>(index)];
    } else {
        clip = menuMusic;
    }
    eng::AudioSource* source = audioSource.get();
    if (!source) return;
    if (source->isPlaying() && source->clip == clip) return;
    source->clip = clip;
    if (active) source->play();
}

void Music::Enable() {
    active = true;
    // Switching on what already plays (the menu applies its options on every visit) must not
    // start the piece over.
    if (auto* source = audioSource.get())
        if (!source->isPlaying()) source->play();
}

void Music::Disable() {
    active = false;
    if (auto* source = audioSource.get()) source->stop();
}

void Music::Stop() {
    if (auto* source = audioSource.get()) source->stop();
}

// May block, since songs still being made are waited for before the search.
eng::AudioClipPtr Music::GetAudioClip(const std::string& name) {
    TakePendingMusics();
    for (const auto& clip : musics)
        if (clip && clip->name() == name) return clip;
    return nullptr;
}

void Music::PlaySound(const eng::AudioClipPtr& clip) {
    if (!clip || !audioSourceObject) return;
    eng::SceneObject& copy = world().instantiate(*audioSourceObject);
    if (auto* source = copy.getComponent<eng::AudioSource>()) {
        source->clip = clip;
        source->play();
    }
    // The copy is removed once the clip's length has passed.
    world().destroy(copy, clip->length());
}

void Music::PlaySoundEffect(Effect effect) {
    const auto index = static_cast<size_t>(effect);
    if (index < soundEffects.size()) PlaySound(soundEffects[index]);
}
