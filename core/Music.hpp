#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Scene.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Core.hpp"

// The one music player of the game. It lives from the first menu to the end of the process, so
// the music goes on across the menu and the editors; each stage picks a song from a playlist
// that repeats none until all have played.
class Music : public eng::ComponentOf<Music> {
public:
    enum class Effect { Babel = 0 };

    eng::Ref<eng::AudioSource> audioSource;
    eng::AudioClipPtr menuMusic;
    std::vector<eng::AudioClipPtr> musics;
    std::vector<bool> playedMusic;
    int amountOfPlayedSongs = 0;
    eng::Ref<eng::SceneObject> audioSourceObject;  // template with an AudioSource, per sound
    std::vector<eng::AudioClipPtr> soundEffects;
    bool active = false;
    // Songs still being made away from the main thread: the first Play of a stage or
    // GetAudioClip waits for them and adds them to musics.
    std::function<std::vector<eng::AudioClipPtr>()> pendingMusics;

    void awake() override;
    void visitRefs(eng::RefVisitor& v) override {
        v(audioSource);
        v(audioSourceObject);
    }

    void Play(SceneName sceneName);
    void Enable();
    void Disable();
    void Stop();
    void RestartSongsRegister();
    eng::AudioClipPtr GetAudioClip(const std::string& name);
    void PlaySound(const eng::AudioClipPtr& clip);
    void PlaySoundEffect(Effect effect);

private:
    void TakePendingMusics();
};
