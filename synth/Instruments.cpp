/*
 * Returns ready-made voice settings by value, so a caller may alter its copy freely. Each partial
 * is a multiple of the note's frequency, a level and a decay per second, which renderNote turns
 * into a sum of fading sines shaped by attack and release. Fields a function leaves unset keep the
 * defaults of Instrument.
 */
#include "synth/Instruments.hpp"

namespace synth::instruments {

Instrument harp() {
    Instrument i;
    // A decay of 2.2 leaves the fundamental at e^-2.2, about 0.11 of its level, after one second;
    // higher partials fall faster, so the tone darkens as it rings.
    i.partials = {{1, 1, 2.2f}, {2, 0.45f, 3.5f}, {3, 0.22f, 5}, {4, 0.1f, 7}, {5, 0.05f, 9}};
    i.attack = 0.004f;
    i.release = 1.2f;
    i.maxSeconds = 2.5f;
    return i;
}

Instrument oud() {
    Instrument i;
    i.partials = {{1, 0.8f, 4}, {2, 0.6f, 5}, {3, 0.4f, 7}, {4, 0.25f, 9}, {6, 0.1f, 14}};
    i.attack = 0.003f;
    i.release = 0.5f;
    i.maxSeconds = 1.4f;
    return i;
}

Instrument marimba() {
    Instrument i;
    i.partials = {{1, 1, 3.2f}, {4, 0.28f, 14}, {9.9f, 0.06f, 30}};
    i.attack = 0.002f;
    i.release = 0.6f;
    i.maxSeconds = 1.2f;
    return i;
}

Instrument bell() {
    Instrument i;
    i.partials = {{1, 1, 1.1f}, {2, 0.3f, 2.2f}, {3, 0.08f, 4}, {7.02f, 0.06f, 18}};
    i.attack = 0.006f;
    i.release = 0.7f;
    i.maxSeconds = 3;
    return i;
}

Instrument glass() {
    Instrument i;
    i.partials = {{1, 1, 1.6f}, {2.01f, 0.35f, 3}, {3.03f, 0.12f, 5}, {5.04f, 0.05f, 9}};
    i.attack = 0.003f;
    i.release = 1.4f;
    i.maxSeconds = 3;
    return i;
}

Instrument flute() {
    Instrument i;
    // A decay of 0 holds a partial at its level until the release ends the note.
    i.partials = {{1, 1, 0}, {2, 0.18f, 0}, {3, 0.06f, 0.4f}};
    i.attack = 0.06f;
    i.release = 0.16f;
    i.vibratoHz = 5;
    i.vibratoDepth = 0.004f;
    i.vibratoDelay = 0.25f;
    i.breath = 0.05f;
    return i;
}

Instrument pad() {
    Instrument i;
    i.partials = {{1, 1, 0}, {2, 0.35f, 0}, {3, 0.15f, 0}, {4, 0.06f, 0}};
    i.attack = 0.45f;
    i.release = 0.9f;
    // Doubles the partials into copies 6 cents below and above: four become eight phasors, exactly
    // one batch in renderNote.
    i.detuneCents = 6;
    i.maxSeconds = 8;
    return i;
}

Instrument drone() {
    Instrument i;
    i.partials = {{1, 1, 0}, {2, 0.25f, 0}, {3, 0.08f, 0}};
    i.attack = 0.9f;
    i.release = 1.4f;
    i.detuneCents = 4;
    i.maxSeconds = 10;
    return i;
}

Instrument reed() {
    Instrument i;
    i.partials = {{1, 1, 0.3f}, {3, 0.3f, 0.6f}, {5, 0.14f, 1}, {7, 0.07f, 1.5f}};
    i.attack = 0.01f;
    i.release = 0.08f;
    return i;
}

Instrument bass() {
    Instrument i;
    i.partials = {{1, 1, 1.2f}, {2, 0.4f, 2.5f}, {3, 0.12f, 4}};
    i.attack = 0.005f;
    i.release = 0.08f;
    i.maxSeconds = 2;
    return i;
}

Instrument softBass() {
    Instrument i;
    i.partials = {{1, 1, 0.4f}, {2, 0.2f, 1.2f}};
    i.attack = 0.02f;
    i.release = 0.25f;
    i.maxSeconds = 3;
    return i;
}

}  // namespace synth::instruments
