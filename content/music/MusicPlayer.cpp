#include "content/music/MusicPlayer.hpp"

#include <exception>
#include <system_error>
#include <utility>

#include <spdlog/spdlog.h>

#include "content/abilities/AttackSounds.hpp"
#include "core/Library.hpp"
#include "core/Music.hpp"
#include "core/Options.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Threads.hpp"
#include "record/Progress.hpp"
#include "synth/Songs.hpp"

namespace content {

namespace {

constexpr const char* soundTemplateName = "Music/Sound";

std::vector<eng::AudioClipPtr> makeStageClips() {
    std::vector<eng::AudioClipPtr> clips;
    try {
        for (const synth::Song& song : synth::stageSongs())
            if (auto clip = synth::makeSongClip(song)) clips.push_back(std::move(clip));
    } catch (const std::exception& e) {
        // Out of memory, say: the stages keep the music that plays.
        spdlog::error("the stage songs could not be made: {}", e.what());
        clips.clear();
    }
    return clips;
}

eng::SceneObject& soundTemplate(eng::World& world) {
    if (eng::SceneObject* t = world.findTemplate(soundTemplateName)) return *t;
    eng::SceneObject& t = world.createTemplate(soundTemplateName);
    world.registerTemplate(soundTemplateName, t);
    t.addComponent<eng::AudioSource>().bus = eng::AudioBus::Effect;
    return t;
}

bool musicSwitchedOn() {
    return Options::Get(Options::Read(Progress::get().store()), Options::music) == 1;
}

}  // namespace

eng::AudioClipPtr menuMusicClip() {
    static const eng::AudioClipPtr clip = synth::makeSongClip(synth::menuSong());
    return clip;
}

std::shared_future<std::vector<eng::AudioClipPtr>> stageMusicClips() {
    // The clips are cheap to make: each song is rendered when first heard (see prepareSongs).
    static const std::shared_future<std::vector<eng::AudioClipPtr>> songs = [] {
        std::promise<std::vector<eng::AudioClipPtr>> made;
        made.set_value(makeStageClips());
        return made.get_future().share();
    }();
    return songs;
}

void prepareSongs() {
    // The stage songs are rendered on a thread of their own while the menu plays, so that no
    // stage waits for its song; the future's end joins the thread at exit. Where there are no
    // threads (the browser) each song is rendered when it first plays.
    if (!eng::threadsAvailable()) return;
    static const std::shared_future<void> rendering = [] {
        auto all = [clips = stageMusicClips().get()] {
            for (const eng::AudioClipPtr& c : clips)
                c->samples();
        };
        try {
            return std::async(std::launch::async, all).share();
        } catch (const std::system_error& e) {
            // No thread to be had: each song is rendered when it first plays.
            spdlog::warn("the stage songs are made on demand: {}", e.what());
            return std::async(std::launch::deferred, [] {}).share();
        }
    }();
    (void)rendering;
}

Music& ensureMusic(eng::World& world) {
    if (Music* existing = Library::get().music.get()) return *existing;

    eng::SceneObject& object = world.create("Music");
    object.setActive(false);  // woken once complete, so it registers with its clips in place
    auto& source = object.addComponent<eng::AudioSource>();
    source.bus = eng::AudioBus::Music;
    source.setLoop(true);
    auto& music = object.addComponent<Music>();
    music.audioSource = &source;
    music.menuMusic = menuMusicClip();
    music.pendingMusics = [songs = stageMusicClips()] { return songs.get(); };
    music.audioSourceObject = &soundTemplate(world);
    music.soundEffects = {attackSounds().babel};
    music.active = musicSwitchedOn();
    if (eng::Audio* audio = world.system<eng::Audio>(); audio && audio->backend().name() != "null")
        prepareSongs();
    object.setActive(true);
    return music;
}

}  // namespace content
