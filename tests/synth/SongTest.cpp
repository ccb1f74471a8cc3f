/*
 * Renders the menu song and the stage songs and checks the samples by numbers: length, loudness,
 * offset and the seam where the loop restarts. The songs are also compared with each other, so
 * that no two share a name, key or tempo. Broken variants of the menu song then show that
 * rendering copes with bad descriptions. The measuring is shared: measure() turns a buffer into
 * the few levels the tests compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "synth/Song.hpp"
#include "synth/Songs.hpp"

namespace {

using namespace synth;

std::vector<Song> everySong() {
    std::vector<Song> songs = stageSongs();
    songs.insert(songs.begin(), menuSong());
    return songs;
}

struct Levels {
    float peak = 0;
    double mean = 0;
    double rms = 0;
    float loopJump = 0;   // from the last sample to the first
    float steepStep = 0;  // the 99.9th percentile of sample-to-sample steps inside the song
};

// Needs at least two samples: front() and back() need one, and the percentile needs a step between
// two.
Levels measure(const std::vector<float>& s) {
    Levels l;
    std::vector<float> steps;
    steps.reserve(s.size());
    double sum = 0, squares = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        l.peak = std::max(l.peak, std::fabs(s[i]));
        sum += s[i];
        squares += static_cast<double>(s[i]) * s[i];
        if (i > 0) steps.push_back(std::fabs(s[i] - s[i - 1]));
    }
    l.mean = sum / static_cast<double>(s.size());
    l.rms = std::sqrt(squares / static_cast<double>(s.size()));
    l.loopJump = std::fabs(s.front() - s.back());
    // An index, not a value: 10000 steps give index 9990, so nine steps may be larger. Leaving out
    // the top thousandth keeps a few sharp attacks from setting the limit for the loop's seam. The
    // index stays below the size for any non-empty list.
    const auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), at, steps.end());
    l.steepStep = *at;
    return l;
}

}  // namespace

TEST(Songs, EachLoopsCleanlyAtOneLoudnessWithoutClipping) {
    for (const Song& song : everySong()) {
        const std::vector<float> s = renderSong(song);
        ASSERT_FALSE(s.empty()) << song.name;
        const double seconds = static_cast<double>(s.size()) / songRate;
        EXPECT_GE(seconds, 20) << song.name;
        EXPECT_LE(seconds, 40) << song.name;
        const Levels l = measure(s);
        EXPECT_LE(l.peak, 0.81f) << song.name;
        EXPECT_GT(l.peak, 0.3f) << song.name << ": nearly silent";
        EXPECT_LT(std::fabs(l.mean), 1e-4) << song.name << ": an offset";
        EXPECT_NEAR(l.rms, 0.15, 0.05) << song.name << ": louder or softer than the rest";
        // The seam is held against the song's own steps, so a bright song may jump further there
        // than a soft one.
        EXPECT_LE(l.loopJump, l.steepStep) << song.name << ": a click where the loop restarts";
    }
}

TEST(Songs, NamedApartWithTheirOwnKeyAndTempo) {
    std::set<std::string> names;
    std::set<int> keys;
    std::set<float> tempos;
    for (const Song& song : everySong()) {
        names.insert(song.name);
        // Tonics whole octaves apart count as one key: 45 and 57 both give 9.
        keys.insert(song.tonic % 12);
        tempos.insert(song.bpm);
        EXPECT_EQ(makeSongClip(song)->name(), song.name);
    }
    // A set drops duplicates, so its size equals the number of songs only when no two share a
    // value.
    EXPECT_EQ(names.size(), everySong().size());
    EXPECT_EQ(keys.size(), everySong().size());
    EXPECT_EQ(tempos.size(), everySong().size());
    EXPECT_GE(stageSongs().size(), 5u);
}

TEST(Songs, MalformedDescriptionsGiveSilenceOrASongNeverACrash) {
    Song base = menuSong();
    struct Case {
        const char* what;
        void (*change)(Song&);
        bool sounds;
    };
    const Case cases[] = {
        {"no bars", [](Song& s) { s.chords.clear(); }, false},
        {"no tempo", [](Song& s) { s.bpm = 0; }, false},
        {"chord degrees out of range",
         [](Song& s) {
             s.chords = {0, 9, -3, 7};
         },
         true},
        {"garbage steps", [](Song& s) { s.parts[0].pattern = "9 x 5'' #b3 ,, - . | 1"; }, true},
        {"empty patterns",
         [](Song& s) {
             // Every part is emptied, since a single one left playing would make the song sound.
             for (Part& p : s.parts)
                 p.pattern.clear();
         },
         false},
        {"zero steps per beat",
         [](Song& s) {
             for (Part& p : s.parts)
                 p.stepsPerBeat = 0;
         },
         false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's damage does not carry over to the next.
        Song song = base;
        c.change(song);
        const std::vector<float> s = renderSong(song);
        // measure() cannot take an empty buffer. Default levels have a peak of 0, so no samples
        // and all-zero samples both count as silence.
        const Levels l = s.empty() ? Levels{} : measure(s);
        EXPECT_EQ(l.peak > 0, c.sounds) << c.what;
        EXPECT_LE(l.peak, 0.81f) << c.what;
    }
}
