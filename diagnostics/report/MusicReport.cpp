// The music player's part of the run summary.
#include "core/Library.hpp"
#include "core/Music.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/audio/AudioSource.hpp"

namespace diagnostics {

void reportMusic(eng::World&, JsonObject& out) {
    Music* music = Library::get().music.get();
    if (!music) {
        out.setNull("music");
        return;
    }
    JsonObject o;
    o.set("active", music->active);
    const eng::AudioSource* source = music->audioSource.get();
    // The tests run left to right: the source must exist before it is asked, and the clip must
    // exist because its name is read next. If one fails, "playing" is empty and "time" is 0.
    const bool playing = source && source->isPlaying() && source->clip;
    o.set("playing", playing ? source->clip->name() : std::string());
    o.set("time", playing ? static_cast<double>(source->time()) : 0.0);
    o.set("songs", static_cast<int>(music->musics.size()));
    o.set("songsPlayedThisCycle", music->amountOfPlayedSongs);
    out.set("music", o);
}

}  // namespace diagnostics
