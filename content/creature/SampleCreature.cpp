#include "content/creature/SampleCreature.hpp"

namespace content {

namespace {

// A record entry from where the part should sit in play (x across, y toward the tail): the
// record keeps editor units, 1.6 times the play body's, with y pointing to the head.
Progress::ImprovementInfo at(const char* name, float x, float y, bool copy, bool hand = false) {
    return Progress::ImprovementInfo(name, -x * 1.6f, -y * 1.6f, 0, 0, copy, 10, hand);
}

}  // namespace

CreatureLoader::Record sampleCreatureRecord() {
    CreatureLoader::Record r;
    r.bodyShape = {0.7f, 0.85f, 1.0f, 1.1f, 1.15f, 1.1f, 1.0f, 0.9f, 0.95f};
    r.foodType = 0;
    // Legs first, from the tail forward, as the record keeps them.
    r.improvementInfos = {
        at("Jumping", -0.3f, 0.5f, true),
        at("Running", -0.42f, 0.02f, true),
        at("Digging", -0.36f, -0.42f, true),
        at("Hand", -0.3f, -0.62f, true, true),
        at("Claw", 0, 0, true),
        at("Tail", 0, 1.1f, false, true),
        at("Shooting", 0, 0, false),
        at("Eye", -0.14f, -0.8f, true),
        at("Wing", -0.18f, -0.1f, true),
        at("Sonar", -0.09f, -0.92f, true),
    };
    return r;
}

SkinPaint::Colors sampleCreatureColors() {
    return {eng::Color32{238, 128, 48, 255}, eng::Color32{255, 226, 160, 255}};
}

}  // namespace content
